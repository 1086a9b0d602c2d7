# The window module's sources, as full paths: the module's CMakeLists.txt builds from
# these lists, and the native sanitizer build (tests/native) from the GL layer's.

# Windows: the public window classes, the platform-window base, the rules that turn a
# request into what the platform is asked, video modes; the keyboard and mouse queries,
# cursors and the clipboard.
set(zk_window_sources
    Clipboard.cpp ClipboardImpl.hpp
    Cursor.cpp CursorImpl.hpp
    InputImpl.hpp
    Keyboard.cpp
    Mouse.cpp
    VideoMode.cpp
    VideoModeList.cpp VideoModeList.hpp
    Window.cpp
    WindowBase.cpp
    WindowImpl.cpp WindowImpl.hpp
    WindowRules.cpp WindowRules.hpp)

# OpenGL contexts: the registry with its shared context, guards and resources, what a
# driver really provides, the offscreen contexts other modules may make.
set(zk_window_context_sources
    context/ActiveContext.cpp
    context/ContextDestroyHook.hpp
    context/ContextFlushHook.hpp
    context/ContextGuard.cpp
    context/GlContext.cpp context/GlContext.hpp
    context/GlDriverSettings.cpp context/GlDriverSettings.hpp
    context/GlResource.cpp
    context/OffscreenContext.cpp context/OffscreenContext.hpp)

# Joysticks: the eight slots and the platform backend behind them.
set(zk_window_joystick_sources
    joystick/Joystick.cpp
    joystick/JoystickImpl.hpp
    joystick/JoystickManager.cpp joystick/JoystickManager.hpp)

# The OpenGL layer that needs no platform: the generated entry points, their loader, the
# version reader and the constants.
set(zk_window_gl_sources
    gl/EntryPointTable.hpp
    gl/GlConstants.hpp
    gl/GlFunctions.cpp gl/GlFunctions.hpp
    gl/GlLoader.cpp gl/GlLoader.hpp
    gl/GlVersion.cpp gl/GlVersion.hpp)

# Win32 and WGL.
set(zk_window_win32_sources
    win32/ClipboardImpl.cpp
    win32/CursorImpl.cpp win32/CursorImpl.hpp
    win32/DpiAwareness.cpp win32/DpiAwareness.hpp
    win32/IconPixels.cpp win32/IconPixels.hpp
    win32/InputImpl.cpp
    win32/KeyMapping.cpp win32/KeyMapping.hpp
    win32/SystemErrorText.cpp win32/SystemErrorText.hpp
    win32/SystemLibrary.cpp win32/SystemLibrary.hpp
    win32/VideoModeImpl.cpp win32/VideoModeImpl.hpp
    win32/WindowImplWin32.cpp win32/WindowImplWin32.hpp
    win32/WindowSubclassWin32.cpp win32/WindowSubclassWin32.hpp
    context/win32/GlEntryPointWin32.cpp context/win32/GlEntryPointWin32.hpp
    context/win32/WglConstants.hpp
    context/win32/WglContext.cpp context/win32/WglContext.hpp
    context/win32/WglPixelFormat.cpp context/win32/WglPixelFormat.hpp
    gl/WglFunctions.cpp gl/WglFunctions.hpp
    gl/WglLoader.cpp gl/WglLoader.hpp
    joystick/win32/DeviceNotifierWin32.cpp joystick/win32/DeviceNotifierWin32.hpp
    joystick/win32/DirectInputLoader.cpp joystick/win32/DirectInputLoader.hpp
    joystick/win32/JoystickBackendState.hpp
    joystick/win32/JoystickHat.hpp
    joystick/win32/JoystickImpl.cpp joystick/win32/JoystickImpl.hpp
    joystick/win32/JoystickImplDirectInput.cpp
    joystick/win32/JoystickImplXInput.cpp
    joystick/win32/JoystickRegistryName.cpp joystick/win32/JoystickRegistryName.hpp
    joystick/win32/XInputLoader.cpp joystick/win32/XInputLoader.hpp)

foreach(list zk_window_sources zk_window_context_sources zk_window_joystick_sources zk_window_gl_sources
        zk_window_win32_sources)
    list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
