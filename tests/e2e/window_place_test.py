# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's inside as the window manager sees it: its place and size on the screen, in a
framed window, at the desktop's ordinary scale and on scaled desktops, where the same window
shows larger."""

from harness.design import (
    CLIENT_HEIGHT, CLIENT_LEFT, CLIENT_TOP, CLIENT_WIDTH, COMMAND1, LIGHT_YELLOW, box)
from harness.cases import run_case
from harness.driver import executable, program_on_desktop
from harness.failures import PATIENCE, TestFailure, check, wait_for

# name: (screen width, screen height, environment of the program, device pixels per pixel)
CASES = {
    "plain": (1024, 768, {}, 1),
    "scaled": (1600, 1200, {"QT_SCALE_FACTOR": "2"}, 2),
    # What a desktop that sets Xft.dpi to 144 gives.
    "dpi144": (1600, 1200, {"QT_FONT_DPI": "144"}, 1.5),
    # The Windows program under Wine, whose screen has 144 dots an inch (LogPixels).
    "wine-dpi144": (1600, 1200, {"BITOVED_WINE_DPI": "144"}, 1.5),
}
# The scaled desktops are Qt's settings; Wine's own dpi is the Windows program's.
NEEDS = {"scaled": ["qt"], "dpi144": ["qt"], "wine-dpi144": ["wine"]}


def scaled(value, scale):
    return int(value * scale + 0.5)


def test(case, binary):
    width, height, env, scale = case
    with program_on_desktop(executable(binary), env, width=width, height=height) as (desktop, program):
        wanted = {
            "x": scaled(CLIENT_LEFT, scale),
            "y": scaled(CLIENT_TOP, scale),
            "width": scaled(CLIENT_WIDTH, scale),
            "height": scaled(CLIENT_HEIGHT, scale),
        }

        def placed():
            geometry = desktop.geometry(program.window)
            return {key: geometry[key] for key in wanted} == wanted

        try:
            wait_for(placed, PATIENCE, "the window's inside to settle")
        except TestFailure:
            raise TestFailure(
                f"inside {desktop.geometry(program.window)}, wanted {wanted}"
            ) from None

        left, right, top, bottom = desktop.cardinals(program.window, "_NET_FRAME_EXTENTS")
        check(
            min(left, right, bottom) >= 1 and top > bottom,
            f"no frame with a title bar around the window: extents {left, right, top, bottom}",
        )

        # The controls grow with the window: Command1's face is where it belongs at this scale.
        face = tuple(scaled(value, scale) for value in box(*COMMAND1, inset=4))
        wait_for(
            lambda: program.shot().colour_share(face, LIGHT_YELLOW) >= 0.5,
            PATIENCE,
            f"Command1's light yellow face at {face} in device pixels",
        )


if __name__ == "__main__":
    run_case(CASES, test, NEEDS)
