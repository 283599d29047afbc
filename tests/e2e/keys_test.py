# SPDX-License-Identifier: GPL-3.0-or-later
"""Enter and Esc do nothing in the main window, whichever button has the focus, while Space
on the focused button runs its action as a click would; on Windows Alt+Space opens the window
menu, as everywhere there."""

from harness.cases import run_case
from harness.design import COMMAND1, LIGHT_YELLOW, PICTURE1, PINK, box
from harness.driver import (
    dominant, executable, no_box_for, program_on_desktop, status_shown, wait_for_end,
    wait_for_start_screen)
from harness.failures import PATIENCE, check, wait_for

IDLE_KEYS = ("Return", "KP_Enter", "Escape")


def idle_keys_do_nothing(desktop, program, where):
    for key in IDLE_KEYS:
        desktop.key(key)
        no_box_for(program, 0.3)
    check(program.running(), f"the keys ended the program {where}")


def test_start_screen(desktop, program):
    """Before the start the focus is on Command1, and two Tabs bring it to Command3."""
    photograph_there = program.shot().region(box(*PICTURE1, inset=20))
    idle_keys_do_nothing(desktop, program, "on Command1")
    view = program.shot()
    check(dominant(view, COMMAND1, LIGHT_YELLOW), "Command1 went away")
    check(view.region(box(*PICTURE1, inset=20)) == photograph_there,
          "the start screen changed")
    desktop.key("Tab", "Tab")
    idle_keys_do_nothing(desktop, program, "on Command3")
    desktop.key("space")
    status = wait_for_end(program)
    check(status == 0, f"Space on Command3 ended the program with status {status}")


def test_after_start(desktop, program):
    desktop.key("space")
    program.wait_for_view(lambda v: dominant(v, COMMAND1, PINK),
                          "Space on Command1 to start the test")
    idle_keys_do_nothing(desktop, program, "after the start")
    check(not status_shown(program.shot()), "a key was taken as an answer")


def test_window_menu(desktop, program):
    """Alt+Space opens the window menu over the window and Esc closes it again, the test left as
    it was."""
    before = desktop.screenshot().data
    desktop.key("alt+space")
    wait_for(lambda: desktop.screenshot().data != before, PATIENCE, "the window menu to open")
    check(program.running() and not program.boxes(), "Alt+Space did more than open the menu")
    desktop.key("Escape")
    wait_for(lambda: desktop.screenshot().data == before, PATIENCE,
             "the screen without the menu")
    idle_keys_do_nothing(desktop, program, "after the window menu")
    check(dominant(program.shot(), COMMAND1, LIGHT_YELLOW), "the window menu started the test")


CASES = {"start-screen": test_start_screen, "after-start": test_after_start,
         "window-menu": test_window_menu}
# Alt+Space, Windows' key of the window menu, is the Windows program's alone.
NEEDS = {"window-menu": ["wine"]}


def test(case, binary):
    with program_on_desktop(executable(binary)) as (desktop, program):
        wait_for_start_screen(program)
        desktop.wait_for_focus(program.window)
        case(desktop, program)


if __name__ == "__main__":
    run_case(CASES, test, NEEDS)
