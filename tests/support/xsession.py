# SPDX-License-Identifier: GPL-3.0-or-later
"""What every test of the real program on a server of its own needs: failures, polling, child
processes that die with the test process, an Xvfb on a display number it chooses itself, a
D-Bus session bus of the test's own, and whether a window manager runs on it; and the reading of
screenshots.

Standard library only; add_script_test puts this folder on the PYTHONPATH of every script test.
"""

import contextlib
import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import time

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """Run in each child: ends it when the test process ends, however that ends."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class TestFailure(AssertionError):
    pass


def exit_failed(failure):
    """Ends a test script on a failure as every script reports one: a line FAIL: and what
    failed, on stderr, and status 1."""
    print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1)


def reported(failures):
    """Prints the failures a script has collected, each as every script reports one, or "ok"
    when there are none; returns the script's exit status."""
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print("ok")
    return 1 if failures else 0


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_for(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def stop(process, grace=5):
    """Terminates the process, killing it when it is still there after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def started(args, **kwargs):
    """A child process that dies with the test process and is stopped when the context is left."""
    process = subprocess.Popen(args, preexec_fn=die_with_parent, **kwargs)
    try:
        yield process
    finally:
        stop(process)


def start_reporting(spawn, argv_for, what, timeout=20):
    """Starts a server through spawn(argv, pass_fds=...), which returns its Popen, with the
    command line argv_for(fd) that tells it to write one line (its display or address) to fd, and
    waits for that line. Returns the process and the line."""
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
    return server, line.decode().strip()


def start_xvfb(spawn, width, height, dpi=96, timeout=20, extra_args=()):
    """Starts Xvfb through spawn(argv, pass_fds=...) and waits until it reports the display it
    chose. Returns the process and the display name (":N").

    dpi None leaves Xvfb's own default."""

    def argv_for(fd):
        args = ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{width}x{height}x24"]
        if dpi is not None:
            args += ["-dpi", str(dpi)]
        return args + ["-nolisten", "tcp", "-noreset", *extra_args]

    server, number = start_reporting(spawn, argv_for, "Xvfb", timeout)
    return server, ":" + number


def start_session_bus(spawn, folder, timeout=20):
    """Starts the D-Bus session bus of a desktop session through spawn(argv, pass_fds=...), with
    its socket in folder, and waits until it reports its address. Returns the process and the
    address, for DBUS_SESSION_BUS_ADDRESS.

    A program started with no session bus at all would have libdbus try to launch one itself,
    through a helper that may or may not be installed; a real desktop always has one."""

    def argv_for(fd):
        return ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                f"--address=unix:dir={folder}", f"--print-address={fd}"]

    return start_reporting(spawn, argv_for, "dbus-daemon", timeout)


@contextlib.contextmanager
def serving(start_server, **kwargs):
    """Yields what start_server(spawn) reports of the server it starts through spawn, with the
    Popen options in kwargs; the server is stopped by its process id when the context is left."""
    with contextlib.ExitStack() as stack:

        def spawn(args, pass_fds):
            return stack.enter_context(started(args, pass_fds=pass_fds, **kwargs))

        _, reported = start_server(spawn)
        yield reported


def xvfb(width=1280, height=1024, dpi=96, timeout=20, extra_args=(), **kwargs):
    """A context yielding the display name (":N") of a fresh Xvfb server with extra_args on its
    command line."""
    return serving(lambda spawn: start_xvfb(spawn, width, height, dpi, timeout, extra_args),
                   **kwargs)


def session_bus(folder, timeout=20, **kwargs):
    """A context yielding the address of a fresh D-Bus session bus with its socket in folder."""
    return serving(lambda spawn: start_session_bus(spawn, folder, timeout), **kwargs)


def window_manager_ready(env):
    """Whether a window manager has announced itself on the root window of env's display."""
    try:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, timeout=10)
    except subprocess.TimeoutExpired:
        raise TestFailure("xprop -root _NET_SUPPORTING_WM_CHECK hung") from None
    return "window id #" in probe.stdout.decode("utf-8", "replace")


class RgbImage:
    """An RGB image, 8 bits a channel, row after row."""

    _PPM_TOKEN = re.compile(rb"\s*(#[^\n]*\n|\S+)")

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @classmethod
    def from_ppm(cls, blob):
        """An 8-bit binary PPM, as ImageMagick writes it."""
        tokens = []
        position = 0
        while len(tokens) < 4:
            match = cls._PPM_TOKEN.match(blob, position)
            position = match.end()
            if not match.group(1).startswith(b"#"):
                tokens.append(match.group(1))
        check(tokens[0] == b"P6" and tokens[3] == b"255", "the screenshot is not an 8-bit PPM")
        width, height = int(tokens[1]), int(tokens[2])
        pixels = blob[position + 1:position + 1 + width * height * 3]
        check(len(pixels) == width * height * 3, "the screenshot is cut short")
        return cls(width, height, pixels)

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.data[offset : offset + 3])
