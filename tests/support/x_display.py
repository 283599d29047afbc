# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop session of our own for a test: Xvfb on a display number it chooses itself, a D-Bus
session bus, and openbox unless told not to."""

import contextlib
import os
import shutil
import subprocess
import tempfile

import xsession


@contextlib.contextmanager
def own_x_session(width=1280, height=1024, window_manager=True):
    """Starts Xvfb, a session bus and openbox, yields the environment to start programs in (this
    process's own with DISPLAY and DBUS_SESSION_BUS_ADDRESS of the session), and stops them all."""
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    runtime = tempfile.mkdtemp(prefix="bitoved-runtime-")
    try:
        with xsession.xvfb(width, height, dpi=None, **quiet) as display, \
                xsession.session_bus(runtime, **quiet) as bus:
            env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus,
                       XDG_RUNTIME_DIR=runtime)
            env.pop("WAYLAND_DISPLAY", None)
            if not window_manager:
                yield env
                return
            with xsession.started(["openbox"], env=env, **quiet):
                xsession.wait_for(lambda: xsession.window_manager_ready(env), 10,
                                  "a window manager on " + display, interval=0.1)
                yield env
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
