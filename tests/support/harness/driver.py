# SPDX-License-Identifier: GPL-3.0-or-later
"""The program under test on a desktop: its launch, its main window and message boxes, what its
window shows, and the pupil's acts through real clicks and key presses."""

import contextlib
import glob
import os
import sys

from harness import design
from harness.desktop import open_desktop
from harness.failures import PATIENCE, TestFailure, check, stays, wait_for
from harness.servers import CLICKS_ONLY_OPENBOX
from harness.session import minimal_environment

# The desktop of the tests that drive the program: openbox that does only what a click or
# Alt+F4 asks, nothing of the caller's own desktop, a private HOME.
DRIVEN_DESKTOP = {"window_manager": True, "openbox_config": CLICKS_ONLY_OPENBOX,
                  "private_home": True}
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768


class Program:
    """The program's process on a Desktop, and its main window once it is found."""

    def __init__(self, desktop, process):
        self.desktop = desktop
        self.process = process
        self.window = None

    def running(self):
        return self.process.poll() is None

    def top_windows(self):
        """The windows the window manager manages, or without one the program's mapped ones."""
        if self.desktop.session.window_manager:
            return self.desktop.clients()
        return self.desktop.visible_windows("bitoved")

    def wait_for_window(self, timeout=PATIENCE):
        def find():
            check(self.running(), f"the program ended early with status {self.process.poll()}")
            mains = [w for w in self.top_windows() if self.desktop.title(w) == design.MAIN_TITLE]
            return mains[0] if mains else None

        try:
            self.window = wait_for(find, timeout, "the main window")
        except TestFailure as failure:
            titles = [self.desktop.title(w) for w in self.top_windows()]
            mapped = self.desktop.visible_windows("bitoved")
            waits = [thread_waits(process) for process in self.desktop.session.processes]
            raise TestFailure(f"{failure}; the top windows are titled {titles}, the program's "
                              f"mapped windows are {mapped}; the session's threads wait in "
                              f"{waits}") from None
        wait_for(lambda: self.desktop.geometry(self.window)["viewable"], timeout, "its mapping")
        return self.window

    def boxes(self):
        """The message boxes on the screen: client windows titled as the program's boxes."""
        return [w for w in self.desktop.clients() if self.desktop.title(w) == design.BOX_TITLE]

    def wait_for_box(self, timeout=PATIENCE):
        box = wait_for(lambda: (self.boxes() or [None])[0], timeout, "a message box")
        wait_for(lambda: self.desktop.geometry(box)["viewable"], timeout, "the box to show")
        return box

    def client_origin(self):
        geometry = self.desktop.geometry(self.window)
        return geometry["x"], geometry["y"]

    def click(self, x, y):
        """Clicks at a point given in pixels from the top-left of the window's inside."""
        left, top = self.client_origin()
        self.desktop.click(left + x, top + y)

    def wait_for_view(self, predicate, what, timeout=PATIENCE):
        """The first screenshot on which predicate holds."""

        def seen():
            view = self.shot()
            return view if predicate(view) else None

        return wait_for(seen, timeout, what)

    def shot(self):
        """A screenshot, read from the top-left corner of the window's inside."""
        image = self.desktop.screenshot()
        left, top = self.client_origin()
        return ClientView(image, left, top)


class ClientView:
    """A screenshot seen from the top-left corner of the main window's inside."""

    def __init__(self, image, left, top):
        self.image = image
        self.left = left
        self.top = top

    def _box(self, box):
        x, y, width, height = box
        return (self.left + x, self.top + y, width, height)

    def pixel(self, x, y):
        return self.image.pixel(self.left + x, self.top + y)

    def region(self, box):
        return list(self.image.pixels(*self._box(box)))

    def colour_share(self, box, colour):
        return self.image.colour_share(self._box(box), colour)

    def count_matching(self, box, predicate):
        return self.image.count_matching(self._box(box), predicate)


