# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/test with stand-ins for scripts/setup, cmake and ctest: every stage runs whatever
failed before it, each failure is listed at the end (each failed test by its name), and the
status is non-zero on any failure."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from harness.failures import run_test

# Every step in its order: each stage configures, builds and tests its preset, and the ci build
# also runs the release's tests, on its own tree, before its own.
STEPS = [f"{step} {preset}" for preset in ("sanitize", "windows-x86", "windows-x64")
         for step in ("configure", "build", "test")] + \
    ["configure ci", "build ci", "test release", "test ci"]

# The stand-ins log each call; a step fails where FAIL names it ("test:ci"), and a failed test
# run leaves ctest's list of failed tests in its build tree unless NO_LIST names the preset. A
# test run that passes prints a summary line of its own.
CMAKE = r"""#!/bin/sh
if [ "$1" = --build ]; then step=build preset=$3; else step=configure preset=$2; fi
echo "$step $preset" >>"$CALLS"
case " $FAIL " in *" $step:$preset "*) exit 1;; esac
"""
CTEST = r"""#!/bin/sh
preset=$2
shift 2
tree=$preset
[ "$preset" != release ] || tree=ci
echo "test $preset $*" >>"$CALLS"
case " $FAIL " in *" test:$preset "*) ;; *) echo "summary of $preset"; exit 0;; esac
case " $NO_LIST " in *" $preset "*) exit 8;; esac
mkdir -p "build/$tree/Testing/Temporary"
printf '4:%s.first\n9:%s.second\n' "$preset" "$preset" \
    >"build/$tree/Testing/Temporary/LastTestsFailed.log"
exit 8
"""


def all_steps(skipped=()):
    return [step for step in STEPS if tuple(step.split()) not in skipped]


# (what, FAIL, NO_LIST, a preset whose list an earlier run left, status, the lines listed at the
# end, the steps that do not run)
CASES = [
    ("every stage passes", "", "", None, 0, [], []),
    ("a list left by an earlier run is not read", "test:ci", "ci", "ci", 1, ["ci: ctest failed"],
     []),
    ("failed tests of the first stage and a failed build of the third",
     "test:sanitize build:windows-x64", "", None, 1,
     ["sanitize: sanitize.first", "sanitize: sanitize.second", "windows-x64: building failed"],
     [("test", "windows-x64")]),
    ("the last stage not configured, and a test run that left no list",
     "test:windows-x64 configure:ci", "windows-x64", None, 1,
     ["windows-x64: ctest failed", "ci: configuring failed"],
     [("build", "ci"), ("test", "release"), ("test", "ci")]),
    ("failed release tests, read from the ci tree, and the ci tests run all the same",
     "test:release", "", None, 1, ["release: release.first", "release: release.second"], []),
]


def run_case(script, what, fail, no_list, stale, status, listed, skipped):
    failures = []
    with tempfile.TemporaryDirectory(prefix="bitoved-test-command-") as root:
        root = Path(root)
        (root / "scripts").mkdir()
        shutil.copy(script, root / "scripts" / "test")
        (root / "scripts" / "setup").write_text("echo \"setup $*\" >>\"$CALLS\"\n")
        tools = root / "tools"
        tools.mkdir()
        for name, text in (("cmake", CMAKE), ("ctest", CTEST)):
            (tools / name).write_text(text)
            (tools / name).chmod(0o755)
        if stale:
            folder = root / "build" / stale / "Testing" / "Temporary"
            folder.mkdir(parents=True)
            (folder / "LastTestsFailed.log").write_text("1:left.from.before\n")
        calls = root / "calls"
        env = dict(os.environ, PATH=f"{tools}:{os.environ['PATH']}", CALLS=str(calls),
                   FAIL=fail, NO_LIST=no_list)
        result = subprocess.run(["bash", str(root / "scripts" / "test")], env=env, cwd="/",
                                capture_output=True, text=True, timeout=30)
        logged = calls.read_text().splitlines()
        steps = logged[1:]
        tested = [" ".join(line.split()[:2]) for line in steps]
        if result.returncode != status:
            failures.append(f"{what}: status {result.returncode}, not {status}")
        if tested != all_steps(skipped):
            failures.append(f"{what}: the steps run were {tested}")
        if not logged or not logged[0].startswith("setup "):
            failures.append(f"{what}: setup was not the first call: {logged[:1]}")
        sanitize_test = [line for line in steps if line.startswith("test sanitize")]
        if sanitize_test and "--label-exclude bench" not in sanitize_test[0]:
            failures.append(f"{what}: the sanitize stage ran {sanitize_test[0]!r}")
        lines = result.stdout.splitlines()
        end = [line.strip() for line in lines[lines.index(f"Failed, {len(listed)}:") + 1:]] \
            if f"Failed, {len(listed)}:" in lines else None
        if listed and end != listed:
            failures.append(f"{what}: the end of the output lists {end}, not {listed}:\n"
                            f"{result.stdout}")
        if not listed and lines[-1:] != ["summary of ci"]:
            failures.append(f"{what}: the output ends {lines[-1:]}, not with the ci tests' summary")
    return failures


def main(script):
    failures = []
    for case in CASES:
        failures += run_case(script, *case)
    return failures


if __name__ == "__main__":
    run_test(lambda: main(sys.argv[1]))
