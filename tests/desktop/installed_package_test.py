# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Debian package into a scratch root, checks what it puts where, and starts the
installed program on its own Xvfb."""

import configparser
import pathlib
import re
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import desktop_session as ds
from package_file import package_in

APP_ID = "org.bitoved.Bitoved"
EXPECTED_FILES = {
    "usr/bin/bitoved": 0o755,
    f"usr/share/applications/{APP_ID}.desktop": 0o644,
    f"usr/share/metainfo/{APP_ID}.metainfo.xml": 0o644,
    f"usr/share/icons/hicolor/48x48/apps/{APP_ID}.png": 0o644,
    "usr/share/man/man1/bitoved.1.gz": 0o644,
    "usr/share/doc/bitoved/copyright": 0o644,
    "usr/share/doc/bitoved/changelog.gz": 0o644,
}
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
    ds.check(fields.get("Package") == "bitoved", f"package name {fields.get('Package')}")
    ds.check(fields.get("Section") == "education", f"section {fields.get('Section')}")
    ds.check(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", fields.get("Maintainer", "")),
             f"maintainer {fields.get('Maintainer')}")
    description = fields.get("Description", "").splitlines()
    ds.check(len(description) >= 2, "the description has no long part")
    depends = [item.split()[0] for item in re.split(r"\s*,\s*", fields.get("Depends", ""))]
    missing = [name for name in REQUIRED_DEPENDS if name not in depends]
    ds.check(not missing, f"Depends lacks {missing}: {fields.get('Depends')}")


def check_files(root):
    found = {}
    for path in root.rglob("*"):
        if path.is_file() or path.is_symlink():
            found[path.relative_to(root).as_posix()] = path.lstat().st_mode & 0o7777
    ds.check(found.keys() == EXPECTED_FILES.keys(),
             f"installed files differ: missing {sorted(EXPECTED_FILES.keys() - found.keys())},"
             f" unexpected {sorted(found.keys() - EXPECTED_FILES.keys())}")
    wrong_modes = {name: oct(mode) for name, mode in found.items() if mode != EXPECTED_FILES[name]}
    ds.check(not wrong_modes, f"wrong modes: {wrong_modes}")


def png_size(path):
    header = path.read_bytes()[:24]
    ds.check(header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", f"{path} is no PNG")
    return struct.unpack(">II", header[16:24])


def launcher_entry(root):
    """The [Desktop Entry] group of the installed launcher."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(root / f"usr/share/applications/{APP_ID}.desktop", encoding="utf-8")
    return entry["Desktop Entry"]


def check_launcher(root):
    desktop_file = root / f"usr/share/applications/{APP_ID}.desktop"
    section = launcher_entry(root)
    ds.check(section.get("Name") == ds.MAIN_TITLE, f"launcher name {section.get('Name')}")
    program = section.get("Exec", "").split()[0]
    ds.check((root / "usr/bin" / program).is_file(), f"Exec={program} is not installed in bin")
    icon = root / f"usr/share/icons/hicolor/48x48/apps/{section.get('Icon')}.png"
    ds.check(icon.is_file(), f"Icon={section.get('Icon')} is not in the 48x48 icon folder")
    ds.check(png_size(icon) == (48, 48), f"the icon is {png_size(icon)}")

    metainfo = ElementTree.parse(root / f"usr/share/metainfo/{APP_ID}.metainfo.xml").getroot()
    ds.check(metainfo.findtext("id") == APP_ID, f"metainfo id {metainfo.findtext('id')}")
    ds.check(metainfo.findtext("launchable") == desktop_file.name,
             f"metainfo launches {metainfo.findtext('launchable')}")
    ds.check(metainfo.findtext("provides/binary") == program,
             f"metainfo provides {metainfo.findtext('provides/binary')}")

    for args in (["desktop-file-validate", str(desktop_file)],
                 ["appstreamcli", "validate-tree", "--no-net", str(root)]):
        result = subprocess.run(args, capture_output=True, text=True, timeout=120)
        output = (result.stdout + result.stderr).strip()
        print(f"$ {' '.join(args)}\n{output or '(no output)'}")
        complaints = [line for line in output.splitlines() if line[:2] in ("E:", "W:")]
        ds.check(result.returncode == 0 and not complaints, f"{args[0]} complains")


def check_binary(binary):
    ds.check(binary.read_bytes()[:4] == b"\x7fELF", "the program is not an ELF file")
    libraries = subprocess.run(["ldd", str(binary)], check=True, capture_output=True,
                               text=True).stdout
    ds.check("not found" not in libraries, f"unresolved libraries:\n{libraries}")


def check_starts(binary, launcher):
    """The installed program's window maps, with the window class its launcher names, so that
    a desktop shows the launcher's name and icon for it."""
    with ds.runtime_dir() as runtime, ds.xvfb() as display:
        env = ds.program_environment(display, XDG_RUNTIME_DIR=runtime)
        with ds.started([str(binary)], env=env) as program:
            window = ds.wait_for_main_window(display, program)
            print(f"the installed program's window {window:#x} mapped on {display}")
            text = ds.x_tool(display, "xprop", "-id", str(window), "WM_CLASS")
            classes = re.findall(r'"([^"]*)"', text)
            wanted = launcher.get("StartupWMClass")
            ds.check(wanted and classes == [wanted, wanted],
                     f"WM_CLASS is {classes}, the launcher names StartupWMClass={wanted}")


def main(folder):
    package = package_in(folder)
    check_control(control_fields(package))
    with tempfile.TemporaryDirectory(prefix="bitoved-root-") as scratch:
        root = pathlib.Path(scratch)
        subprocess.run(["dpkg-deb", "-x", str(package), str(root)], check=True)
        check_files(root)
        check_launcher(root)
        binary = root / "usr/bin/bitoved"
        check_binary(binary)
        check_starts(binary, launcher_entry(root))
    print("the package installs and its program starts")


if __name__ == "__main__":
    ds.run_main(main)
