# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the compilers with POSIX threads, which
# std::thread needs). The libraries Debian does not ship for MinGW are built by
# scripts/windows-libraries into THORNE_WINDOWS_PREFIX, searched before the compiler's own.
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set (CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set (CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set (THORNE_WINDOWS_PREFIX "" CACHE PATH "Where scripts/windows-libraries installed the MinGW libraries")
set (CMAKE_FIND_ROOT_PATH ${THORNE_WINDOWS_PREFIX} /usr/x86_64-w64-mingw32)
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that need no MinGW runtime beside them.
set (CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run the programs under Wine.
set (CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine)

# pkg-config finds only the libraries built for Windows. (CMake reads this file more than once, not
# always with the cache's variables defined.)
if (THORNE_WINDOWS_PREFIX)
    set (ENV{PKG_CONFIG_LIBDIR} "${THORNE_WINDOWS_PREFIX}/lib/pkgconfig")
    set (ENV{PKG_CONFIG_PATH} "")
endif()
