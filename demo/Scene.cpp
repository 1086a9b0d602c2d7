#include "Scene.hpp"

namespace zk::demo
{
bool Scene::setUp(HWND, HWND) { return true; }

void Scene::frame(float) {}

void Scene::close() {}

void Scene::destroy() {}
} // namespace zk::demo
