# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program through the desktop's accessibility bus (AT-SPI), as a screen reader does:
the names of the controls, the description of the photograph, the message box, and the events
that tell of a label's new text. Run it through private_session.py."""

import time

from harness.atspi import (
    Atspi, GLib, application, descendants, focusable, of_role, press, showing, top_windows)
from harness.design import BOX_TITLE, MAIN_TITLE
from harness.desktop import open_desktop
from harness.driver import Program
from harness.failures import PATIENCE, check, run_main, wait_for
from harness.processes import started
from harness.session import switch_accessibility_on

NAME_CHANGED = "object:property-change:accessible-name"


class EventLog:
    """The AT-SPI events of some kinds that reached us, as (kind, role, name)."""

    def __init__(self, *kinds):
        self.events = []
        self._listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self._listener.register(kind)

    def _record(self, event):
        self.events.append((event.type, event.source.get_role_name(), event.source.get_name()))

    def pump(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def wait_for(self, predicate, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while True:
            self.pump(0.05)
            found = [event for event in self.events if predicate(event)]
            if found:
                return found
            check(time.monotonic() < deadline, f"no AT-SPI event: {what}; got {self.events}")


def check_start_screen(window):
    check(window.get_name() == MAIN_TITLE, f"the window reads {window.get_name()!r}")
    controls = [node for node in descendants(window) if showing(node) and focusable(node)]
    nameless = [node.get_role_name() for node in controls if not node.get_name()]
    check(not nameless, f"controls without a name: {nameless}")
    buttons = {node.get_name() for node in of_role(window, "push button") if showing(node)}
    check(buttons == {"Начать тест", "Проверить", "Выход"}, f"buttons read {buttons}")
    labels = {node.get_name() for node in of_role(window, "label") if showing(node)}
    check({"Вопрооос:", "Ощибок:"} <= labels, f"labels read {labels}")
    images = [node for node in descendants(window) if node.get_role_name() == "image"]
    check(len(images) == 1, f"{len(images)} images in the window")
    check(images[0].get_name() and images[0].get_description(),
          "the photograph has no name or no description")


def named(window, role, name):
    found = [node for node in of_role(window, role) if node.get_name() == name]
    check(len(found) == 1, f"{len(found)} {role}s named {name!r}")
    return found[0]


def check_question_shown(window, log):
    log.wait_for(lambda e: e[0] == NAME_CHANGED and e[1] == "label" and e[2] == "из 10",
                 "Label8 reads its new text")
    log.wait_for(lambda e: e[0] == NAME_CHANGED and e[1] == "label" and e[2] == "1",
                 "the question number is read")
    log.wait_for(lambda e: e[0] == NAME_CHANGED and e[1] == "label" and len(e[2]) > 20,
                 "the question text is read")
    options = [node for node in of_role(window, "radio button") if showing(node)]
    check(len(options) == 4 and all(node.get_name() for node in options),
          f"options read {[node.get_name() for node in options]}")
    return options


def check_message_box(app, log, text):
    log.wait_for(lambda e: e[0] == "window:activate" and e[2] == BOX_TITLE,
                 "the message box is announced")
    boxes = [node for node in top_windows(app)
             if node.get_name() == BOX_TITLE and showing(node)]
    check(len(boxes) == 1, f"{len(boxes)} message boxes showing")
    box = boxes[0]
    check(box.get_role_name() in ("alert", "dialog"), f"the box is a {box.get_role_name()}")
    texts = {node.get_name() for node in of_role(box, "label")}
    check(text in texts, f"the box reads {texts}, not {text!r}")
    press(named(box, "push button", "OK"), "Press")
    wait_for(lambda: not any(node.get_name() == BOX_TITLE and showing(node)
                             for node in top_windows(app)), PATIENCE, "the box to close")


def main(program):
    switch_accessibility_on()
    log = EventLog(NAME_CHANGED, "window:activate")
    with open_desktop(bus=False) as desktop:
        with started([program], env=desktop.env) as process:
            Program(desktop, process).wait_for_window()
            app = wait_for(lambda: application("bitoved"), PATIENCE, "the program on the bus")
            window = wait_for(
                lambda: next((node for node in top_windows(app) if showing(node)), None), PATIENCE,
                "the window on the bus")
            check_start_screen(window)

            press(named(window, "push button", "Начать тест"), "Press")
            options = check_question_shown(window, log)

            press(named(window, "push button", "Проверить"), "Press")
            check_message_box(app, log, "Выберите ответ")

            log.events.clear()
            press(options[0], "Toggle")
            wait_for(lambda: options[0].get_state_set().contains(Atspi.StateType.CHECKED), PATIENCE,
                     "the option to be selected")
            press(named(window, "push button", "Проверить"), "Press")
            log.wait_for(lambda e: e[0] == NAME_CHANGED and e[2] == "Ответ принят",
                         "the status line is read")
    print("the screen reader's view of the program is complete")


if __name__ == "__main__":
    run_main(main)