def launch(desktop, binary, extra_env=None):
    """The program started on the desktop with the xcb platform, its output in the session's."""
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb")
    # A sanitized build keeps the sanitizer settings of the test run.
    env.update({name: value for name, value in os.environ.items()
                if name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")})
    env.update(extra_env or {})
    # The Windows program runs through the Wine launcher of its build (wine-run). Wine's own
    # errors and the program's debugger output go to the session's log, the first clue when a
    # start fails.
    launcher = os.environ.get("BITOVED_LAUNCHER")
    if launcher:
        env.setdefault("WINEDEBUG", "-all,err+all,+debugstr")
    argv = [launcher, binary] if launcher else [binary]
    return Program(desktop, desktop.session.start(argv, env))


def thread_waits(process):
    """Each thread of a process by its name, where it waits in the kernel and the number of the
    system call it is in."""
    waits = []
    for task in glob.glob(f"/proc/{process.pid}/task/*"):
        try:
            with open(f"{task}/comm") as comm, open(f"{task}/wchan") as wchan, \
                    open(f"{task}/syscall") as syscall:
                waits.append(f"{comm.read().strip()}: {wchan.read().strip() or '-'} "
                             f"(call {syscall.read().split()[0]})")
        except (OSError, IndexError):
            pass
    return waits


@contextlib.contextmanager
def program_on_desktop(binary, extra_env=None, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, dpi=96):
    """A fresh driven desktop with the program's main window shown on it."""
    with open_desktop(width, height, dpi=dpi, base_env=minimal_environment(NO_AT_BRIDGE="1"),
                      **DRIVEN_DESKTOP) as desktop:
        program = launch(desktop, binary, extra_env)
        try:
            program.wait_for_window()
            yield desktop, program
        finally:
            if program.running():
                program.process.kill()
                program.process.wait()


def executable(binary):
    """The path of the program to test, checked to be one."""
    check(os.access(binary, os.X_OK), f"{binary} is not an executable")
    return binary


def binary_from_arguments():
    check(len(sys.argv) >= 2, "usage: <test script> <path of bitoved>")
    return executable(sys.argv[1])


def dominant(view, twips_box, colour, share=0.5, inset=4):
    """Whether colour fills at least share of the box, its edges left out."""
    return view.colour_share(design.box(*twips_box, inset=inset), colour) >= share


def status_shown(view):
    """Whether Label7 shows its dark red status text."""
    return view.count_matching(design.box(*design.LABEL7), design.is_dark_red) >= 20


def photograph_offset(view, photograph, tolerance=6):
    """Where, within 4 pixels of Picture1's top-left, the photograph shows unscaled; None if not.

    Compares a grid of points of the photograph's top-left part with the screen, allowing for
    small differences between two JPEG decoders.
    """
    left, top, width, height = design.box(*design.PICTURE1)
    for border in range(5):
        differences = []
        for y in range(0, height - 2 * border, 7):
            for x in range(0, width - 2 * border, 7):
                seen = view.pixel(left + border + x, top + border + y)
                wanted = photograph.pixel(x, y)
                differences.append(sum(abs(a - b) for a, b in zip(seen, wanted)) / 3)
        if sum(differences) / len(differences) <= tolerance:
            return border
    return None


def wait_for_settled_view(program, predicate, what):
    """Waits for a view of the window for which predicate holds and which shows the same picture
    as the view before it. Wine puts a window's painting on the screen in parts, the labels
    last."""
    last = []

    def settled(view):
        inside = view.region((0, 0, design.CLIENT_WIDTH, design.CLIENT_HEIGHT))
        same = last == [inside]
        last[:] = [inside]
        return same and predicate(view)

    return program.wait_for_view(settled, what)


def wait_for_start_screen(program):
    """Waits for the window's first whole painting: its light pink in a corner no control covers,
    on a settled view."""
    corner = design.box(*design.EMPTY_SPOTS["top left corner"])
    return wait_for_settled_view(
        program, lambda view: view.colour_share(corner, design.LIGHT_PINK) == 1.0,
        "the window to be painted")


def press(program, twips_box):
    """Clicks the middle of a control."""
    program.click(*design.middle(design.box(*twips_box)))


def select_row(program, row):
    """Clicks an option row far right of its circle and text, on the bare band."""
    _, top, _, height = design.box(*design.option_row(row))
    program.click(design.px(8100), top + height // 2)


def start_test(program):
    press(program, design.COMMAND1)
    return program.wait_for_view(
        lambda view: dominant(view, design.COMMAND1, design.PINK), "Command4 in Command1's place"
    )


def answer(program, row):
    """Selects the option in a row and checks it; waits for the status text."""
    select_row(program, row)
    press(program, design.COMMAND2)
    program.wait_for_view(status_shown, "the answer to be taken")
    check(not program.boxes(), "a box came up when an answer was checked")


def next_question(program):
    """Presses "Следующий вопрос" on a graded question; waits for the status text to go."""
    press(program, design.COMMAND4)
    program.wait_for_view(lambda view: not status_shown(view), "the next question")
    check(not program.boxes(), "a box came up on going to the next question")


def ok_button(desktop, box_window):
    """The middle of the lowest control of a message box: its one button."""
    geometry = desktop.geometry(box_window)
    image = desktop.screenshot()
    left, top, width, height = geometry["x"], geometry["y"], geometry["width"], geometry["height"]
    background = image.pixel(left + 1, top + height - 2)

    def row_used(y):
        return any(image.pixel(left + x, top + y) != background for x in range(2, width - 2))

    bottom = next((y for y in range(height - 3, 0, -1) if row_used(y)), None)
    check(bottom is not None, "the message box shows no button")
    upper = bottom
    while upper > 0 and row_used(upper - 1):
        upper -= 1
    row = (upper + bottom) // 2
    used = [x for x in range(2, width - 2) if image.pixel(left + x, top + row) != background]
    return left + (used[0] + used[-1]) // 2, top + row


def check_box(desktop, program, box_window):
    """A message box belongs to the main window, is modal and stands over it."""
    owner = desktop.window_ids(["-id", str(box_window), "WM_TRANSIENT_FOR"])
    check(owner == [program.window], f"the box is owned by {owner}, not {program.window}")
    states = desktop.atoms(box_window, "_NET_WM_STATE") or []
    # Wine makes a box modal the Windows way, by disabling its owner, and tells the window
    # manager nothing of it; the Windows window's own tests check the disabled owner.
    if not os.environ.get("BITOVED_LAUNCHER"):
        check("_NET_WM_STATE_MODAL" in states, f"the box is not modal: {states}")
    inside = desktop.geometry(program.window)
    geometry = desktop.geometry(box_window)
    centre_x = geometry["x"] + geometry["width"] // 2
    centre_y = geometry["y"] + geometry["height"] // 2
    check(
        inside["x"] <= centre_x < inside["x"] + inside["width"]
        and inside["y"] <= centre_y < inside["y"] + inside["height"],
        f"the box at {geometry} is not over the window at {inside}",
    )


def close_box(desktop, program, box_window, how):
    """Closes a message box: "ok" clicks its button, "title" its close control, else a key."""
    if how == "ok":
        desktop.click(*ok_button(desktop, box_window))
    elif how == "title":
        desktop.click(*desktop.close_button(box_window))
    else:
        desktop.wait_for_focus(box_window)
        desktop.key(how)
    wait_for(lambda: not program.boxes(), PATIENCE, f"the box to close ({how})")


def wait_for_end(program, timeout=PATIENCE):
    """Waits for the program to end, failing if a message box shows on the way; its status."""
    boxes_seen = []

    def ended():
        boxes_seen.extend(program.boxes())
        return not program.running()

    try:
        wait_for(ended, timeout, "the program to end", interval=0.02)
    except TestFailure as failure:
        desktop = program.desktop
        active = desktop.xprop(["-root", "_NET_ACTIVE_WINDOW"]).strip()
        raise TestFailure(
            f"{failure}; window {program.window} still viewable: "
            f"{desktop.geometry(program.window)['viewable']}, keyboard focus on "
            f"{desktop.focused()}, {active}"
        ) from None
    check(not boxes_seen, "a message box came up on the way out")
    return program.process.returncode


def no_box_for(program, seconds=0.4):
    """Checks that the program keeps running for a while and shows no message box."""
    stays(lambda: program.running() and not program.boxes(), seconds,
          "the program running with no message box")


def expect_box(desktop, program, close_how, while_open=None):
    """Waits for the one message box, checks it, runs while_open(box) and closes it."""
    box = program.wait_for_box()
    check(len(program.boxes()) == 1, f"{len(program.boxes())} boxes at once")
    check_box(desktop, program, box)
    if while_open:
        while_open(box)
    close_box(desktop, program, box, close_how)
    check(program.running(), "the program ended when the box was closed")
