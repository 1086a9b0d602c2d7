// A program that uses the window controls, the input queries and the clipboard through
// the public headers, for ControlsEndToEndTest to drive from outside. It sets up its
// window, then reports on standard output, one line each time a value changes, what its
// queries read; it ends with 0 when its window is closed.
//
// Lines: "ready", "swap interval N", "focus 0|1", "key A|B 0|1", "position A|B 0|1",
// "button left 0|1", "mouse X Y in X Y", "clipboard CODE POINTS" (in hexadecimal, read
// each time the key C goes down).

#include <zk/Clipboard.hpp>
#include <zk/Event.hpp>
#include <zk/Keyboard.hpp>
#include <zk/Mouse.hpp>
#include <zk/Sleep.hpp>
#include <zk/Window.hpp>

#include <windows.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Writes a line when the value under that name changed since the last one.
class Report
{
public:
    void set(const std::string& name, const std::string& value)
    {
        auto found = m_last.find(name);
        if (found != m_last.end() && found->second == value)
            return;
        m_last[name] = value;
        std::cout << name << (value.empty() ? "" : " ") << value << std::endl;
    }

private:
    std::map<std::string, std::string> m_last;
};

std::string flag(bool value)
{
    return value ? "1" : "0";
}

// The code points in hexadecimal, one word each: plain ASCII whatever the text holds.
std::string codePoints(const zk::String& text)
{
    std::ostringstream words;
    words << std::hex << std::uppercase;
    for (char32_t c : text.toUtf32())
        words << (words.tellp() > 0 ? " " : "") << static_cast<unsigned int>(c);
    return words.str();
}

int swapInterval()
{
    using Query = int(WINAPI*)();
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
    return query ? query() : -1;
}

void reportQueries(Report& report, const zk::Window& window)
{
    report.set("focus", flag(window.hasFocus()));
    report.set("key A", flag(zk::Keyboard::isKeyPressed(zk::Key::A)));
    report.set("key B", flag(zk::Keyboard::isKeyPressed(zk::Key::B)));
    report.set("position A", flag(zk::Keyboard::isKeyPressed(zk::Scancode::A)));
    report.set("position B", flag(zk::Keyboard::isKeyPressed(zk::Scancode::B)));
    report.set("button left", flag(zk::Mouse::isButtonPressed(zk::MouseButton::Left)));
    const zk::Vector2i desktop = zk::Mouse::getPosition();
    const zk::Vector2i inside = zk::Mouse::getPosition(window);
    report.set("mouse", std::to_string(desktop.x) + " " + std::to_string(desktop.y) + " in " +
                            std::to_string(inside.x) + " " + std::to_string(inside.y));
}
} // namespace

int main()
{
    zk::Window window;
    window.create(zk::VideoMode(320, 240), "probe", zk::Style::Titlebar | zk::Style::Close);
    window.setTitle(zk::String(std::u32string(U"zk probe \u00E9 \U0001F600")));
    window.setSize(zk::Vector2u(300, 200));
    window.setPosition(zk::Vector2i(60, 70));
    window.setVerticalSyncEnabled(true);
    window.setFramerateLimit(60);
    window.setMouseCursorGrabbed(true);
    window.setMouseCursorVisible(false);
    zk::Mouse::setPosition(zk::Vector2i(40, 50), window);
    zk::Clipboard::setString(zk::String(std::u32string(U"probe \U0001F600 \U0001D11E")));

    Report report;
    report.set("swap interval", std::to_string(swapInterval()));
    report.set("ready", "");
    bool clipboardAsked = false;
    while (window.isOpen())
    {
        zk::Event event{};
        while (window.pollEvent(event))
        {
            if (event.type == zk::EventType::Closed)
                window.close();
        }
        if (!window.isOpen())
            break;
        reportQueries(report, window);
        const bool askClipboard = zk::Keyboard::isKeyPressed(zk::Key::C);
        if (askClipboard && !clipboardAsked)
            report.set("clipboard", codePoints(zk::Clipboard::getString()));
        clipboardAsked = askClipboard;
        window.display();
    }
    return 0;
}
