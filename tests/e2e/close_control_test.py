# SPDX-License-Identifier: GPL-3.0-or-later
"""The window manager's close control ends the program in every state of the test, at once and
with no message box, whether it is clicked in the title bar or given from the keyboard."""

from harness.cases import run_case
from harness.design import COMMAND2, COMMAND3
from harness.driver import (
    answer, executable, expect_box, next_question, press, program_on_desktop, start_test,
    wait_for_end, wait_for_start_screen)
from harness.failures import check, stays


def reach_question_open(desktop, program):
    start_test(program)


def reach_question_graded(desktop, program):
    start_test(program)
    answer(program, 2)


def reach_notice_shown(desktop, program):
    start_test(program)
    for question in range(1, 11):
        answer(program, question % 4)
        if question < 10:
            next_question(program)
    press(program, COMMAND3)
    expect_box(desktop, program, "ok")


def reach_box_answered(desktop, program):
    """While a box is open the window's close control is out of reach, as the box is modal: the
    box stays until it is answered, and the close control ends the program after."""
    start_test(program)
    press(program, COMMAND2)

    def close_behind_box(box):
        desktop.click(*desktop.close_button(program.window))
        stays(lambda: program.running() and program.boxes() == [box], 0.5,
              "the box open while the window behind it is closed")

    expect_box(desktop, program, "ok", close_behind_box)


# case: (how the state is reached, how the window is closed)
CASES = {
    "before-start-keyboard": (None, "alt+F4"),
    "question-open-title-bar": (reach_question_open, "title"),
    "question-graded-keyboard": (reach_question_graded, "alt+F4"),
    "notice-shown-title-bar": (reach_notice_shown, "title"),
    "box-answered-title-bar": (reach_box_answered, "title"),
}


def test(case, binary):
    reach, how = case
    with program_on_desktop(executable(binary)) as (desktop, program):
        wait_for_start_screen(program)
        if reach:
            reach(desktop, program)
        if how == "title":
            desktop.click(*desktop.close_button(program.window))
        else:
            desktop.wait_for_focus(program.window)
            desktop.key(how)
        status = wait_for_end(program)
        check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    run_case(CASES, test)
