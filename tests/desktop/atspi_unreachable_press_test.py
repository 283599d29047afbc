# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's press action (AT-SPI DoAction) on a control the pupil cannot click: a
hidden control, or one moved out of the window, offers no action at all; a button behind an open
message box offers its press, which returns at once and leaves the screen as it was, with no
other box coming up. Run it through private_session.py."""

import time

from harness import atspi as at
from harness.atspi import Atspi
from harness.design import BOX_TITLE
from harness.desktop import open_desktop
from harness.driver import Program
from harness.failures import PATIENCE, TestFailure, check, run_main, wait_for
from harness.processes import started
from harness.session import switch_accessibility_on

START, CHECK, EXIT, NEXT = "Начать тест", "Проверить", "Выход", "Следующий вопрос"


def buttons(window):
    """Every push button of the window by its name, hidden ones included."""
    return {node.get_name(): node for node in at.of_role(window, "push button")}


def wait_until(predicate, what):
    wait_for(predicate, PATIENCE, what)


def boxes(app):
    return [node for node in at.top_windows(app)
            if node.get_name() == BOX_TITLE and at.showing(node)]


def pressed(node):
    # The button is let up with no event that this script listens to: its state is asked anew.
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.PRESSED)


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def answer_and_go_on(window, questions):
    """Selects an option of each of that many questions, checks it and presses the next button."""
    for number in range(2, questions + 2):
        option = next(node for node in at.of_role(window, "radio button") if at.showing(node))
        at.press(option, "Toggle")
        wait_until(lambda: checked(option), "the option to be selected")
        at.press(buttons(window)[CHECK], "Press")
        wait_until(lambda: any(node.get_name() == "Ответ принят"
                               for node in at.of_role(window, "label")), "the answer to be taken")
        at.press(buttons(window)[NEXT], "Press")
        wait_until(lambda: any(node.get_name() == str(number)
                               for node in at.of_role(window, "label")),
                   f"question {number} to be shown")


def start(window):
    at.press(buttons(window)[START], "Press")
    wait_until(lambda: not at.showing(buttons(window)[START]), "the test to start")


def open_box(app, window):
    """Question 1 open: the exit button asks to check first, and the box stays open."""
    start(window)
    at.press(buttons(window)[EXIT], "Press")
    wait_until(lambda: boxes(app), "the box asking to check first")


def hidden_options(window):
    return [node for node in at.of_role(window, "radio button") if not at.showing(node)]


# (what, how to reach the state, the controls pressed there)
CASES = [
    ("Command1 after the start", lambda app, window: start(window),
     lambda window: [buttons(window)[START]]),
    ("Command4 and the options before the start", lambda app, window: None,
     lambda window: [buttons(window)[NEXT], *hidden_options(window)]),
    ("Command4 at question 10",
     lambda app, window: (start(window), answer_and_go_on(window, 9)),
     lambda window: [buttons(window)[NEXT]]),
    ("each button while a box is open", open_box,
     lambda window: [buttons(window)[name] for name in (START, CHECK, EXIT, NEXT)]),
]


def refused_press(desktop, app, node, name):
    """A control out of the pupil's reach offers no action at all, and a hidden one never does;
    one still offered (a button behind a box) is pressed, and nothing follows: same screen,
    same boxes."""
    actions = Atspi.Action.get_n_actions(node)
    check(actions == 0 or at.showing(node),
          f"the hidden {node.get_role_name()} {name!r} offers {actions} actions")
    if actions == 0:
        return
    boxes_before = len(boxes(app))
    before = desktop.settled_screenshot()
    began = time.monotonic()
    Atspi.Action.do_action(node, 0)
    took = time.monotonic() - began
    # A press that waited in a box's loop would answer only when D-Bus gives up on it, after
    # 25 s; a loaded machine answers a plain one well within a fifth of that.
    check(took < 5, f"the press of {name!r} took {took:.2f} s to return")
    # The press action holds the button down a moment and clicks as it lets it up; the screen
    # shows the button down meanwhile, and is then the same again.
    wait_until(lambda: not pressed(node), f"{name!r} to be let up")
    wait_until(lambda: desktop.screenshot().data == before.data,
               f"the screen as it was before the press of {name!r}")
    check(len(boxes(app)) == boxes_before,
          f"the press of {name!r} changed the boxes: {len(boxes(app))}, was {boxes_before}")


def run_case(program, what, reach, targets):
    with open_desktop(bus=False) as desktop:
        with started([program], env=desktop.env) as process:
            Program(desktop, process).wait_for_window()
            app = wait_for(lambda: at.application("bitoved"), PATIENCE, "the program on the bus")
            window = wait_for(
                lambda: next((node for node in at.top_windows(app) if at.showing(node)), None),
                PATIENCE, "the window on the bus")
            reach(app, window)
            for node in targets(window):
                name = node.get_name()
                try:
                    refused_press(desktop, app, node, name)
                except TestFailure as failure:
                    raise TestFailure(f"{what}: {failure}") from None
            check(process.poll() is None, f"{what}: the program ended")


def main(program):
    switch_accessibility_on()
    for what, reach, targets in CASES:
        run_case(program, what, reach, targets)
    print(f"{len(CASES)} cases: every press out of the pupil's reach was refused")


if __name__ == "__main__":
    run_main(main)
