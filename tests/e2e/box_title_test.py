# SPDX-License-Identifier: GPL-3.0-or-later
"""Each of the three message boxes is wide enough for openbox to draw its title "Внимание!"
whole beside its buttons: the title's pixels in the box's title bar are those of the same title
drawn in the wide title bar of the main window. No box gets a taskbar entry of its own."""

from collections import Counter

from harness.design import BOX_TITLE, COMMAND2, COMMAND3, MAIN_TITLE
from harness.driver import (
    answer, binary_from_arguments, expect_box, next_question, press, program_on_desktop,
    start_test, wait_for_start_screen)
from harness.failures import PATIENCE, check, run_test, wait_for

# Inked columns closer than this belong to one thing in the title bar: the icon, the text, the
# buttons. The gaps between them in the wide main window are far larger.
GAP = 12


def title_bar(desktop, window):
    """The rows of the title bar inside the frame's border, as lists of pixels, and its width."""
    image = desktop.screenshot()
    x, y, width, _ = desktop.frame(window)
    top = desktop.cardinals(window, "_NET_FRAME_EXTENTS")[2]
    rows = [[image.pixel(x + column, y + row) for column in range(width)]
            for row in range(2, top - 1)]
    return rows, width


def inked_runs(rows, first, last):
    """Runs (start, end) of columns in [first, last) that differ from the bar's plain column."""
    columns = list(zip(*rows))
    plain = Counter(columns).most_common(1)[0][0]
    runs = []
    for index in range(first, last):
        if columns[index] == plain:
            continue
        if runs and index - runs[-1][1] <= GAP:
            runs[-1][1] = index + 1
        else:
            runs.append([index, index + 1])
    return runs


def crop(rows, start, end):
    return [row[start:end] for row in rows]


def wide_title(desktop, program):
    """The main window's title bar with the boxes' title: where the icon ends, how much room
    the buttons take at the right, and the title's pixels."""

    def three_parts():
        rows, width = title_bar(desktop, program.window)
        runs = inked_runs(rows, 0, width)
        return (rows, width, runs) if len(runs) == 3 else None

    desktop.rename(program.window, BOX_TITLE)
    try:
        desktop.wait_for_focus(program.window)
        rows, width, runs = wait_for(three_parts, PATIENCE, "the icon, title and buttons drawn")
    finally:
        desktop.rename(program.window, MAIN_TITLE)
    (_, icon_end), text, (buttons_start, _) = runs
    return icon_end, width - buttons_start, crop(rows, *text)


def box_title(desktop, box):
    states = desktop.atoms(box, "_NET_WM_STATE") or []
    check("_NET_WM_STATE_SKIP_TASKBAR" in states, f"the box has a taskbar entry: {states}")
    desktop.wait_for_focus(box)
    desktop.park_pointer()
    return title_bar(desktop, box)


def test(binary):
    with program_on_desktop(binary) as (desktop, program):
        wait_for_start_screen(program)
        seen = {}

        def look(text):
            def keep(box):
                seen[text] = box_title(desktop, box)
            return keep

        start_test(program)
        press(program, COMMAND2)
        expect_box(desktop, program, "ok", look("Выберите ответ"))
        press(program, COMMAND3)
        expect_box(desktop, program, "ok", look("Нажмите кнопку ПРОВЕРИТЬ"))
        for question in range(1, 11):
            answer(program, question % 4)
            if question < 10:
                next_question(program)
        press(program, COMMAND3)
        expect_box(desktop, program, "ok", look("Покажите результат учителю"))

        icon_end, buttons_room, wanted = wide_title(desktop, program)
        for text, (rows, width) in seen.items():
            runs = inked_runs(rows, icon_end, width - buttons_room)
            shown = crop(rows, runs[0][0], runs[-1][1]) if runs else []
            check(shown == wanted,
                  f"the box {text!r} ({width} px) does not show its title whole")


if __name__ == "__main__":
    binary = binary_from_arguments()
    run_test(lambda: test(binary))
