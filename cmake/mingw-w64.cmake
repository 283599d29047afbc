# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Windows program with Debian's MinGW-w64 compilers (the posix thread model, for
# std::thread and std::mutex). The including toolchain file sets BITOVED_MINGW_TRIPLET.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.1)

set(CMAKE_C_COMPILER ${BITOVED_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BITOVED_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BITOVED_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${BITOVED_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${BITOVED_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
