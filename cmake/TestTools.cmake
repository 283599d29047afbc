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
    include(${PROJECT_SOURCE_DIR}/tests/support/wine/wine_emulator.cmake)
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

# Which program the test scripts drive in this build, as their tables of cases name it.
if(WIN32)
    set(BITOVED_SCRIPT_FEATURES wine)
else()
    set(BITOVED_SCRIPT_FEATURES qt)
endif()

# A Python script as the test <suite>.<name>, labelled with its suite, under a name of its own: a
# helper that runs a test program or makes what other tests need, and the benchmark. A relative
# script is found in the folder that registers it. It takes the arguments that follow, and finds
# the shared test modules of tests/support on its PYTHONPATH.
function(add_script_test suite name timeout script)
    cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    add_test(NAME ${suite}.${name} COMMAND ${SYSTEM_PYTHON3} ${script} ${ARGN})
    set_tests_properties(${suite}.${name} PROPERTIES
        TIMEOUT ${timeout}
        LABELS ${suite}
        ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support")
endfunction()

# The test script <name>_test.py of a suite as the test <suite>.<name>, as add_script_test adds
# one; the names of the tests it adds are left in BITOVED_SCRIPT_TESTS.
#   add_python_test(<suite> <script> <timeout> [THROUGH <helper>] [PROGRAM <program>]
#                   [CASES [FEATURES <feature>...]] <argument>... [ARGS <argument>...])
# THROUGH runs the script through a helper script, which takes the command it runs. PROGRAM is
# the program that the script drives, its first argument. CASES adds a test
# <suite>.<name>.<case> of each case that the script's table lists (harness/cases.py) for the
# features of this build and the FEATURES given; the case's name is then the first argument, the
# program's the second. The table is read when CMake configures, and again whenever it changes.
function(add_python_test suite script timeout)
    cmake_parse_arguments(PARSE_ARGV 3 arg "CASES" "THROUGH;PROGRAM" "FEATURES;ARGS")
    cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET script FILENAME file)
    if(NOT file MATCHES "^(.+)_test\\.py$")
        message(FATAL_ERROR "${script}: the name of a test script ends in _test.py")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(command ${script})
    if(arg_THROUGH)
        cmake_path(ABSOLUTE_PATH arg_THROUGH BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        set(command ${arg_THROUGH} ${SYSTEM_PYTHON3} ${script})
    endif()
    set(arguments ${arg_PROGRAM} ${arg_UNPARSED_ARGUMENTS} ${arg_ARGS})
    if(NOT arg_CASES)
        add_script_test(${suite} ${name} ${timeout} ${command} ${arguments})
        set(BITOVED_SCRIPT_TESTS ${suite}.${name} PARENT_SCOPE)
        return()
    endif()

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script}
                 ${PROJECT_SOURCE_DIR}/tests/support/harness/cases.py)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
                PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support
                ${SYSTEM_PYTHON3} ${script} --list ${BITOVED_SCRIPT_FEATURES} ${arg_FEATURES}
        OUTPUT_VARIABLE cases
        ERROR_VARIABLE errors
        RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR cases STREQUAL "")
        message(FATAL_ERROR "${script} --list gave no cases (${status}): ${errors}")
    endif()
    string(REPLACE "\n" ";" cases "${cases}")
    set(tests)
    foreach(case ${cases})
        add_script_test(${suite} ${name}.${case} ${timeout} ${command} ${case} ${arguments})
        list(APPEND tests ${suite}.${name}.${case})
    endforeach()
    set(BITOVED_SCRIPT_TESTS ${tests} PARENT_SCOPE)
endfunction()
