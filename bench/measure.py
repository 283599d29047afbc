#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, memory, idle and click cost of the program, side by side with two bare windows of
the same widgets (one without and one with the title photograph), and the floors beneath its
clicks: the same bare windows clicked, and a message box of Qt's own closed by Return.

Everything runs on a private Xvfb display with openbox. The program and the baselines are
started in turn, and everything is seen from outside them: the screen probe reports when the
window was mapped and wholly painted, /proc tells memory, CPU time and context switches.
Prints medians with their spread and the ratio of the program to each baseline; the targets
are reported, never enforced. Exits non-zero only when a measurement could not be made.
"""

import argparse
import contextlib
import io
import json
import os
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import cold
import goals
from harness.design import (
    COMMAND1, COMMAND2, COMMAND3, COMMAND4, LIGHT_PINK, TWIPS_PER_PIXEL, box, middle, option_row)
from harness.failures import TestFailure, exit_failed
from harness.images import read_ppm
from harness.processes import die_with_parent, stop
from harness.session import desktop_session, minimal_environment

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
FRAME_MS = 1000 / 60
# The goals: the program's start-up against the photo baseline's, and the clicks.
START_RATIO = 0.90
RSS_RATIO = 1.00
CLICK_MEDIAN_MS = 2.0
CLICK_WORST_MS = 4.0


def _top_option():
    """The circle of the option button in the top row of Frame1, where one of them stays
    whichever layout is drawn, in pixels."""
    left, top, _, height = option_row(0)
    return ((left + 150) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


# Where the click walk clicks, in pixels from the top-left of the window's inside: the middle of
# each command button and the top option.
CLICK_PLACES = {name: middle(box(*place)) for name, place in
                (("Command1", COMMAND1), ("Command2", COMMAND2), ("Command3", COMMAND3),
                 ("Command4", COMMAND4))}
CLICK_PLACES["top option"] = _top_option()

KINDS = ("program", "photo", "bare")
KIND_TITLES = {"program": "program", "photo": "photo baseline", "bare": "bare baseline"}


class MeasureError(Exception):
    pass


@contextlib.contextmanager
def desktop(log):
    """The benchmark's private desktop: Xvfb that never blanks, a session bus, which the program
    and the baselines alike find as on every desktop, openbox as it comes, and a private HOME.
    Yields the environment to start clients in; the servers write to log."""
    with desktop_session(1024, 768, dpi=None, xvfb_args=("-s", "0", "-dpms"),
                         window_manager=True, base_env=minimal_environment(), private_home=True,
                         output=log) as session:
        yield session.env


class ProbedRun:
    """One start of a binary under the screen probe, up to its first whole paint."""

    def __init__(self, probe, argv, env, log, timeout=30):
        self.process = subprocess.Popen(
            [probe, "run", "--timeout", str(timeout), "--", *argv], env=env, text=True,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, preexec_fn=die_with_parent)
        try:
            self.pid = int(self.expect("started")["pid"])
            painted = self.expect("painted")
        except BaseException:
            stop(self.process)
            raise
        self.map_ms = float(painted["map_ms"])
        self.paint_ms = float(painted["paint_ms"])

    def expect(self, word):
        line = self.process.stdout.readline().strip()
        head, _, rest = line.partition(" ")
        if head != word:
            raise MeasureError(f"screen probe: expected {word}, got {line or 'nothing'}")
        return dict(item.split("=", 1) for item in rest.split())

    def ask(self, command, answer):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.expect(answer)

    def end(self):
        if self.process.poll() is None:
            self.ask("end", "ended")
        stop(self.process)


def start_probed(probe, argv, env, log, timeout=30):
    """A ProbedRun, started again when the window was mapped before the probe could watch it:
    a race with the window manager that a busy machine can lose now and then."""
    for _ in range(3):
        try:
            return ProbedRun(probe, argv, env, log, timeout)
        except MeasureError as error:
            if "before it could be watched" not in str(error):
                raise
            log.write(f"started again: {error}\n")
    raise MeasureError(f"{argv[-1]}: its window was mapped before it could be watched, 3 times")


def read_key_values(path):
    values = {}
    with open(path) as source:
        for line in source:
            key, _, value = line.partition(":")
            values[key] = value.strip()
    return values


def snapshot(pid):
    """Memory, CPU time and context switches of a process and each of its threads."""
    status = read_key_values(f"/proc/{pid}/status")
    with open(f"/proc/{pid}/stat") as source:
        fields = source.read().rsplit(")", 1)[1].split()
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        with contextlib.suppress(FileNotFoundError, ProcessLookupError):
            task = read_key_values(f"/proc/{pid}/task/{tid}/status")
            with open(f"/proc/{pid}/task/{tid}/schedstat") as source:
                cpu_ns = int(source.read().split()[0])
            threads[tid] = {"name": task["Name"], "cpu_ns": cpu_ns,
                            "switches": int(task["voluntary_ctxt_switches"])
                            + int(task["nonvoluntary_ctxt_switches"])}
    return {"hwm_kib": int(status["VmHWM"].split()[0]),
            "rss_kib": int(status["VmRSS"].split()[0]),
            # utime and stime, fields 14 and 15 of stat, come after the command's name.
            "cpu_ticks": int(fields[11]) + int(fields[12]),
            "threads": threads}


def cpu_ns(shot):
    return sum(thread["cpu_ns"] for thread in shot["threads"].values())


def idle_cost(before, after):
    """What the threads did between two snapshots; a thread born meanwhile counts whole."""
    wakeups = {}
    total = 0
    for tid, thread in after["threads"].items():
        earlier = before["threads"].get(tid, {"switches": 0})
        count = thread["switches"] - earlier["switches"]
        total += count
        wakeups[thread["name"]] = wakeups.get(thread["name"], 0) + count
    return total, wakeups


def block(image, left, top, size):
    return [image.pixel(left + dx, top + dy) for dy in range(size) for dx in range(size)]


def check_first_paints(program_capture, photo_capture):
    """What counted as the first paint must be the start screen: the window's light pink and the
    photograph, at its own size, where the photo baseline shows it."""
    program = read_ppm(program_capture)
    photo = read_ppm(photo_capture)
    if program.pixel(2, 2) != LIGHT_PINK:
        raise MeasureError(f"the program's first paint is not its start screen "
                           f"(pixel 2,2 is {program.pixel(2, 2)}): see {program_capture}")
    # A patch well inside the picture box; the two may differ by their frames' widths.
    left, top, size = 120, 110, 40
    wanted = block(photo, left, top, size)
    for dy in range(-4, 5):
        for dx in range(-4, 5):
            if block(program, left + dx, top + dy, size) == wanted:
                return
    raise MeasureError(f"the program's first paint does not show the photograph as the photo "
                       f"baseline does: see {program_capture} and {photo_capture}")


def measure_start(binaries, kind, args, env, log, capture=None):
    run = start_probed(binaries["probe"], [binaries[kind]], env, log)
    try:
        at_paint = snapshot(run.pid)
        if capture:
            run.ask(f"capture {capture}", "captured")
        time.sleep(args.settle)
        up = snapshot(run.pid)
        time.sleep(args.idle)
        after = snapshot(run.pid)
    finally:
        run.end()
    wakeups, by_thread = idle_cost(up, after)
    return {"map_ms": run.map_ms, "paint_ms": run.paint_ms,
            "paint_cpu_ms": cpu_ns(at_paint) / 1e6,
            "hwm_mib": up["hwm_kib"] / 1024, "rss_mib": up["rss_kib"] / 1024,
            "idle_ticks_ms": (after["cpu_ticks"] - up["cpu_ticks"]) * 1000 / CLOCK_TICKS,
            "idle_cpu_us": (cpu_ns(after) - cpu_ns(up)) / 1e3,
            "idle_wakeups": wakeups, "idle_wakeups_by_thread": by_thread}


def shows_box(activity):
    return activity["windows"] >= 1 and activity["ended"] == "0"


def changes(activity):
    return activity["events"] >= 1 and activity["windows"] == 0 and activity["ended"] == "0"


def ends(activity):
    return activity["events"] >= 1 and activity["ended"] == "1"


# What the screen probe waits for after each kind of step, before the screen's stillness.
OUTCOMES = {shows_box: "box", changes: "change", ends: "end"}


def click(name):
    return "click {} {}".format(*CLICK_PLACES[name])


# A walk through every button in each state it tells apart, with what the screen must show.
CLICK_WALK = [
    ("Проверить before the start", click("Command2"), changes),
    ("Начать тест", click("Command1"), changes),
    ("Проверить, no answer: message box", click("Command2"), shows_box),
    ("Return closes the box", "key Return", changes),
    ("Выход, question open: message box", click("Command3"), shows_box),
    ("Return closes the box", "key Return", changes),
    ("Следующий вопрос, question open: box", click("Command4"), shows_box),
    ("Return closes the box", "key Return", changes),
    ("an option", click("top option"), changes),
    ("Проверить grades", click("Command2"), changes),
    ("Следующий вопрос", click("Command4"), changes),
    ("an option", click("top option"), changes),
    ("Проверить grades", click("Command2"), changes),
    ("Выход ends the program", click("Command3"), ends),
]


# The floor beneath the busy clicks: the photo baseline's three shown push buttons, which do
# nothing but draw themselves pressed and released, clicked in turn as the walk clicks the
# program's, 15 clicks a walk.
FLOOR_WALK = [(name, click(name), changes) for name in ("Command2", "Command3", "Command1")] * 5

# The floor beneath Return: the box baseline's Проверить opens a QMessageBox as Qt makes it,
# and Return closes it, three times a walk as the program's walk closes three boxes.
BOX_FLOOR_WALK = [("Проверить: message box", click("Command2"), shows_box),
                  ("Return closes the box", "key Return", changes)] * 3
BOX_FLOOR = "Qt's own QMessageBox closed by Return (the box baseline)"


class UnseenBox(Exception):
    pass


def take_step(run, walk, name, command, expected):
    """One step of a walk, which must show what it should."""
    activity = run.ask(f"{command} {OUTCOMES[expected]}", "activity")
    activity["events"] = int(activity["events"])
    activity["windows"] = int(activity["windows"])
    if not expected(activity):
        raise MeasureError(f"{walk}: '{name}' did not change the screen as it should: "
                           f"{activity}")
    return activity


def walk_once(probe, binary, steps, walk, env, log):
    """A fresh start of the binary walked through the steps: each step's times, ms."""
    run = start_probed(probe, [binary], env, log)
    latencies = []
    try:
        for name, command, expected in steps:
            activity = take_step(run, walk, name, command, expected)
            if activity.get("unseen") == "1":
                raise UnseenBox(f"'{name}': the box was mapped before the probe could watch it")
            latencies.append({key: float(activity[key]) for key in
                              ("last_ms", "new_mapped_ms", "new_painted_ms") if key in activity})
    finally:
        run.end()
    return latencies


