# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on its own Xvfb, with the accessibility of the D-Bus session it runs in switched
on as a screen reader switches it on. Run it through private_session.py."""

import subprocess
import sys

from harness.session import desktop_session, switch_accessibility_on


def main(command):
    switch_accessibility_on()
    with desktop_session(bus=False, QT_QPA_PLATFORM="xcb") as session:
        return subprocess.run(command, env=session.env, timeout=240).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
