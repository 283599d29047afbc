# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for one test: its own Xvfb, D-Bus session bus and openbox with a fixed
configuration, and the program driven by real mouse clicks and key presses through the X test extension.

Everything started here dies with the test process, however that ends, and is stopped when the
Desktop context is left.
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xsession import (
    RgbImage, TestFailure, check, die_with_parent, exit_failed, start_session_bus, start_xvfb,
    stop, wait_for, window_manager_ready)

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768

from design import (  # noqa: F401  (the tests read them as xharness's)
    BOX_TITLE, CLIENT_HEIGHT, CLIENT_LEFT, CLIENT_TOP, CLIENT_WIDTH, LIGHT_GREEN, LIGHT_PINK,
    LIGHT_YELLOW, MAIN_TITLE, PINK, TWIPS_PER_PIXEL)

# No mouse binding but focus on click and the close button, so that nothing a default
# configuration adds (menus, drags, double clicks) changes what a click does.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>no</center></placement>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify>
  </theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>8</dragThreshold>
    <doubleClickTime>200</doubleClickTime>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""

def stays(predicate, duration, what, interval=0.05):
    """Checks that predicate holds during the whole duration."""
    deadline = time.monotonic() + duration
    while True:
        check(predicate(), f"{what} did not hold")
        if time.monotonic() > deadline:
            return
        time.sleep(interval)


class Image(RgbImage):
    """An RGB image: a screenshot of the whole screen or a decoded image file."""

    def pixels(self, left, top, width, height):
        for y in range(top, top + height):
            for x in range(left, left + width):
                yield self.pixel(x, y)

    def colour_share(self, box, colour):
        """The fraction of the pixels of box (left, top, width, height) that have colour exactly."""
        values = list(self.pixels(*box))
        return sum(1 for value in values if value == colour) / len(values)

    def count_matching(self, box, predicate):
        return sum(1 for value in self.pixels(*box) if predicate(value))


class Program:
    """The program under test, started on a Desktop."""

    def __init__(self, desktop, process):
        self.desktop = desktop
        self.process = process
        self.window = None

    def running(self):
        return self.process.poll() is None

    def wait_for_window(self, timeout=10):
        def find():
            check(self.running(), f"the program ended early with status {self.process.poll()}")
            mains = [w for w in self.desktop.clients() if self.desktop.title(w) == MAIN_TITLE]
            return mains[0] if mains else None

        self.window = wait_for(find, timeout, "the main window")
        wait_for(lambda: self.desktop.geometry(self.window)["viewable"], timeout, "its mapping")
        return self.window

    def boxes(self):
        """The message boxes on the screen: client windows titled as the program's boxes."""
        return [w for w in self.desktop.clients() if self.desktop.title(w) == BOX_TITLE]

    def wait_for_box(self, timeout=5):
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

    def wait_for_view(self, predicate, what, timeout=5):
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