def timed_walk(probe, binary, steps, walk, env, log):
    """One timed walk, walked again when a box came too soon for the probe to time it: the
    same race with the window manager as at start-up, which a busy machine loses now and then."""
    for _ in range(3):
        try:
            return walk_once(probe, binary, steps, walk, env, log)
        except UnseenBox as unseen:
            log.write(f"{walk} walked again: {unseen}\n")
    raise MeasureError(f"{walk}: a box was mapped before the probe could watch it, 3 times")


def walk_clicks(binaries, env, log):
    return timed_walk(binaries["probe"], binaries["program"], CLICK_WALK, "click walk", env, log)


def floor_walk(binaries, env, log):
    """The last change after each click of the floor walk, ms."""
    steps = timed_walk(binaries["probe"], binaries["photo"], FLOOR_WALK, "floor walk", env, log)
    return [step["last_ms"] for step in steps]


def box_floor_walk(binaries, env, log):
    """The last change after each Return of the box floor walk, ms."""
    steps = timed_walk(binaries["probe"], binaries["box"], BOX_FLOOR_WALK, "box floor walk", env,
                       log)
    return [step["last_ms"] for step, (_, _, expected) in zip(steps, BOX_FLOOR_WALK)
            if expected is changes]


def wait_until_idle(pid, still=1.0, limit=120.0):
    """Waits until the process has used no CPU for the still period: its first idle moment."""
    last = None
    still_since = time.monotonic()
    deadline = still_since + limit
    while time.monotonic() < deadline:
        used = cpu_ns(snapshot(pid))
        now = time.monotonic()
        if used != last:
            last, still_since = used, now
        elif now - still_since >= still:
            return
        time.sleep(0.1)
    raise MeasureError(f"process {pid} did not come to rest within {limit:.0f} s")


