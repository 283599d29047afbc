# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command in a D-Bus session of its own, with a runtime folder of its own: the
accessibility bus puts its socket there, so that two sessions side by side never share one."""

import os
import subprocess
import sys
import tempfile


def main(command):
    with tempfile.TemporaryDirectory(prefix="bitoved-runtime-") as runtime:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                     "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return subprocess.run(["dbus-run-session", "--", *command], env=env,
                              timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
