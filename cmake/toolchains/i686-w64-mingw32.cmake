# SPDX-License-Identifier: MIT
# 32-bit Windows, the original platform. Built only: this Wine runs 64-bit
# programs alone.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
