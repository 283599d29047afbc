# SPDX-License-Identifier: GPL-3.0-or-later
"""Colours on the screen at known points of the window, before the start and after it."""

from harness.cases import run_case
from harness.design import (
    COMMAND1, COMMAND2, COMMAND3, EMPTY_SPOTS, FRAME1, LABEL1, LABEL6_UNCOVERED, LABEL7, LABEL8,
    LIGHT_GREEN, LIGHT_PINK, LIGHT_YELLOW, OPTION_ROW_TOPS, PINK, box, is_purple, option_row)
from harness.driver import (
    dominant, executable, photograph_offset, press, program_on_desktop,
    wait_for_settled_view, wait_for_start_screen)
from harness.failures import check
from harness.images import decode_image

# (what, box in twips, colour, least share of the box's pixels, edge left out in pixels)
BEFORE_START = [
    ("the window's light pink in the top left corner", EMPTY_SPOTS["top left corner"],
     LIGHT_PINK, 1.0, 0),
    ("the window's light pink in the right margin", EMPTY_SPOTS["right margin"],
     LIGHT_PINK, 1.0, 0),
    ("the window's light pink in the bottom margin", EMPTY_SPOTS["bottom margin"],
     LIGHT_PINK, 1.0, 0),
    ("Command1's light yellow face", COMMAND1, LIGHT_YELLOW, 0.5, 4),
    ("Command2's pink face", COMMAND2, PINK, 0.5, 4),
    ("Command3's pink face", COMMAND3, PINK, 0.5, 4),
    ("no status text in Label7", LABEL7, LIGHT_PINK, 1.0, 0),
    ("no number in Label6", LABEL6_UNCOVERED, LIGHT_PINK, 1.0, 0),
    ("no text in Label8", LABEL8, LIGHT_PINK, 1.0, 0),
    ("no question above the photograph", (360, 840, 8175, 120), LIGHT_PINK, 1.0, 0),
]

AFTER_START = [
    ("the window's light pink in the right margin", EMPTY_SPOTS["right margin"],
     LIGHT_PINK, 1.0, 0),
    ("Command4's pink face where Command1 was", COMMAND1, PINK, 0.5, 4),
    ("Command4's pink face left of where Command1 was", (3000, 5040, 480, 495), PINK, 0.5, 4),
    ("Command2's pink face", COMMAND2, PINK, 0.5, 4),
    ("Command3's pink face", COMMAND3, PINK, 0.5, 4),
    ("no status text in Label7", LABEL7, LIGHT_PINK, 1.0, 0),
] + [
    (f"light pink band of option row {row + 1} up to Frame1's right edge",
     (7950, option_row(row)[1], 570, 375), LIGHT_PINK, 0.95, 1)
    for row in range(4)
] + [
    (f"nothing between option rows {row + 1} and {row + 2}",
     (600, option_row(row)[1] + 375 + 45, 7800, OPTION_ROW_TOPS[row + 1]
      - OPTION_ROW_TOPS[row] - 375 - 90), LIGHT_PINK, 1.0, 0)
    for row in range(3)
]


def not_colour(colour):
    return lambda value: value != colour


# (what, box in twips, pixel test, least number of matching pixels)
AFTER_START_MARKS = [
    ("Frame1's purple caption", (FRAME1[0], FRAME1[1], FRAME1[2], 300), is_purple, 20),
    ("the question's black text in Label1", LABEL1, lambda c: max(c) <= 60, 50),
    ("the question number in Label6", LABEL6_UNCOVERED, not_colour(LIGHT_PINK), 5),
    ("\"из 10\" in Label8", LABEL8, not_colour(LIGHT_PINK), 20),
] + [
    (f"the circle and text of option row {row + 1}",
     (option_row(row)[0] - 15, option_row(row)[1], 1500, 375), not_colour(LIGHT_PINK), 30)
    for row in range(4)
]


def check_table(view, table):
    for what, twips_box, colour, share, inset in table:
        found = view.colour_share(box(*twips_box, inset=inset), colour)
        check(found >= share,
              f"{what}: {found:.0%} of the pixels are {colour}, wanted {share:.0%}")


def check_marks(view, table):
    for what, twips_box, test, least in table:
        found = view.count_matching(box(*twips_box), test)
        check(found >= least, f"{what}: {found} pixels show it, wanted {least}")


# The program's own look holds whatever style the desktop asks Qt for.
CASES = {"plain": {}, "windows-style": {"QT_STYLE_OVERRIDE": "windows"}}
# A style asked of Qt; the Windows program has the one look of its own.
NEEDS = {"windows-style": ["qt"]}


def test(case, binary, photograph_path):
    photograph = decode_image(photograph_path)
    with program_on_desktop(executable(binary), case) as (desktop, program):
        view = wait_for_start_screen(program)
        check_table(view, BEFORE_START)
        border = photograph_offset(view, photograph)
        check(border is not None, "the photograph is not shown unscaled at Picture1's top left")

        press(program, COMMAND1)
        desktop.park_pointer()
        view = wait_for_settled_view(
            program, lambda v: dominant(v, COMMAND1, PINK), "Command4 in Command1's place")
        check_table(view, AFTER_START)
        check_marks(view, AFTER_START_MARKS)
        green = view.count_matching(box(*FRAME1), lambda c: c == LIGHT_GREEN)
        check(green == 0, f"{green} light green pixels left in Frame1")
        check(photograph_offset(view, photograph) is None, "the photograph is still shown")


if __name__ == "__main__":
    run_case(CASES, test, NEEDS)
