# SPDX-License-Identifier: GPL-3.0-or-later
"""Child processes that die with the test process, however that ends, and are stopped when
their context is left."""

import contextlib
import ctypes
import signal
import subprocess

_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """Run in each child: ends it when the test process ends, however that ends."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def stop(process, grace=5):
    """Terminates the process, killing it when it is still there after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start(args, **kwargs):
    """A child process that dies with the test process."""
    return subprocess.Popen(args, preexec_fn=die_with_parent, **kwargs)


@contextlib.contextmanager
def started(args, grace=5, **kwargs):
    """A child process that dies with the test process and is stopped when the context is left."""
    process = start(args, **kwargs)
    try:
        yield process
    finally:
        stop(process, grace)
