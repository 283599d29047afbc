# SPDX-License-Identifier: GPL-3.0-or-later
"""Rebuilds the binary RPM from the source RPM, as an RPM-based distribution's build system does,
and checks both packages' fields, the files and requirements of the binary one, that they tell
the Debian package's summary, description and changes, and what rpmlint finds in them."""

import gzip
import pathlib
import re
import subprocess
import tempfile

from harness.failures import check, run_main
from harness.package_file import package_in

APP_ID = "org.bitoved.Bitoved"
FIELDS = {
    "Name": "bitoved",
    "Group": "Education",
    "License": "GPL-3.0-or-later AND CC0-1.0",
}
# Files the package's build file lists; rpm adds the program's build-id links for the debugger.
EXPECTED_FILES = {
    "/usr/bin/bitoved",
    f"/usr/share/applications/{APP_ID}.desktop",
    f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
    "/usr/share/man/man1/bitoved.1.gz",
    "/usr/share/man/ru/man1/bitoved.1.gz",
} | {f"/usr/share/icons/hicolor/{side}x{side}/apps/{APP_ID}.png"
     for side in (16, 22, 24, 32, 48, 64, 128, 256)}
# The licence's folder is named after the package, with its version on older rpm.
LICENCE = re.compile(r"/usr/share/licenses/bitoved(-[\d.]+)?(/LICENSE)?")
BUILD_ID = re.compile(r"/usr/lib/\.build-id(/.*)?")
# What the binary package must require: the toolkit's libraries and the window's font.
REQUIRES = {"font(liberationsans)", "libQt6Widgets.so.6()(64bit)", "libQt6Gui.so.6()(64bit)"}
# What the source package must name for building, by the names RPM distributions provide.
BUILD_REQUIRES = {"cmake", "gcc-c++", "gzip", "cmake(Qt6Widgets)", "pkgconfig(xcb)"}


def rpm_query(package, *args):
    return subprocess.run(["rpm", "-qp", *args, str(package)], check=True, capture_output=True,
                          text=True, timeout=60).stdout


def info(package):
    text = rpm_query(package, "-i")
    fields = dict(re.findall(r"^([A-Z][\w ]*?)\s*: (.*)$", text.split("\nDescription :")[0],
                             re.MULTILINE))
    fields["Description"] = text.split("\nDescription :\n", 1)[1].strip()
    return fields


def check_fields(package, deb_fields):
    fields = info(package)
    wrong = {name: fields.get(name) for name, value in FIELDS.items() if fields.get(name) != value}
    check(not wrong, f"{package.name}: wrong fields {wrong}")
    summary, _, long = deb_fields["Description"].partition("\n")
    check(fields.get("Summary") == summary.strip(),
          f"{package.name}: summary {fields.get('Summary')!r}, the .deb's {summary!r}")
    deb_long = " ".join(line.strip() for line in long.splitlines())
    check(" ".join(fields["Description"].split()) == deb_long,
          f"{package.name}: description {fields['Description']!r}")
    check(rpm_query(package, "--qf", "%{PREFIXES}") == "(none)",
          f"{package.name} is relocatable")


def words(text):
    return " ".join(text.split())


def check_changelog(package, deb_root):
    """The newest change in the RPM is the newest in the Debian package, for this version, told
    without naming the Debian package."""
    deb_changes = gzip.decompress((deb_root / "usr/share/doc/bitoved/changelog.gz").read_bytes())
    deb_entry = deb_changes.decode().split("\n -- ", 1)[0].split("\n", 1)[1]
    rpm_entry = rpm_query(package, "--changelog").split("\n\n", 1)[0]
    header, _, items = rpm_entry.partition("\n")
    version = rpm_query(package, "--qf", "%{VERSION}-%{RELEASE}")
    check(header.startswith("* ") and header.endswith(f" - {version}"),
          f"changelog header {header!r} is not for {version}")
    check(words(re.sub(r"(^|\n)- ", r"\1* ", items)) == words(deb_entry),
          f"the RPM's changes {items!r} are not the .deb's {deb_entry!r}")
    # Made from the Debian changelog, the RPM's still speaks of no other kind of package.
    check("debian" not in items.lower(), f"the RPM's changes speak of Debian: {items!r}")


