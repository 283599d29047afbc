# SPDX-License-Identifier: GPL-3.0-or-later
# Every Windows program of the cross build runs under Wine through wine-run, in a Wine prefix of
# this build's test runs, kept in a temporary folder with its own HOME and XDG folders.
find_program(BITOVED_WINE wine REQUIRED)
find_program(BITOVED_FLOCK flock REQUIRED)

string(MD5 build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${build_hash}" 0 12 build_hash)
if(DEFINED ENV{TMPDIR})
    set(temporary_root "$ENV{TMPDIR}")
else()
    set(temporary_root /tmp)
endif()
set(BITOVED_WINE_ROOT "${temporary_root}/bitoved-wine-${build_hash}")
# Each build runs its programs through the loader of its own architecture: Debian's "wine" takes
# the 32-bit one whenever Wine's 32-bit side is installed, and in a 64-bit prefix that starts
# reg and msiexec as 32-bit programs, which see the registry's 32-bit view. The 64-bit build's
# prefix is a 64-bit Windows; the 32-bit build's a 32-bit Windows of its own.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(BITOVED_WINE_ARCH win64)
    set(BITOVED_WINE_PACKAGE wine64)
    find_program(BITOVED_WINE_LOADER NAMES wine64 HINTS /usr/lib/wine REQUIRED)
else()
    set(BITOVED_WINE_ARCH win32)
    set(BITOVED_WINE_PACKAGE "Wine's 32-bit side, wine32:i386")
    # Only Wine's 32-bit side has this loader; without it every Windows test fails and says why.
    find_program(BITOVED_WINE_LOADER NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
    if(NOT BITOVED_WINE_LOADER)
        message(STATUS "Wine's 32-bit side (wine32:i386) is not installed: the tests of this "
                       "build under Wine will fail (bash scripts/setup packages-windows.txt)")
    endif()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(BITOVED_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BITOVED_WINE_RUN})

# Discovery runs the emulator when ctest starts, before any fixture: wine-run makes the prefix
# then (8 s or more), far past discovery's default 5 s.
set(bitoved_discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
set(bitoved_discovery_properties FIXTURES_REQUIRED wine_prefix)
