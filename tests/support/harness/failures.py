# SPDX-License-Identifier: GPL-3.0-or-later
"""Failures and their one report, waiting for a state, and the runner of a test script."""

import signal
import sys
import time


# The limit of every wait for a state that only comes late on a loaded machine (a program's
# start, a repaint, a window manager's answer): far past what two busy CPUs take, and still well
# inside ctest's time-out, so that a hang is reported as the state that never came.
PATIENCE = 60


class TestFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_for(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def stays(predicate, duration, what, interval=0.05):
    """Checks that predicate holds during the whole duration."""
    deadline = time.monotonic() + duration
    while True:
        check(predicate(), f"{what} did not hold")
        if time.monotonic() > deadline:
            return
        time.sleep(interval)


def exit_failed(failure):
    """Ends a test script on a failure as every script reports one: a line FAIL: and what
    failed, on stderr, and status 1."""
    print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1)


def reported(failures):
    """Prints the failures a script has collected, each as every script reports one, or "ok"
    when there are none; returns the script's exit status."""
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print("ok")
    return 1 if failures else 0


def run_test(body):
    """Runs body() and ends the script with what it found, reported as every script reports it:
    the TestFailure it raised, or the failures it returned (None or [] when it passed). A hang is
    caught by the limit of the wait it hangs in, or by ctest's timeout: its SIGTERM ends the
    script through its context managers, so that its servers stop."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        failures = body() or []
    except TestFailure as failure:
        exit_failed(failure)
    sys.exit(reported(failures))


def run_main(main):
    """run_test of main with the script's arguments."""
    run_test(lambda: main(*sys.argv[1:]))
