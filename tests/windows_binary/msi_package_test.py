#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer packages as files, read with msitools: the summary (platform, Russian,
and its texts, which Explorer shows, in the package's code page), the properties of a silent
per-machine install, the Russian texts wixl would lose, the uninstall entry's install folder, the
platform's folders and components, the upgrade rules (the same version of the other platform
replaced, a newer one refused), and the program inside, which must be this build's.

msi_package_test.py x64|x86 VERSION PACKAGE NEXT_PACKAGE BITOVED.EXE"""

import filecmp
import os
import subprocess
import sys
import tempfile
import uuid

from harness.failures import reported

PLATFORMS = {  # template platform, Program Files folder, component attribute of 64-bit
    "x64": ("x64", "ProgramFiles64Folder", 256),
    "x86": ("Intel", "ProgramFilesFolder", 0),
}
NAME = "Битовед"
MANUFACTURER = "Разработчики программы «Битовед»"
DESCRIPTION = "тест по теме «Измерение информации»"
# The summary's texts as Explorer shows them, none left in wixl's English.
SUMMARY = {"Title": "Установщик «Битовед»", "Author": MANUFACTURER, "Keywords": "Установщик",
           "Comments": "Свободная программа, GNU GPL версии 3 или более поздней"}
PROPERTIES = {"ALLUSERS": "1", "ARPNOMODIFY": "1", "ARPNOREPAIR": "1",
              "REBOOT": "ReallySuppress", "ProductLanguage": "1049", "ProductName": NAME,
              "Manufacturer": MANUFACTURER, "ARPPRODUCTICON": "bitoved.ico"}
FILES = {"bitoved.exe", "README.txt", "LICENSE.txt", "mingw-w64.txt", "gcc.txt"}
MSIDB_COMPONENT_ATTRIBUTES_64BIT = 256
MSIDB_UPGRADE_ATTRIBUTES_ONLY_DETECT = 2
# A custom action that sets a property to a formatted text.
MSIDB_CUSTOM_ACTION_TYPE_SET_PROPERTY = 51
MSIDB_UPGRADE_ATTRIBUTES_VERSION_MIN_INCLUSIVE = 0x100
MSIDB_UPGRADE_ATTRIBUTES_VERSION_MAX_INCLUSIVE = 0x200

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def rows(package, table):
    """The rows of a table as dictionaries by column name."""
    text = subprocess.run(["msiinfo", "export", package, table], capture_output=True,
                          check=True).stdout.decode("utf-8")
    lines = text.split("\r\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(package):
    return {row["Property"]: row["Value"] for row in rows(package, "Property")}


def summary(package):
    """The summary information, its strings read in the code page Windows reads them in."""
    data = subprocess.run(["msiinfo", "suminfo", package], capture_output=True,
                          check=True).stdout
    return dict(line.split(": ", 1) for line in data.decode("cp1251").splitlines()
                if ": " in line)


def check_summary(package, platform, version):
    info = summary(package)
    wanted = {**SUMMARY, "Template": f"{platform};1049",
              "Subject": f"«{NAME}» {version}: {DESCRIPTION}"}
    for name, text in wanted.items():
        check(info.get(name) == text, f"the summary's {name} is {info.get(name)!r}, not {text!r}")


def check_tables(package, version, folder, component_bits):
    values = properties(package)
    for name, wanted in {**PROPERTIES, "ProductVersion": version}.items():
        check(values.get(name) == wanted, f"{name} is {values.get(name)!r}, not {wanted!r}")
    codepage = subprocess.run(["msiinfo", "export", package, "_ForceCodepage"],
                              capture_output=True, check=True).stdout.decode()
    check("1251\t_ForceCodepage" in codepage, f"the code page is not 1251: {codepage!r}")
    # Derived from the version and the platform, a name-based UUID; a random one would be
    # version 4, and two builds of one version two products.
    check(uuid.UUID(values.get("ProductCode", "{0}")).version == 5,
          f"the ProductCode {values.get('ProductCode')} is not derived from a name")

    shortcuts = rows(package, "Shortcut")
    check(len(shortcuts) == 1 and shortcuts[0]["Name"] == NAME
          and shortcuts[0]["Directory_"] == "ProgramMenuFolder"
          and shortcuts[0]["Target"] == "[#bitoved.exe]"
          and shortcuts[0]["Description"] == DESCRIPTION[0].upper() + DESCRIPTION[1:],
          f"the shortcuts are {shortcuts}")
    directories = {row["Directory"]: row for row in rows(package, "Directory")}
    install = directories.get("INSTALLFOLDER", {})
    check(install.get("DefaultDir") == NAME and install.get("Directory_Parent") == folder,
          f"the install folder is {install}")
    for component in rows(package, "Component"):
        check(int(component["Attributes"]) & MSIDB_COMPONENT_ATTRIBUTES_64BIT == component_bits,
              f"component {component['Component']} has attributes {component['Attributes']}")
    files = {row["FileName"] for row in rows(package, "File")}
    check(files == FILES, f"the package installs {sorted(files)}, not {sorted(FILES)}")


def check_upgrades(package, next_package, version):
    codes = [properties(path) for path in (package, next_package)]
    check(codes[0]["UpgradeCode"] == codes[1]["UpgradeCode"],
          "two versions have different UpgradeCodes")
    check(codes[0]["ProductCode"] != codes[1]["ProductCode"], "two versions are one product")
    # Replaced: every older version and this one (the other platform's package of this version);
    # refused: only a newer one.
    upgrades = rows(package, "Upgrade")
    older = [row for row in upgrades if row["VersionMax"] == version
             and int(row["Attributes"]) & MSIDB_UPGRADE_ATTRIBUTES_VERSION_MAX_INCLUSIVE
             and not int(row["Attributes"]) & MSIDB_UPGRADE_ATTRIBUTES_ONLY_DETECT]
    newer = [row for row in upgrades if row["VersionMin"] == version
             and not int(row["Attributes"]) & MSIDB_UPGRADE_ATTRIBUTES_VERSION_MIN_INCLUSIVE
             and int(row["Attributes"]) & MSIDB_UPGRADE_ATTRIBUTES_ONLY_DETECT]
    check(older and newer, f"the upgrade rows are {upgrades}")
    conditions = {row["Condition"]: row["Description"] for row in rows(package, "LaunchCondition")}
    if newer:
        refusal = conditions.get(f"NOT {newer[0]['ActionProperty']}", "")
        check("более новая версия" in refusal, f"the downgrade refusal says {refusal!r}")
    sequence = {row["Action"]: int(row["Sequence"])
                for row in rows(package, "InstallExecuteSequence")}
    check("RemoveExistingProducts" in sequence, "the older version is never removed")


def check_install_location(package):
    """The uninstall entry's InstallLocation: ARPINSTALLLOCATION set to the install folder once
    the folders are known and before the product is registered."""
    actions = {row["Action"]: row for row in rows(package, "CustomAction")}
    setters = [name for name, row in actions.items()
               if int(row["Type"]) & 0x3F == MSIDB_CUSTOM_ACTION_TYPE_SET_PROPERTY
               and row["Source"] == "ARPINSTALLLOCATION" and row["Target"] == "[INSTALLFOLDER]"]
    sequence = {row["Action"]: int(row["Sequence"])
                for row in rows(package, "InstallExecuteSequence")}
    check(len(setters) == 1 and sequence["CostFinalize"] < sequence.get(setters[0], 0)
          < sequence["RegisterProduct"],
          f"ARPINSTALLLOCATION is set by {setters} at {[sequence.get(a) for a in setters]}")


def check_program(package, exe):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["msiextract", "--directory", folder, package], capture_output=True,
                       check=True)
        found = [os.path.join(root, name) for root, _, names in os.walk(folder)
                 for name in names if name == "bitoved.exe"]
        check(len(found) == 1 and filecmp.cmp(found[0], exe, shallow=False),
              f"the package's bitoved.exe is not this build's: {found}")


def main():
    architecture, version, package, next_package, exe = sys.argv[1:6]
    platform, folder, component_bits = PLATFORMS[architecture]
    check_summary(package, platform, version)
    check_tables(package, version, folder, component_bits)
    check_upgrades(package, next_package, version)
    check_install_location(package)
    check_program(package, exe)
    return reported(failures)


if __name__ == "__main__":
    sys.exit(main())
