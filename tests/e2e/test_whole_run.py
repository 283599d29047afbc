# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole run through real clicks and key presses, from the start screen through the ten
questions and the teacher notice to the end of the process."""

import xharness as xh

QUESTIONS = 10
# Questions at which the pupil presses "Следующий вопрос" before checking, and how the box
# that answers it is closed.
EARLY_NEXT = {4: "Escape", 7: "space"}


def label6(program):
    return program.shot().region(xh.box(*xh.LABEL6_UNCOVERED))


def before_the_start(program):
    """A press of "Проверить" before the start shows nothing."""
    xh.press(program, xh.COMMAND2)
    xh.no_box_for(program)


def refusals_at_question_1(desktop, program):
    """An empty check and presses of Next and Exit on an open question each bring one box,
    however it is closed; while a box is open, Exit behind it does nothing."""

    def exit_is_blocked(box):
        xh.press(program, xh.COMMAND3)
        xh.stays(lambda: program.running() and program.boxes() == [box], 0.5,
                 "the one box open while Exit is clicked behind it")

    xh.press(program, xh.COMMAND2)
    xh.expect_box(desktop, program, "ok", exit_is_blocked)
    # The controls are drawn inside the window's one X window; a box must not split them into
    # X windows of their own, which would cost the first box a frame and every paint after it.
    children = desktop.child_windows(program.window)
    xh.check(children == 0, f"the main window holds {children} X windows after the first box")
    xh.check(not xh.status_shown(program.shot()), "an empty check was taken as an answer")
    xh.press(program, xh.COMMAND4)
    xh.expect_box(desktop, program, "Return")
    xh.press(program, xh.COMMAND3)
    xh.expect_box(desktop, program, "title")


def ten_questions(desktop, program):
    for question in range(1, QUESTIONS + 1):
        if question in EARLY_NEXT:
            xh.press(program, xh.COMMAND4)
            xh.expect_box(desktop, program, EARLY_NEXT[question])
        if question == QUESTIONS:
            xh.press(program, xh.COMMAND3)
            xh.expect_box(desktop, program, "Return")
        xh.answer(program, (question - 1) % 4)
        if question < QUESTIONS:
            number_before = label6(program)
            xh.next_question(program)
            xh.check(label6(program) != number_before, f"the number stayed at question {question}")


def the_end(desktop, program):
    """Next is gone at question 10; the first Exit shows the notice, the second ends."""
    xh.check(xh.dominant(program.shot(), xh.COMMAND4, xh.LIGHT_PINK, share=1.0),
             "Command4 still shows at question 10")
    xh.press(program, xh.COMMAND4)
    xh.no_box_for(program)

    xh.press(program, xh.COMMAND3)
    xh.expect_box(desktop, program, "space")
    xh.no_box_for(program, 0.5)

    xh.press(program, xh.COMMAND3)
    status = xh.wait_for_end(program)
    xh.check(status == 0, f"the program ended with status {status}")


def test(binary):
    with xh.program_on_desktop(binary) as (desktop, program):
        xh.wait_for_start_screen(program)
        before_the_start(program)
        xh.start_test(program)
        refusals_at_question_1(desktop, program)
        ten_questions(desktop, program)
        the_end(desktop, program)


if __name__ == "__main__":
    binary = xh.binary_from_arguments()
    xh.run_test(lambda: test(binary))
