# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Debian package of the build tree into a fresh folder; the package tests use it."""

import pathlib
import shutil
import subprocess

from harness.failures import check, run_main


def main(cpack_config, out_dir):
    out = pathlib.Path(out_dir)
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    subprocess.run(["cpack", "-G", "DEB", "--config", cpack_config, "-B", str(out)], check=True)
    packages = sorted(out.glob("*.deb"))
    check(len(packages) == 1, f"expected one package in {out}, found {[p.name for p in packages]}")
    print(packages[0])


if __name__ == "__main__":
    run_main(main)
