# SPDX-License-Identifier: GPL-3.0-or-later
"""At a device pixel ratio of 2 (QT_SCALE_FACTOR=2) the window is twice as large in device
pixels with the same layout, its text is drawn at the finer resolution, and the photograph keeps
one image pixel to one logical pixel. Compared from screenshots at both scales on Xvfb."""

from harness.desktop import open_desktop
from harness.driver import Program
from harness.failures import check, run_main
from harness.images import Image, decode_image
from harness.processes import started

# Where the inside of the picture box may begin in the window, in logical pixels, and the part
# of the photograph compared: its top-left, which shows at every scale.
PHOTO_SEARCH_LEFT = range(20, 34)
PHOTO_SEARCH_TOP = range(60, 74)
PHOTO_PART = (480, 220)
# Boxes of text in logical pixels: the school line and the caption of "Начать тест".
TEXT_BOXES = {"Label2": (56, 16, 137, 33), "Command1": (232, 336, 137, 33)}

# Mean difference per channel, out of 255, below which two pictures count as the same. Shifting
# the window's picture by one logical pixel gives about 10.
SAME_LAYOUT = 3.0
SAME_PHOTO = 1.0
# Above this, text at scale 2 is no pixel-doubled copy of the text at scale 1.
FINER_TEXT = 4.0


def window_picture(program, scale):
    """The inside of the window as the screen shows it, and its geometry, at a scale."""
    with open_desktop(1600, 1200, QT_SCALE_FACTOR=str(scale)) as desktop:
        with started([program], env=desktop.env) as process:
            window = Program(desktop, process).wait_for_window()
            box = desktop.inside(window)
            return box, desktop.settled_screenshot().crop(*box)


def pixel_doubled(image):
    rows = []
    for y in range(image.height):
        row = b"".join(image.data[i:i + 3] * 2
                       for i in range(y * image.width * 3, (y + 1) * image.width * 3, 3))
        rows.append(row * 2)
    return Image(image.width * 2, image.height * 2, b"".join(rows))


def main(program, photograph):
    box1, at1 = window_picture(program, 1)
    box2, at2 = window_picture(program, 2)
    print(f"window at scale 1: {box1}, at scale 2: {box2}")
    check(box2 == tuple(2 * value for value in box1),
          f"at scale 2 the window is {box2}, not twice {box1}")

    layout = at2.halved().mean_difference(at1)
    print(f"scale 2 halved against scale 1: mean difference {layout:.2f}")
    check(layout < SAME_LAYOUT, "the layout at scale 2 differs from the one at scale 1")

    width, height = PHOTO_PART
    photo = decode_image(photograph).crop(0, 0, width, height)
    difference, left, top = min(
        (at1.crop(x, y, width, height).mean_difference(photo), x, y)
        for x in PHOTO_SEARCH_LEFT for y in PHOTO_SEARCH_TOP)
    print(f"photograph at scale 1 found at {left},{top}: mean difference {difference:.2f}")
    check(difference < SAME_PHOTO, "the photograph is not shown unscaled at scale 1")
    at_double = at2.crop(2 * left, 2 * top, 2 * width, 2 * height).halved()
    difference = at_double.mean_difference(photo)
    print(f"photograph at scale 2, halved: mean difference {difference:.2f}")
    check(difference < SAME_PHOTO,
          "at scale 2 the photograph does not keep one image pixel to one logical pixel")

    for name, (x, y, w, h) in TEXT_BOXES.items():
        coarse = pixel_doubled(at1.crop(x, y, w, h))
        fine = at2.crop(2 * x, 2 * y, 2 * w, 2 * h)
        difference = fine.mean_difference(coarse)
        print(f"{name} at scale 2 against scale 1 pixel-doubled: mean difference {difference:.2f}")
        check(difference > FINER_TEXT, f"the text of {name} at scale 2 is an enlarged copy")
    print("the window scales by 2 with its layout, its text and its photograph intact")


if __name__ == "__main__":
    run_main(main)
