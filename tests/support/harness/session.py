# SPDX-License-Identifier: GPL-3.0-or-later
"""The one private desktop session of every script that starts the real program: a display of
its own (Xvfb, or weston with XWayland), a D-Bus session bus, a window manager, private folders,
and the environment to start programs in.

Every server gets a display number of its own choosing, so that tests can run side by side;
every process started here dies with the test process and is stopped when the session ends.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from harness import servers
from harness.failures import PATIENCE
from harness.processes import die_with_parent, stop

XVFB = "xvfb"
WESTON = "weston"

# What a session's environment never takes from its base: they name another session.
_OTHER_SESSION = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")


def minimal_environment(**extra):
    """A base environment with nothing of the caller's desktop: PATH, a UTF-8 locale and extra."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", **extra}


class Session:
    """A private desktop session: env holds its DISPLAY, XDG_RUNTIME_DIR and, with a bus,
    DBUS_SESSION_BUS_ADDRESS; folder is its private folder."""

    def __init__(self, env, folder, output, width, height, window_manager):
        self.env = env
        self.folder = folder
        self.output = output
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self.processes = []

    @property
    def display(self):
        return self.env["DISPLAY"]

    def start(self, argv, env=None, **kwargs):
        """A process in the session (its environment unless env is given), with its output where
        the servers' goes, stopped when the session ends."""
        options = {"stdin": subprocess.DEVNULL, "stdout": self.output, "stderr": self.output}
        options.update(kwargs)
        process = subprocess.Popen(argv, env=self.env if env is None else env,
                                   preexec_fn=die_with_parent, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            stop(process, grace=3)
        self.processes = []


def _show_log(path):
    """What the servers and the programs wrote, the first clue to a failure."""
    with open(path, errors="replace") as log:
        # Xvfb's tries of the displays in use before it found its own say nothing.
        lines = [line for line in log if not line.startswith("_XSERVTrans")]
    sys.stderr.write("".join(lines)[-4000:])


@contextlib.contextmanager
def desktop_session(width=1280, height=1024, dpi=96, *, server=XVFB, xvfb_args=(),
                    window_manager=False, openbox_config=None, bus=True, base_env=None,
                    private_home=False, output=None, timeout=PATIENCE, **extra_env):
    """Yields the Session of a private desktop.

    server: XVFB (width x height at dpi, None for Xvfb's own, with xvfb_args) or WESTON (headless,
    with XWayland). window_manager: openbox, with its own configuration or the rc.xml text
    openbox_config. bus: a D-Bus session bus of its own; without one, the base's is kept.
    base_env: the environment the session's starts from (this process's by default), with
    extra_env added. private_home: HOME and XDG_CONFIG_HOME in the session's folder. output: where
    the servers write (a file or subprocess.DEVNULL); by default a log in the session's folder,
    shown on stderr when the session ends with an exception."""
    folder = tempfile.mkdtemp(prefix="bitoved-session-")
    try:
        with contextlib.ExitStack() as stack:
            log_path = None
            if output is None:
                log_path = os.path.join(folder, "servers.log")
                output = stack.enter_context(open(log_path, "w"))
            session = Session(_environment(folder, base_env, private_home), folder, output,
                              width, height, window_manager)
            stack.callback(session.stop)
            try:
                _start_servers(session, server, dpi, xvfb_args, openbox_config, bus, timeout)
                session.env.update(extra_env)
                yield session
            except BaseException:
                if log_path:
                    output.flush()
                    _show_log(log_path)
                raise
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def _environment(folder, base_env, private_home):
    env = {name: value for name, value in (os.environ if base_env is None else base_env).items()
           if name not in _OTHER_SESSION}
    env["XDG_RUNTIME_DIR"] = os.path.join(folder, "runtime")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    if private_home:
        env["HOME"] = os.path.join(folder, "home")
        env["XDG_CONFIG_HOME"] = os.path.join(env["HOME"], ".config")
        os.mkdir(env["HOME"])
    return env


def _start_servers(session, server, dpi, xvfb_args, openbox_config, bus, timeout):
    """The display, then the bus, which then knows the display, then the window manager."""
    env = session.env
    width, height = session.width, session.height

    def spawn(argv, pass_fds=()):
        return session.start(argv, pass_fds=pass_fds)

    if server == WESTON:
        env["WAYLAND_DISPLAY"], env["DISPLAY"] = servers.start_weston(
            spawn, env, env["XDG_RUNTIME_DIR"], width, height, timeout)
    else:
        env["DISPLAY"] = servers.start_xvfb(spawn, width, height, dpi, timeout, xvfb_args)
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = servers.start_session_bus(
            spawn, env["XDG_RUNTIME_DIR"], timeout)
    if session.window_manager:
        servers.start_openbox(spawn, env, session.folder, openbox_config, timeout)


def switch_accessibility_on():
    """What a screen reader does when it starts: the toolkits then open their AT-SPI bridge."""
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                        "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                        "org.a11y.Status", flag, "<true>"],
                       check=True, stdout=subprocess.DEVNULL, timeout=PATIENCE)
