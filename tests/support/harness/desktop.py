# SPDX-License-Identifier: GPL-3.0-or-later
"""The X tools on a desktop session: its windows and their properties, screenshots, and real
mouse clicks and key presses through the X test extension."""

import contextlib
import re
import shutil
import subprocess
import time

from harness.failures import PATIENCE, TestFailure, check, wait_for
from harness.images import Image
from harness.session import desktop_session

TOOLS = ("xdotool", "xprop", "xwininfo", "import")


@contextlib.contextmanager
def open_desktop(width=1280, height=1024, **options):
    """A Desktop on a fresh desktop_session of that size with these options."""
    with desktop_session(width, height, **options) as session:
        yield Desktop(session)


class Desktop:
    """The X tools on a Session's display."""

    def __init__(self, session):
        for tool in TOOLS:
            check(shutil.which(tool), f"{tool} is missing; run scripts/setup")
        self.session = session
        self.env = session.env
        self.display = session.display
        self.width = session.width
        self.height = session.height

    def tool(self, argv, timeout=PATIENCE):
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{' '.join(argv)} hung") from None
        return result.stdout.decode("utf-8", "replace")

    def xprop(self, args):
        return self.tool(["xprop"] + args)

    def window_ids(self, xprop_args):
        """The window ids of a property that xprop reads with these arguments."""
        return [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", self.xprop(xprop_args))]

    def clients(self):
        """The windows openbox manages, oldest first."""
        return self.window_ids(["-root", "_NET_CLIENT_LIST"])

    def visible_windows(self, wm_class):
        """The mapped windows of the class, which need no window manager to be found."""
        text = self.tool(["xdotool", "search", "--onlyvisible", "--class", f"^{wm_class}$"])
        return [int(line) for line in text.split()]

    def title(self, window):
        text = self.xprop(["-id", str(window), "-f", "_NET_WM_NAME", "8x", "_NET_WM_NAME"])
        values = re.findall(r"0x([0-9a-f]+)", text)
        return bytes(int(value, 16) for value in values).decode("utf-8", "replace")

    def rename(self, window, title):
        """Sets the title that the window manager draws in the window's title bar."""
        self.xprop(["-id", str(window), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME",
                    title])
        wait_for(lambda: self.title(window) == title, PATIENCE, f"the window to be titled {title!r}")

    def cardinals(self, window, atom):
        """A 32-bit property as a list of numbers (atoms and windows as their ids)."""
        text = self.xprop(["-id", str(window), "-f", atom, "32c", atom])
        if "=" not in text:
            return None
        return [int(value) for value in re.findall(r"\d+", text.split("=", 1)[1])]

    def atoms(self, window, atom):
        text = self.xprop(["-id", str(window), atom])
        if "=" not in text:
            return None
        return [name.strip() for name in text.split("=", 1)[1].split(",") if name.strip()]

    def geometry(self, window):
        text = self.tool(["xwininfo", "-id", str(window)])

        def field(name):
            match = re.search(name + r":\s+(-?\d+)", text)
            return int(match.group(1)) if match else None

        return {
            "x": field("Absolute upper-left X"),
            "y": field("Absolute upper-left Y"),
            "width": field("Width"),
            "height": field("Height"),
            "viewable": "IsViewable" in text,
        }

    def inside(self, window):
        """(left, top, width, height) of the window's inside on the screen."""
        geometry = self.geometry(window)
        return tuple(geometry[key] for key in ("x", "y", "width", "height"))

    def child_windows(self, window):
        """How many X windows lie inside the window."""
        text = self.tool(["xwininfo", "-children", "-id", str(window)])
        match = re.search(r"(\d+) child(?:ren)?[.:]", text)
        check(match, f"xwininfo told no children of {window}: {text!r}")
        return int(match.group(1))

    def frame(self, window):
        """The window's outer box with the window manager's frame: x, y, width, height."""
        client = self.geometry(window)
        left, right, top, bottom = self.cardinals(window, "_NET_FRAME_EXTENTS")
        return (
            client["x"] - left,
            client["y"] - top,
            client["width"] + left + right,
            client["height"] + top + bottom,
        )

    def close_button(self, window):
        """The middle of the close button in the window's title bar, with this theme."""
        x, y, width, _ = self.frame(window)
        return x + width - 10, y + 8

    def screenshot(self):
        result = subprocess.run(
            ["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
            env=self.env,
            capture_output=True,
            timeout=60,
        )
        check(result.returncode == 0, "import failed: " + result.stderr.decode(errors="replace"))
        return Image.from_ppm(result.stdout)

    def settled_screenshot(self):
        """The screen once it has stopped changing: a shot the same as one taken a moment
        before it."""
        last = [self.screenshot()]

        def settled():
            shot = self.screenshot()
            same = shot.data == last[0].data
            last[0] = shot
            return shot if same else None

        return wait_for(settled, PATIENCE, "the screen to stop changing", interval=0.2)

    def save_screenshot(self, box, path):
        x, y, width, height = box
        subprocess.run(
            ["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
             "+repage", path],
            env=self.env,
            check=True,
            timeout=PATIENCE,
        )

    def click(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        self.tool(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def park_pointer(self):
        """Moves the pointer to a corner, off the window, so that nothing shows it hovered."""
        self.tool(["xdotool", "mousemove", str(self.width - 1), str(self.height - 1)])

    def key(self, *names):
        """Presses keys on whatever window has the focus, as a keyboard would; "alt+F4" holds
        alt down around F4."""
        for name in names:
            *modifiers, last = name.split("+")
            if not modifiers:
                self.tool(["xdotool", "key", last])
                time.sleep(0.03)
                continue
            # Sent in one go, a chord for openbox's own bindings was now and then lost.
            argv = ["xdotool"]
            for modifier in modifiers:
                argv += ["keydown", modifier]
            argv += ["sleep", "0.05", "key", last, "sleep", "0.05"]
            for modifier in reversed(modifiers):
                argv += ["keyup", modifier]
            self.tool(argv)

    def focused(self):
        return int(self.tool(["xdotool", "getwindowfocus", "-f"]).strip() or 0)

    def wait_for_focus(self, window):
        """Waits until keys go to the window and openbox counts it as the active window, which
        its own key bindings act on."""
        wait_for(lambda: self.focused() == window
                 and self.window_ids(["-root", "_NET_ACTIVE_WINDOW"]) == [window], PATIENCE,
                 f"window {window} to take the focus")
