# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Debian package into a scratch root, checks what it puts where, and starts the
installed program on its own Xvfb."""

import configparser
import gzip
import pathlib
import re
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from harness.design import MAIN_TITLE
from harness.desktop import open_desktop
from harness.driver import Program
from harness.failures import check, run_main
from harness.package_file import package_in
from harness.processes import started

APP_ID = "org.bitoved.Bitoved"
EXPECTED_FILES = {
    "usr/bin/bitoved": 0o755,
    f"usr/share/applications/{APP_ID}.desktop": 0o644,
    f"usr/share/metainfo/{APP_ID}.metainfo.xml": 0o644,
    "usr/share/man/man1/bitoved.1.gz": 0o644,
    "usr/share/man/ru/man1/bitoved.1.gz": 0o644,
    "usr/share/doc/bitoved/copyright": 0o644,
    "usr/share/doc/bitoved/changelog.gz": 0o644,
}
# The icon theme's sizes, each drawn at its size; 48 is the window's own 8-bit palette icon.
ICON_SIDES = [16, 22, 24, 32, 48, 64, 128, 256]
WINDOW_ICON_SIDE = 48
EXPECTED_FILES.update({f"usr/share/icons/hicolor/{side}x{side}/apps/{APP_ID}.png": 0o644
                       for side in ICON_SIDES})
# A software centre's catalogue shows these sizes.
CATALOGUE_ICON_SIDES = {64, 128}
# The program links these; the font is the window's substitute for its design font.
REQUIRED_DEPENDS = ["libqt6core6", "libqt6gui6", "libqt6widgets6", "fonts-liberation"]


def control_fields(package):
    text = subprocess.run(["dpkg-deb", "--field", str(package)], check=True, capture_output=True,
                          text=True).stdout
    fields = {}
    name = None
    for line in text.splitlines():
        if line.startswith(" ") and name:
            fields[name] += "\n" + line
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields


def check_control(fields):
    check(fields.get("Package") == "bitoved", f"package name {fields.get('Package')}")
    check(fields.get("Section") == "education", f"section {fields.get('Section')}")
    check(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", fields.get("Maintainer", "")),
          f"maintainer {fields.get('Maintainer')}")
    description = fields.get("Description", "").splitlines()
    check(len(description) >= 2, "the description has no long part")
    depends = [item.split()[0] for item in re.split(r"\s*,\s*", fields.get("Depends", ""))]
    missing = [name for name in REQUIRED_DEPENDS if name not in depends]
    check(not missing, f"Depends lacks {missing}: {fields.get('Depends')}")


def check_files(root):
    found = {}
    for path in root.rglob("*"):
        if path.is_file() or path.is_symlink():
            found[path.relative_to(root).as_posix()] = path.lstat().st_mode & 0o7777
    check(found.keys() == EXPECTED_FILES.keys(),
          f"installed files differ: missing {sorted(EXPECTED_FILES.keys() - found.keys())},"
          f" unexpected {sorted(found.keys() - EXPECTED_FILES.keys())}")
    wrong_modes = {name: oct(mode) for name, mode in found.items() if mode != EXPECTED_FILES[name]}
    check(not wrong_modes, f"wrong modes: {wrong_modes}")


def check_copyright(root):
    """The machine-readable copyright puts every file under the GPL, version 3 or later, unless
    a later paragraph says otherwise, and points to Debian's copy of the licence."""
    text = (root / "usr/share/doc/bitoved/copyright").read_text(encoding="utf-8")
    paragraphs = [dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*)$", block, re.MULTILINE))
                  for block in text.split("\n\n")]
    check(paragraphs[0].get("Format", "").endswith("/copyright-format/1.0/"),
          "the copyright is not in the machine-readable format")
    everything = [p for p in paragraphs if p.get("Files") == "*"]
    check(len(everything) == 1 and everything[0].get("License") == "GPL-3+",
          f"Files: * is not under GPL-3+: {everything}")
    check("/usr/share/common-licenses/GPL-3" in text, "no pointer to the licence's text")


