#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs random pupils through the real window under valgrind's memcheck, on a desktop session of
its own, and fails on any invalid access, use of an unset value or definite leak."""

import subprocess

from harness.failures import run_main
from harness.session import desktop_session


def main(valgrind, test_binary, suppressions, sequences):
    with desktop_session(dpi=None, window_manager=True, QT_QPA_PLATFORM="xcb",
                         BITOVED_WINDOW_SEQUENCES=sequences) as session:
        run = subprocess.run(
            [valgrind, "--tool=memcheck", "--leak-check=full",
             "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
             "--num-callers=40", "--error-exitcode=99", "--suppressions=" + suppressions,
             test_binary], env=session.env, check=False)
    if run.returncode != 0:
        return [f"memcheck ended with status {run.returncode} (99: it found errors)"]
    return []


if __name__ == "__main__":
    run_main(main)
