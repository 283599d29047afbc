# SPDX-License-Identifier: GPL-3.0-or-later
"""The servers of a desktop session, each started through spawn(argv, pass_fds=()), which
starts it in the session and returns its Popen: Xvfb on a display number it chooses itself, the
D-Bus session bus, openbox, and a headless weston with XWayland. Each start waits until its
server is ready."""

import os
import re
import select
import subprocess
import time

from harness.failures import PATIENCE, TestFailure, check, wait_for

# No mouse binding but focus on click and the close button, so that nothing a default
# configuration adds (menus, drags, double clicks) changes what a click does.
CLICKS_ONLY_OPENBOX = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>no</center></placement>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify>
  </theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>8</dragThreshold>
    <doubleClickTime>200</doubleClickTime>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def start_reporting(spawn, argv_for, what, timeout):
    """Starts a server with the command line argv_for(fd) that tells it to write one line (its
    display or address) to fd, and waits for that line. Returns the line."""
    read_end, write_end = os.pipe()
    try:
        try:
            server = spawn(argv_for(write_end), pass_fds=(write_end,))
        finally:
            os.close(write_end)
        line = b""
        deadline = time.monotonic() + timeout
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            check(ready and server.poll() is None, f"{what} did not report itself")
            chunk = os.read(read_end, 256)
            check(chunk, f"{what} ended before it reported itself")
            line += chunk
    finally:
        os.close(read_end)
    return line.decode().strip()


def start_xvfb(spawn, width, height, dpi, timeout, extra_args=()):
    """Starts Xvfb; returns the display name (":N") it chose. dpi None leaves Xvfb's own."""

    def argv_for(fd):
        args = ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{width}x{height}x24"]
        if dpi is not None:
            args += ["-dpi", str(dpi)]
        return args + ["-nolisten", "tcp", "-noreset", *extra_args]

    return ":" + start_reporting(spawn, argv_for, "Xvfb", timeout)


def start_session_bus(spawn, folder, timeout):
    """Starts the D-Bus session bus with its socket in folder; returns its address, for
    DBUS_SESSION_BUS_ADDRESS.

    A program started with no session bus at all would have libdbus try to launch one itself,
    through a helper that may or may not be installed; a real desktop always has one."""

    def argv_for(fd):
        return ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                f"--address=unix:dir={folder}", f"--print-address={fd}"]

    return start_reporting(spawn, argv_for, "dbus-daemon", timeout)


def window_manager_ready(env):
    """Whether a window manager has announced itself on the root window of env's display."""
    try:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise TestFailure("xprop -root _NET_SUPPORTING_WM_CHECK hung") from None
    return "window id #" in probe.stdout.decode("utf-8", "replace")


def start_openbox(spawn, env, folder, config, timeout):
    """Starts openbox, with its own configuration or with the rc.xml text config, and waits
    until it manages the screen."""
    args = ["openbox", "--sm-disable"]
    if config is not None:
        path = os.path.join(folder, "openbox-rc.xml")
        with open(path, "w", encoding="utf-8") as rc:
            rc.write(config)
        args += ["--config-file", path]
    spawn(args)
    wait_for(lambda: window_manager_ready(env), timeout, "openbox to manage the screen",
             interval=0.1)


def start_weston(spawn, env, folder, width, height, timeout):
    """Starts a headless weston with XWayland; returns its Wayland socket's name and XWayland's
    display once its X window manager is ready for clients."""
    socket = "wayland-bitoved"
    log = os.path.join(folder, "weston.log")
    args = ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--xwayland",
            f"--width={width}", f"--height={height}", "--idle-time=0", f"--log={log}"]
    server = spawn(args)

    def log_text():
        check(server.poll() is None, "weston ended early")
        try:
            with open(log, encoding="utf-8", errors="replace") as stream:
                return stream.read()
        except FileNotFoundError:
            return ""

    display = wait_for(
        lambda: (m := re.search(r"xserver listening on display (:\d+)", log_text()))
        and m.group(1), timeout, "weston's XWayland display")
    # XWayland starts on the first X client; its window manager is ready only after it.
    subprocess.run(["xdpyinfo"], env=dict(env, WAYLAND_DISPLAY=socket, DISPLAY=display),
                   stdout=subprocess.DEVNULL, check=True, timeout=PATIENCE)
    wait_for(lambda: "created wm" in log_text(), timeout, "weston's X window manager")
    return socket, display
