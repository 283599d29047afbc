# SPDX-License-Identifier: GPL-3.0-or-later
"""Saves pictures of the real window, frame included, for the documentation: the start screen
and a question with an option selected. Not a test; run it by hand after a build:

    PYTHONPATH=tests/support /usr/bin/python3 tests/e2e/take_screenshots.py build/<dir>/app/bitoved docs

and for the Windows program under Wine, its pictures named windows-*.png:

    PYTHONPATH=tests/support BITOVED_LAUNCHER=build/windows-x64/wine-run \
        /usr/bin/python3 tests/e2e/take_screenshots.py \
        build/windows-x64/win32/bitoved.exe docs windows-
"""

import os
import sys

from harness.design import box, option_row
from harness.driver import program_on_desktop, select_row, start_test, wait_for_start_screen
from harness.failures import check


def main(binary, folder, prefix=""):
    with program_on_desktop(binary) as (desktop, program):
        desktop.park_pointer()
        wait_for_start_screen(program)
        desktop.wait_for_focus(program.window)
        desktop.save_screenshot(desktop.frame(program.window),
                                os.path.join(folder, prefix + "start-screen.png"))

        start_test(program)
        row = box(*option_row(1))
        unselected = program.shot().region(row)
        select_row(program, 1)
        desktop.park_pointer()
        program.wait_for_view(lambda v: v.region(row) != unselected, "the option to be selected")
        desktop.save_screenshot(desktop.frame(program.window),
                                os.path.join(folder, prefix + "question.png"))


if __name__ == "__main__":
    check(len(sys.argv) in (3, 4),
          "usage: take_screenshots.py <path of bitoved> <folder> [prefix of the names]")
    main(*sys.argv[1:])
