# SPDX-License-Identifier: GPL-3.0-or-later
"""lintian finds neither an error nor a warning in the package, and nothing at all to say about
its manual pages."""

import re
import subprocess

from harness.failures import run_main
from harness.package_file import package_in


def main(folder):
    package = package_in(folder)
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                             str(package)], capture_output=True, text=True, timeout=600)
    print(f"$ lintian --fail-on error,warning --display-info {package.name}")
    print((result.stdout + result.stderr).strip() or "(no output)")
    print(f"exit {result.returncode}")
    manual_tags = re.findall(r"^\w: bitoved: (\S*(?:manpage|manual-page|groff)\S*)",
                             result.stdout, re.MULTILINE)
    failures = [f"tags on the manual pages: {manual_tags}"] if manual_tags else []
    if result.returncode != 0:
        failures.append(f"lintian ended with status {result.returncode}")
    return failures


if __name__ == "__main__":
    run_main(main)