def count_instructions(binaries, kind, out_file, env, log):
    """Instructions from exec to the first idle moment. An idle program executes none, so the
    count at the end equals the count at the moment the event loop first blocked."""
    argv = ["valgrind", "--tool=callgrind", "--dump-instr=no",
            f"--callgrind-out-file={out_file}", binaries[kind]]
    run = start_probed(binaries["probe"], argv, env, log, timeout=300)
    try:
        wait_until_idle(run.pid)
    finally:
        run.end()
    with open(out_file) as profile:
        for line in profile:
            if line.startswith("totals:"):
                return int(line.split()[1])
    raise MeasureError(f"no instruction count in {out_file}")


def cpu_busy_ticks(cpus):
    """Busy and all ticks of the given CPUs so far, from /proc/stat."""
    busy = total = 0
    with open("/proc/stat") as source:
        for line in source:
            name, *fields = line.split()
            if name.startswith("cpu") and name[3:].isdigit() and int(name[3:]) in cpus:
                ticks = [int(field) for field in fields]
                # idle and iowait are the fourth and fifth fields.
                busy += sum(ticks) - ticks[3] - ticks[4]
                total += sum(ticks)
    return busy, total


@contextlib.contextmanager
def load_beside(command, log):
    """Runs the load command over and over, in its own process group, until the context is
    left; it runs on the CPUs this process is held to."""
    process = subprocess.Popen(["/bin/sh", "-c", f"while :; do {command}; done"],
                               stdout=log, stderr=log, start_new_session=True,
                               preexec_fn=die_with_parent)
    try:
        yield process
    finally:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def load_command(args, binaries):
    """The suite's own load: its window tests from the given build tree, six at a time as the
    suite runs them, which keeps two CPUs all but wholly busy. Without a tree, the logic
    benchmark twice at once (a ctest inside ctest would write over the outer run's logs)."""
    if args.load_tests:
        return (f"ctest --test-dir {shlex.quote(args.load_tests)} -L '^window$' -j6 "
                ">/dev/null 2>&1", "the window tests (ctest -L '^window$' -j6, over and over)")
    logic = binaries.get("logic")
    if not logic:
        raise MeasureError("the busy walks need --load-tests or --logic for their load")
    quiet = f"{logic} --benchmark_min_time=0.2s >/dev/null 2>&1"
    return f"{quiet} & {quiet}; wait", "the logic benchmark twice at once"


