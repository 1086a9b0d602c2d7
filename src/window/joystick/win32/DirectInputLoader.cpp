/*
 * Fetches DirectInput's creation function from the system DLL and hands the module over with it,
 * leaving the caller to free it.
 */
#include "joystick/win32/DirectInputLoader.hpp"

#include "win32/SystemLibrary.hpp"

namespace zk::priv
{
DirectInputEntry loadSystemDirectInput()
{
    HMODULE module = loadSystemLibrary(L"dinput8.dll");
    if (!module)
        return DirectInputEntry();
    auto create = reinterpret_cast<DirectInput8CreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "DirectInput8Create")));
    if (!create)
    {
        // Nobody would receive the handle after this failure, so it is released here.
        FreeLibrary(module);
        return DirectInputEntry();
    }
    DirectInputEntry entry;
    entry.module = module;
    entry.create = create;
    return entry;
}
} // namespace zk::priv
