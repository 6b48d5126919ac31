# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads).
# GHS_WINDOWS_PREFIX, when given, is where the cross-built libraries live
# (Qt, ICU, Nuspell, SQLite, Expat, GoogleTest); CMake looks for libraries
# and headers there and in the toolchain's own root, never on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GHS_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GHS_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GHS_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GHS_MINGW}-windres)
set(CMAKE_AR ${GHS_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${GHS_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT GHS_WINDOWS_PREFIX AND DEFINED ENV{GHS_WINDOWS_PREFIX})
  set(GHS_WINDOWS_PREFIX $ENV{GHS_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${GHS_MINGW} ${GHS_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
