# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's design as the Python tests check it: its titles, the place and size of its inside
at 96 dpi, and its colours. Written here once, independently of the program's design table."""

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
