#pragma once

#include "DemoScene.hpp"

namespace zk::demo
{
/// The pictures on the two panels. Until the graphics module exists the panels stay the
/// plain static controls the host created.
class Scene : public DemoScene
{
public:
    bool setUp(HWND leftPanel, HWND rightPanel) override;
    void frame(float seconds) override;
    void close() override;
    void destroy() override;
};
} // namespace zk::demo
