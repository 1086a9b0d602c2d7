/*
 * Looks up XInput at run time and hands back the state function together with its module, which
 * must stay loaded for as long as the function is called.
 */
#include "joystick/win32/XInputLoader.hpp"

#include "win32/SystemLibrary.hpp"

namespace zk::priv
{
XInputEntry loadSystemXInput()
{
    for (const wchar_t* fileName : {L"xinput1_4.dll", L"xinput9_1_0.dll"})
    {
        HMODULE module = loadSystemLibrary(fileName);
        if (!module)
            continue;
        auto getState = reinterpret_cast<XInputGetStateFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
        if (!getState)
        {
            // Drop this library before trying the next, so none stays loaded unused.
            FreeLibrary(module);
            continue;
        }
        XInputEntry entry;
        entry.module = module;
        entry.getState = getState;
        return entry;
    }
    return XInputEntry();
}
} // namespace zk::priv
