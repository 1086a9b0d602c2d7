#pragma once
// A stand-in platform window for tests that need only a native handle (contexts,
// render targets): every other platform operation does nothing.

#include "WindowImpl.hpp"

namespace zk::test
{
/// A platform window of which contexts use only the native handle: every other
/// operation does nothing.
class HandleOnlyWindowImpl : public priv::WindowImpl
{
public:
    Vector2i getPosition() const override { return {}; }
    void setPosition(const Vector2i&) override {}
    Vector2u getSize() const override { return {}; }
    void setSize(const Vector2u&) override {}
    void setTitle(const String&) override {}
    void setIcon(unsigned int, unsigned int, const Uint8*) override {}
    void setVisible(bool) override {}
    void setMouseCursorVisible(bool) override {}
    void setMouseCursorGrabbed(bool) override {}
    void setMouseCursor(std::shared_ptr<const priv::CursorImpl>) override {}
    void setKeyRepeatEnabled(bool) override {}
    void requestFocus() override {}
    bool hasFocus() const override { return false; }
    void processEvents() override {}
};
} // namespace zk::test
