# SPDX-License-Identifier: MIT
# Cross-building for Windows with Debian's MinGW-w64 compilers. The including
# file sets MINGW_TRIPLE. The -posix compilers: the tests start threads, and
# GCC's win32 thread model has no std::thread. Programs link the C and C++
# runtimes, libquadmath, winpthread, GMP and MPFR in, so no MinGW DLL has to lie beside
# them (MathFunc.dll links them in on any MinGW: evaluator/CMakeLists.txt);
# only Qt's DLLs need the runtime DLLs, which go beside the window with them
# (morvane_deploy_qt in cmake/MorvaneInstall.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The libraries that Debian builds for Linux only (GMP, MPFR, kissfft,
# libsndfile, fmt and Qt: packaging/windows/libraries.txt;
# cmake/MorvaneAnalysisLibraries.cmake finds kissfft and libsndfile through
# the root below): tools/mingw-deps.sh cross-builds them, all but Qt as static
# libraries, into a cache outside the build folders (`make windows` runs it
# first), those built with CMake through this file too, with
# MORVANE_MINGW_DEPS set to the prefix they go to.
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(morvane_user_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(morvane_user_cache "$ENV{HOME}/.cache")
endif()
set(MORVANE_MINGW_DEPS "${morvane_user_cache}/morvane/mingw/${MINGW_TRIPLE}"
    CACHE PATH "Prefix of the static libraries tools/mingw-deps.sh built for ${MINGW_TRIPLE}")

# Libraries, headers and packages of the target only; programs of the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE} ${MORVANE_MINGW_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt for Windows, which tools/mingw-deps.sh builds into the same prefix (for
# x86_64 only), generates code with the build machine's moc, rcc and uic:
# Debian's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the build machine's Qt, whose tools a cross-built Qt uses")
