# SPDX-License-Identifier: GPL-3.0-or-later
"""The program started where it has no graphical session to open its window on: it prints one
line and ends with status 1, with no abort and no core dump. A platform that needs no display
(offscreen) is not refused."""

import os
import signal
import subprocess
import tempfile

from harness.failures import PATIENCE, TestFailure, check, run_main, wait_for
from harness.processes import started
from harness.session import desktop_session

# Where the program's answer is taken to be a refusal: one line, in Russian and then English.
REFUSAL_WORDS = ("графического сеанса", "no graphical session")


def free_display_number():
    """A display number that no X server of this machine holds (no lock, no socket)."""
    for number in range(200, 1000):
        if not any(os.path.exists(path) for path in
                   (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}")):
            return number
    raise TestFailure("no free display number")


def base_environment(runtime):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                           "XDG_SESSION_TYPE", "XAUTHORITY")}
    env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime, XAUTHORITY=os.path.join(runtime, "none"))
    return env


def refused(program, env, what):
    result = subprocess.run([program], env=env, capture_output=True, text=True, timeout=PATIENCE)
    lines = result.stderr.splitlines()
    check(result.returncode == 1,
          f"{what}: status {result.returncode} (-6 is an abort), stderr {result.stderr!r}")
    check(len(lines) == 1 and all(word in lines[0] for word in REFUSAL_WORDS),
          f"{what}: the program wrote {result.stderr!r}")
    check(result.stdout == "", f"{what}: the program wrote {result.stdout!r} to stdout")


def platform_loaded(process, plugin):
    """Whether the process has loaded the toolkit's platform plugin, which it does only once it
    has gone past its check of the session; fails if it ended first."""
    check(process.poll() is None, f"the program ended with {process.poll()}")
    try:
        with open(f"/proc/{process.pid}/maps") as maps:
            return any(plugin in line for line in maps)
    except FileNotFoundError:
        return False


def not_refused(program, env, what, plugin):
    """The program goes on to open its window on the platform, and is still running then."""
    with tempfile.TemporaryFile("w+") as errors:
        with started([program], env=env, stdout=subprocess.DEVNULL, stderr=errors) as process:
            try:
                wait_for(lambda: platform_loaded(process, plugin), PATIENCE,
                         f"the program to load {plugin}")
            except TestFailure as failure:
                errors.seek(0)
                raise TestFailure(f"{what}: {failure}: {errors.read()!r}") from None
            process.send_signal(signal.SIGTERM)


def refusing_x_server(runtime):
    """Xvfb that lets in only clients with a cookie, which the program has none of."""
    cookies = os.path.join(runtime, "server-cookies")
    subprocess.run(["xauth", "-f", cookies, "add", ":0", ".", "0123456789abcdef" * 2],
                   check=True, capture_output=True, timeout=PATIENCE)
    return desktop_session(bus=False, xvfb_args=("-auth", cookies))


def main(program):
    with tempfile.TemporaryDirectory(prefix="bitoved-runtime-") as runtime:
        env = base_environment(runtime)
        cases = [
            ("no variable", {}),
            ("a DISPLAY with no server", {"DISPLAY": f":{free_display_number()}"}),
            ("a WAYLAND_DISPLAY with no compositor", {"WAYLAND_DISPLAY": "wayland-nobody"}),
            ("xcb chosen with no DISPLAY", {"QT_QPA_PLATFORM": "xcb"}),
        ]
        for what, extra in cases:
            refused(program, dict(env, **extra), what)
        with refusing_x_server(runtime) as session:
            refused(program, dict(env, DISPLAY=session.display),
                    "a display that refuses the connection")
        not_refused(program, dict(env, QT_QPA_PLATFORM="offscreen"), "offscreen",
                    "libqoffscreen.so")
    print(f"{len(cases) + 1} refusals with one line each; offscreen runs")


if __name__ == "__main__":
    run_main(main)
