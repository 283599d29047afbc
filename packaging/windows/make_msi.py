#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds a Windows Installer package from its WiX source with wixl, and puts back what wixl 0.101
gets wrong: it writes the tables in a code page without Cyrillic, so every Russian text comes out
empty, and it writes the language of the summary as 1033 whatever the source says.

make_msi.py WXS ARCH OUTPUT NAME=FILE...

Each NAME=FILE puts FILE where the WiX source names it (wixl finds files only relative to the
folder it runs in). Every text of the source with letters outside ASCII goes to wixl as an ASCII
mark; once the package's code page is the one the source's Product asks for, each mark found in any
table is replaced by its text with an SQL UPDATE, and the summary's subject, author and template
(platform;ProductLanguage) are written again in that code page. msibuild cannot write the summary's
title, keywords and comments, which Explorer shows: they are written into the summary stream in
the room wixl left for them, the title from the source's SummaryTitle definition. wixl knows no
AllowSameVersionUpgrades of MajorUpgrade: the attribute is taken out of its source and the upgrade
row's range made to include the package's own version afterwards.

The package code is made from everything that goes into the package, so that two builds of the
same files are one package and any change is another. With SOURCE_DATE_EPOCH set, the files go
into the cabinet with that time, and the tools run at that time under faketime, as wixl and
msibuild write the clock's time into the summary."""

import hashlib
import html
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import uuid
import xml.etree.ElementTree as ElementTree

import olefile

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
ATTRIBUTE = re.compile(r'(=\s*")([^"]*)(")')
SUMMARY_TITLE = re.compile(r'<\?define\s+SummaryTitle\s*=\s*"([^"]*)"\s*\?>')
SUMMARY_STREAM = "\x05SummaryInformation"
# The summary's properties that only this script writes, and the type of a code page string.
PID_TITLE, PID_KEYWORDS, PID_COMMENTS = 2, 5, 6
VT_LPSTR = 30
SAME_VERSION = re.compile(r'\s+AllowSameVersionUpgrades="yes"')
MSIDB_UPGRADE_ATTRIBUTES_VERSION_MAX_INCLUSIVE = 0x200


def mark(number, text, encoding):
    """A mark as long as the text in the code page, so that the summary has room for the text."""
    return f"BITOVEDTEXT{number}X".ljust(len(text.encode(encoding)), "X")


def with_marks(source, encoding):
    """The source with each non-ASCII attribute value replaced by a mark, and the texts by mark."""
    texts = {}

    def replace(match):
        value = html.unescape(match.group(2))
        if value.isascii():
            return match.group(0)
        for token, text in texts.items():
            if text == value:
                return match.group(1) + token + match.group(3)
        token = mark(len(texts), value, encoding)
        texts[token] = value
        return match.group(1) + token + match.group(3)

    return ATTRIBUTE.sub(replace, source), texts


# The namespace of the package codes made from the package's contents.
PACKAGE_CODE_NAMESPACE = uuid.UUID("8E0C2B6A-61D4-4F3B-9A57-0D3E7C94B1F2")


