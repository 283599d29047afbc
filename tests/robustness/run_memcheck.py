#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs random pupils through the real window under valgrind's memcheck, on a desktop session of
its own, and fails on any invalid access, use of an unset value or definite leak."""

import subprocess
import sys

from harness.session import desktop_session


def main():
    valgrind, test_binary, suppressions, sequences = sys.argv[1:5]
    with desktop_session(dpi=None, window_manager=True, QT_QPA_PLATFORM="xcb",
                         BITOVED_WINDOW_SEQUENCES=sequences) as session:
        run = subprocess.run(
            [valgrind, "--tool=memcheck", "--leak-check=full",
             "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
             "--num-callers=40", "--error-exitcode=99", "--suppressions=" + suppressions,
             test_binary], env=session.env, check=False)
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
