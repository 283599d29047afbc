# SPDX-License-Identifier: GPL-3.0-or-later
"""On a bare X session whose D-Bus session bus cannot be reached, the program still starts,
paints its start screen, takes a click and ends with status 0.

The bus address names a socket that is bound but never listens, so a connection is refused at
once, and libdbus, having an address, does not try to launch a bus of its own."""

import os
import socket
import tempfile

from harness.driver import (
    binary_from_arguments, program_on_desktop, start_test, wait_for_end, wait_for_start_screen)
from harness.failures import check, run_test


def test(binary):
    with tempfile.TemporaryDirectory(prefix="bitoved-no-bus-") as folder, \
            socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as deaf:
        path = os.path.join(folder, "bus")
        deaf.bind(path)
        bus = {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={path}"}
        with program_on_desktop(binary, bus) as (desktop, program):
            wait_for_start_screen(program)
            start_test(program)
            desktop.click(*desktop.close_button(program.window))
            status = wait_for_end(program)
            check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    run_test(lambda: test(binary_from_arguments()))
