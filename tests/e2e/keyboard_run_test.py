# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole run with the keyboard alone: Space starts, Shift+Tab and Tab reach the option group,
the arrow keys select an answer, Space checks it and goes on, and after the tenth question the
notice and the second Exit end the program with status 0."""

from harness.design import COMMAND1, PINK
from harness.driver import (
    binary_from_arguments, close_box, dominant, no_box_for, program_on_desktop, status_shown,
    wait_for_end, wait_for_start_screen)
from harness.failures import check, run_test

QUESTIONS = 10


def answer_and_check(desktop, program, into_group):
    """From the focus's place, into_group reaches the option group; Down and Up select an
    answer whatever row the group starts on; Tab reaches Command2 and Space checks."""
    desktop.key(*into_group, "Down", "Up", "Tab", "space")
    program.wait_for_view(status_shown, "the answer to be taken")
    check(not program.boxes(), "a box came up when an answer was checked")


def test(binary):
    with program_on_desktop(binary) as (desktop, program):
        wait_for_start_screen(program)
        desktop.wait_for_focus(program.window)
        desktop.key("space")
        program.wait_for_view(lambda view: dominant(view, COMMAND1, PINK),
                              "Space on Command1 to start the test")
        # Command1 went with the focus on it; the focus moved on to Command2.
        into_group = ("shift+Tab",)
        for question in range(1, QUESTIONS):
            answer_and_check(desktop, program, into_group)
            desktop.key("Tab", "Tab", "space")
            program.wait_for_view(lambda view: not status_shown(view),
                                  f"question {question + 1}")
            # From Command4 the next stop is the option group, at the start of the order.
            into_group = ("Tab",)
        # Command4 left the window at question 10 with the focus on it; the focus moved on to
        # the option group.
        answer_and_check(desktop, program, ())
        desktop.key("Tab", "space")
        box = program.wait_for_box()
        close_box(desktop, program, box, "Return")
        no_box_for(program, 0.3)
        desktop.key("space")
        status = wait_for_end(program)
        check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    binary = binary_from_arguments()
    run_test(lambda: test(binary))
