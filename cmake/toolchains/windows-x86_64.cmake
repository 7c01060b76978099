# Cross build for 64-bit Windows with MinGW-w64 (the posix threads variant, for std::thread).
# Programs built here run on Linux through Wine: scripts/wine-run is the emulator CMake puts
# before them in tests and in build steps that run a tool of the build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(qx_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${qx_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qx_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${qx_mingw}-windres)

# Libraries come from the MinGW tree and from the dependencies scripts/cross-deps built; the
# header-only packages of the Linux machine are named by their config folders.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${qx_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run)
