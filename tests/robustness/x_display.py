"""An X server of our own for a test: Xvfb on a display number it chooses itself."""

import contextlib
import os
import subprocess
import time


def wait_for_window_manager(display, seconds=10):
    """Waits until a window manager has announced itself on the root window."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               env=dict(os.environ, DISPLAY=display), capture_output=True,
                               text=True, check=False)
        if "window id" in probe.stdout:
            return
        time.sleep(0.1)
    raise RuntimeError("no window manager came up on " + display)


@contextlib.contextmanager
def own_x_display(width=1280, height=1024, window_manager=True):
    """Starts Xvfb, and openbox on it unless told not to, yields the display name (":N") and
    stops both again."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not announce a display")
        display = ":" + number
        manager = None
        if window_manager:
            manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for_window_manager(display)
        try:
            yield display
        finally:
            if manager is not None:
                manager.terminate()
                manager.wait(timeout=10)
    finally:
        server.terminate()
        server.wait(timeout=10)