def busy_walks(binaries, args, log):
    """The click walks on two CPUs that the X server, openbox, the probe, the program and a load
    share: this process is held to them before its desktop starts, so all of them are."""
    available = sorted(os.sched_getaffinity(0))
    cpus = set(args.busy_cpus or available[:2])
    if len(cpus) != 2 or not cpus <= set(available):
        raise MeasureError(f"the busy walks want two CPUs of those this process may use "
                           f"({available}), not {sorted(cpus)}")
    command, title = load_command(args, binaries)
    previous = os.sched_getaffinity(0)
    os.sched_setaffinity(0, cpus)
    try:
        # Once alone first: a load that fails at once (tests not built) would be no load.
        if subprocess.run(["/bin/sh", "-c", command], stdout=log, stderr=log).returncode:
            raise MeasureError(f"the load does not run on its own: {command}; is its build "
                               "tree built, its tests included?")
        with desktop(log) as env, load_beside(command, log) as load:
            walk_clicks(binaries, env, log)
            before = cpu_busy_ticks(cpus)
            walks, floor, box_floor = [], [], []
            # A walk of the program and one of each floor in turn, so that all meet the same load.
            for _ in range(args.busy_walks):
                walks.append(walk_clicks(binaries, env, log))
                floor.extend(floor_walk(binaries, env, log))
                box_floor.extend(box_floor_walk(binaries, env, log))
            after = cpu_busy_ticks(cpus)
            if load.poll() is not None:
                raise MeasureError(f"the load beside the busy walks ended: {command}")
    finally:
        os.sched_setaffinity(0, previous)
    busy_ticks, all_ticks = (end - start for start, end in zip(before, after))
    return {"cpus": ",".join(str(cpu) for cpu in sorted(cpus)), "load": title,
            "cpu_busy": busy_ticks / all_ticks if all_ticks else 0.0, "clicks": walks,
            "floor": floor, "box_floor": box_floor}


COLD_KINDS = ("program", "photo")


def files_of_a_start(binaries, kind, env, log, workdir):
    """Every file a start of the binary opens (an strace of it up to its first idle moment) or
    has mapped then (its /proc/PID/maps). A traced start that ends before it comes to rest is
    started again: now and then, under strace on a busy machine, a baseline loses its X
    connection at start."""
    for _ in range(3):
        traced = traced_start(binaries[kind], env, log, os.path.join(workdir, f"strace.{kind}"))
        if traced:
            return traced
        log.write(f"started again under strace: {binaries[kind]} ended before it was idle\n")
    raise MeasureError(f"{binaries[kind]} ended under strace before it was idle, 3 times")


def traced_start(binary, env, log, trace):
    """The files of one start under strace, or None when it ended before its first idle."""
    tracer = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=open,openat,execve", "-o",
                               trace, binary], env=env, stdout=log, stderr=log,
                              preexec_fn=die_with_parent)
    try:
        deadline = time.monotonic() + 60
        child = None
        while child is None and time.monotonic() < deadline and tracer.poll() is None:
            with contextlib.suppress(FileNotFoundError):
                with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as source:
                    child = next(iter(source.read().split()), None)
            time.sleep(0.05)
        if child is None:
            raise MeasureError(f"strace did not start {binary}")
        try:
            wait_until_idle(int(child))
            with open(f"/proc/{child}/maps") as source:
                maps = source.read()
            os.kill(int(child), signal.SIGTERM)
        except (FileNotFoundError, ProcessLookupError):
            return None
        tracer.wait(30)
    finally:
        stop(tracer)
    with open(trace) as source:
        opened = cold.opened_files(source.read())
    return cold.data_files(opened + cold.mapped_files(maps))


def cold_method(wanted):
    if wanted == "auto":
        return "drop" if cold.can_drop_caches() else "evict"
    if wanted == "drop" and not cold.can_drop_caches():
        raise MeasureError(f"this machine does not let {cold.DROP_CACHES} be written")
    return wanted


def stripped_copy(path):
    """The binary without its symbols and debugging sections, as a package installs it. It is
    made beside the binary, on the same disk: a temporary folder may be in memory, which would
    spare its cold starts the reading."""
    stripped = path + ".stripped"
    subprocess.run(["strip", "-o", stripped, path], check=True)
    return stripped


