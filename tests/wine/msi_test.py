#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer package installed silently under Wine, as a deployment tool installs it:
msi_test.py install|upgrade|script|x64-then-x86|x86-then-x64 WINE_RUN PREFIX PACKAGE NEXT_PACKAGE
            GUIDE [OTHER_PACKAGE]

install: msiexec /i /qn puts the files in Program Files, the shortcut in the Start menu and the
uninstall entry with its publisher and install folder, and nothing else; the installed program
starts and shows its window; msiexec /x /qn takes every bit of it away again.
upgrade: version N, then N+1 replaces it (one entry, the new version), then N is refused.
script: the .bat of the teachers' guide GUIDE, saved beside the package and started from another
folder, installs it silently, leaves its log in %TEMP% and ends with msiexec's code, which is
1603 with a newer version installed.
x64-then-x86, x86-then-x64: the same version of the two platforms (PACKAGE and OTHER_PACKAGE, the
other platform's) one after the other: the second replaces the first, leaving one entry and one
shortcut to the program it installed, and its removal leaves nothing."""

import os
import pwd
import re
import shutil
import subprocess
import tempfile

from harness.cases import run_case
from harness.design import COMMAND3
from harness.driver import press, program_on_desktop, wait_for_end, wait_for_start_screen
from harness.failures import check

NAME = "Битовед"
PUBLISHER = "Разработчики программы «Битовед»"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# A 32-bit package's entry is in the registry's 32-bit view, a 64-bit one's in the 64-bit view.
REGISTRY_VIEWS = ("/reg:64", "/reg:32")
# The install folder of a 32-bit package on 64-bit Windows; on 32-bit Windows, and for a 64-bit
# package, it is Program Files.
PROGRAM_FILES_X86 = "Program Files (x86)"
INSTALLED = ["bitoved.exe", "README.txt", "LICENSE.txt", "licences", "licences/mingw-w64.txt",
             "licences/gcc.txt"]
# Wine 8 puts the shortcuts of a per-machine package in the installing user's Start menu, where
# Windows would use the common one (C:\ProgramData\Microsoft\Windows\Start Menu\Programs).
START_MENU = "users/{user}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
# Windows Installer's own folder, made at its first install, and its cache of the package and
# the icon, which it removes with the product.
INSTALLER_CACHE = "C:windows/Installer"
# A Windows program's exit status reaches Linux in its low 8 bits: ERROR_INSTALL_FAILURE, 1603,
# as 67.
ERROR_INSTALL_FAILURE = 1603 & 0xFF


class Wine:
    def __init__(self, wine_run, prefix):
        self.wine_run = wine_run
        self.drive_c = os.path.join(prefix, "drive_c")
        # wine-run's HOME, beside its prefixes.
        self.home = os.path.join(os.path.dirname(prefix), "home")

    def run(self, *argv):
        return self.output(*argv).returncode

    def output(self, *argv):
        # No input: a script's pause reads the end of it and goes on.
        return subprocess.run([self.wine_run, *argv], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120, check=False)

    def msiexec(self, action, package):
        return self.run("msiexec", action, "Z:" + package.replace("/", "\\"), "/qn")

    def uninstall_entries(self):
        """{subkey: {value name: text}} of the uninstall key in both views of the registry, read
        from the files that reg writes."""
        entries = {}
        for view in REGISTRY_VIEWS:
            entries.update(self.uninstall_entries_in(view))
        return entries

    def uninstall_entries_in(self, view):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "uninstall.reg")
            status = self.run("reg", "export", UNINSTALL, "Z:" + path.replace("/", "\\"), "/y",
                              view)
            check(status == 0, f"reg export {view} ended with {status}")
            with open(path, encoding="utf-16") as exported:
                text = exported.read()
        entries = {}
        for section in re.split(r"^\[", text, flags=re.MULTILINE)[1:]:
            key, _, body = section.partition("]")
            values = dict(re.findall(r'^"([^"]+)"="((?:[^"\\]|\\.)*)"$', body, re.MULTILINE))
            values.update(re.findall(r'^"([^"]+)"=(dword:[0-9a-f]{8})$', body, re.MULTILINE))
            entries[key.rsplit("\\", 1)[-1]] = values
        return entries

    def ours(self):
        return {key: values for key, values in self.uninstall_entries().items()
                if values.get("DisplayName") == NAME}

    def files(self):
        """Every path in drive C and in HOME, relative to them."""
        found = set()
        for top, label in ((self.drive_c, "C:"), (self.home, "HOME:")):
            for root, folders, names in os.walk(top):
                for name in folders + names:
                    found.add(label + os.path.relpath(os.path.join(root, name), top))
        return found


def platform(package):
    return re.search(r"-windows-(x64|x86)\.msi$", package).group(1)


def programs_folder(wine, package):
    """The Program Files folder the package installs into, in this prefix's Windows."""
    on_64_bit = os.path.isdir(os.path.join(wine.drive_c, PROGRAM_FILES_X86))
    return PROGRAM_FILES_X86 if platform(package) == "x86" and on_64_bit else "Program Files"


def program_files(wine, package, name=""):
    """A path of the package's install folder as files() gives it."""
    return f"C:{programs_folder(wine, package)}/{NAME}" + (f"/{name}" if name else "")


def product_code(package):
    export = subprocess.run(["msiinfo", "export", package, "Property"], capture_output=True,
                            check=True).stdout.decode()
    return re.search(r"^ProductCode\t(\S+)", export, re.MULTILINE).group(1)


def check_entry(wine, package, version):
    entries = wine.ours()
    check(list(entries) == [product_code(package)],
          f"the uninstall entries are {sorted(entries)}, wanted {product_code(package)}")
    entry = next(iter(entries.values()), {})
    # reg export writes each backslash of a text doubled.
    location = "\\\\".join(["C:", programs_folder(wine, package), NAME, ""])
    for name, wanted in (("DisplayVersion", version), ("Publisher", PUBLISHER),
                         ("InstallLocation", location),
                         ("NoModify", "dword:00000001"), ("NoRepair", "dword:00000001")):
        check(entry.get(name) == wanted, f"{name} is {entry.get(name)!r}, not {wanted!r}")


def start_installed(wine, package):
    exe = os.path.join(wine.drive_c, programs_folder(wine, package), NAME, "bitoved.exe")
    with program_on_desktop(exe) as (_, program):
        wait_for_start_screen(program)
        press(program, COMMAND3)
        status = wait_for_end(program)
        check(status == 0, f"the installed program ended with status {status}")


def check_installed(wine, before, package, version):
    """The files, the shortcut and the uninstall entry of the package, and nothing else, are there
    beside what was there before."""
    user = pwd.getpwuid(os.getuid()).pw_name
    shortcut = "C:" + START_MENU.format(user=user) + f"/{NAME}.lnk"
    wanted = {program_files(wine, package), shortcut,
              *(program_files(wine, package, name) for name in INSTALLED)}
    added = {path for path in wine.files() - before
             if not path.startswith(INSTALLER_CACHE)}
    check(added == wanted, f"the install added {sorted(added - wanted)} "
                              f"and not {sorted(wanted - added)}")
    with open(os.path.join(wine.drive_c, shortcut[len("C:"):]), "rb") as link:
        # The link's target as Windows writes it, in the ANSI code page: the installed program.
        folder = programs_folder(wine, package)
        target = f"C:\\{folder}\\{NAME}\\bitoved.exe".encode("cp1251")
        check(target in link.read(), "the shortcut does not point at the installed program")
    check_entry(wine, package, version)


def check_removed(wine, before, package):
    status = wine.msiexec("/x", package)
    check(status == 0, f"msiexec /x ended with {status}")
    left = (wine.files() ^ before) - {INSTALLER_CACHE}
    check(not left, f"the removal left {sorted(left)}")
    check(not wine.ours(), f"the removal left the entries {sorted(wine.ours())}")


def install(wine, package, version):
    before = wine.files()
    status = wine.msiexec("/i", package)
    check(status == 0, f"msiexec /i ended with {status}")
    check_installed(wine, before, package, version)
    start_installed(wine, package)
    check_removed(wine, before, package)


def one_after_other(wine, first, second, version):
    before = wine.files()
    for package in (first, second):
        status = wine.msiexec("/i", package)
        check(status == 0, f"msiexec /i {os.path.basename(package)} ended with {status}")
    check_installed(wine, before, second, version)
    check_removed(wine, before, second)


def upgrade(wine, package, next_package, version):
    next_version = re.search(r"bitoved-([\d.]+)-windows", next_package).group(1)
    before = wine.files()
    check(wine.msiexec("/i", package) == 0, f"version {version} was not installed")
    status = wine.msiexec("/i", next_package)
    check(status == 0, f"the upgrade to {next_version} ended with {status}")
    check_entry(wine, next_package, next_version)
    status = wine.msiexec("/i", package)
    check(status == ERROR_INSTALL_FAILURE,
          f"the downgrade to {version} ended with {status}, not {ERROR_INSTALL_FAILURE}")
    check_entry(wine, next_package, next_version)
    check_removed(wine, before, next_package)


def guide_script(guide, package):
    """The .bat that the guide gives to save beside the package: its one bat block that starts
    msiexec, which names the 64-bit package; for the 32-bit one the guide says to write x86 for
    x64 in it."""
    with open(guide, encoding="utf-8") as text:
        blocks = re.findall(r"^```bat\n(.*?)^```", text.read(), re.MULTILINE | re.DOTALL)
    scripts = [block for block in blocks if block.startswith("@echo off")]
    check(len(scripts) == 1, f"the guide has {len(scripts)} install scripts, not one")
    if "-windows-x86." in os.path.basename(package):
        return scripts[0].replace("x64", "x86")
    return scripts[0]


def install_by_script(wine, package, next_package, version, guide):
    user = pwd.getpwuid(os.getuid()).pw_name
    log = os.path.join(wine.drive_c, "users", user, "Temp", "bitoved-install.log")
    if os.path.exists(log):
        os.remove(log)
    before = wine.files()
    with tempfile.TemporaryDirectory() as folder:
        # The package under the name the release gives it, which the script must name.
        shutil.copyfile(package, os.path.join(folder, os.path.basename(package)))
        script = os.path.join(folder, "install-bitoved.bat")
        with open(script, "w", encoding="ascii", newline="\r\n") as bat:
            bat.write(guide_script(guide, package))
        command = ("cmd", "/c", "Z:" + script.replace("/", "\\"))

        result = wine.output(*command)
        check(result.returncode == 0, f"the script ended with {result.returncode}: "
                                      f"{result.stdout.decode('cp866', 'replace')}")
        check(os.path.exists(log) and os.path.getsize(log) > 0,
              f"the script left no log at {log}")
        check(os.path.isfile(os.path.join(wine.drive_c, programs_folder(wine, package), NAME,
                                          "bitoved.exe")),
              "the script did not install the program")
        check_entry(wine, package, version)

        check(wine.msiexec("/i", next_package) == 0, "the newer version was not installed")
        status = wine.output(*command).returncode
        check(status == ERROR_INSTALL_FAILURE,
              f"with a newer version installed the script ended with {status}, "
              f"not {ERROR_INSTALL_FAILURE}")
    check(wine.msiexec("/x", next_package) == 0, "the newer version was not removed")
    os.remove(log)
    left = (wine.files() ^ before) - {INSTALLER_CACHE}
    check(not left and not wine.ours(), f"the removal left {sorted(left)}")


# case: what it does with what the script is given (Given).
CASES = {
    "install": lambda given: install(given.wine, given.package, given.version),
    "upgrade": lambda given: upgrade(given.wine, given.package, given.next_package, given.version),
    "script": lambda given: install_by_script(given.wine, given.package, given.next_package,
                                              given.version, given.guide),
    "x64-then-x86": lambda given: one_after_other(given.wine, given.by_platform["x64"],
                                                  given.by_platform["x86"], given.version),
    "x86-then-x64": lambda given: one_after_other(given.wine, given.by_platform["x86"],
                                                  given.by_platform["x64"], given.version),
}
# The two platforms' packages are there where the build has the other platform's beside it.
NEEDS = {"x64-then-x86": ["x86-package"], "x86-then-x64": ["x86-package"]}


class Given:
    """Wine in the prefix, the packages and the teachers' guide that a case works with."""

    def __init__(self, wine_run, prefix, package, next_package, guide, other):
        self.wine = Wine(wine_run, prefix)
        self.package = package
        self.next_package = next_package
        self.guide = guide
        self.version = re.search(r"bitoved-([\d.]+)-windows", package).group(1)
        self.by_platform = {platform(each): each for each in (package, *other)}


def test(case, wine_run, prefix, package, next_package, guide, *other):
    for each in other:
        check(os.path.isfile(each), f"{each} is missing: build the other platform first")
    given = Given(wine_run, prefix, package, next_package, guide, other)
    # The prefix exists before the first package goes in, so that making it is not counted.
    check(given.wine.run("cmd", "/c", "exit") == 0, "Wine does not run")
    try:
        case(given)
    except BaseException:
        # A failed test leaves no product behind for the next one in the prefix.
        for each in (package, next_package, *other):
            given.wine.msiexec("/x", each)
        raise


if __name__ == "__main__":
    run_case(CASES, test, NEEDS)
