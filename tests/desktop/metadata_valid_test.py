# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop entry and the AppStream metainfo pass their validators without a complaint, but for
the one pedantic note that the metainfo explains: the upper-case letter in the id."""

import configparser
import subprocess
import xml.etree.ElementTree as ElementTree

from harness.failures import run_main

ACCEPTED = ("cid-contains-uppercase-letter",)
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
# What a software centre shows beside the validators' rules: (path, language or None, the text
# wanted or None for any).
METAINFO_FIELDS = [
    ("project_license", None, "GPL-3.0-or-later"),
    ("metadata_license", None, "CC0-1.0"),
    ("developer_name", None, None),
    ("keywords/keyword", None, None),
    ("keywords/keyword", "ru", None),
    ("releases/release/description/p", None, None),
    ("releases/release/description/p", "ru", None),
]
DESKTOP_KEYS = ["Keywords", "Keywords[ru]"]


def missing_fields(desktop_file, metainfo_file):
    root = ElementTree.parse(metainfo_file).getroot()
    missing = []
    for path, lang, wanted in METAINFO_FIELDS:
        texts = [(element.text or "").strip() for element in root.findall(path)
                 if element.get(LANG) == lang]
        if not any(texts) or (wanted is not None and texts != [wanted]):
            missing.append(f"{path} [{lang or 'untranslated'}] {wanted or ''}: found {texts}")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    missing += [key for key in DESKTOP_KEYS if not entry["Desktop Entry"].get(key)]
    return missing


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
        failures.append("desktop-file-validate complains")
    code, output = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo_file])
    complaints = [line for line in output.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")
                  and not any(f" {tag} " in line for tag in ACCEPTED)]
    if code != 0 or complaints:
        failures.append("appstreamcli validate complains")
    missing = missing_fields(desktop_file, metainfo_file)
    for line in missing:
        print(f"missing: {line}")
    if missing:
        failures.append("the fields a software centre shows are missing")
    return failures


if __name__ == "__main__":
    run_main(main)