def cold_starts(binaries, stripped, args, env, log, workdir):
    """Starts of the program and the photo baseline in alternating pairs, each after its files
    were put out of the page cache, with what of them was still in it just before the start.
    Both start from their stripped copies, as installed: a disk that reads ahead far reads a
    build's debugging sections along with the code, which no classroom machine has to."""
    binaries = dict(binaries, **{kind: stripped[kind] for kind in COLD_KINDS})
    files = {kind: files_of_a_start(binaries, kind, env, log, workdir) for kind in COLD_KINDS}
    method = cold_method(args.cold_method)
    runs = {kind: [] for kind in COLD_KINDS}
    for pair in range(args.cold_pairs):
        order = COLD_KINDS if pair % 2 == 0 else tuple(reversed(COLD_KINDS))
        for kind in order:
            if method == "drop":
                cold.drop_caches()
            else:
                cold.evict(files[kind])
            resident = {path: cold.resident_bytes(path) for path in files[kind]}
            run = start_probed(binaries["probe"], [binaries[kind]], env, log)
            run.end()
            runs[kind].append({"paint_ms": run.paint_ms,
                               "resident_mib": sum(resident.values()) / 2**20,
                               "resident": {path: size for path, size in resident.items() if size}})
        print(f"cold pair {pair + 1}/{args.cold_pairs}: first paint " + ", ".join(
            f"{kind} {runs[kind][-1]['paint_ms']:.1f} ms" for kind in COLD_KINDS), flush=True)
    sizes = {kind: sum(os.stat(path).st_size for path in files[kind]) / 2**20
             for kind in COLD_KINDS}
    titles = {"drop": f"the whole page cache dropped through {cold.DROP_CACHES}",
              "evict": "each file evicted with posix_fadvise(POSIX_FADV_DONTNEED)"}
    return {"method": titles[method], "files": files, "files_mib": sizes, "runs": runs}


def binary_sizes(path, stripped):
    text_data_bss = int(subprocess.run(["size", path], check=True, capture_output=True,
                                       text=True).stdout.splitlines()[1].split()[3])
    return {"file_kib": os.stat(path).st_size / 1024,
            "stripped_kib": os.stat(stripped).st_size / 1024,
            "loaded_kib": text_data_bss / 1024}


def spread(values):
    if not values:
        return "n/a"
    middle_value = statistics.median(values)
    if len(values) < 2:
        return f"{middle_value:.4g}"
    quartiles = statistics.quantiles(values, n=4, method="inclusive")
    return f"{middle_value:.4g} ({quartiles[0]:.4g}-{quartiles[2]:.4g})"


def pair_ratio(numerators, denominators):
    ratios = [a / b for a, b in zip(numerators, denominators) if b]
    return statistics.median(ratios) if ratios else None


def ratio_text(value):
    return "n/a" if value is None else f"{value:.3f}"


FIGURES = [
    ("map_ms", "exec to window mapped, ms"),
    ("paint_ms", "exec to first whole paint, ms"),
    ("paint_cpu_ms", "CPU time to first paint, ms"),
    ("hwm_mib", "VmHWM once up, MiB"),
    ("rss_mib", "VmRSS once up, MiB"),
    ("idle_ticks_ms", "idle CPU utime+stime, ms"),
    ("idle_cpu_us", "idle CPU (schedstat), us"),
    ("idle_wakeups", "idle wake-ups (context switches)"),
]


