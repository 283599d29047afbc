# SPDX-License-Identifier: GPL-3.0-or-later
"""The one package that build_package.py left in a folder."""

import pathlib

from harness.failures import check


def package_in(folder):
    packages = sorted(pathlib.Path(folder).glob("*.deb"))
    check(len(packages) == 1, f"expected one package in {folder}, found {packages}")
    return packages[0]
