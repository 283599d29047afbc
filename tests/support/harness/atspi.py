# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's tree of accessible objects on the desktop's accessibility bus (AT-SPI), read as
a screen reader reads it. Needs Debian's python3-gi and gir1.2-atspi-2.0."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401

from harness.failures import check  # noqa: E402


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def focusable(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSABLE)


def of_role(node, role):
    return [child for child in descendants(node) if child.get_role_name() == role]


def application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(index)
        if child is not None and child.get_name() == name:
            return child
    return None


def press(node, action_name):
    count = Atspi.Action.get_n_actions(node)
    names = [Atspi.Action.get_action_name(node, index) for index in range(count)]
    check(action_name in names, f"{node.get_name()!r} offers {names}, not {action_name}")
    Atspi.Action.do_action(node, names.index(action_name))


def top_windows(app):
    """The program's windows; one that has just closed reads as None and is left out."""
    windows = (app.get_child_at_index(index) for index in range(app.get_child_count()))
    return [window for window in windows if window is not None]
