// Says where the running demo's window and panels are on the screen, for what looks at
// the demo from outside (tests/demo/demo_surfaces.py): one line "host X Y WIDTH HEIGHT"
// for the "ZELK Win32" window, then "panel X Y WIDTH HEIGHT" for the client area of each
// panel, left to right. Exits with 0 when it found the window and two panels.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
BOOL CALLBACK collectPanel(HWND child, LPARAM panels)
{
    char className[16] = {};
    GetClassNameA(child, className, sizeof(className));
    if (lstrcmpiA(className, "Static") != 0)
        return TRUE;
    RECT client{};
    GetClientRect(child, &client);
    MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&client), 2);
    reinterpret_cast<std::vector<RECT>*>(panels)->push_back(client);
    return TRUE;
}

void print(const char* what, const RECT& rect)
{
    std::printf("%s %ld %ld %ld %ld\n", what, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
} // namespace

int main()
{
    const HWND host = FindWindowA("ZELK App", "ZELK Win32");
    if (!host)
        return 1;
    std::vector<RECT> panels;
    EnumChildWindows(host, &collectPanel, reinterpret_cast<LPARAM>(&panels));
    if (panels.size() != 2)
        return 1;
    std::sort(panels.begin(), panels.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    RECT window{};
    GetWindowRect(host, &window);
    print("host", window);
    for (const RECT& panel : panels)
        print("panel", panel);
    return 0;
}
