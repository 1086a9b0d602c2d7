#include "support/ProcessWindow.hpp"

namespace zk::test
{
namespace
{
struct Search
{
    DWORD processId;
    const std::function<bool(HWND)>* isWanted;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // NOTE: reading another process's window text sends it a message, which blocks while
    // that process is busy; so only the program's own windows are asked.
    if (owner != search->processId || !IsWindowVisible(window) || !(*search->isWanted)(window))
        return TRUE;
    search->found = window;
    return FALSE;
}
} // namespace

std::string windowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string windowClassName(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

HWND waitForProcessWindow(const ChildProcess& program, DWORD timeoutMilliseconds,
                          const std::function<bool(HWND)>& isWanted)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMilliseconds && program.isRunning())
    {
        Search search{program.id(), &isWanted, nullptr};
        EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(50);
    }
    return nullptr;
}
} // namespace zk::test
