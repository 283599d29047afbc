# SPDX-License-Identifier: GPL-3.0-or-later
"""What every test of the real program on a server of its own needs: failures, polling, child
processes that die with the test process, an Xvfb on a display number it chooses itself, and
whether a window manager runs on it; and the reading of screenshots.

Standard library only; the harnesses put this folder on sys.path themselves.
"""

import contextlib
import ctypes
import os
import re
import select
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """Run in each child: ends it when the test process ends, however that ends."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class TestFailure(AssertionError):
    pass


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


def start_xvfb(spawn, width, height, dpi=96, timeout=20, extra_args=()):
    """Starts Xvfb through spawn(argv, pass_fds=...), which returns its Popen, and waits until it
    reports the display it chose. Returns the process and the display name (":N").

    dpi None leaves Xvfb's own default."""
    read_end, write_end = os.pipe()
    args = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24"]
    if dpi is not None:
        args += ["-dpi", str(dpi)]
    args += ["-nolisten", "tcp", "-noreset", *extra_args]
    try:
        try:
            server = spawn(args, pass_fds=(write_end,))
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            check(ready and server.poll() is None, "Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb ended before it reported its display")
            number += chunk
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


@contextlib.contextmanager
def xvfb(width=1280, height=1024, dpi=96, timeout=20, extra_args=(), **kwargs):
    """Yields the display name (":N") of a fresh Xvfb server with extra_args on its command line,
    started with the Popen options in kwargs and stopped when the context is left."""
    with contextlib.ExitStack() as stack:

        def spawn(args, pass_fds):
            return stack.enter_context(started(args, pass_fds=pass_fds, **kwargs))

        _, display = start_xvfb(spawn, width, height, dpi, timeout, extra_args)
        yield display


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