def print_table(rows):
    widths = [max(len(row[column]) for row in rows) for column in range(len(rows[0]))]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def report(results, args):
    runs = results["runs"]
    header = ["figure", *(KIND_TITLES[kind] for kind in KINDS), "program/photo", "program/bare"]
    rows = [header]
    ratios = {}
    for key, title in FIGURES:
        values = {kind: [run[key] for run in runs[kind]] for kind in KINDS}
        ratios[key] = {base: pair_ratio(values["program"], values[base])
                       for base in ("photo", "bare")}
        rows.append([title, *(spread(values[kind]) for kind in KINDS),
                     ratio_text(ratios[key]["photo"]), ratio_text(ratios[key]["bare"])])
    for key, title in (("file_kib", "binary file size as built, KiB"),
                       ("stripped_kib", "binary file size stripped, KiB"),
                       ("loaded_kib", "binary text+data+bss, KiB")):
        sizes = {kind: results["sizes"][kind][key] for kind in KINDS}
        rows.append([title, *(f"{sizes[kind]:.1f}" for kind in KINDS),
                     ratio_text(sizes["program"] / sizes["photo"]),
                     ratio_text(sizes["program"] / sizes["bare"])])
    counts = results["instructions"]
    if counts:
        millions = {kind: [count / 1e6 for count in counts.get(kind, [])] for kind in KINDS}
        medians = {kind: statistics.median(values) if values else None
                   for kind, values in millions.items()}
        rows.append(["start-up instructions to first idle, M",
                     *(spread(millions[kind]) for kind in KINDS),
                     *(ratio_text(medians["program"] / medians[base]) if medians[base] else "n/a"
                       for base in ("photo", "bare"))])
    print(f"\nload average at the end {results['machine']['load_at_end']:.2f}")
    print(f"{len(runs['program'])} pairs, {args.idle:g} s idle after {args.settle:g} s settling; "
          "median (first-third quartile); ratios are medians of the pairs' ratios")
    print_table(rows)

    print("\nidle wake-ups by thread (median):")
    for kind in KINDS:
        by_thread = [run["idle_wakeups_by_thread"] for run in runs[kind]]
        names = sorted({name for threads in by_thread for name in threads})
        medians = [statistics.median(threads.get(name, 0) for threads in by_thread)
                   for name in names]
        print(f"  {KIND_TITLES[kind]}: " + ", ".join(
            f"{name} {median:g}" for name, median in zip(names, medians)))

    print_clicks(results["clicks"], "quiet")
    print_floor(BOX_FLOOR, results["box_floor"], "times")
    if results.get("busy"):
        busy = results["busy"]
        print_clicks(busy["clicks"], f"on CPUs {busy['cpus']} beside {busy['load']}, which "
                     f"kept them {busy['cpu_busy'] * 100:.0f} % busy")
        print_floor("the photo baseline's push buttons", busy["floor"],
                    "clicks beside the same load")
        print_floor(BOX_FLOOR, busy["box_floor"], "times beside the same load")
    if results.get("cold"):
        print_cold(results["cold"])
    print_goals(results, args)


def print_clicks(walks, mode):
    print(f"\nclick (release, or key press) to the last change of the screen, ms, {mode}, over "
          f"{len(walks)} walk(s): median, worst; for a message box also when it was mapped "
          "and when wholly painted (medians)")
    for index, (name, _, _) in enumerate(CLICK_WALK):
        steps = [walk[index] for walk in walks]
        last = [step["last_ms"] for step in steps]
        line = f"  {index + 1}. {name}: {statistics.median(last):.2f}, {max(last):.2f}"
        if all("new_painted_ms" in step for step in steps):
            line += " (mapped {:.2f}, painted {:.2f})".format(
                statistics.median(step["new_mapped_ms"] for step in steps),
                statistics.median(step["new_painted_ms"] for step in steps))
        print(line)


def print_floor(what, latencies, times):
    over = sum(latency >= CLICK_WORST_MS for latency in latencies)
    print(f"  floor, {what}, {len(latencies)} {times}: {statistics.median(latencies):.2f}, "
          f"{max(latencies):.2f}; {over} ({over / len(latencies) * 100:.1f} %) at "
          f"{CLICK_WORST_MS:g} ms or more")


def cold_residue(cold_results, kind):
    """Each file of a kind's starts with its size and the median of what of it was still in
    the page cache before them, in bytes, the most first."""
    runs = cold_results["runs"][kind]
    files = [(path, os.stat(path).st_size,
              statistics.median(run["resident"].get(path, 0) for run in runs))
             for path in cold_results["files"][kind]]
    return sorted(files, key=lambda file: (-file[2], file[0]))


def print_cold(cold_results):
    runs = cold_results["runs"]
    print(f"\ncold starts ({cold_results['method']}), {len(runs['program'])} pairs: exec to first "
          "whole paint, ms, median (first-third quartile); what of each start's files was still "
          "in the page cache just before it, MiB, median (most)")
    for kind in COLD_KINDS:
        resident = [run["resident_mib"] for run in runs[kind]]
        print(f"  {KIND_TITLES[kind]}: {spread([run['paint_ms'] for run in runs[kind]])}; "
              f"{statistics.median(resident):.1f} ({max(resident):.1f}) of "
              f"{cold_results['files_mib'][kind]:.1f} MiB in "
              f"{len(cold_results['files'][kind])} files; the most of it in " + ", ".join(
                  f"{os.path.basename(path)} {cached / 2**20:.1f}"
                  for path, _, cached in cold_residue(cold_results, kind)[:5] if cached))


def write_cold_files(path, cold_results):
    """The files put out of the page cache before each cold start, with what stayed in it."""
    with open(path, "w") as out:
        out.write(f"before each cold start: {cold_results['method']}\n")
        for kind in COLD_KINDS:
            out.write(f"\n{KIND_TITLES[kind]}: bytes, bytes still cached (median), file\n")
            for file, size, cached in cold_residue(cold_results, kind):
                out.write(f"{size} {cached:.0f} {file}\n")


