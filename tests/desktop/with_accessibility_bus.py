# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on its own Xvfb, with the accessibility of the D-Bus session it runs in switched
on as a screen reader switches it on. Run it through private_session.py."""

import subprocess
import sys

import desktop_session as ds


def main(command):
    ds.switch_accessibility_on()
    with ds.runtime_dir() as runtime, ds.xvfb() as display:
        env = ds.program_environment(display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        return subprocess.run(command, env=env, timeout=240).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
