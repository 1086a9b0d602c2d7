# The system module's sources, as full paths: the module's CMakeLists.txt builds from
# these lists, and so does the native sanitizer build (tests/native).

# The services, and the headers that declare the platform layer (or pick the platform's).
set(zk_system_sources
    Clock.cpp ClockImpl.hpp
    DefaultErrStreamBuf.hpp
    Err.cpp
    Lock.cpp
    Mutex.cpp MutexImpl.hpp
    Sleep.cpp SleepImpl.hpp
    String.cpp
    ThreadLocal.cpp ThreadLocalImpl.hpp)

# The platform layer: a clock, a millisecond sleep, a recursive mutex and a per-thread slot.
set(zk_system_win32_sources
    win32/ClockImpl.cpp
    win32/MutexImpl.hpp
    win32/SleepImpl.cpp
    win32/ThreadLocalImpl.hpp)
set(zk_system_posix_sources
    posix/ClockImpl.cpp
    posix/MutexImpl.hpp
    posix/SleepImpl.cpp
    posix/ThreadLocalImpl.hpp)

foreach(list zk_system_sources zk_system_win32_sources zk_system_posix_sources)
    list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
