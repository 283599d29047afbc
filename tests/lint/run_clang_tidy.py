#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs clang-tidy with the repository's .clang-tidy over the project's own translation units
of a build tree and fails on any finding: run_clang_tidy.py CLANG_TIDY BUILD SOURCE [ARGUMENT...],
each ARGUMENT passed on to the compiler (the target and header folders of a cross build)."""

import concurrent.futures
import os
import subprocess
import sys

from own_sources import FOLDERS, own_entries

def main():
    clang_tidy, build_dir, source_dir = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
    extra = ["--extra-arg=" + argument for argument in sys.argv[4:]]
    sources = [entry["file"] for entry in own_entries(build_dir, source_dir)]
    if not sources:
        print("no source of the project in", build_dir)
        return 1
    header_filter = "^" + source_dir + "/(" + "|".join(FOLDERS) + ")/"

    def tidy(path):
        run = subprocess.run(
            [clang_tidy, "-p", build_dir, "--quiet", "--header-filter=" + header_filter, *extra,
             path],
            capture_output=True, text=True, check=False)
        return path, run.returncode, run.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for path, code, output in pool.map(tidy, sources):
            if code != 0 or "warning:" in output or "error:" in output:
                failed += 1
                print(output.strip() or f"{path}: clang-tidy exited with {code}")
    print(f"clang-tidy: {len(sources)} files, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
