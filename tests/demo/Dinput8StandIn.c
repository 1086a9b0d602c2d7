/* A dinput8.dll without DirectInput: its creation function fails, as on a system that
 * has none. Wine's own winmm loads dinput8 through the default search order and survives
 * this failure, where a DLL that is missing altogether makes its first joystick call
 * abort the process; so this stand-in, beside a program run with Wine's dinput8 set to
 * "native only", is how the demo runs without DirectInput under Wine. */
#include <windows.h>

HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, const void* interfaceId, void** created,
                                  void* outer)
{
    (void)instance;
    (void)version;
    (void)interfaceId;
    (void)outer;
    if (created)
        *created = NULL;
    return E_FAIL;
}
