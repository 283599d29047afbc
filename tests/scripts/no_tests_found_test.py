# SPDX-License-Identifier: GPL-3.0-or-later
"""Every test preset fails where it finds no test, as where its build has not been made: a copy
of CMakePresets.json in a folder with no build in it, each test preset run there."""

import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from harness.failures import run_test


def main(presets):
    names = [preset["name"] for preset in json.loads(Path(presets).read_text())["testPresets"]]
    failures = [] if names else [f"no test presets in {presets}"]
    with tempfile.TemporaryDirectory(prefix="bitoved-presets-") as root:
        shutil.copy(presets, root)
        for name in names:
            result = subprocess.run(["ctest", "--preset", name], cwd=root, capture_output=True,
                                    text=True, timeout=30)
            output = result.stdout + result.stderr
            if result.returncode == 0 or "No tests were found" not in output:
                failures.append(f"{name}: status {result.returncode} with no build: {output!r}")
    return failures


if __name__ == "__main__":
    run_test(lambda: main(sys.argv[1]))
