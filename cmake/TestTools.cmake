# SPDX-License-Identifier: GPL-3.0-or-later
# What every test suite finds once: GoogleTest, Qt Test for the window's suites, and the python3
# that runs the test scripts.

if(WIN32)
    # The cross build compiles GoogleTest from Debian's sources with the cross compiler and runs
    # every test program under Wine (tests/wine/).
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    include(${PROJECT_SOURCE_DIR}/tests/wine/wine_emulator.cmake)
else()
    find_package(GTest REQUIRED)
    set(bitoved_discovery "")
    set(bitoved_discovery_properties "")
endif()
include(GoogleTest)
if(BITOVED_WINDOW)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()

# Debian's own python3, whose modules (pyatspi) some scripts use, whatever else is on PATH.
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# A Python script of a suite as the test <suite>.<name>, labelled with its suite; a relative
# script is found in the folder that registers it. It takes the arguments that follow, and finds
# the shared test modules of tests/support on its PYTHONPATH.
function(add_script_test suite name timeout script)
    cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${suite}.${name} COMMAND ${SYSTEM_PYTHON3} ${script} ${ARGN})
    set_tests_properties(${suite}.${name} PROPERTIES
        TIMEOUT ${timeout}
        LABELS ${suite}
        ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support")
endfunction()
