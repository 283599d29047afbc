# SPDX-License-Identifier: GPL-3.0-or-later
"""On a Wayland desktop the program goes through XWayland, where a window may ask for its place,
and asks for the place of its inside. Run under a headless weston with XWayland,
with both WAYLAND_DISPLAY and DISPLAY set and no platform chosen, as a Wayland session starts
programs."""

import re

from harness.design import CLIENT_HEIGHT, CLIENT_LEFT, CLIENT_TOP, CLIENT_WIDTH
from harness.desktop import open_desktop
from harness.driver import Program
from harness.failures import check, run_main
from harness.processes import started
from harness.session import WESTON

PLACE = (CLIENT_LEFT, CLIENT_TOP)
SIZE = (CLIENT_WIDTH, CLIENT_HEIGHT)


def size_hints(desktop, window):
    text = desktop.xprop(["-id", str(window), "WM_NORMAL_HINTS"])

    def pair(name):
        match = re.search(rf"{name}: (\d+),? (?:by )?(\d+)", text)
        return (int(match.group(1)), int(match.group(2))) if match else None

    gravity = re.search(r"window gravity: (\w+)", text)
    return {
        "location": pair("user specified location"),
        "minimum": pair("program specified minimum size"),
        "maximum": pair("program specified maximum size"),
        "gravity": gravity.group(1) if gravity else None,
    }


def main(program):
    # Qt itself would take the Wayland platform in such a session.
    with open_desktop(server=WESTON, XDG_SESSION_TYPE="wayland") as desktop:
        with started([program], env=desktop.env) as process:
            # Found on XWayland's display: a native Wayland window would not be there.
            window = Program(desktop, process).wait_for_window()
            hints = size_hints(desktop, window)
            print(f"size hints on XWayland: {hints}")
            check(hints["location"] == PLACE, f"the window asks for {hints['location']}")
            check(hints["gravity"] == "Static",
                  "the place asked for is not that of the window's inside")
            check(hints["minimum"] == SIZE and hints["maximum"] == SIZE,
                  "the window is not of one fixed size")
            left, top, width, height = desktop.inside(window)
            check((width, height) == SIZE, f"the inside is {width} x {height}")
            # Where weston 10 puts it is not checked: it keeps the place asked for on some
            # starts and uses its own on others, depending on timing inside the compositor.
            print(f"weston put the inside at {left},{top}")
    print("the program runs through XWayland and asks for its place")


if __name__ == "__main__":
    run_main(main)
