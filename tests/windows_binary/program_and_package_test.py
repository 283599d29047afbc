#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program as a file, without running it: what Windows 7 needs of its PE header and
import table, its version information and manifest, and the ZIP package that CPack makes of it.

program_and_package_test.py OBJDUMP BITOVED.EXE x64|x86 CPACK BUILD_DIR VERSION"""

import os
import re
import subprocess
import sys
import tempfile
import zipfile

from harness.failures import reported

MACHINES = {"x64": "pei-x86-64", "x86": "pei-i386"}
# Every Windows has these; the program is linked statically against everything else.
ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll", "msvcrt.dll"}
# Newer than Windows 7: the program looks them up at run time, so none may be imported.
NEWER_THAN_WINDOWS_7 = {"GetDpiForWindow", "GetDpiForSystem", "AdjustWindowRectExForDpi",
                        "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext",
                        "GetSystemMetricsForDpi", "SetProcessDpiAwareness"}
PACKAGE_TEXTS = ("README.txt", "LICENSE.txt", "licences/mingw-w64.txt", "licences/gcc.txt")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def header_and_imports(objdump, exe):
    dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    fields = dict(re.findall(r"^(\w+)\s+([0-9a-fA-F]+)", dump, re.MULTILINE))
    dlls = [name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)]
    functions = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", dump, re.MULTILINE))
    file_format = re.search(r"file format (\S+)", dump).group(1)
    return dump, fields, dlls, functions, file_format


def check_program(objdump, exe, architecture, version):
    _, fields, dlls, functions, file_format = header_and_imports(objdump, exe)
    check(file_format == MACHINES[architecture], f"{exe} is {file_format}, not {architecture}")
    for field in ("MajorSubsystemVersion", "MajorOSystemVersion"):
        check(int(fields.get(field, "0"), 16) == 6, f"{field} is {fields.get(field)}, not 6")
    for field in ("MinorSubsystemVersion", "MinorOSystemVersion"):
        check(int(fields.get(field, "0"), 16) == 1, f"{field} is {fields.get(field)}, not 1")
    check(int(fields.get("Subsystem", "0"), 16) == 2, "the subsystem is not the Windows GUI")
    check(dlls and set(dlls) <= ALLOWED_DLLS, f"imports from {sorted(set(dlls) - ALLOWED_DLLS)}")
    check(not functions & NEWER_THAN_WINDOWS_7,
          f"imports {sorted(functions & NEWER_THAN_WINDOWS_7)}, newer than Windows 7")

    with open(exe, "rb") as program:
        data = program.read()
    for key, value in (("ProductName", "Битовед"), ("ProductVersion", version),
                       ("CompanyName", "Разработчики программы «Битовед»"),
                       ("FileDescription", "«Битовед»: тест по теме «Измерение информации»")):
        check((key + "\0").encode("utf-16-le") in data
              and value.encode("utf-16-le") in data, f"no version information {key} {value!r}")
    check(b"<dpiAware" in data and b"true</dpiAware>" in data, "no DPI-aware manifest")


def check_text(name, data):
    check(data.startswith(b"\xef\xbb\xbf"), f"{name} has no byte-order mark")
    check(b"\n" not in data.replace(b"\r\n", b""), f"{name} has line ends other than CRLF")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        check(False, f"{name} is not UTF-8")


def check_package(cpack, build_dir, architecture, version):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([cpack, "--config", os.path.join(build_dir, "CPackConfig.cmake"),
                        "-B", folder], capture_output=True, check=True)
        name = f"bitoved-{version}-windows-{architecture}"
        path = os.path.join(folder, name + ".zip")
        check(os.path.exists(path), f"CPack made no {name}.zip")
        if not os.path.exists(path):
            return
        with zipfile.ZipFile(path) as package:
            files = {entry[len(name) + 1:] for entry in package.namelist()
                     if not entry.endswith("/")}
            wanted = {"bitoved.exe", *PACKAGE_TEXTS}
            check(files == wanted, f"the package holds {sorted(files)}, not {sorted(wanted)}")
            for text in PACKAGE_TEXTS:
                if text in files:
                    check_text(text, package.read(f"{name}/{text}"))
            readme = package.read(f"{name}/README.txt").decode("utf-8", "replace")
            for words in ("Установка не нужна", "ничего не записывает", version):
                check(words in readme, f"the README does not say {words!r}")


def main():
    objdump, exe, architecture, cpack, build_dir, version = sys.argv[1:7]
    check_program(objdump, exe, architecture, version)
    check_package(cpack, build_dir, architecture, version)
    return reported(failures)


if __name__ == "__main__":
    sys.exit(main())
