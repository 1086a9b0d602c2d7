# The part of the mingw-w64 toolchain files that both architectures share; they set
# CMAKE_SYSTEM_PROCESSOR and ZK_MINGW_TRIPLET first. The posix thread model gives
# std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)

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
