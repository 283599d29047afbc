# SPDX-License-Identifier: GPL-3.0-or-later
"""The window manager's close control ends the program in every state of the test, at once and
with no message box, whether it is clicked in the title bar or given from the keyboard."""

import xharness as xh


def reach_question_open(desktop, program):
    xh.start_test(program)


def reach_question_graded(desktop, program):
    xh.start_test(program)
    xh.answer(program, 2)


def reach_notice_shown(desktop, program):
    xh.start_test(program)
    for question in range(1, 11):
        xh.answer(program, question % 4)
        if question < 10:
            xh.next_question(program)
    xh.press(program, xh.COMMAND3)
    xh.expect_box(desktop, program, "ok")


def reach_box_answered(desktop, program):
    """A close while a box is open waits for the box: the box stays until it is answered."""
    xh.start_test(program)
    xh.press(program, xh.COMMAND2)

    def close_behind_box(box):
        desktop.click(*desktop.close_button(program.window))
        xh.stays(lambda: program.running() and program.boxes() == [box], 0.5,
                 "the box open while the window behind it is closed")

    xh.expect_box(desktop, program, "ok", close_behind_box)


# case: (how the state is reached, how the window is closed)
CASES = {
    "before-start-keyboard": (None, "alt+F4"),
    "question-open-title-bar": (reach_question_open, "title"),
    "question-graded-keyboard": (reach_question_graded, "alt+F4"),
    "notice-shown-title-bar": (reach_notice_shown, "title"),
    "box-answered-title-bar": (reach_box_answered, "title"),
}


def test(binary, case):
    reach, how = CASES[case]
    with xh.program_on_desktop(binary) as (desktop, program):
        xh.wait_for_start_screen(program)
        if reach:
            reach(desktop, program)
        if how == "title":
            desktop.click(*desktop.close_button(program.window))
        else:
            desktop.wait_for_focus(program.window)
            desktop.key(how)
        status = xh.wait_for_end(program)
        xh.check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    import sys

    binary = xh.binary_from_arguments()
    xh.run_test(lambda: test(binary, sys.argv[2]))