class Desktop:
    """Xvfb, the session bus and openbox of one test. Use it as a context manager."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, dpi=96):
        self.width = width
        self.height = height
        self.dpi = dpi
        self.processes = []
        self.home = None
        self.log = None
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None and self.home:
            # What the servers and the program wrote is the first clue to a failure.
            with open(os.path.join(self.home, "servers.log"), errors="replace") as log:
                # Xvfb's tries of the displays in use before it found its own say nothing.
                lines = [line for line in log if not line.startswith("_XSERVTrans")]
            sys.stderr.write("".join(lines)[-4000:])
        self._stop()
        return False

    def _start(self):
        for tool in ("Xvfb", "dbus-daemon", "openbox", "xdotool", "xprop", "xwininfo", "import"):
            check(shutil.which(tool), f"{tool} is missing; run scripts/setup")
        self.home = tempfile.mkdtemp(prefix="bitoved-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.log = open(os.path.join(self.home, "servers.log"), "w")

        _, display = start_xvfb(
            lambda args, pass_fds: self._spawn(args, os.environ.copy(), pass_fds=pass_fds),
            self.width, self.height, self.dpi, timeout=10)

        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "1",
        }
        _, self.env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(
            lambda args, pass_fds: self._spawn(args, self.env, pass_fds=pass_fds), runtime,
            timeout=10)
        rc_path = os.path.join(self.home, "openbox-rc.xml")
        with open(rc_path, "w") as rc:
            rc.write(OPENBOX_RC)
        self._spawn(["openbox", "--sm-disable", "--config-file", rc_path], self.env)
        wait_for(lambda: window_manager_ready(self.env), 10, "openbox to manage the screen")

    def wait_for_focus(self, window):
        """Waits until keys go to the window and openbox counts it as the active window, which
        its own key bindings act on."""

        def active():
            text = self.xprop(["-root", "_NET_ACTIVE_WINDOW"])
            return [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", text)] == [window]

        wait_for(lambda: self.focused() == window and active(), 3,
                 f"window {window} to take the focus")

    def _spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(
            argv,
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=self.log,
            preexec_fn=die_with_parent,
            **kwargs,
        )
        self.processes.append(process)
        return process

    def _stop(self):
        for process in reversed(self.processes):
            stop(process, grace=3)
        self.processes = []
        if self.home:
            if self.log:
                self.log.close()
                self.log = None
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def launch(self, binary, extra_env=None):
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        # A sanitized build keeps the sanitizer settings of the test run.
        env.update({name: value for name, value in os.environ.items()
                    if name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")})
        env.update(extra_env or {})
        # The Windows program runs through the Wine launcher of its build (wine-run).
        launcher = os.environ.get("BITOVED_LAUNCHER")
        return Program(self, self._spawn([launcher, binary] if launcher else [binary], env))

    def tool(self, argv):
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{' '.join(argv)} hung") from None
        return result.stdout.decode("utf-8", "replace")

    def xprop(self, args):
        return self.tool(["xprop"] + args)

    def clients(self):
        """The windows openbox manages, oldest first."""
        text = self.xprop(["-root", "_NET_CLIENT_LIST"])
        return [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", text)]

    def title(self, window):
        text = self.xprop(["-id", str(window), "-f", "_NET_WM_NAME", "8x", "_NET_WM_NAME"])
        values = re.findall(r"0x([0-9a-f]+)", text)
        return bytes(int(value, 16) for value in values).decode("utf-8", "replace")

    def cardinals(self, window, atom):
        """A 32-bit property as a list of numbers (atoms and windows as their ids)."""
        text = self.xprop(["-id", str(window), "-f", atom, "32c", atom])
        if "=" not in text:
            return None
        return [int(value) for value in re.findall(r"\d+", text.split("=", 1)[1])]

    def atoms(self, window, atom):
        text = self.xprop(["-id", str(window), atom])
        if "=" not in text:
            return None
        return [name.strip() for name in text.split("=", 1)[1].split(",") if name.strip()]

    def geometry(self, window):
        text = self.tool(["xwininfo", "-id", str(window)])

        def field(name):
            match = re.search(name + r":\s+(-?\d+)", text)
            return int(match.group(1)) if match else None

        return {
            "x": field("Absolute upper-left X"),
            "y": field("Absolute upper-left Y"),
            "width": field("Width"),
            "height": field("Height"),
            "viewable": "IsViewable" in text,
        }

    def child_windows(self, window):
        """How many X windows lie inside the window."""
        text = self.tool(["xwininfo", "-children", "-id", str(window)])
        match = re.search(r"(\d+) child(?:ren)?[.:]", text)
        check(match, f"xwininfo told no children of {window}: {text!r}")
        return int(match.group(1))

    def frame(self, window):
        """The window's outer box with the window manager's frame: x, y, width, height."""
        client = self.geometry(window)
        left, right, top, bottom = self.cardinals(window, "_NET_FRAME_EXTENTS")
        return (
            client["x"] - left,
            client["y"] - top,
            client["width"] + left + right,
            client["height"] + top + bottom,
        )

    def close_button(self, window):
        """The middle of the close button in the window's title bar, with this theme."""
        x, y, width, _ = self.frame(window)
        return x + width - 10, y + 8

    def screenshot(self):
        result = subprocess.run(
            ["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
            env=self.env,
            capture_output=True,
            timeout=10,
        )
        check(result.returncode == 0, "import failed: " + result.stderr.decode(errors="replace"))
        return Image.from_ppm(result.stdout)

    def save_screenshot(self, box, path):
        x, y, width, height = box
        subprocess.run(
            ["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
             "+repage", path],
            env=self.env,
            check=True,
            timeout=10,
        )

    def click(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        self.tool(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def park_pointer(self):
        """Moves the pointer to a corner, off the window, so that nothing shows it hovered."""
        self.tool(["xdotool", "mousemove", str(self.width - 1), str(self.height - 1)])

    def key(self, *names):
        """Presses keys on whatever window has the focus, as a keyboard would; "alt+F4" holds
        alt down around F4."""
        for name in names:
            *modifiers, last = name.split("+")
            if not modifiers:
                self.tool(["xdotool", "key", last])
                time.sleep(0.03)
                continue
            # Sent in one go, a chord for openbox's own bindings was now and then lost.
            argv = ["xdotool"]
            for modifier in modifiers:
                argv += ["keydown", modifier]
            argv += ["sleep", "0.05", "key", last, "sleep", "0.05"]
            for modifier in reversed(modifiers):
                argv += ["keyup", modifier]
            self.tool(argv)

    def focused(self):
        return int(self.tool(["xdotool", "getwindowfocus", "-f"]).strip() or 0)


def binary_from_arguments():
    check(len(sys.argv) >= 2, "usage: <test script> <path of bitoved> [case]")
    binary = sys.argv[1]
    check(os.access(binary, os.X_OK), f"{binary} is not an executable")
    return binary


def run_test(body, time_limit=25):
    """Runs body(), printing a failure as one line, with a hard time limit."""

    def out_of_time(*_):
        raise TestFailure(f"the test ran longer than {time_limit} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.alarm(time_limit)
    try:
        body()
    except TestFailure as failure:
        exit_failed(failure)
    finally:
        signal.alarm(0)
    print("ok")


@contextlib.contextmanager
def program_on_desktop(binary, extra_env=None, **desktop_options):
    """A fresh desktop with the program's main window shown on it."""
    with Desktop(**desktop_options) as desktop:
        program = desktop.launch(binary, extra_env)
        try:
            program.wait_for_window()
            yield desktop, program
        finally:
            if program.running():
                program.process.kill()
                program.process.wait()


def px(twips):
    """Twips to pixels at 96 dpi, rounded to the nearest."""
    return int(twips / TWIPS_PER_PIXEL + 0.5)


def box(left, top, width, height, inset=0):
    """A pixel box (left, top, width, height) for a box in twips, shrunk by inset pixels."""
    x, y = px(left), px(top)
    width_px = px(left + width) - x
    height_px = px(top + height) - y
    return (x + inset, y + inset, width_px - 2 * inset, height_px - 2 * inset)


def middle(pixel_box):
    x, y, width, height = pixel_box
    return x + width // 2, y + height // 2


# Places in twips from the top-left of the window's inside.
COMMAND1 = (3480, 5040, 2055, 495)
COMMAND2 = (360, 5040, 1935, 495)
COMMAND3 = (6480, 5040, 1935, 495)
COMMAND4 = (3000, 5040, 2895, 495)
PICTURE1 = (360, 960, 8055, 3735)
FRAME1 = (240, 2160, 8295, 2775)
LABEL1 = (360, 840, 8175, 1335)
LABEL6_UNCOVERED = (6960, 120, 360, 375)
LABEL7 = (3240, 5640, 2295, 255)
LABEL8 = (7320, 120, 855, 375)
# Spots that no control covers.
EMPTY_SPOTS = {
    "top left corner": (30, 30, 300, 300),
    "right margin": (8580, 2000, 180, 2900),
    "bottom margin": (300, 5925, 8200, 105),
}
# The four rows of option buttons after the start: tops within Frame1, all 375 high. The band
# of each ends at Frame1's right edge.
OPTION_ROW_TOPS = (360, 900, 1500, 2100)


def option_row(index):
    """The visible band of the option buttons' row index (0 at the top), in twips."""
    top = FRAME1[1] + OPTION_ROW_TOPS[index]
    return (FRAME1[0] + 360, top, FRAME1[0] + FRAME1[2] - (FRAME1[0] + 360), 375)


def is_dark_red(colour):
    red, green, blue = colour
    return red >= 150 and green <= 60 and blue <= 60


def is_purple(colour):
    red, green, blue = colour
    return green <= 50 and 100 <= red <= 165 and abs(red - blue) <= 12


def dominant(view, twips_box, colour, share=0.5, inset=4):
    """Whether colour fills at least share of the box, its edges left out."""
    return view.colour_share(box(*twips_box, inset=inset), colour) >= share


def status_shown(view):
    """Whether Label7 shows its dark red status text."""
    return view.count_matching(box(*LABEL7), is_dark_red) >= 20


def decode_image(path):
    """An image file decoded by ImageMagick."""
    convert = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
    result = subprocess.run(
        [convert, path, "-depth", "8", "ppm:-"], capture_output=True, timeout=20, check=True
    )
    return Image.from_ppm(result.stdout)


def photograph_offset(view, photograph, tolerance=6):
    """Where, within 4 pixels of Picture1's top-left, the photograph shows unscaled; None if not.

    Compares a grid of points of the photograph's top-left part with the screen, allowing for
    small differences between two JPEG decoders.
    """
    left, top, width, height = box(*PICTURE1)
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


def wait_for_start_screen(program):
    """Waits for the window's first whole painting: its light pink in a corner no control covers,
    and the same picture on two shots in a row. Wine puts a window's painting on the screen in
    parts, the labels last."""
    last = []

    def painted(view):
        inside = view.region((0, 0, CLIENT_WIDTH, CLIENT_HEIGHT))
        settled = last == [inside]
        last[:] = [inside]
        corner = view.colour_share(box(*EMPTY_SPOTS["top left corner"]), LIGHT_PINK) == 1.0
        return corner and settled

    return program.wait_for_view(painted, "the window to be painted")


def press(program, twips_box):
    """Clicks the middle of a control."""
    program.click(*middle(box(*twips_box)))


def select_row(program, row):
    """Clicks an option row far right of its circle and text, on the bare band."""
    _, top, _, height = box(*option_row(row))
    program.click(px(8100), top + height // 2)


def start_test(program):
    press(program, COMMAND1)
    return program.wait_for_view(
        lambda view: dominant(view, COMMAND1, PINK), "Command4 in Command1's place"
    )


def answer(program, row):
    """Selects the option in a row and checks it; waits for the status text."""
    select_row(program, row)
    press(program, COMMAND2)
    program.wait_for_view(status_shown, "the answer to be taken")
    check(not program.boxes(), "a box came up when an answer was checked")


def next_question(program):
    """Presses "Следующий вопрос" on a graded question; waits for the status text to go."""
    press(program, COMMAND4)
    program.wait_for_view(lambda view: not status_shown(view), "the next question")
    check(not program.boxes(), "a box came up on going to the next question")


def check_box(desktop, program, box_window):
    """A message box belongs to the main window, is modal and stands over it."""
    text = desktop.xprop(["-id", str(box_window), "WM_TRANSIENT_FOR"])
    owner = [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", text)]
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
    wait_for(lambda: not program.boxes(), 3, f"the box to close ({how})")


def wait_for_end(program, timeout=2):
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


def rename(desktop, window, title):
    """Sets the title that the window manager draws in the window's title bar."""
    desktop.tool(["xprop", "-id", str(window), "-f", "_NET_WM_NAME", "8u", "-set",
                  "_NET_WM_NAME", title])
    wait_for(lambda: desktop.title(window) == title, 3, f"the window to be titled {title!r}")
