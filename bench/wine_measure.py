#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up to first paint, memory and idle wake-ups of the Windows program under Wine, beside a
bare Win32 window with the same eighteen controls under the same Wine.

Both run on a private Xvfb with openbox through the build's wine-run, in pairs whose order
alternates, after one start of each that is not counted (Wine's own start-up, the fonts). The
screen probe reports when the window is mapped and first wholly painted; memory and wake-ups
(context switches of the program's threads while it idles) come from /proc. Goals: first paint at
most 1.10 x the baseline's, idle wake-ups no more than the baseline's."""

import argparse
import json
import os
import statistics
import sys
import time

import measure as m

KINDS = ("program", "bare")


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


def report(medians, args):
    print(f"\n{'':>24} {'bitoved.exe':>12} {'baseline':>12}")
    for key, unit in (("paint_ms", "ms"), ("rss_mib", "MiB"), ("hwm_mib", "MiB"),
                      ("idle_wakeups", f"/{args.idle:g} s"), ("idle_cpu_us", "us")):
        print(f"{key + ' (' + unit + ')':>24} {medians['program'][key]:>12.1f} "
              f"{medians['bare'][key]:>12.1f}")
    ratio = medians["program"]["paint_ms"] / medians["bare"]["paint_ms"]
    paint_met = ratio <= 1.10
    wakeups_met = medians["program"]["idle_wakeups"] <= medians["bare"]["idle_wakeups"]
    print(f"first paint {ratio:.2f} x the baseline's (goal at most 1.10): "
          f"{'met' if paint_met else 'NOT met'}")
    print(f"idle wake-ups {medians['program']['idle_wakeups']:g} against the baseline's "
          f"{medians['bare']['idle_wakeups']:g}: {'met' if wakeups_met else 'NOT met'}")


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
    m.print_and_keep(os.path.join(args.out, "wine-report.txt"), report, medians, args)
    with open(os.path.join(args.out, "wine-results.json"), "w") as out:
        json.dump({"runs": runs, "medians": medians}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
