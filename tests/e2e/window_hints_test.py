# SPDX-License-Identifier: GPL-3.0-or-later
"""What the window tells the window manager, and what the window manager makes of it: a fixed
size, a close control only, no taskbar entry, the title and the program's own icon."""

import re

from harness.design import CLIENT_HEIGHT, CLIENT_WIDTH, MAIN_TITLE
from harness.driver import binary_from_arguments, program_on_desktop
from harness.failures import PATIENCE, check, run_test, wait_for
from harness.images import decode_image

MWM_HINTS_FUNCTIONS = 1
MWM_HINTS_DECORATIONS = 2
MWM_ALL = 1
MWM_FUNC_MINIMIZE = 8
MWM_FUNC_MAXIMIZE = 16
MWM_FUNC_CLOSE = 32
MWM_DECOR_MINIMIZE = 32
MWM_DECOR_MAXIMIZE = 64


def normal_hints(desktop, window):
    text = desktop.xprop(["-id", str(window), "WM_NORMAL_HINTS"])

    def size(kind):
        match = re.search(kind + r" size: (\d+) by (\d+)", text)
        return (int(match.group(1)), int(match.group(2))) if match else None

    return size("minimum"), size("maximum")


def icons(desktop, window):
    """The images of _NET_WM_ICON: {(width, height): list of ARGB values}."""
    values = desktop.cardinals(window, "_NET_WM_ICON") or []
    found = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        found[(width, height)] = values[2 : 2 + width * height]
        values = values[2 + width * height :]
    return found


def check_hints(desktop, window):
    fixed = (CLIENT_WIDTH, CLIENT_HEIGHT)
    minimum, maximum = normal_hints(desktop, window)
    check(minimum == fixed and maximum == fixed,
          f"size hints min {minimum} max {maximum}, wanted both {fixed}")

    # Openbox keeps its minimise button whatever a window asks for, so that wish is read from
    # the window's Motif hints; the fixed size, which takes away resizing and maximising, from
    # what openbox allows.
    flags, functions, decorations = (desktop.cardinals(window, "_MOTIF_WM_HINTS") or [0, 0, 0])[:3]
    check(flags & MWM_HINTS_FUNCTIONS and not functions & MWM_ALL,
          f"the window does not list its functions in its Motif hints: {flags}, {functions}")
    check(functions & MWM_FUNC_CLOSE, f"the Motif hints refuse closing: {functions:#x}")
    check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
          f"the Motif hints allow minimising or maximising: {functions:#x}")
    if flags & MWM_HINTS_DECORATIONS:
        check(not decorations & (MWM_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
              f"the Motif hints ask for minimise or maximise buttons: {decorations:#x}")

    allowed = desktop.atoms(window, "_NET_WM_ALLOWED_ACTIONS") or []
    check("_NET_WM_ACTION_CLOSE" in allowed, f"the window manager offers no close: {allowed}")
    for refused in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
        check("_NET_WM_ACTION_" + refused not in allowed,
              f"the window manager offers {refused}: {allowed}")

    states = desktop.atoms(window, "_NET_WM_STATE") or []
    check("_NET_WM_STATE_SKIP_TASKBAR" in states, f"no skip-taskbar in the state {states}")
    for unwanted in ("HIDDEN", "MAXIMIZED_HORZ", "MAXIMIZED_VERT", "FULLSCREEN"):
        check("_NET_WM_STATE_" + unwanted not in states, f"the window opens {unwanted}")

    title = desktop.title(window)
    check(title == MAIN_TITLE, f"title {title!r}")


def check_icon(desktop, window, icon_path):
    found = icons(desktop, window)
    check((48, 48) in found, f"no 48x48 image among the icons {sorted(found)}")
    argb = found[(48, 48)]
    transparent = sum(1 for value in argb if value >> 24 != 0xFF)
    check(transparent == 0, f"{transparent} pixels of the 48x48 icon are not opaque")
    source = decode_image(icon_path)
    wrong = [
        (x, y)
        for y in range(48)
        for x in range(48)
        if source.pixel(x, y) != ((argb[y * 48 + x] >> 16) & 0xFF,
                                  (argb[y * 48 + x] >> 8) & 0xFF,
                                  argb[y * 48 + x] & 0xFF)
    ]
    check(not wrong, f"{len(wrong)} icon pixels differ from {icon_path}, first {wrong[:3]}")


def check_refusals(desktop, program):
    """A request to resize leaves the window as it was. The window manager answers requests in
    their order: once a move asked for after the resize is seen done, the resize is answered."""
    window = program.window
    before = desktop.geometry(window)
    desktop.tool(["xdotool", "windowsize", str(window), "700", "500"])
    desktop.tool(["xdotool", "windowmove", str(window), str(before["x"] + 40), str(before["y"])])
    wait_for(lambda: desktop.geometry(window)["x"] != before["x"], PATIENCE,
             "the window to move after the resize")
    geometry = desktop.geometry(window)
    check((geometry["width"], geometry["height"]) == (CLIENT_WIDTH, CLIENT_HEIGHT),
          f"the window was resized to {geometry['width']}x{geometry['height']}")
    check(program.running(), "the program ended")


def test(binary, icon_path):
    with program_on_desktop(binary) as (desktop, program):
        check_hints(desktop, program.window)
        check_icon(desktop, program.window, icon_path)
        check_refusals(desktop, program)


if __name__ == "__main__":
    import sys

    binary = binary_from_arguments()
    check(len(sys.argv) > 2, "the path of the icon image is missing")
    run_test(lambda: test(binary, sys.argv[2]))
