# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmark's arithmetic and parsing, away from any measurement: the intervals of medians
and of ratios, the verdicts on the goals, the files a start reads and how much of a file is in
the page cache."""

import os
import random
import subprocess
import sys
import tempfile

from harness.failures import check, run_test


def median_intervals(goals):
    """The order statistics of the median's interval, as tables of the binomial give them:
    (number of values, rank of the lower end, rank of the upper end, coverage at least)."""
    failures = []
    for count, low_rank, high_rank, coverage in ((5, 1, 5, 0.93), (6, 1, 6, 0.96),
                                                 (10, 2, 9, 0.97), (20, 6, 15, 0.958),
                                                 (40, 14, 27, 0.96)):
        values = [rank * 1.5 for rank in range(1, count + 1)]
        random.Random(count).shuffle(values)
        median, low, high, covered = goals.median_interval(values)
        wanted = (low_rank * 1.5, high_rank * 1.5)
        if (low, high) != wanted or covered < coverage or abs(
                median - (count + 1) / 2 * 1.5) > 1e-9:
            failures.append(f"median interval of {count} values: {median}, {low}-{high} "
                            f"covering {covered:.4f}; wanted {wanted} covering {coverage}")
    check(goals.median_interval([]) is None, "a median of no values")
    return failures


def bootstrap(goals):
    failures = []
    photo = [40.0 + 7 * (index % 5) + index for index in range(20)]
    # Pairs that all hold the same ratio give it in every draw, however far apart the pairs are:
    # were the two sides drawn apart from each other, the interval would spread.
    steady = goals.bootstrap_ratio([0.8 * value for value in photo], photo)
    if any(abs(value - 0.8) > 1e-9 for value in steady):
        failures.append(f"pairs of one ratio gave {steady}")
    program = [value * (0.7 + 0.03 * (index % 7)) for index, value in enumerate(photo)]
    point, low, high = goals.bootstrap_ratio(program, photo)
    wanted = sorted(program)[9:11]
    middle = sorted(photo)[9:11]
    if abs(point - sum(wanted) / sum(middle)) > 1e-9 or not low < point < high:
        failures.append(f"spread pairs: {point} in {low}-{high}")
    if goals.bootstrap_ratio(program, photo) != (point, low, high):
        failures.append("the same pairs gave another interval")
    if goals.bootstrap_ratio([2.0], [4.0]) != (0.5, None, None):
        failures.append(f"one pair: {goals.bootstrap_ratio([2.0], [4.0])}")
    check(goals.bootstrap_ratio([1.0], [0.0]) is None, "a ratio over a median of 0")
    try:
        goals.bootstrap_ratio([1.0, 2.0], [1.0])
        failures.append("pairs of unequal sides were taken")
    except ValueError:
        pass
    return failures


def ranges(goals):
    point, low, high = goals.range_ratio([90, 92, 91], [100, 101])
    check(abs(point - 91 / 100.5) < 1e-12 and abs(low - 90 / 101) < 1e-12
          and abs(high - 92 / 100) < 1e-12, f"range of counts: {point}, {low}-{high}")
    check(goals.range_ratio([1], []) is None, "a range over no counts")


def verdicts(goals):
    failures = []
    for point, upper, limit, strict, wanted in (
            (0.85, 0.89, 0.90, False, "met"),
            (0.85, 0.90, 0.90, False, "met"),
            (0.85, 0.90, 0.90, True, "not met (the point figure is within, its interval is not)"),
            (0.88, 0.93, 0.90, False, "not met (the point figure is within, its interval is not)"),
            (0.95, 0.99, 0.90, False, "not met"),
            (3.9, None, 4.0, True, "met"),
            (4.0, None, 4.0, True, "not met"),
            (None, None, 1.0, False, "not met (no figure)")):
        found = goals.verdict(point, upper, limit, strict)
        if found != wanted:
            failures.append(f"verdict on {point} (up to {upper}) against {limit}, strict "
                            f"{strict}: {found!r}, wanted {wanted!r}")
    return failures


def lines(goals):
    failures = []
    quick = [1.0 + index / 100 for index in range(20)]
    for values, median_limit, worst_limit, ending in (
            (quick, 2, 4, "; met"),
            (quick[:-1] + [4.5], 2, 4, "goal < 4: not met; not met"),
            ([3.0] * 20, 2, 4, "; not met"),
            ([], 2, 4, "not met (no figure)")):
        line = goals.median_and_worst_line("a click", values, median_limit, worst_limit,
                                           strict=True)
        if not line.endswith(ending):
            failures.append(f"{values[-1:]}: {line!r} does not end in {ending!r}")
    for counts, ending in (([0] * 20, ": met"), ([0, 0, 1], ": not met"),
                           ([], "not met (no figure)")):
        line = goals.count_line("idle wake-ups", counts)
        if not line.endswith(ending):
            failures.append(f"{counts}: {line!r} does not end in {ending!r}")
    line = goals.goal_line("paint", (0.5, 0.4, 0.6), 0.9)
    if "0.500 (95 % 0.400-0.600)" not in line or not line.endswith(": met"):
        failures.append(f"a ratio's line: {line!r}")
    return failures


MAPS = """\
55d0c0a00000-55d0c0a10000 r--p 00000000 fd:00 131 /usr/bin/bitoved
55d0c0a10000-55d0c0a20000 r-xp 00010000 fd:00 131 /usr/bin/bitoved
7f00000000-7f00010000 rw-p 00000000 00:00 0
7f10000000-7f10010000 r--p 00000000 fd:00 88 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2
7f20000000-7f20001000 rw-s 00000000 00:05 9 /memfd:xshmfence (deleted)
7f30000000-7f30021000 rw-p 00000000 00:00 0 [heap]
7f40000000-7f40001000 r--p 00000000 fd:00 90 /home/pupil/My Fonts/a b.ttf
"""

STRACE = """\
4711  execve("/usr/bin/bitoved", ["bitoved"], 0x7ffd /* 9 vars */) = 0
4711  openat(AT_FDCWD, "/etc/ld.so.cache", O_RDONLY|O_CLOEXEC) = 3
4711  openat(AT_FDCWD, "/usr/lib/missing.so", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file)
4712  openat(AT_FDCWD, "/usr/share/fonts/x.ttf", O_RDONLY) = 12
4712  open("/etc/fonts/fonts.conf", O_RDONLY) = 5
4711  openat(AT_FDCWD, "/etc/ld.so.cache", O_RDONLY|O_CLOEXEC) = 4
openat(AT_FDCWD, "/proc/self/maps", O_RDONLY) = 6
4712  openat(AT_FDCWD, "/usr/share/icons/a.png", O_RDONLY <unfinished ...>
4711  openat(AT_FDCWD, "/usr/share/b.qm", O_RDONLY <unfinished ...>
4713  openat(AT_FDCWD, "/etc/c.conf", O_RDONLY) = -1 ENOENT (No such file or directory)
4711  <... openat resumed>) = -1 ENOENT (No such file or directory)
4712  <... openat resumed>) = 7
4713  +++ exited with 0 +++
"""


def parsing(cold):
    failures = []
    for found, wanted in (
            (cold.mapped_files(MAPS), ["/usr/bin/bitoved",
                                       "/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2",
                                       "/home/pupil/My Fonts/a b.ttf"]),
            (cold.opened_files(STRACE), ["/usr/bin/bitoved", "/etc/ld.so.cache",
                                         "/usr/share/fonts/x.ttf", "/etc/fonts/fonts.conf",
                                         "/proc/self/maps", "/usr/share/icons/a.png"])):
        if found != wanted:
            failures.append(f"parsed {found}, wanted {wanted}")
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
        real = os.path.join(folder, "real")
        with open(real, "w") as out:
            out.write("x")
        link = os.path.join(folder, "link")
        os.symlink(real, link)
        found = cold.data_files(["/proc/self/maps", link, real, folder,
                                 os.path.join(folder, "gone"), "/dev/null"])
        if found != [os.path.realpath(real)]:
            failures.append(f"data files: {found}")
    return failures


def residency(cold):
    """A file just written and read is in the page cache; evicted, it leaves it where the file
    system keeps a disk behind it (tmpfs has none, and keeps its pages)."""
    failures = []
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
        path = os.path.join(folder, "pages")
        size = 5 * cold.PAGE + 123
        with open(path, "wb") as out:
            out.write(os.urandom(size))
            out.flush()
            os.fsync(out.fileno())
        with open(path, "rb") as source:
            source.read()
        if cold.resident_bytes(path) != size:
            failures.append(f"a file just read: {cold.resident_bytes(path)} of {size} bytes cached")
        kind = subprocess.run(["stat", "-f", "-c", "%T", folder], capture_output=True,
                              text=True, check=True).stdout.strip()
        if kind != "tmpfs":
            cold.evict([path])
            if cold.resident_bytes(path) != 0:
                failures.append(f"evicted from {kind}: {cold.resident_bytes(path)} bytes cached")
        empty = os.path.join(folder, "empty")
        open(empty, "w").close()
        if cold.resident_bytes(empty) != 0:
            failures.append("an empty file has cached bytes")
    return failures


def main(bench):
    sys.path.insert(0, bench)
    import cold
    import goals
    failures = []
    for case, module in ((median_intervals, goals), (bootstrap, goals), (ranges, goals),
                         (verdicts, goals), (lines, goals), (parsing, cold), (residency, cold)):
        failures += case(module) or []
    return failures


if __name__ == "__main__":
    run_test(lambda: main(sys.argv[1]))
