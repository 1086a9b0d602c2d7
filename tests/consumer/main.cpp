// Opens a zk render window on a window of its own, works its controls, the input queries
// and the clipboard, draws a 2x2 texture made in memory as a sprite scaled up to 32x32
// pixels and, given a font (ZK_CONSUMER_FONT), a line of text below it, and reads the
// back buffer before presenting it.
// Exit code 0 when every pixel checked is right; 1, with one line on stderr, otherwise.
#include <zk/Clipboard.hpp>
#include <zk/Color.hpp>
#include <zk/ContextSettings.hpp>
#include <zk/Cursor.hpp>
#include <zk/Font.hpp>
#include <zk/Keyboard.hpp>
#include <zk/Mouse.hpp>
#include <zk/RenderWindow.hpp>
#include <zk/Sprite.hpp>
#include <zk/Text.hpp>
#include <zk/Texture.hpp>

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <cwchar>

namespace
{
const int windowSize = 64;
const float spriteLeft = 16.f;
const float texelSize = 16.f;

// Red, green, blue and yellow texels, rows top to bottom.
const zk::Uint8 texels[] = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255,
};

struct PixelCheck
{
    const char* what;
    int x; // window pixels, from the top-left corner
    int y;
    zk::Color expected;
};

const PixelCheck checks[] = {
    {"top-left texel", 20, 20, zk::Color(255, 0, 0, 255)},
    {"top-right texel", 44, 20, zk::Color(0, 255, 0, 255)},
    {"bottom-left texel", 20, 44, zk::Color(0, 0, 255, 255)},
    {"bottom-right texel", 44, 44, zk::Color(255, 255, 0, 255)},
    {"background", 4, 4, zk::Color(40, 40, 40, 255)},
};

int fail(const char* what)
{
    std::fprintf(stderr, "zk-consumer: %s\n", what);
    return 1;
}

// OpenGL counts rows from the bottom; alpha depends on the pixel format and is left out.
bool pixelIsRight(const PixelCheck& check)
{
    unsigned char rgba[4] = {};
    glReadPixels(check.x, windowSize - 1 - check.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (rgba[0] == check.expected.r && rgba[1] == check.expected.g && rgba[2] == check.expected.b)
        return true;
    std::fprintf(stderr, "zk-consumer: %s at (%d, %d) is (%d, %d, %d), expected (%d, %d, %d)\n", check.what,
                 check.x, check.y, rgba[0], rgba[1], rgba[2], check.expected.r, check.expected.g, check.expected.b);
    return false;
}

// The window controls, the input queries and the clipboard, as a program links them.
int controlAndCheck(zk::RenderWindow& window)
{
    window.setTitle(L"zk consumer \u00E9");
    wchar_t title[32] = {};
    GetWindowTextW(window.getSystemHandle(), title, 32);
    if (std::wcscmp(title, L"zk consumer \u00E9") != 0)
        return fail("the window did not take its title");
    zk::Cursor cursor;
    if (!cursor.loadFromSystem(zk::Cursor::Type::Hand))
        return fail("no system cursor");
    window.setMouseCursor(cursor);
    zk::Mouse::setPosition(zk::Vector2i(3, 5), window);
    if (zk::Mouse::getPosition(window) != zk::Vector2i(3, 5))
        return fail("the cursor did not go where it was put");
    if (zk::Keyboard::isKeyPressed(zk::Key::Unknown))
        return fail("an unknown key reads as held");
    if (!zk::Clipboard::setString("zk consumer") || zk::Clipboard::getString() != zk::String("zk consumer"))
        return fail("the clipboard did not give its text back");
    return 0;
}

#ifdef ZK_CONSUMER_FONT
// White text in the strip under the sprite: some of its pixels are white.
int drawTextAndCheck(zk::RenderWindow& window)
{
    zk::Font font;
    if (!font.loadFromFile(ZK_CONSUMER_FONT))
        return fail("could not load the font");
    zk::Text text("zk", font, 14);
    text.setPosition(4, 48);
    window.draw(text);
    window.setActive(true);
    const zk::FloatRect bounds = text.getGlobalBounds();
    int white = 0;
    for (int y = static_cast<int>(bounds.top); y < static_cast<int>(bounds.top + bounds.height); ++y)
    {
        for (int x = static_cast<int>(bounds.left); x < static_cast<int>(bounds.left + bounds.width); ++x)
        {
            unsigned char rgba[4] = {};
            glReadPixels(x, windowSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            white += rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200 ? 1 : 0;
        }
    }
    return white > 4 ? 0 : fail("the text has no white pixels");
}
#else
int drawTextAndCheck(zk::RenderWindow&)
{
    return 0;
}
#endif

int drawAndCheck(HWND handle)
{
    zk::RenderWindow window{handle, zk::ContextSettings()};
    if (window.getSize() != zk::Vector2u(windowSize, windowSize))
        return fail("the render window did not get the size of its native window");
    if (controlAndCheck(window) != 0)
        return 1;

    zk::Texture texture;
    if (!texture.create(2, 2))
        return fail("could not create the texture");
    texture.update(texels, 2, 2, 0, 0);
    zk::Sprite sprite(texture);
    sprite.setPosition(spriteLeft, spriteLeft);
    sprite.setScale(zk::Vector2f(texelSize, texelSize));

    window.clear(zk::Color(40, 40, 40, 255));
    window.draw(sprite);
    // The back buffer, read by OpenGL calls of the program's own: activating the window
    // for them first sends the draws made so far.
    window.setActive(true);
    int wrong = 0;
    for (const PixelCheck& check : checks)
        wrong += pixelIsRight(check) ? 0 : 1;
    wrong += drawTextAndCheck(window);
    window.display();
    return wrong == 0 ? 0 : 1;
}
} // namespace

int main()
{
    HWND handle = CreateWindowExA(0, "STATIC", "zk consumer", WS_POPUP | WS_VISIBLE, 0, 0, windowSize, windowSize,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!handle)
        return fail("could not create the native window");
    int result = drawAndCheck(handle);
    DestroyWindow(handle);
    if (result == 0)
        std::printf("zk-consumer: the sprite's and the text's pixels are right\n");
    return result;
}
