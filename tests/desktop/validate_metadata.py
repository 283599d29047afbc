# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop entry and the AppStream metainfo pass their validators without a complaint."""

import subprocess
import sys


def run(args):
    result = subprocess.run(args, capture_output=True, text=True, timeout=120)
    output = (result.stdout + result.stderr).strip()
    print(f"$ {' '.join(args)}\n{output or '(no output)'}\nexit {result.returncode}")
    return result.returncode, output


def main(desktop_file, metainfo_file):
    failures = []
    code, output = run(["desktop-file-validate", desktop_file])
    # It exits with 0 on warnings and hints; any line it prints is a complaint.
    if code != 0 or output:
        failures.append("desktop-file-validate")
    code, output = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo_file])
    complaints = [line for line in output.splitlines() if line[:2] in ("E:", "W:", "I:")]
    if code != 0 or complaints:
        failures.append("appstreamcli validate")
    if failures:
        sys.exit("complaints from " + ", ".join(failures))


if __name__ == "__main__":
    main(*sys.argv[1:])
