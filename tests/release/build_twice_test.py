#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release built twice, each time in empty folders of its own, must come out the same byte for
byte: build_twice_test.py SOURCE_DIR WORK_DIR

Runs scripts/release into WORK_DIR/dist-one and WORK_DIR/dist-two (building in build-one and
build-two beside them) and compares the two folders file by file; dist-one stays for the test of
the release folder."""

import filecmp
import os
import subprocess

from harness.failures import check, run_main


def release(source, work, name):
    dist = os.path.join(work, f"dist-{name}")
    result = subprocess.run(["bash", os.path.join(source, "scripts", "release"),
                             "--dist", dist, "--build", os.path.join(work, f"build-{name}")],
                            capture_output=True, check=False)
    check(result.returncode == 0, f"release {name} ended with {result.returncode}: "
                                  f"{result.stderr.decode('utf-8', 'replace')[-3000:]}")
    return dist


def main(source, work):
    one, two = (release(source, work, name) for name in ("one", "two"))
    files = sorted(os.listdir(one))
    check(files == sorted(os.listdir(two)),
          f"the releases hold {files} and {sorted(os.listdir(two))}")
    different = [name for name in files
                 if not filecmp.cmp(os.path.join(one, name), os.path.join(two, name),
                                    shallow=False)]
    check(not different, f"two builds differ in {different}")


if __name__ == "__main__":
    run_main(main)
