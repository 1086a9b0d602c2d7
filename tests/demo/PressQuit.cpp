// Presses the demo's Quit button from outside, as a user would: finds the "ZELK Win32"
// window and clicks its "Quit" child. Exits with 0 when it found the button.
#include <windows.h>

int main()
{
    const HWND host = FindWindowA("ZELK App", "ZELK Win32");
    const HWND quit = host ? FindWindowExA(host, nullptr, "Button", "Quit") : nullptr;
    if (!quit)
        return 1;
    PostMessageA(quit, BM_CLICK, 0, 0);
    return 0;
}
