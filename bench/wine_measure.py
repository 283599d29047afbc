#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up to first paint, memory and idle wake-ups of the Windows program under Wine, beside a
bare Win32 window with the same eighteen controls under the same Wine.

Both run on a private Xvfb with openbox through the build's wine-run, in pairs whose order
alternates, after one start of each that is not counted (Wine's own start-up, the fonts). The
screen probe reports when the window is mapped and first wholly painted; memory and wake-ups
(context switches of the program's threads while it idles) come from /proc. Goals: first paint at
most 1.00 x the baseline's (the ratio of the medians, with a 95 % bootstrap interval over the
pairs), no idle wake-ups in any run; the memory is reported beside the baseline's."""

import argparse
import json
import os
import statistics
import sys
import time

import goals
import measure as m

KINDS = ("program", "bare")
PAINT_RATIO = 1.00


def run_once(args, exe, env, log):
    run = m.start_probed(args.probe, [args.wine_run, exe], env, log)
    try:
        time.sleep(args.settle)
        up = m.snapshot(run.pid)
        time.sleep(args.idle)
        after = m.snapshot(run.pid)
    finally:
        run.end()
    wakeups, _ = m.idle_cost(up, after)
    return {"paint_ms": run.paint_ms, "rss_mib": up["rss_kib"] / 1024,
            "hwm_mib": up["hwm_kib"] / 1024, "idle_wakeups": wakeups,
            "idle_cpu_us": (m.cpu_ns(after) - m.cpu_ns(up)) / 1e3}


def report(runs, medians, args):
    print(f"\n{'':>24} {'bitoved.exe':>12} {'baseline':>12}")
    for key, unit in (("paint_ms", "ms"), ("rss_mib", "MiB"), ("hwm_mib", "MiB"),
                      ("idle_wakeups", f"/{args.idle:g} s"), ("idle_cpu_us", "us")):
        print(f"{key + ' (' + unit + ')':>24} {medians['program'][key]:>12.1f} "
              f"{medians['bare'][key]:>12.1f}")

    def paired(key):
        return goals.bootstrap_ratio([run[key] for run in runs["program"]],
                                     [run[key] for run in runs["bare"]])

    rss = paired("rss_mib")
    print(f"\ngoals (reported, not enforced; met when the whole 95 % interval is within), "
          f"{len(runs['program'])} pairs:")
    print("  " + goals.goal_line("exec to first paint, bitoved.exe/bare Win32 window",
                                 paired("paint_ms"), PAINT_RATIO))
    print("  " + goals.count_line(f"idle wake-ups of bitoved.exe in {args.idle:g} s",
                                  [run["idle_wakeups"] for run in runs["program"]]))
    print(f"  resident memory once up, reported: {medians['program']['rss_mib']:.1f} MiB "
          f"against the baseline's {medians['bare']['rss_mib']:.1f} MiB, "
          f"{goals.number(rss[0] if rss else None)} "
          f"({goals.interval_text(*(rss[1:] if rss else (None, None)))})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("probe", "wine-run", "program", "bare", "out"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--pairs", type=int, default=10)
    parser.add_argument("--idle", type=float, default=5.0)
    parser.add_argument("--settle", type=float, default=1.0)
    args = parser.parse_args()
    exes = {"program": args.program, "bare": args.bare}
    os.makedirs(args.out, exist_ok=True)
    runs = {kind: [] for kind in KINDS}
    with open(os.path.join(args.out, "wine-log.txt"), "w") as log, m.desktop(log) as env:
        for kind in KINDS:
            m.start_probed(args.probe, [args.wine_run, exes[kind]], env, log).end()
        for pair in range(args.pairs):
            order = KINDS if pair % 2 == 0 else tuple(reversed(KINDS))
            for kind in order:
                runs[kind].append(run_once(args, exes[kind], env, log))
            print(f"pair {pair + 1}/{args.pairs}: first paint " + ", ".join(
                f"{kind} {runs[kind][-1]['paint_ms']:.1f} ms" for kind in KINDS), flush=True)

    medians = {kind: {key: statistics.median(run[key] for run in runs[kind])
                      for key in runs[kind][0]} for kind in KINDS}
    m.print_and_keep(os.path.join(args.out, "wine-report.txt"), report, runs, medians, args)
    with open(os.path.join(args.out, "wine-results.json"), "w") as out:
        json.dump({"runs": runs, "medians": medians}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
