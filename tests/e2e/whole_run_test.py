# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole run through real clicks and key presses, from the start screen through the ten
questions and the teacher notice to the end of the process."""

from harness.design import COMMAND2, COMMAND3, COMMAND4, LABEL6_UNCOVERED, LIGHT_PINK, box
from harness.driver import (
    answer, binary_from_arguments, dominant, expect_box, next_question, no_box_for, press,
    program_on_desktop, start_test, status_shown, wait_for_end, wait_for_start_screen)
from harness.failures import check, run_test, stays

QUESTIONS = 10
# Questions at which the pupil presses "Следующий вопрос" before checking, and how the box
# that answers it is closed.
EARLY_NEXT = {4: "Escape", 7: "space"}


def label6(program):
    return program.shot().region(box(*LABEL6_UNCOVERED))


def before_the_start(program):
    """A press of "Проверить" before the start shows nothing."""
    press(program, COMMAND2)
    no_box_for(program)


def refusals_at_question_1(desktop, program):
    """An empty check and presses of Next and Exit on an open question each bring one box,
    however it is closed; while a box is open, Exit behind it does nothing."""

    def exit_is_blocked(box_window):
        press(program, COMMAND3)
        stays(lambda: program.running() and program.boxes() == [box_window], 0.5,
              "the one box open while Exit is clicked behind it")

    press(program, COMMAND2)
    expect_box(desktop, program, "ok", exit_is_blocked)
    # The controls are drawn inside the window's one X window; a box must not split them into
    # X windows of their own, which would cost the first box a frame and every paint after it.
    children = desktop.child_windows(program.window)
    check(children == 0, f"the main window holds {children} X windows after the first box")
    check(not status_shown(program.shot()), "an empty check was taken as an answer")
    press(program, COMMAND4)
    expect_box(desktop, program, "Return")
    press(program, COMMAND3)
    expect_box(desktop, program, "title")


def ten_questions(desktop, program):
    for question in range(1, QUESTIONS + 1):
        if question in EARLY_NEXT:
            press(program, COMMAND4)
            expect_box(desktop, program, EARLY_NEXT[question])
        if question == QUESTIONS:
            press(program, COMMAND3)
            expect_box(desktop, program, "Return")
        answer(program, (question - 1) % 4)
        if question < QUESTIONS:
            number_before = label6(program)
            next_question(program)
            check(label6(program) != number_before, f"the number stayed at question {question}")


def the_end(desktop, program):
    """Next is gone at question 10; the first Exit shows the notice, the second ends."""
    check(dominant(program.shot(), COMMAND4, LIGHT_PINK, share=1.0),
          "Command4 still shows at question 10")
    press(program, COMMAND4)
    no_box_for(program)

    press(program, COMMAND3)
    expect_box(desktop, program, "space")
    no_box_for(program, 0.5)

    press(program, COMMAND3)
    status = wait_for_end(program)
    check(status == 0, f"the program ended with status {status}")


def test(binary):
    with program_on_desktop(binary) as (desktop, program):
        wait_for_start_screen(program)
        before_the_start(program)
        start_test(program)
        refusals_at_question_1(desktop, program)
        ten_questions(desktop, program)
        the_end(desktop, program)


if __name__ == "__main__":
    binary = binary_from_arguments()
    # A whole test by mouse takes about 10 s alone; the limit only catches a hang, and a loaded
    # machine (a CI runner with two CPUs) may need several times that.
    run_test(lambda: test(binary))