def check_files(package):
    listed = set(rpm_query(package, "-l").split())
    owned = {path for path in listed if not LICENCE.fullmatch(path) and
             not BUILD_ID.fullmatch(path)}
    check(owned == EXPECTED_FILES, f"files: missing {sorted(EXPECTED_FILES - owned)}, "
                                      f"unexpected {sorted(owned - EXPECTED_FILES)}")
    check(any(LICENCE.fullmatch(path) and path.endswith("/LICENSE") for path in listed),
          "no licence file")


def requirements(package):
    return {line.split()[0] for line in rpm_query(package, "--requires").splitlines() if line}


def rebuild(source_rpm, top):
    # Debian has no RPM database of its packages, so the build requirements cannot be checked.
    args = ["rpmbuild", "--rebuild", "--nodeps", "--define", f"_topdir {top}",
            "--define", "_smp_mflags -j4", str(source_rpm)]
    result = subprocess.run(args, capture_output=True, text=True, timeout=900)
    print(f"$ {' '.join(args)}\n{result.stdout[-2000:]}{result.stderr[-2000:]}")
    check(result.returncode == 0, f"rpmbuild --rebuild failed with {result.returncode}")
    built = sorted((top / "RPMS").rglob("*.rpm"))
    check(len(built) == 1, f"expected one binary RPM, found {built}")
    return built[0]


def check_rpmlint(config, paths):
    args = ["rpmlint", "-c", str(config), *map(str, paths)]
    result = subprocess.run(args, capture_output=True, text=True, timeout=300)
    output = result.stdout + result.stderr
    print(f"$ {' '.join(args)}\n{output}")
    errors = re.findall(r"^\S+: E: (\S+)", output, re.MULTILINE)
    check(not errors, f"rpmlint errors: {errors}")
    explained = set(re.findall(r"^# ([a-z-]+):", config.read_text(), re.MULTILINE))
    unexplained = set(re.findall(r"^\S+: W: (\S+)", output, re.MULTILINE)) - explained
    check(not unexplained, f"rpmlint warnings not explained in {config.name}: {unexplained}")


def main(srpm_dir, build_file, rpmlint_config, deb_dir):
    sources = sorted(pathlib.Path(srpm_dir).glob("*.src.rpm"))
    check(len(sources) == 1, f"expected one source RPM in {srpm_dir}, found {sources}")
    source_rpm = sources[0]
    deb = package_in(deb_dir)
    deb_fields = dict(re.findall(r"^(\w+): (.*(?:\n .*)*)", subprocess.run(
        ["dpkg-deb", "--field", str(deb)], check=True, capture_output=True, text=True).stdout,
        re.MULTILINE))
    with tempfile.TemporaryDirectory(prefix="bitoved-rpm-") as scratch:
        top = pathlib.Path(scratch)
        subprocess.run(["dpkg-deb", "-x", str(deb), str(top / "deb")], check=True)
        binary_rpm = rebuild(source_rpm, top)
        for package in (source_rpm, binary_rpm):
            check_fields(package, deb_fields)
            check_changelog(package, top / "deb")
        check_files(binary_rpm)
        missing = REQUIRES - requirements(binary_rpm)
        check(not missing, f"the binary RPM does not require {missing}")
        missing = BUILD_REQUIRES - requirements(source_rpm)
        check(not missing, f"the source RPM does not name for building {missing}")
        check_rpmlint(pathlib.Path(rpmlint_config), [build_file, source_rpm, binary_rpm])
    print(f"{source_rpm.name} rebuilds into {binary_rpm.name}")


if __name__ == "__main__":
    run_main(main)
