#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on an Xvfb of its own under openbox:
with_display.py [--dpi N] [--expect TEXT] -- COMMAND...

Wine waits for a window manager's answer whenever a window is shown or hidden, a second or more
without one, so the display has one. Passes when the command ends with status 0 and its output
holds TEXT: a Windows program that Wine cannot load may still end with 0, so the status alone
proves nothing."""

import argparse
import subprocess

from harness.failures import run_test
from harness.session import desktop_session


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--expect", default="")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    # Room for the window at 144 dpi too, which the window manager would otherwise move.
    with desktop_session(1600, 1200, options.dpi, window_manager=True, bus=False) as session:
        run = subprocess.run(options.command, env=session.env, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, check=False)
    output = run.stdout.decode("utf-8", "replace")
    print(output)
    failures = []
    if run.returncode != 0:
        failures.append(f"the command ended with status {run.returncode}")
    if options.expect not in output:
        failures.append(f"the output does not say {options.expect!r}")
    return failures


if __name__ == "__main__":
    run_test(main)
