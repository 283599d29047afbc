#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release folder that scripts/release makes, checked as a school receives it:
dist_test.py DIST VERSION

It holds the files of the release and nothing else; SHA256SUMS lists every other file once with
its right checksum; each file is what its name says (the Debian package and the source RPM by
their own tools, the program in each ZIP by its PE header, each Windows Installer package by its
summary and properties); the two Windows Installer packages are one product line; the answer
sheet is in no package that a pupil's machine installs; the release note names every file."""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import zipfile

from harness.failures import reported

# A platform's PE format as objdump names it, and the platform of a Windows Installer package.
WINDOWS = {"x64": ("pei-x86-64", "x64"), "x86": ("pei-i386", "Intel")}
ANSWER_SHEET = "answer-sheet.txt"
NOTE = "release-note.txt"
SUMS = "SHA256SUMS"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def output(*argv):
    result = subprocess.run(argv, capture_output=True, check=False)
    check(result.returncode == 0, f"{' '.join(argv)} ended with {result.returncode}: "
                                  f"{result.stderr.decode('utf-8', 'replace')}")
    return result.stdout.decode("utf-8", "replace")


def names(version):
    return {"deb": f"bitoved_{version}_amd64.deb", "srpm": f"bitoved-{version}-1.src.rpm",
            **{f"zip-{arch}": f"bitoved-{version}-windows-{arch}.zip" for arch in WINDOWS},
            **{f"msi-{arch}": f"bitoved-{version}-windows-{arch}.msi" for arch in WINDOWS}}


def check_sums(dist, files):
    """SHA256SUMS, in sha256sum's format, has one right line for every other file."""
    listed = {}
    with open(os.path.join(dist, SUMS), encoding="utf-8") as sums:
        for line in sums.read().splitlines():
            match = re.fullmatch(r"([0-9a-f]{64}) [ *](.+)", line)
            check(match is not None, f"{SUMS} has a line {line!r}")
            if match:
                check(match.group(2) not in listed, f"{SUMS} lists {match.group(2)} twice")
                listed[match.group(2)] = match.group(1)
    check(set(listed) == files - {SUMS},
          f"{SUMS} lists {sorted(listed)}, not {sorted(files - {SUMS})}")
    for name, digest in listed.items():
        path = os.path.join(dist, name)
        if os.path.isfile(path):
            with open(path, "rb") as listed_file:
                actual = hashlib.sha256(listed_file.read()).hexdigest()
            check(actual == digest, f"the checksum of {name} is {actual}, {SUMS} says {digest}")


def check_deb(path, version):
    fields = output("dpkg-deb", "--field", path, "Package", "Version", "Architecture")
    wanted = f"Package: bitoved\nVersion: {version}\nArchitecture: amd64\n"
    check(fields == wanted, f"the Debian package's fields are {fields!r}, not {wanted!r}")
    return output("dpkg-deb", "--contents", path)


def check_srpm(path, version):
    query = output("rpm", "-qp", "--queryformat",
                   "%{NAME} %{VERSION} %{RELEASE} %{SOURCEPACKAGE}", path)
    check(query == f"bitoved {version} 1 1", f"the source RPM is {query!r}")
    listed = set(output("rpm", "-qlp", path).split())
    wanted = {f"bitoved-{version}.tar.gz", "bitoved.spec"}
    check(listed == wanted, f"the source RPM holds {sorted(listed)}, not {sorted(wanted)}")


def check_zip(path, version, arch):
    """The ZIP's one folder holds a Windows GUI program of the platform; returns its file names."""
    pe_format = WINDOWS[arch][0]
    with zipfile.ZipFile(path) as archive:
        members = archive.namelist()
        top = f"bitoved-{version}-windows-{arch}/"
        check(all(name.startswith(top) for name in members), f"{path} holds {members}")
        if top + "bitoved.exe" not in members:
            check(False, f"{path} has no {top}bitoved.exe")
            return members
        with tempfile.TemporaryDirectory() as folder:
            exe = archive.extract(top + "bitoved.exe", folder)
            headers = output("x86_64-w64-mingw32-objdump", "-p", exe)
    check(f"file format {pe_format}" in headers, f"the program in {path} is not {pe_format}")
    check(re.search(r"^Subsystem\s+00000002\s+\(Windows GUI\)$", headers, re.MULTILINE),
          f"the program in {path} is no Windows GUI program")
    return members


def msi_properties(path):
    export = output("msiinfo", "export", path, "Property")
    return dict(line.split("\t", 1) for line in export.split("\r\n")[3:] if "\t" in line)


def check_msi(path, version, arch):
    """The package's summary and version; returns its properties and the files it installs."""
    platform = WINDOWS[arch][1]
    summary = output("msiinfo", "suminfo", path)
    check(re.search(rf"^Template: {platform};1049$", summary, re.MULTILINE),
          f"the summary of {path} is for no {platform} Russian package: {summary!r}")
    properties = msi_properties(path)
    check(properties.get("ProductVersion") == version,
          f"{path} is version {properties.get('ProductVersion')}")
    files = output("msiinfo", "export", path, "File")
    return properties, files


def check_product_line(properties):
    """One UpgradeCode, two products: either package replaces the other."""
    x64, x86 = properties["x64"], properties["x86"]
    check(x64.get("UpgradeCode") and x64.get("UpgradeCode") == x86.get("UpgradeCode"),
          f"the UpgradeCodes are {x64.get('UpgradeCode')} and {x86.get('UpgradeCode')}")
    check(x64.get("ProductCode") != x86.get("ProductCode"),
          "the two platforms' packages have one ProductCode")


def check_note(dist, files, version):
    with open(os.path.join(dist, NOTE), encoding="utf-8") as note_file:
        note = note_file.read()
    for name in sorted(files - {NOTE}):
        check(name in note, f"the release note does not name {name}")
    check("@" not in note and version in note, "the release note's version is not filled in")


def main():
    dist, version = sys.argv[1:3]
    distributables = names(version)
    wanted = {*distributables.values(), ANSWER_SHEET, NOTE, SUMS}
    files = set(os.listdir(dist))
    check(files == wanted, f"{dist} holds {sorted(files - wanted)} besides the release and "
                           f"misses {sorted(wanted - files)}")
    if wanted - files:
        return reported(failures)

    def path(key):
        return os.path.join(dist, distributables[key])

    check_sums(dist, files)
    installed = [check_deb(path("deb"), version)]
    check_srpm(path("srpm"), version)
    properties = {}
    for arch in WINDOWS:
        installed.append("\n".join(check_zip(path(f"zip-{arch}"), version, arch)))
        properties[arch], msi_files = check_msi(path(f"msi-{arch}"), version, arch)
        installed.append(msi_files)
    check_product_line(properties)
    for contents in installed:
        check("answer" not in contents.lower(), "the answer sheet is in a package for pupils")
    with open(os.path.join(dist, ANSWER_SHEET), encoding="utf-8") as sheet:
        check(sheet.read().strip(), "the answer sheet is empty")
    check_note(dist, files, version)
    return reported(failures)


if __name__ == "__main__":
    sys.exit(main())
