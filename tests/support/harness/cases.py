# SPDX-License-Identifier: GPL-3.0-or-later
"""The cases of a script that checks one case a run. Its table is the one list of them: at
configure time add_python_test asks the script for their names (--list) and makes a ctest test
of each, which runs the script with the case's name as its first argument."""

import sys

from harness.failures import TestFailure, check, exit_failed, run_test


# What a build can give a case, as CMake names it: the program the scripts drive (the Qt one, or
# the Windows one under Wine), and the 32-bit Windows package beside the 64-bit one.
FEATURES = {"qt", "wine", "x86-package"}


def listed(cases, needs, features):
    """The names of the cases that a build with the features can run, in the table's order. A
    case in needs runs only where the build has every feature that needs gives it; the others
    run everywhere. A feature no build gives would leave its case out of every build, so it is
    refused, as is a need of a case that is not in the table."""
    for name, wanted in needs.items():
        check(name in cases, f"{name} needs {wanted} but is none of the cases")
        check(set(wanted) <= FEATURES, f"{name} needs {wanted}, not all among {sorted(FEATURES)}")
    return [name for name in cases if set(needs.get(name, ())) <= set(features)]


def run_case(cases, body, needs=None):
    """The script's main. "--list FEATURE..." prints the names that listed() gives, one a line;
    "CASE ARGUMENT..." runs body(cases[CASE], ARGUMENT...) as run_test runs a script's body."""
    arguments = sys.argv[1:]
    if arguments[:1] == ["--list"]:
        try:
            names = listed(cases, needs or {}, arguments[1:])
        except TestFailure as failure:
            exit_failed(failure)
        print("\n".join(names))
        sys.exit(0)

    def chosen():
        check(arguments and arguments[0] in cases,
              f"the first argument names none of the cases: {', '.join(cases)}")
        return body(cases[arguments[0]], *arguments[1:])

    run_test(chosen)
