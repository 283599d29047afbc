# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's design as the Python tests check it: its titles, the place and size of its inside
at 96 dpi, its colours and the places of its controls in twips. Written here once, independently
of the program's design table."""

MAIN_TITLE = "Битовед"
BOX_TITLE = "Внимание!"

TWIPS_PER_PIXEL = 15

# The inside of the main window: left 2610 and top 1800 twips, 8775 x 6045, in pixels at 96 dpi.
CLIENT_LEFT = 174
CLIENT_TOP = 120
CLIENT_WIDTH = 585
CLIENT_HEIGHT = 403

LIGHT_PINK = (255, 192, 255)
PINK = (255, 128, 255)
LIGHT_YELLOW = (255, 255, 128)
LIGHT_GREEN = (192, 255, 192)


def is_dark_red(colour):
    red, green, blue = colour
    return red >= 150 and green <= 60 and blue <= 60


def is_purple(colour):
    red, green, blue = colour
    return green <= 50 and 100 <= red <= 165 and abs(red - blue) <= 12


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
