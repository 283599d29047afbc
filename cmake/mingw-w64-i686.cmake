# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit Windows, for old school machines.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(BITOVED_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
