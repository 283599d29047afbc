# SPDX-License-Identifier: GPL-3.0-or-later
"""Enter and Esc do nothing in the main window, whichever button has the focus, while Space
on the focused button runs its action as a click would."""

import xharness as xh

IDLE_KEYS = ("Return", "KP_Enter", "Escape")


def idle_keys_do_nothing(desktop, program, where):
    for key in IDLE_KEYS:
        desktop.key(key)
        xh.no_box_for(program, 0.3)
    xh.check(program.running(), f"the keys ended the program {where}")


def test_start_screen(desktop, program):
    """Before the start the focus is on Command1, and two Tabs bring it to Command3."""
    photograph_there = program.shot().region(xh.box(*xh.PICTURE1, inset=20))
    idle_keys_do_nothing(desktop, program, "on Command1")
    view = program.shot()
    xh.check(xh.dominant(view, xh.COMMAND1, xh.LIGHT_YELLOW), "Command1 went away")
    xh.check(view.region(xh.box(*xh.PICTURE1, inset=20)) == photograph_there,
             "the start screen changed")
    desktop.key("Tab", "Tab")
    idle_keys_do_nothing(desktop, program, "on Command3")
    desktop.key("space")
    status = xh.wait_for_end(program)
    xh.check(status == 0, f"Space on Command3 ended the program with status {status}")


def test_after_start(desktop, program):
    desktop.key("space")
    program.wait_for_view(lambda v: xh.dominant(v, xh.COMMAND1, xh.PINK),
                          "Space on Command1 to start the test")
    idle_keys_do_nothing(desktop, program, "after the start")
    xh.check(not xh.status_shown(program.shot()), "a key was taken as an answer")


CASES = {"start-screen": test_start_screen, "after-start": test_after_start}


def test(binary, case):
    with xh.program_on_desktop(binary) as (desktop, program):
        xh.wait_for_start_screen(program)
        desktop.wait_for_focus(program.window)
        CASES[case](desktop, program)


if __name__ == "__main__":
    import sys

    binary = xh.binary_from_arguments()
    xh.run_test(lambda: test(binary, sys.argv[2]))