def box_steps():
    """The walk's steps that open a message box: the first of the run and the later ones."""
    steps = [index for index, (_, _, expected) in enumerate(CLICK_WALK) if expected is shows_box]
    return steps[0], steps[1:]


def print_click_goals(walks, mode):
    for index, (name, _, expected) in enumerate(CLICK_WALK):
        if expected is not shows_box:
            print("  " + goals.median_and_worst_line(
                f"step {index + 1}, {name}, {mode}", [walk[index]["last_ms"] for walk in walks],
                CLICK_MEDIAN_MS, CLICK_WORST_MS, strict=True))
    first, later = box_steps()
    print("  " + goals.median_and_worst_line(
        f"first message box of a run painted, {mode}",
        [walk[first]["new_painted_ms"] for walk in walks], FRAME_MS, FRAME_MS))
    print("  " + goals.median_and_worst_line(
        f"later message boxes painted, {mode}",
        [walk[index]["new_painted_ms"] for walk in walks for index in later], FRAME_MS, FRAME_MS))


def print_goals(results, args):
    runs = results["runs"]

    def paired(source, key):
        return goals.bootstrap_ratio([run[key] for run in source["program"]],
                                     [run[key] for run in source["photo"]])

    print("\ngoals (reported, not enforced; a figure with an interval is met when the whole "
          "95 % interval is within the goal):")
    counts = results["instructions"]
    if counts.get("program") and counts.get("photo"):
        print("  " + goals.goal_line(
            "start-up instructions to the first idle, program/photo baseline",
            goals.range_ratio(counts["program"], counts["photo"]), START_RATIO,
            interval_name="range of the counts"))
    print("  " + goals.goal_line("exec to first paint, program/photo baseline",
                                 paired(runs, "paint_ms"), START_RATIO))
    print("  " + goals.goal_line("settled RSS (VmRSS once up), program/photo baseline",
                                 paired(runs, "rss_mib"), RSS_RATIO))
    print("  " + goals.count_line(f"idle wake-ups of the program in {args.idle:g} s",
                                  [run["idle_wakeups"] for run in runs["program"]]))
    print_click_goals(results["clicks"], "quiet")
    if results.get("busy"):
        print_click_goals(results["busy"]["clicks"], "two busy CPUs")
    if results.get("cold"):
        print("  " + goals.goal_line("cold exec to first paint, program/photo baseline",
                                     paired(results["cold"]["runs"], "paint_ms"), START_RATIO))


def print_and_keep(path, write_report, *args):
    """Prints a run's report and keeps it beside the run's other output, so that the figures of
    each run stay with that run."""
    text = io.StringIO()
    with contextlib.redirect_stdout(text):
        write_report(*args)
    print(text.getvalue(), end="")
    with open(path, "w") as out:
        out.write(text.getvalue())


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as source:
        for line in source:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return {"nproc": os.cpu_count(), "cpu": model, "load_at_start": os.getloadavg()[0]}


def measure(binaries, args):
    os.makedirs(args.out, exist_ok=True)
    results = {"machine": machine(), "runs": {kind: [] for kind in KINDS}, "clicks": [],
               "box_floor": [], "instructions": {}}
    print(f"{results['machine']['nproc']} CPUs, {results['machine']['cpu']}, load average "
          f"{results['machine']['load_at_start']:.2f}; output in {args.out}")
    with open(os.path.join(args.out, "log.txt"), "w") as log, \
            tempfile.TemporaryDirectory() as workdir, desktop(log) as env:
        stripped = {kind: stripped_copy(binaries[kind]) for kind in KINDS}
        results["sizes"] = {kind: binary_sizes(binaries[kind], stripped[kind]) for kind in KINDS}
        # Warm the page cache and the font caches, so that no kind pays them alone.
        for kind in KINDS:
            start_probed(binaries["probe"], [binaries[kind]], env, log).end()

        captures = {kind: os.path.join(args.out, f"first-paint-{kind}.ppm") for kind in KINDS}
        for pair in range(args.pairs):
            # Alternating the order keeps the program next to its photo baseline in every pair
            # while neither always goes first.
            order = KINDS if pair % 2 == 0 else tuple(reversed(KINDS))
            for kind in order:
                capture = captures[kind] if pair == 0 else None
                results["runs"][kind].append(measure_start(binaries, kind, args, env, log, capture))
            print(f"pair {pair + 1}/{args.pairs}: first paint " + ", ".join(
                f"{kind} {results['runs'][kind][-1]['paint_ms']:.1f} ms" for kind in KINDS),
                flush=True)
            if pair == 0:
                check_first_paints(captures["program"], captures["photo"])

        # One walk not counted: openbox reads its compose tables at the first key press it
        # sees (about 20 ms of its CPU time, during which the key does not reach the program)
        # and sets up for its first dialog. A desktop in use has done both long before.
        walk_clicks(binaries, env, log)
        for _ in range(args.walks):
            results["clicks"].append(walk_clicks(binaries, env, log))
            results["box_floor"].extend(box_floor_walk(binaries, env, log))
        print(f"{args.walks} click walk(s) done", flush=True)

        for kind in args.count_kinds:
            for number in range(args.counts):
                out_file = os.path.join(args.out, f"callgrind.{kind}.{number + 1}.out")
                count = count_instructions(binaries, kind, out_file, env, log)
                results["instructions"].setdefault(kind, []).append(count)
                print(f"instructions to first idle, {kind}: {count}", flush=True)

        if args.cold_pairs:
            results["cold"] = cold_starts(binaries, stripped, args, env, log, workdir)

    if args.busy_walks:
        with open(os.path.join(args.out, "busy-log.txt"), "w") as log:
            results["busy"] = busy_walks(binaries, args, log)
        print(f"{args.busy_walks} busy click walk(s) done on CPUs {results['busy']['cpus']}",
              flush=True)

    results["machine"]["load_at_end"] = os.getloadavg()[0]
    print_and_keep(os.path.join(args.out, "report.txt"), report, results, args)
    if results.get("cold"):
        write_cold_files(os.path.join(args.out, "cold-files.txt"), results["cold"])
    with open(os.path.join(args.out, "results.json"), "w") as out:
        json.dump(results, out, indent=1, ensure_ascii=False)

    if binaries.get("logic"):
        print("\nlogic on the model of the controls (Time is one action; CPU includes setting up):",
              flush=True)
        out_file = os.path.join(args.out, "logic.json")
        subprocess.run([binaries["logic"], *args.logic_options, f"--benchmark_out={out_file}",
                        "--benchmark_out_format=json"], check=True)
        with open(out_file) as source:
            failed = [entry["name"] for entry in json.load(source)["benchmarks"]
                      if entry.get("error_occurred")]
        if failed:
            raise MeasureError("the logic did not do what these cases expect: " + ", ".join(failed))


