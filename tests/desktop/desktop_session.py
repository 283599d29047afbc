# SPDX-License-Identifier: GPL-3.0-or-later
"""Private desktops for the tests of the real program: an Xvfb server, a D-Bus session with the
accessibility bus, a headless Wayland compositor with XWayland, and the program on them.

Every server gets a display number of its own choosing, so that tests can run side by side, and
every process started here is stopped when its context is left and dies with the test process.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

import xsession
from xsession import RgbImage, TestFailure, check, started, wait_for  # noqa: F401

from design import MAIN_TITLE


def run_main(main):
    """Runs a test script's main with its arguments; a failure ends it with one line."""
    try:
        main(*sys.argv[1:])
    except TestFailure as failure:
        xsession.exit_failed(failure)


@contextlib.contextmanager
def xvfb(width=1280, height=1024):
    """Yields the display name (":N") of a fresh Xvfb server."""
    with xsession.xvfb(width, height, stderr=subprocess.DEVNULL) as display:
        yield display


@contextlib.contextmanager
def x_session(width=1280, height=1024, **extra):
    """Yields the environment of a program on a private desktop session: a fresh Xvfb, a runtime
    folder and a D-Bus session bus of its own, with the variables in extra."""
    with runtime_dir() as runtime, xvfb(width, height) as display, \
            xsession.session_bus(runtime, stderr=subprocess.DEVNULL) as bus:
        yield program_environment(display, XDG_RUNTIME_DIR=runtime,
                                  DBUS_SESSION_BUS_ADDRESS=bus, **extra)


@contextlib.contextmanager
def runtime_dir():
    path = tempfile.mkdtemp(prefix="bitoved-runtime-")
    os.chmod(path, 0o700)
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


@contextlib.contextmanager
def weston_with_xwayland(width=1280, height=1024):
    """Yields (environment, X display) of a headless weston whose XWayland is ready for clients,
    with a D-Bus session bus of its own."""
    with runtime_dir() as runtime:
        socket = "wayland-bitoved"
        log = os.path.join(runtime, "weston.log")
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        args = ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--xwayland",
                f"--width={width}", f"--height={height}", "--idle-time=0", f"--log={log}"]
        with xsession.session_bus(runtime, stderr=subprocess.DEVNULL) as bus, \
                started(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) as server:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus

            def log_text():
                check(server.poll() is None, "weston ended early")
                try:
                    with open(log, encoding="utf-8", errors="replace") as stream:
                        return stream.read()
                except FileNotFoundError:
                    return ""

            display = wait_for(
                lambda: (m := re.search(r"xserver listening on display (:\d+)", log_text()))
                and m.group(1), 20, "weston's XWayland display")
            env["WAYLAND_DISPLAY"] = socket
            env["DISPLAY"] = display
            # XWayland starts on the first X client; its window manager is ready only after it.
            subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, check=True, timeout=30)
            wait_for(lambda: "created wm" in log_text(), 20, "weston's X window manager")
            yield env, display


def switch_accessibility_on():
    """What a screen reader does when it starts: the toolkits then open their AT-SPI bridge."""
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                        "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                        "org.a11y.Status", flag, "<true>"],
                       check=True, stdout=subprocess.DEVNULL, timeout=30)


def program_environment(display, base=None, **extra):
    env = dict(base if base is not None else os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    env["DISPLAY"] = display
    env.update(extra)
    return env


def x_tool(display, *args):
    return subprocess.run(list(args), env=dict(os.environ, DISPLAY=display), check=True,
                          capture_output=True, text=True, timeout=30).stdout


def visible_windows(display, wm_class="bitoved"):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", f"^{wm_class}$"],
                            env=dict(os.environ, DISPLAY=display), capture_output=True, text=True,
                            timeout=30)
    return [int(line) for line in result.stdout.split()]


def window_title(display, window):
    text = x_tool(display, "xprop", "-id", str(window), "_NET_WM_NAME")
    match = re.search(r'= "(.*)"$', text.strip())
    return match.group(1) if match else None


def wait_for_main_window(display, program, timeout=30):
    """Returns the id of the program's mapped main window."""

    def find():
        check(program.poll() is None, f"the program ended early with code {program.returncode}")
        for window in visible_windows(display):
            if window_title(display, window) == MAIN_TITLE:
                return window
        return None

    return wait_for(find, timeout, "the main window to map")


def geometry(display, window):
    """(left, top, width, height) of the window's inside on the screen."""
    text = x_tool(display, "xwininfo", "-id", str(window))

    def field(name):
        return int(re.search(rf"{name}:\s+(-?\d+)", text).group(1))

    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


class Image(RgbImage):
    """An RGB screenshot."""

    def crop(self, left, top, width, height):
        check(left >= 0 and top >= 0 and left + width <= self.width
              and top + height <= self.height, "the crop leaves the screenshot")
        rows = [self.data[((top + y) * self.width + left) * 3:
                          ((top + y) * self.width + left + width) * 3] for y in range(height)]
        return Image(width, height, b"".join(rows))

    def halved(self):
        """The image at half the size, each pixel the mean of a 2 x 2 block."""
        width, height = self.width // 2, self.height // 2
        out = bytearray(width * height * 3)
        stride = self.width * 3
        for y in range(height):
            top = 2 * y * stride
            bottom = top + stride
            for x in range(width):
                for c in range(3):
                    i = 6 * x + c
                    out[(y * width + x) * 3 + c] = (self.data[top + i] + self.data[top + i + 3]
                                                    + self.data[bottom + i]
                                                    + self.data[bottom + i + 3] + 2) // 4
        return Image(width, height, bytes(out))

    def mean_difference(self, other):
        """Mean absolute difference per channel, 0 to 255."""
        check((self.width, self.height) == (other.width, other.height), "sizes differ")
        total = sum(abs(a - b) for a, b in zip(self.data, other.data))
        return total / len(self.data)


def screenshot(display):
    blob = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                           "ppm:-"], check=True, capture_output=True, timeout=60).stdout
    return Image.from_ppm(blob)
