/*
 * Runs the two-picture scene and returns the host's exit code.
 */
#include "DemoHost.hpp"
#include "Scene.hpp"

int main()
{
    zk::demo::Scene scene;
    return zk::demo::runDemoHost(scene);
}
