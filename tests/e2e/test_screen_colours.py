# SPDX-License-Identifier: GPL-3.0-or-later
"""Colours on the screen at known points of the window, before the start and after it."""

import xharness as xh

# (what, box in twips, colour, least share of the box's pixels, edge left out in pixels)
BEFORE_START = [
    ("the window's light pink in the top left corner", xh.EMPTY_SPOTS["top left corner"],
     xh.LIGHT_PINK, 1.0, 0),
    ("the window's light pink in the right margin", xh.EMPTY_SPOTS["right margin"],
     xh.LIGHT_PINK, 1.0, 0),
    ("the window's light pink in the bottom margin", xh.EMPTY_SPOTS["bottom margin"],
     xh.LIGHT_PINK, 1.0, 0),
    ("Command1's light yellow face", xh.COMMAND1, xh.LIGHT_YELLOW, 0.5, 4),
    ("Command2's pink face", xh.COMMAND2, xh.PINK, 0.5, 4),
    ("Command3's pink face", xh.COMMAND3, xh.PINK, 0.5, 4),
    ("no status text in Label7", xh.LABEL7, xh.LIGHT_PINK, 1.0, 0),
    ("no number in Label6", xh.LABEL6_UNCOVERED, xh.LIGHT_PINK, 1.0, 0),
    ("no text in Label8", xh.LABEL8, xh.LIGHT_PINK, 1.0, 0),
    ("no question above the photograph", (360, 840, 8175, 120), xh.LIGHT_PINK, 1.0, 0),
]

AFTER_START = [
    ("the window's light pink in the right margin", xh.EMPTY_SPOTS["right margin"],
     xh.LIGHT_PINK, 1.0, 0),
    ("Command4's pink face where Command1 was", xh.COMMAND1, xh.PINK, 0.5, 4),
    ("Command4's pink face left of where Command1 was", (3000, 5040, 480, 495), xh.PINK, 0.5, 4),
    ("Command2's pink face", xh.COMMAND2, xh.PINK, 0.5, 4),
    ("Command3's pink face", xh.COMMAND3, xh.PINK, 0.5, 4),
    ("no status text in Label7", xh.LABEL7, xh.LIGHT_PINK, 1.0, 0),
] + [
    (f"light pink band of option row {row + 1} up to Frame1's right edge",
     (7950, xh.option_row(row)[1], 570, 375), xh.LIGHT_PINK, 0.95, 1)
    for row in range(4)
] + [
    (f"nothing between option rows {row + 1} and {row + 2}",
     (600, xh.option_row(row)[1] + 375 + 45, 7800, xh.OPTION_ROW_TOPS[row + 1]
      - xh.OPTION_ROW_TOPS[row] - 375 - 90), xh.LIGHT_PINK, 1.0, 0)
    for row in range(3)
]


def not_colour(colour):
    return lambda value: value != colour


# (what, box in twips, pixel test, least number of matching pixels)
AFTER_START_MARKS = [
    ("Frame1's purple caption", (xh.FRAME1[0], xh.FRAME1[1], xh.FRAME1[2], 300), xh.is_purple, 20),
    ("the question's black text in Label1", xh.LABEL1, lambda c: max(c) <= 60, 50),
    ("the question number in Label6", xh.LABEL6_UNCOVERED, not_colour(xh.LIGHT_PINK), 5),
    ("\"из 10\" in Label8", xh.LABEL8, not_colour(xh.LIGHT_PINK), 20),
] + [
    (f"the circle and text of option row {row + 1}",
     (xh.option_row(row)[0] - 15, xh.option_row(row)[1], 1500, 375), not_colour(xh.LIGHT_PINK), 30)
    for row in range(4)
]


def check_table(view, table):
    for what, twips_box, colour, share, inset in table:
        found = view.colour_share(xh.box(*twips_box, inset=inset), colour)
        xh.check(found >= share,
                 f"{what}: {found:.0%} of the pixels are {colour}, wanted {share:.0%}")


def check_marks(view, table):
    for what, twips_box, test, least in table:
        found = view.count_matching(xh.box(*twips_box), test)
        xh.check(found >= least, f"{what}: {found} pixels show it, wanted {least}")


# The program's own look holds whatever style the desktop asks Qt for.
CASES = {"plain": {}, "windows-style": {"QT_STYLE_OVERRIDE": "windows"}}


def test(binary, case, photograph_path):
    photograph = xh.decode_image(photograph_path)
    with xh.program_on_desktop(binary, CASES[case]) as (desktop, program):
        view = xh.wait_for_start_screen(program)
        check_table(view, BEFORE_START)
        border = xh.photograph_offset(view, photograph)
        xh.check(border is not None, "the photograph is not shown unscaled at Picture1's top left")

        xh.press(program, xh.COMMAND1)
        desktop.park_pointer()
        view = program.wait_for_view(
            lambda v: xh.dominant(v, xh.COMMAND1, xh.PINK), "Command4 in Command1's place")
        check_table(view, AFTER_START)
        check_marks(view, AFTER_START_MARKS)
        green = view.count_matching(xh.box(*xh.FRAME1), lambda c: c == xh.LIGHT_GREEN)
        xh.check(green == 0, f"{green} light green pixels left in Frame1")
        xh.check(xh.photograph_offset(view, photograph) is None, "the photograph is still shown")


if __name__ == "__main__":
    import sys

    binary = xh.binary_from_arguments()
    xh.check(len(sys.argv) > 3, "the case or the path of the photograph is missing")
    xh.run_test(lambda: test(binary, sys.argv[2], sys.argv[3]))
