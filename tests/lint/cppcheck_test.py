#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs cppcheck over the project's own translation units of a build tree and fails on any
finding."""

import json
import os
import subprocess
import sys

from harness.own_sources import own_entries

# Style findings that are matters of taste rather than faults: raw loops that could be
# algorithms, and members of constant tables that cppcheck does not see read.
SUPPRESSED = ("useStlAlgorithm", "unusedStructMember", "missingIncludeSystem",
              "unmatchedSuppression", "checkersReport")


def main():
    cppcheck, build_dir, source_dir, work_dir = sys.argv[1:5]
    source_dir = os.path.realpath(source_dir)
    entries = own_entries(build_dir, source_dir, sys.argv[5:])
    if not entries:
        print("no source of the project in", build_dir)
        return 1
    os.makedirs(work_dir, exist_ok=True)
    project = os.path.join(work_dir, "compile_commands.json")
    with open(project, "w", encoding="utf-8") as listing:
        json.dump(entries, listing)
    command = [cppcheck, "--project=" + project, "--enable=warning,style,performance,portability",
               "--std=c++20", "--library=qt", "--library=googletest", "--inline-suppr",
               "--quiet", "--error-exitcode=1", "-j", str(os.cpu_count() or 2),
               "--cppcheck-build-dir=" + work_dir,
               "--suppress=*:/usr/*", "--suppress=*:" + os.path.realpath(build_dir) + "/*",
               "--template={file}:{line}: {severity} {id}: {message}"]
    command += ["--suppress=" + name for name in SUPPRESSED]
    run = subprocess.run(command, capture_output=True, text=True, check=False)
    findings = [line for line in run.stderr.splitlines() if line.strip()]
    for line in findings:
        print(line)
    print(f"cppcheck: {len(entries)} files, {len(findings)} findings")
    return 1 if run.returncode != 0 or findings else 0


if __name__ == "__main__":
    sys.exit(main())