def png_header(path):
    """The width, height, bit depth and colour type of a PNG file."""
    header = path.read_bytes()[:26]
    check(header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", f"{path} is no PNG")
    return struct.unpack(">IIBB", header[16:26])


def check_icons(root):
    for side in ICON_SIDES:
        path = root / f"usr/share/icons/hicolor/{side}x{side}/apps/{APP_ID}.png"
        width, height, depth, colour_type = png_header(path)
        check((width, height) == (side, side), f"the {side} px icon is {width}x{height}")
        if side == WINDOW_ICON_SIDE:
            check((depth, colour_type) == (8, 3),
                  f"the {side} px icon is not an 8-bit palette image: {depth}, {colour_type}")


def check_catalogue(root):
    """appstream-compose makes a catalogue entry from the installed tree, as a distribution's
    archive does, with the icons that software centres show and no complaint."""
    with tempfile.TemporaryDirectory(prefix="bitoved-catalogue-") as scratch:
        out = pathlib.Path(scratch)
        args = ["appstreamcli", "compose", "--no-net", "--no-color", "--print-report=full",
                "--origin=bitoved", f"--result-root={out}", str(root)]
        result = subprocess.run(args, capture_output=True, text=True, timeout=300)
        output = (result.stdout + result.stderr).strip()
        print(f"$ {' '.join(args)}\n{output}\nexit {result.returncode}")
        complaints = [line for line in output.splitlines() if line.strip()[:2] in ("E:", "W:")]
        check(result.returncode == 0 and not complaints, "appstream-compose complains")
        catalogue = out / "usr/share/swcatalog/xml/bitoved.xml.gz"
        check(catalogue.is_file(), f"no catalogue at {catalogue}")
        components = ElementTree.fromstring(gzip.decompress(catalogue.read_bytes()))
        ids = [component.findtext("id") for component in components]
        check(ids == [APP_ID], f"the catalogue holds {ids}")
        sides = {int(icon.get("width")) for icon in components.iter("icon")
                 if icon.get("type") == "cached"}
        check(CATALOGUE_ICON_SIDES <= sides, f"the catalogue's icons are {sorted(sides)} px")


def launcher_entry(root):
    """The [Desktop Entry] group of the installed launcher."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(root / f"usr/share/applications/{APP_ID}.desktop", encoding="utf-8")
    return entry["Desktop Entry"]


def check_launcher(root):
    desktop_file = root / f"usr/share/applications/{APP_ID}.desktop"
    section = launcher_entry(root)
    check(section.get("Name") == MAIN_TITLE, f"launcher name {section.get('Name')}")
    program = section.get("Exec", "").split()[0]
    check((root / "usr/bin" / program).is_file(), f"Exec={program} is not installed in bin")
    check(section.get("Icon") == APP_ID, f"Icon={section.get('Icon')} names no installed icon")

    metainfo = ElementTree.parse(root / f"usr/share/metainfo/{APP_ID}.metainfo.xml").getroot()
    check(metainfo.findtext("id") == APP_ID, f"metainfo id {metainfo.findtext('id')}")
    check(metainfo.findtext("launchable") == desktop_file.name,
          f"metainfo launches {metainfo.findtext('launchable')}")
    check(metainfo.findtext("provides/binary") == program,
          f"metainfo provides {metainfo.findtext('provides/binary')}")

    for args in (["desktop-file-validate", str(desktop_file)],
                 ["appstreamcli", "validate-tree", "--no-net", str(root)]):
        result = subprocess.run(args, capture_output=True, text=True, timeout=120)
        output = (result.stdout + result.stderr).strip()
        print(f"$ {' '.join(args)}\n{output or '(no output)'}")
        complaints = [line for line in output.splitlines() if line[:2] in ("E:", "W:")]
        check(result.returncode == 0 and not complaints, f"{args[0]} complains")


# What `man` shows of the installed page in each language: a heading of that page.
MANUAL_HEADINGS = [("en", "DESCRIPTION"), ("ru", "ОПИСАНИЕ")]


def check_manual(root):
    for language, heading in MANUAL_HEADINGS:
        args = ["man", "-L", language, "bitoved"]
        result = subprocess.run(args, capture_output=True, text=True, timeout=60, env={
            "MANPATH": str(root / "usr/share/man"), "MANPAGER": "cat", "MANWIDTH": "80",
            "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"})
        lines = [line.strip() for line in result.stdout.splitlines()]
        print(f"$ {' '.join(args)}\n" + "\n".join(lines[:4]))
        check(result.returncode == 0 and heading in lines,
              f"man -L {language} shows no {heading}: {result.stderr.strip()}")


def check_binary(binary):
    check(binary.read_bytes()[:4] == b"\x7fELF", "the program is not an ELF file")
    libraries = subprocess.run(["ldd", str(binary)], check=True, capture_output=True,
                               text=True).stdout
    check("not found" not in libraries, f"unresolved libraries:\n{libraries}")


def check_starts(binary, launcher):
    """The installed program's window maps, with the window class its launcher names, so that
    a desktop shows the launcher's name and icon for it."""
    with open_desktop() as desktop, started([str(binary)], env=desktop.env) as program:
        window = Program(desktop, program).wait_for_window()
        print(f"the installed program's window {window:#x} mapped on {desktop.display}")
        text = desktop.xprop(["-id", str(window), "WM_CLASS"])
        classes = re.findall(r'"([^"]*)"', text)
        wanted = launcher.get("StartupWMClass")
        check(wanted and classes == [wanted, wanted],
              f"WM_CLASS is {classes}, the launcher names StartupWMClass={wanted}")


def main(folder):
    package = package_in(folder)
    check_control(control_fields(package))
    with tempfile.TemporaryDirectory(prefix="bitoved-root-") as scratch:
        root = pathlib.Path(scratch)
        subprocess.run(["dpkg-deb", "-x", str(package), str(root)], check=True)
        check_files(root)
        check_copyright(root)
        check_icons(root)
        check_launcher(root)
        check_catalogue(root)
        check_manual(root)
        binary = root / "usr/bin/bitoved"
        check_binary(binary)
        check_starts(binary, launcher_entry(root))
    print("the package installs and its program starts")


if __name__ == "__main__":
    run_main(main)
