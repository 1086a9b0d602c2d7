# Cross-builds 32-bit Windows binaries with mingw-w64 (posix thread model, so that
# std::thread and friends exist). Use with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZK_MINGW_TRIPLET i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${ZK_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ZK_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZK_MINGW_TRIPLET}-windres REQUIRED)

# NOTE: with the ONLY modes below, CMake searches nothing outside these roots, not even
# the folders of CMAKE_PREFIX_PATH; those hold Windows packages (such as an installed zk)
# when given, so they are roots as well.
set(CMAKE_FIND_ROOT_PATH /usr/${ZK_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