def at_build_time(argv):
    """The command that runs a tool at SOURCE_DATE_EPOCH, with the clock stopped, if it is set."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        return list(argv)
    frozen = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(int(epoch)))
    # -f: libfaketime's own form, in which a plain date stops the clock; faketime alone turns it
    # into a start from that date.
    return ["env", "TZ=UTC", "faketime", "-f", frozen, *argv]


def package_code(arch, marked, staging):
    """A name-based UUID of the platform, the marked source and every file, by name and content."""
    digest = hashlib.sha256(f"{arch}\0{marked}\0".encode("utf-8"))
    for root, _, names in sorted(os.walk(staging)):
        for name in sorted(names):
            path = os.path.join(root, name)
            digest.update(os.path.relpath(path, staging).encode("utf-8") + b"\0")
            with open(path, "rb") as staged:
                digest.update(hashlib.sha256(staged.read()).digest())
    return "{" + str(uuid.uuid5(PACKAGE_CODE_NAMESPACE, digest.hexdigest())).upper() + "}"


def run(*argv, cwd=None):
    result = subprocess.run(at_build_time(argv), cwd=cwd, capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{argv[0]!r} failed ({result.returncode}): "
                 f"{result.stderr.decode('utf-8', 'replace')}")
    return result.stdout


def tables(package, folder):
    """Every table of the package as (name, columns, types, keys, rows), from msidump's idt files."""
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    run("msidump", "--tables", "--directory", folder, package)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".idt") or name.startswith("_"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8", newline="") as idt:
            lines = idt.read().split("\r\n")
        columns, types, header = (line.split("\t") for line in lines[:3])
        rows = [line.split("\t") for line in lines[3:] if line]
        yield header[0], columns, types, header[1:], rows


def sql_value(value, column_type):
    if column_type[0] in "iI":
        return value
    if "'" in value:
        sys.exit(f"no quote can be written in the package: {value!r}")
    return f"'{value}'"


def updates(package, folder, texts):
    """The UPDATE statements that put each text where wixl wrote its mark."""
    statements = []
    for table, columns, types, keys, rows in tables(package, folder):
        for row in rows:
            fields = dict(zip(columns, row))
            kinds = dict(zip(columns, types))
            for column, value in fields.items():
                new = restored(value, texts)
                if new == value:
                    continue
                where = " AND ".join(f"`{key}` = {sql_value(fields[key], kinds[key])}"
                                     for key in keys)
                statements.append(f"UPDATE `{table}` SET `{column}` = "
                                  f"{sql_value(new, kinds[column])} WHERE {where}")
    return statements


def same_version_upgrade(package, folder):
    """The statements that make MajorUpgrade's range of versions replaced include the package's
    own. The attributes are part of the row's key, which no UPDATE changes: the row is written
    again."""
    for table, columns, types, _, rows in tables(package, folder):
        if table != "Upgrade":
            continue
        for row in rows:
            fields = {column: value for column, value in zip(columns, row) if value}
            if fields["ActionProperty"] != "WIX_UPGRADE_DETECTED":
                continue
            attributes = int(fields["Attributes"]) | MSIDB_UPGRADE_ATTRIBUTES_VERSION_MAX_INCLUSIVE
            fields["Attributes"] = str(attributes)
            kinds = dict(zip(columns, types))
            names = ", ".join(f"`{column}`" for column in fields)
            values = ", ".join(sql_value(value, kinds[column]) for column, value in fields.items())
            return ["DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'",
                    f"INSERT INTO `Upgrade` ({names}) VALUES ({values})"]
    sys.exit("the package has no row of MajorUpgrade to include its own version in")


def restored(value, texts):
    for token, text in texts.items():
        value = value.replace(token, text)
    return value


def summary(package):
    text = run("msiinfo", "suminfo", package).decode("utf-8", "replace")
    return dict(re.findall(r"^([^:\n]+): (.*)$", text, re.MULTILINE))


def property_value(folder, name):
    with open(os.path.join(folder, "Property.idt"), encoding="utf-8") as idt:
        for line in idt:
            key, _, value = line.rstrip("\r\n").partition("\t")
            if key == name:
                return value
    sys.exit(f"the package has no property {name}")


def with_summary_strings(stream, strings):
    """The summary stream with each string property of strings ({id: bytes}) written in the room
    that its value has: a property set's values cannot grow without moving the others."""
    data = bytearray(stream)
    # The header (28 bytes) and the one section's format id (16) come before its offset.
    (section,) = struct.unpack_from("<I", data, 44)
    (count,) = struct.unpack_from("<I", data, section + 4)
    offsets = dict(struct.unpack_from("<II", data, section + 8 + 8 * index)
                   for index in range(count))
    for pid, text in strings.items():
        if pid not in offsets:
            sys.exit(f"the summary has no property {pid} to write {text!r} into")
        at = section + offsets[pid]
        kind, length = struct.unpack_from("<II", data, at)
        room = (length + 3) // 4 * 4
        value = text + b"\0"
        if kind != VT_LPSTR or len(value) > room:
            sys.exit(f"the summary's property {pid} has no room for {text!r}")
        data[at + 4:at + 8 + room] = struct.pack("<I", len(value)) + value.ljust(room, b"\0")
    return bytes(data)


def write_summary_strings(package, strings):
    with olefile.OleFileIO(package, write_mode=True) as storage:
        stream = storage.openstream(SUMMARY_STREAM).read()
        storage.write_stream(SUMMARY_STREAM, with_summary_strings(stream, strings))


def main():
    wxs, arch, output = sys.argv[1:4]
    with open(wxs, encoding="utf-8") as source_file:
        source = source_file.read()
    product = ElementTree.fromstring(source.encode("utf-8")).find(WIX + "Product")
    codepage = product.get("Codepage")
    encoding = f"cp{codepage}"
    marked, texts = with_marks(SAME_VERSION.sub("", source), encoding)
    title = SUMMARY_TITLE.search(source)
    if not title:
        sys.exit(f"{wxs} defines no SummaryTitle")
    major_upgrade = product.find(WIX + "MajorUpgrade")
    same_version = (major_upgrade is not None
                    and major_upgrade.get("AllowSameVersionUpgrades") == "yes")

    with tempfile.TemporaryDirectory() as staging:
        for pair in sys.argv[4:]:
            name, _, path = pair.partition("=")
            os.makedirs(os.path.dirname(os.path.join(staging, name)), exist_ok=True)
            shutil.copyfile(path, os.path.join(staging, name))
            # The cabinet keeps each file's time.
            if "SOURCE_DATE_EPOCH" in os.environ:
                epoch = int(os.environ["SOURCE_DATE_EPOCH"])
                os.utime(os.path.join(staging, name), (epoch, epoch))
        code = package_code(arch, marked, staging)
        with open(os.path.join(staging, "package.wxs"), "w", encoding="utf-8") as marked_file:
            marked_file.write(marked)
        package = os.path.join(staging, "package.msi")
        run("wixl", "--arch", arch, "--output", package, "package.wxs", cwd=staging)

        codepage_table = os.path.join(staging, "codepage.idt")
        with open(codepage_table, "w", encoding="ascii", newline="") as idt:
            idt.write(f"\r\n\r\n{codepage}\t_ForceCodepage\r\n")
        run("msibuild", package, "-i", codepage_table)
        dump = os.path.join(staging, "tables")
        statements = updates(package, dump, texts)
        if same_version:
            statements += same_version_upgrade(package, dump)
        for statement in statements:
            run("msibuild", package, "-q", statement)

        # msibuild writes the summary's strings as the bytes it is given: those of the code page.
        before = summary(package)
        platform = before["Template"].split(";")[0]
        language = property_value(dump, "ProductLanguage")
        run("msibuild", package, "-s", restored(before["Subject"], texts).encode(encoding),
            restored(before["Author"], texts).encode(encoding),
            f"{platform};{language}", code)
        write_summary_strings(package, {
            PID_TITLE: html.unescape(title.group(1)).encode(encoding),
            PID_KEYWORDS: restored(before["Keywords"], texts).encode(encoding),
            PID_COMMENTS: restored(before["Comments"], texts).encode(encoding)})

        left = [name for name, *_, rows in tables(package, dump)
                for row in rows if any(token in "\t".join(row) for token in texts)]
        left += [key for key, value in summary(package).items()
                 if any(token in value for token in texts)]
        if left:
            sys.exit(f"texts wixl lost are still missing in {sorted(set(left))}")
        shutil.move(package, output)


if __name__ == "__main__":
    main()