def cpu_list(text):
    """CPU numbers as in "0,1"."""
    try:
        return tuple(int(cpu) for cpu in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a list of CPU numbers: {text}") from None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("program", "bare", "photo", "box", "probe"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--logic", help="the logic benchmark; left out when not given")
    parser.add_argument("--out", required=True, help="folder for captures, profiles and results")
    parser.add_argument("--short", action="store_true",
                        help="a few pairs and short periods, to show that everything still runs")
    parser.add_argument("--pairs", type=int)
    parser.add_argument("--idle", type=float, help="seconds of idling measured per run")
    parser.add_argument("--walks", type=int, help="timed walks through the buttons")
    parser.add_argument("--busy-walks", type=int,
                        help="timed walks on two CPUs shared with a load; 0 leaves them out")
    parser.add_argument("--busy-cpus", type=cpu_list,
                        help="the two CPUs of the busy walks (default: the first two that this "
                        "process may use)")
    parser.add_argument("--load-tests", help="a build tree whose window tests are the load "
                        "beside the busy walks; without it the logic benchmark is")
    parser.add_argument("--cold-pairs", type=int,
                        help="pairs of starts from a cold page cache; 0 leaves them out")
    parser.add_argument("--cold-method", choices=("auto", "drop", "evict"), default="auto",
                        help="drop the whole page cache, or evict each file a start reads; "
                        "auto drops it where the machine allows")
    args = parser.parse_args()

    if args.short:
        defaults = {"pairs": 2, "idle": 1.0, "settle": 0.3, "walks": 1, "counts": 1,
                    "busy_walks": 1, "cold_pairs": 1,
                    "count_kinds": ("program", "photo"),
                    "logic_options": ["--benchmark_filter=WholeTest|StartTest"]}
    else:
        defaults = {"pairs": 20, "idle": 10.0, "settle": 1.0, "walks": 20, "counts": 3,
                    "busy_walks": 20, "cold_pairs": 10,
                    "count_kinds": KINDS,
                    "logic_options": ["--benchmark_repetitions=5",
                                      "--benchmark_report_aggregates_only=true"]}
    for key, value in defaults.items():
        if getattr(args, key, None) is None:
            setattr(args, key, value)
    if args.pairs < 1 or args.walks < 1 or args.idle <= 0:
        parser.error("--pairs and --walks must be at least 1 and --idle above 0")
    if args.busy_walks < 0 or args.cold_pairs < 0:
        parser.error("--busy-walks and --cold-pairs must not be negative")
    if args.busy_cpus and len(set(args.busy_cpus)) != 2:
        parser.error("--busy-cpus must name two CPUs")

    # A ctest timeout or ^C still stops the X server and everything on it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    binaries = {key: getattr(args, key)
                for key in ("program", "bare", "photo", "box", "probe", "logic")}
    try:
        measure(binaries, args)
    except (MeasureError, TestFailure) as error:
        exit_failed(f"the measurement failed: {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
