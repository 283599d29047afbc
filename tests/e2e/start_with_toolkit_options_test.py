#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real program on an X server of the test's own, once plainly and once with the
toolkit's own command-line options (-stylesheet FILE, -style windows, -reverse), and checks
that the options change nothing: the screen is the same pixel for pixel, and the style sheet
file is never opened."""

import os
import signal
import subprocess
import tempfile

from harness.design import MAIN_TITLE
from harness.failures import PATIENCE, run_main, wait_for
from harness.session import desktop_session

STYLE_SHEET = "* { background-color: #00ff00; color: #ff0000; font-size: 30px; }\n"


def grab(env, path):
    subprocess.run(["import", "-window", "root", path], env=env,
                   check=True, capture_output=True)


def differing_pixels(first, second):
    run = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                         capture_output=True, text=True, check=False)
    return int(float(run.stderr.split()[0]))


def settled_grab(env, path):
    """Grabs the screen once the window is mapped and two grabs in a row agree."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", MAIN_TITLE],
                   env=env, check=True, capture_output=True, timeout=PATIENCE)
    previous = path + ".previous.png"
    grab(env, previous)

    def settled():
        grab(env, path)
        if differing_pixels(previous, path) == 0:
            return True
        os.replace(path, previous)
        return False

    wait_for(settled, PATIENCE, "the screen to settle", interval=0.3)


def run_program(program, arguments, env, grab_path, trace_path=None):
    environment = dict(env, QT_QPA_PLATFORM="xcb")
    command = [program] + arguments
    if trace_path is not None:
        command = ["strace", "-f", "-e", "trace=%file", "-o", trace_path] + command
    # A group of its own, so that the program ends with strace around it.
    started = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        settled_grab(env, grab_path)
    finally:
        os.killpg(started.pid, signal.SIGTERM)
        started.wait(timeout=PATIENCE)


def main(program):
    with tempfile.TemporaryDirectory() as work, desktop_session(dpi=None) as session:
        env = session.env
        sheet = os.path.join(work, "loud.qss")
        with open(sheet, "w", encoding="utf-8") as out:
            out.write(STYLE_SHEET)
        empty, plain, surprised = (os.path.join(work, name + ".png")
                                   for name in ("empty", "plain", "surprised"))
        trace = os.path.join(work, "files.trace")
        grab(env, empty)
        run_program(program, [], env, plain)
        run_program(program, ["-stylesheet", sheet, "-style", "windows", "-reverse"], env,
                    surprised, trace)

        failures = []
        if differing_pixels(empty, plain) == 0:
            failures.append("the plain start showed nothing on the screen")
        changed = differing_pixels(plain, surprised)
        if changed != 0:
            failures.append(f"the options changed {changed} pixels of the screen")
        with open(trace, encoding="utf-8", errors="replace") as log:
            # The program's own start names the file among its arguments; that is no reading.
            opened = "".join(line for line in log if "execve(" not in line)
        if "libqxcb" not in opened:
            failures.append("the trace of the files opened is empty; strace did not work")
        if sheet in opened:
            failures.append("the program opened the style sheet given on its command line")
        return failures


if __name__ == "__main__":
    run_main(main)
