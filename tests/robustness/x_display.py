# SPDX-License-Identifier: GPL-3.0-or-later
"""An X server of our own for a test: Xvfb on a display number it chooses itself."""

import contextlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402


@contextlib.contextmanager
def own_x_display(width=1280, height=1024, window_manager=True):
    """Starts Xvfb, and openbox on it unless told not to, yields the display name (":N") and
    stops both again."""
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    with xsession.xvfb(width, height, dpi=None, **quiet) as display:
        if not window_manager:
            yield display
            return
        env = dict(os.environ, DISPLAY=display)
        with xsession.started(["openbox"], env=env, **quiet):
            xsession.wait_for(lambda: xsession.window_manager_ready(env), 10,
                              "a window manager on " + display, interval=0.1)
            yield display
