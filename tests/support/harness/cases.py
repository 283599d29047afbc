# SPDX-License-Identifier: GPL-3.0-or-later
"""The cases of a script that checks one case a run. Its table is the one list of them: at
configure time add_python_test asks the script for their names (--list) and makes a ctest test
of each, which runs the script with the case's name as its first argument."""

import sys

from harness.failures import check, run_test


def listed(cases, needs, features):
    """The names of the cases that a build with the features can run, in the table's order. A
    case in needs runs only where the build has every feature that needs gives it; the others
    run everywhere."""
    return [name for name in cases if set(needs.get(name, ())) <= set(features)]


def run_case(cases, body, needs=None):
    """The script's main. "--list FEATURE..." prints the names that listed() gives, one a line;
    "CASE ARGUMENT..." runs body(cases[CASE], ARGUMENT...) as run_test runs a script's body."""
    arguments = sys.argv[1:]
    if arguments[:1] == ["--list"]:
        print("\n".join(listed(cases, needs or {}, arguments[1:])))
        sys.exit(0)

    def chosen():
        check(arguments and arguments[0] in cases,
              f"the first argument names none of the cases: {', '.join(cases)}")
        return body(cases[arguments[0]], *arguments[1:])

    run_test(chosen)
