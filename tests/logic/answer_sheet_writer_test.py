#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The answer sheet's writer as the build runs it: it writes the sheet to the file it is given,
and a call it cannot carry out (wrong arguments, a missing folder, a full disk) ends with a
failure and a message, so that the build stops instead of leaving a sheet that is missing or cut
short. answer_sheet_writer_test.py WRITER SHEET (the sheet the build wrote)"""

import os
import subprocess
import tempfile

from harness.failures import run_main


def main(writer, built_sheet):
    with open(built_sheet, "rb") as sheet:
        wanted = sheet.read()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "sheet.txt")
        missing = os.path.join(folder, "no-such-folder", "sheet.txt")
        # (what the call is, its arguments, whether it succeeds, what its message says)
        cases = [
            ("a file in a folder that exists", [written], True, ""),
            ("no output", [], False, "usage: answer_sheet_writer OUTPUT"),
            ("two outputs", [written, written], False, "usage: answer_sheet_writer OUTPUT"),
            ("a folder that does not exist", [missing], False, f"cannot write {missing}"),
            ("a full disk", ["/dev/full"], False, "cannot write /dev/full"),
        ]
        for what, arguments, succeeds, message in cases:
            if os.path.exists(written):
                os.remove(written)
            result = subprocess.run([writer, *arguments], capture_output=True, text=True,
                                    timeout=30, check=False)
            if (result.returncode == 0) != succeeds:
                failures.append(f"{what}: the writer ended with {result.returncode}")
            if message not in result.stderr or (succeeds and result.stderr):
                failures.append(f"{what}: the writer said {result.stderr!r}")
            if succeeds:
                with open(written, "rb") as sheet:
                    if sheet.read() != wanted:
                        failures.append(f"{what}: the sheet is not the build's")
            elif os.path.exists(missing):
                failures.append(f"{what}: the writer made {missing}")
    return failures


if __name__ == "__main__":
    run_main(main)
