# SPDX-License-Identifier: GPL-3.0-or-later
"""Minimised through the window manager anyway (openbox draws a minimise button whatever the
hints say), the main window comes back at once, in front and with the focus, with the test as
it was; so does an open message box, which takes the main window with it."""

import subprocess
import threading

from harness.design import COMMAND2, COMMAND4
from harness.driver import (
    binary_from_arguments, close_box, press, program_on_desktop, select_row, start_test,
    status_shown, wait_for_start_screen)
from harness.failures import PATIENCE, check, run_test, stays, wait_for
from harness.processes import started


def window_state(desktop, window):
    text = desktop.xprop(["-id", str(window), "WM_STATE"])
    return "Normal" if "Normal" in text else "Iconic" if "Iconic" in text else text.strip()


def in_sight(desktop, window):
    return desktop.geometry(window)["viewable"] and window_state(desktop, window) == "Normal"


def minimise_and_wait(desktop, program, window, focus_on, what):
    """Minimises the window, waits for the window manager to have taken it away and for it to be
    back in front with the focus on focus_on; the screen must then be as before."""
    desktop.park_pointer()
    before = desktop.screenshot()
    # Every change of WM_STATE, as it comes: the window may be back before a look at it would
    # have seen it gone. xprop reads the value only after the change reaches it, and may read
    # Normal again then; so the change itself, the value's heading printed once more, is what
    # shows that the window manager took the window away.
    spy_argv = ["xprop", "-spy", "-id", str(window), "WM_STATE"]
    with started(spy_argv, env=desktop.env, stdout=subprocess.PIPE, text=True) as spy:
        lines = []
        threading.Thread(target=lambda: [lines.append(line) for line in spy.stdout],
                         daemon=True).start()

        def changes():
            return sum(line.startswith("WM_STATE") for line in lines)

        wait_for(lambda: changes() and any("Normal" in line for line in lines), PATIENCE,
                 f"the watch on {what}'s state")
        watched = changes()
        desktop.tool(["xdotool", "windowminimize", str(window)])
        wait_for(lambda: changes() > watched, PATIENCE, f"{what} to be minimised")
    wait_for(lambda: in_sight(desktop, window) and in_sight(desktop, program.window)
             and desktop.focused() == focus_on, PATIENCE, f"{what} to come back with the focus")
    stays(lambda: in_sight(desktop, window), 0.3, f"{what} staying in sight")
    after = desktop.screenshot()
    check(after.data == before.data, f"the screen differs after {what} came back")
    check(program.running(), f"the program ended when {what} was minimised")


def test(binary):
    with program_on_desktop(binary) as (desktop, program):
        wait_for_start_screen(program)
        start_test(program)
        select_row(program, 1)
        desktop.wait_for_focus(program.window)
        minimise_and_wait(desktop, program, program.window, program.window, "the main window")

        press(program, COMMAND4)
        box = program.wait_for_box()
        desktop.wait_for_focus(box)
        minimise_and_wait(desktop, program, box, box, "the message box")
        close_box(desktop, program, box, "ok")

        # The selection survived both: the check grades it without asking for an answer.
        press(program, COMMAND2)
        program.wait_for_view(status_shown, "the kept answer to be taken")
        check(not program.boxes(), "a box came up when the kept answer was checked")


if __name__ == "__main__":
    binary = binary_from_arguments()
    run_test(lambda: test(binary))
