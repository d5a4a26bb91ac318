#!/usr/bin/env python3
"""Draws the road program's built-in bitmap tables.

Writes road/core/app/data/road_pictures.inc, included by
road/core/app/road_pictures.cpp, which expands it at compile time into the
twenty slots the start-up registers (the program's artwork; sizes,
depths and bytes per row as the start-up registers them). Each image is
stored as runs (count 1-255, colour) over its pixels, the bottom row first
as the graphics library draws bitmaps upward; a colour is an index of the
toolkit's 16-colour bitmap table for 4-bit slots and of PALETTE16 below for
16-bit ones. Images that no window draws are left in the slot's background
so that the numbers of the others stay where the windows look for them.

Slots (images by number):

-  0, 16 x 16: map symbols and point-of-interest icons. 0-62 the categories
   of the card's "categories.ini" (0 other, 1 airport, ... 62 mountain hut),
   but 10 and 11, the town and village signs of the map's feature codes
   (on white squares: the towns theme draws them without transparency), and
   63 and 64, where "categories.ini" puts the rest area and the border
   crossing; 65, 66 and 69 the restaurant, hotel and mountain hut again,
   the icons the 3D view's signs take (layer code + 7); 67, 68 and 70-85
   the icon of "other"; 86 the yellow diamond that marks road class 31.
   Signs fill the square but its corners, which are the transparent grey.
-  1, 16 x 16: key pictures on the windows' grey: 0 and 10 up and down,
   9 left and right, 21 ENTER, 22 EXIT, 24 ZOOM+ and 25 ZOOM- (the photo
   window's legend).
-  2, 16 x 16, on white: 0 the start flag (its pole's foot at the lower left
   corner), 1 the destination flag, 2 the marked position; 5-16 the twelve
   pieces of the wait cursor, a ring of 30-degree pieces clockwise from
   north, three to a 16 x 16 quadrant of its 32 x 32 window; 18 the marker
   box beside "Road Speeds" (a page to open) and 19 the same box selected.
-  3, 8 x 8: scroll arrows 0 up, 1 down, 2 left, 3 right, black on grey.
-  4, 16 x 16, on white: favourite symbols 0 home, 1 red pin, 2 blue pin,
   3 flag, 4 green pin, 5 star, 6 heart, 7 parked car.
-  6, 40 x 40, on white: the manoeuvre icons of the guidance panels, a navy
   arrow over a grey road: 0 bear left, 1 bear right, 2-37 two manoeuvres
   in a row (icon n for the combined code n + 99), 38 turn left, 39 turn
   right, 40-46 roundabout exits (bear right, bear left, straight on, left,
   sharp left, sharp right, right), 47 sharp left, 48 sharp right,
   49 straight on, 50 U-turn where traffic keeps right, 51 where it keeps
   left.
-  7, 32 x 10: battery icons with 0 to 5 bars on the panel's grey.
-  9, 40 x 36: where the street-detail window's focus can move: 0 nowhere,
   1 right and down, 2 up, 3 left.
- 11, 24 x 32, on white: 0-3 the name window's icons (entry mode: up and
   down, left and right; list mode: up and down over the rows, ENTER);
   4-12 the via flags numbered 1 to 9, the pole's foot 8 pixels from the
   left and the bottom, where the centred symbol's point falls.
- 14, 32 x 32, 16 bits on black (drawn transparent): 0-17 the north arrow
   turned clockwise by 0, 20, ..., 340 degrees, in white (the map draws it
   exclusive-or); 18 and 19 the calibration's progress light off and on.
- 15, 220 x 220, 16 bits: the compass dial; the rose turns about pixel
   (110, 121) from the top left, within radius 50 of it the dial is 0xB968
   and around the compass-point names 0xE71C, the colours the window erases
   the rose and the names with.
- 16, 40 x 40, 16 bits: forecast pictures 0 none, 1 sun, 2 sun and cloud,
   3 cloud, 4 rain, 5 thunderstorm (tools/instrumentpictures' drawings on
   the road windows' grey).
- 17, 16 x 16, on the transparent grey: the daily log's segment kinds
   0 easy (blue disc), 1 intermediate (red square), 2 difficult (black
   diamond), 3 going up and 4 going down (arrows), 5 the segment flag.
- 18, 40 x 40, 16 bits: the calibration picture, the device lying flat
   with the turn arrow around it.
- 5, 8, 10, 12, 13, 19: no window draws from them; one image in the
   background each.

    tools/roadpictures/make_road_pictures.py road/core/app/data
    tools/roadpictures/make_road_pictures.py --png DIR   (contact sheets)
"""
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "northarrow"))
sys.path.insert(0, os.path.join(HERE, "..", "instrumentpictures"))
import make_instrument_pictures as instruments  # noqa: E402
from make_north_arrow import image as north_arrow, inside, near_segment  # noqa: E402

# The toolkit's bitmap colour table (4-bit slots).
COLOURS = [0x0000, 0x8000, 0x0400, 0x8400, 0x0010, 0x0810, 0x0410, 0xBDD7,
           0x8410, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x07FF, 0xFFFF]
(K, MAROON, DGREEN, OLIVE, NAVY, PURPLE, TEAL, FACE,
 GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE) = range(16)

# Art letters for pixel pictures.
LETTERS = {"K": K, "m": MAROON, "g": DGREEN, "o": OLIVE, "n": NAVY, "p": PURPLE, "t": TEAL, "f": FACE,
           ".": GREY, "R": RED, "G": GREEN, "Y": YELLOW, "B": BLUE, "M": MAGENTA, "C": CYAN, "W": WHITE}

# The 16-bit slots' colours.
PALETTE16 = [0x0000, 0xBDD7, 0xFFFF, 0xE71C, 0xB968, 0x52AA, 0x8410, 0xE041,
             0xFFE0, 0xFD20, 0x867F, 0x001F, 0x0320, 0x07E0, 0xC618, 0x3186]
(P_BLACK, P_FACE, P_WHITE, P_RING, P_CENTRE, P_SLATE, P_GREY, P_RED,
 P_YELLOW, P_ORANGE, P_SKY, P_BLUE, P_DGREEN, P_GREEN, P_SILVER, P_DGREY) = range(16)
# tools/instrumentpictures' palette indexes in this one (its window grey
# becomes the road windows' grey).
FROM_INSTRUMENTS = [P_FACE, P_BLACK, P_WHITE, P_RING, P_CENTRE, P_SLATE, P_GREY, P_RED,
                    P_YELLOW, P_ORANGE, P_SKY, P_BLUE, P_DGREEN, P_GREEN, P_SILVER, P_DGREY]


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def art(rows, background=None):
    """A picture from letter rows, top first; ' ' keeps the background."""
    out = []
    for row in rows:
        out.append([background if ch == " " else LETTERS[ch] for ch in row])
    return out


def paste(img, picture, x, y, skip=None):
    for r, row in enumerate(picture):
        for c, v in enumerate(row):
            if v is not None and v != skip:
                img[y + r][x + c] = v


def shape(img, test, colour):
    """Sets the pixels whose centre (x right, y down) passes test."""
    for r in range(len(img)):
        for c in range(len(img[0])):
            if test(c + 0.5, r + 0.5):
                img[r][c] = colour


def stroke(img, points, width, colour):
    """A polyline of the given half width."""
    def test(x, y):
        return any(near_segment((x, y), a, b, width) for a, b in zip(points, points[1:]))
    shape(img, test, colour)


def polygon(img, points, colour):
    shape(img, lambda x, y: inside(points, x, y), colour)


def ring(img, cx, cy, inner, outer, colour):
    shape(img, lambda x, y: inner <= math.hypot(x - cx, y - cy) < outer, colour)


def outline(img, colour, background):
    """A one-pixel ring in `colour` around everything that is not the
    background."""
    h, w = len(img), len(img[0])
    out = [row[:] for row in img]
    for r in range(h):
        for c in range(w):
            if img[r][c] != background:
                continue
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    rr, cc = r + dr, c + dc
                    if 0 <= rr < h and 0 <= cc < w and img[rr][cc] not in (background, colour):
                        out[r][c] = colour
    return out


# ---- Slot 0: map symbols and point-of-interest icons ----

# Each category: the sign's colour, the pictogram's colour and its 10 x 10
# picture ('#' the pictogram, ' ' the sign).
CATEGORIES = [
    ("other", BLUE, WHITE, [
        "          ", "   ####   ", "  ######  ", " ######## ", " ######## ",
        " ######## ", " ######## ", "  ######  ", "   ####   ", "          "]),
    ("airport", NAVY, WHITE, [
        "    ##    ", "    ##    ", "   ####   ", " ######## ", "##########",
        "    ##    ", "    ##    ", "   ####   ", "  ######  ", "          "]),
    ("railway station", NAVY, WHITE, [
        "  ######  ", " ######## ", " #  ##  # ", " #  ##  # ", " ######## ",
        " ######## ", " ##    ## ", " ######## ", "  #    #  ", " #      # "]),
    ("bus station", NAVY, WHITE, [
        " ######## ", "##########", "#   ##   #", "#   ##   #", "##########",
        "##########", "## #### ##", "##########", " ##    ## ", " ##    ## "]),
    ("ferry terminal", NAVY, WHITE, [
        "    #     ", "    ###   ", "    #     ", "  #####   ", "  #   #   ",
        "##########", " ######## ", "  ######  ", "          ", "# ## ## ##"]),
    ("port", NAVY, WHITE, [
        "    ##    ", "   #  #   ", "    ##    ", "  ######  ", "    ##    ",
        "    ##    ", "#   ##   #", "##  ##  ##", " ######## ", "   ####   "]),
    ("car rental", BLUE, WHITE, [
        " ##       ", "#  ###### ", " ##   # # ", "          ", "  ######  ",
        " #  #   # ", "##########", "##########", "##########", " ##    ## "]),
    ("car dealer", BLUE, WHITE, [
        "   #####  ", "  ##   ## ", "   ####   ", "      ##  ", "  #####   ",
        "          ", "  ######  ", " #  #   # ", "##########", " ##    ## "]),
    ("car repair", BLUE, WHITE, [
        "       ## ", "      ##  ", "     ###  ", "    ##### ", "   ###  ##",
        "  ###     ", " ###      ", "###       ", "##        ", "          "]),
    ("motorway exit", DGREEN, WHITE, [
        "      ####", "       ###", "      ####", "     ### #", "    ###   ",
        "   ###    ", "  ###     ", "  ##      ", "  ##      ", "  ##      "]),
    ("rest area", DGREEN, WHITE, [
        "   ####   ", " ######## ", "##########", "    ##    ", "    ##    ",
        "##########", " #  ##  # ", " #  ##  # ", " #      # ", " #      # "]),
    ("border crossing", BLUE, WHITE, [
        "          ", "##        ", "##########", "##########", "## #  #  #",
        "##        ", "##        ", "##        ", "##        ", "####      "]),
    ("toll booth", BLUE, WHITE, [
        "  ######  ", "##########", " #      # ", " # #### # ", " # #  # # ",
        " # #### # ", " #      # ", " ######## ", " ######## ", "##########"]),
    ("bank", TEAL, WHITE, [
        "    ##    ", "  ######  ", "##########", "          ", " ## ## ## ",
        " ## ## ## ", " ## ## ## ", " ## ## ## ", "          ", "##########"]),
    ("cash machine", TEAL, WHITE, [
        "##########", "#        #", "# ###### #", "# #    # #", "# ###### #",
        "#        #", "##########", "  ######  ", "  #    #  ", "  ######  "]),
    ("post office", YELLOW, K, [
        "          ", "##########", "##      ##", "# #    # #", "#  #  #  #",
        "#   ##   #", "#        #", "#        #", "##########", "          "]),
    ("police", NAVY, WHITE, [
        "    ##    ", " ######## ", " ##    ## ", " # #### # ", " # #  # # ",
        " # #### # ", " # #    # ", "  ##   #  ", "   ##  #  ", "    ##    "]),
    ("fire station", RED, WHITE, [
        "     #    ", "    ##    ", "    ###   ", "   ####   ", "  #### #  ",
        "  ###  ## ", " ###   ## ", " ##  #  # ", " ## ### # ", "  ######  "]),
    ("hospital", BLUE, WHITE, [
        "##      ##", "##      ##", "##      ##", "##      ##", "##########",
        "##########", "##      ##", "##      ##", "##      ##", "##      ##"]),
    ("doctor", RED, WHITE, [
        "   ####   ", "   ####   ", "   ####   ", "##########", "##########",
        "##########", "##########", "   ####   ", "   ####   ", "   ####   "]),
    ("pharmacy", DGREEN, WHITE, [
        "   ####   ", "   ####   ", "   ####   ", "##########", "##########",
        "##########", "##########", "   ####   ", "   ####   ", "   ####   "]),
    ("dentist", RED, WHITE, [
        " ###  ### ", "##########", "##########", "##########", " ######## ",
        " ######## ", " ###  ### ", " ##    ## ", " ##    ## ", "  #    #  "]),
    ("veterinarian", RED, WHITE, [
        " ##    ## ", " ##    ## ", "    ##    ", "#  ####  #", "# ###### #",
        " ######## ", "##########", "##########", " ######## ", "  ##  ##  "]),
    ("town hall", OLIVE, WHITE, [
        "    ###   ", "    #     ", "    #     ", "  ######  ", " ######## ",
        "##########", "# #  #  ##", "# #  #  ##", "##########", "##########"]),
    ("embassy", OLIVE, WHITE, [
        "##        ", "#######   ", "##########", "##########", "##   #####",
        "##        ", "##        ", "##        ", "##        ", "####      "]),
    ("school", OLIVE, WHITE, [
        "    #     ", "    ###   ", "    #     ", "   ###    ", "  #####   ",
        " ######## ", "##########", "# ## ## ##", "# ## ## ##", "##########"]),
    ("university", OLIVE, WHITE, [
        "    ##    ", "  ######  ", "##########", "  ######  ", "    ##  # ",
        "  ###### #", "  ###### #", "  ######  ", "   ####   ", "          "]),
    ("library", OLIVE, WHITE, [
        "          ", "## ## #   ", "## ## ##  ", "## ## ##  ", "## ##  ## ",
        "## ##  ## ", "## ##  ## ", "## ##   ##", "## ##   ##", "##########"]),
    ("museum", MAROON, WHITE, [
        "    ##    ", "  ######  ", "##########", "          ", "## ## ## #",
        "## ## ## #", "## ## ## #", "## ## ## #", "          ", "##########"]),
    ("theatre", MAROON, WHITE, [
        "#####     ", "# # #     ", "#####     ", "## ##     ", " ### #####",
        "     # # #", "     #####", "     #   #", "      ### ", "          "]),
    ("cinema", MAROON, WHITE, [
        "##########", "# #    # #", "##########", "# #    # #", "# #    # #",
        "# #    # #", "##########", "# #    # #", "##########", "          "]),
    ("concert hall", MAROON, WHITE, [
        "   #######", "   #######", "   #    ##", "   #     #", "   #     #",
        "   #     #", " ###   ###", "####  ####", "####  ####", " ##    ## "]),
    ("church", MAROON, WHITE, [
        "    ##    ", "    ##    ", "  ######  ", "  ######  ", "    ##    ",
        "    ##    ", "    ##    ", "    ##    ", "    ##    ", "    ##    "]),
    ("castle", MAROON, WHITE, [
        "# # ## # #", "##########", " ######## ", " ######## ", " ###  ### ",
        " ######## ", " ######## ", " ###  ### ", " ##    ## ", " ##    ## "]),
    ("monument", MAROON, WHITE, [
        "    ##    ", "    ##    ", "   ####   ", "   ####   ", "   ####   ",
        "   ####   ", "   ####   ", "  ######  ", " ######## ", " ######## "]),
    ("viewpoint", DGREEN, WHITE, [
        "          ", " ###  ### ", "##### ####", "#  ## #  #", "#  ## #  #",
        "##### ####", " ###  ### ", "          ", "          ", "          "]),
    ("tourist information", BLUE, WHITE, [
        "    ##    ", "    ##    ", "          ", "   ###    ", "    ##    ",
        "    ##    ", "    ##    ", "    ##    ", "    ##    ", "   ####   "]),
    ("zoo", DGREEN, WHITE, [
        "  ####    ", " ###### ##", "######## #", "######### ", " ######## ",
        " ######## ", " ##  ## ##", " ##  ## ##", " ##  ## ##", "          "]),
    ("amusement park", MAGENTA, WHITE, [
        "   ####   ", "  #  # #  ", " #  ##  # ", "#  ####  #", "# ##  ## #",
        "#  ####  #", " #  ##  # ", "  ######  ", "  #    #  ", " ##    ## "]),
    ("sports centre", DGREEN, WHITE, [
        "   ####   ", "  ######  ", " ##    ## ", "##  ##  ##", "## #### ##",
        "## #### ##", "##  ##  ##", " ##    ## ", "  ######  ", "   ####   "]),
    ("fuel station", BLUE, WHITE, [
        "######    ", "#    #    ", "#    #  # ", "#    #   #", "######   #",
        "######## #", "######   #", "######   #", "######  ##", "########  "]),
    ("golf course", DGREEN, WHITE, [
        "  #       ", "  ####    ", "  ######  ", "  ####    ", "  #       ",
        "  #       ", "  #       ", "  #     ##", " ###   ## ", "######    "]),
    ("ski lift", BLUE, WHITE, [
        "#         ", " ##       ", "   ##     ", "   # ##   ", "   #   ## ",
        " #####  ##", " # # #    ", " #####    ", " #####    ", "          "]),
    ("swimming pool", CYAN, NAVY, [
        "       ## ", "      ### ", "   ####   ", "  ## ##   ", "     ##   ",
        "          ", "##  ##  ##", "  ##  ##  ", "          ", "##  ##  ##"]),
    ("marina", NAVY, WHITE, [
        "    #     ", "    ##    ", "    ###   ", "    ####  ", "    ##### ",
        "    ######", "    #     ", "##########", " ######## ", "  ######  "]),
    ("parking", BLUE, WHITE, [
        "  #####   ", "  ######  ", "  ##  ### ", "  ##   ## ", "  ##  ### ",
        "  ######  ", "  #####   ", "  ##      ", "  ##      ", "  ##      "]),
    ("park and ride", BLUE, WHITE, [
        "####      ", "## ##     ", "####      ", "##   #    ", "##  ###   ",
        "##   # ###", "      ## #", "      ### ", "      ## #", "      ## #"]),
    ("shopping centre", MAGENTA, WHITE, [
        "#         ", "##########", " #      # ", " ######## ", " #      # ",
        " ######## ", "  ###### #", "          ", "  ##   ## ", "  ##   ## "]),
    ("supermarket", MAGENTA, WHITE, [
        "   #  #   ", "  #    #  ", " #      # ", "##########", "##########",
        " # #  # # ", " # #  # # ", " # #  # # ", "  ######  ", "          "]),
    ("bakery", MAGENTA, WHITE, [
        "          ", "   ####   ", "  # ## #  ", " ## ## ## ", "##  ##  ##",
        "##  ##  ##", "##########", " ######## ", "          ", "          "]),
    ("market", MAGENTA, WHITE, [
        "##########", "# # # # ##", "##########", " #      # ", " #      # ",
        " # #### # ", " # #### # ", " #      # ", "##########", "          "]),
    ("bookshop", MAGENTA, WHITE, [
        "          ", " ###  ### ", "#   ##   #", "# # ## # #", "#   ##   #",
        "# # ## # #", "#   ##   #", " ###  ### ", "    ##    ", "          "]),
    ("sports shop", MAGENTA, WHITE, [
        " ##    ## ", "##########", "##########", "  ######  ", "  ######  ",
        "  ######  ", "  ######  ", "  ######  ", "  ######  ", "          "]),
    ("campsite", DGREEN, WHITE, [
        "    ##    ", "    ##    ", "   ####   ", "   ####   ", "  ######  ",
        "  ## ###  ", " ##  #### ", " ##  #### ", "##    ####", "##########"]),
    ("caravan site", DGREEN, WHITE, [
        "          ", " ######## ", "##########", "## ## ####", "## ## ####",
        "##########", "##########", "  ##      ", "  ##  ####", "          "]),
    ("youth hostel", NAVY, WHITE, [
        "    ##    ", "  ######  ", " ######## ", "##########", " #      # ",
        " # ##   # ", " # ###### ", " # ###### ", " #      # ", " ######## "]),
    ("guest house", NAVY, WHITE, [
        "    ##    ", "   ####   ", "  ######  ", " ######## ", "##########",
        " ######## ", " ##  # ## ", " ##  # ## ", " ##  #### ", " ##  #### "]),
    ("cafe", MAROON, WHITE, [
        "  #  #    ", "   #  #   ", "  #  #    ", "          ", "#######   ",
        "######### ", "######  # ", "######### ", " #####    ", "#######   "]),
    ("restaurant", MAROON, WHITE, [
        "# # #   ##", "# # #  ###", "# # #  ###", "# # #  ###", "#####  ###",
        " ###   ###", "  #     ##", "  #     ##", "  #     ##", "  #     ##"]),
    ("hotel", NAVY, WHITE, [
        "          ", "#         ", "#  ##     ", "# ####    ", "# ####    ",
        "#######   ", "##########", "##########", "#        #", "#        #"]),
    ("bar", MAROON, WHITE, [
        "##########", " ######## ", "  ######  ", "   ####   ", "    ##    ",
        "    ##    ", "    ##    ", "    ##    ", "  ######  ", "          "]),
    ("picnic site", DGREEN, WHITE, [
        "          ", "##########", "##########", "  #    #  ", " ###  ### ",
        "##########", "  #    #  ", " #      # ", "#        #", "          "]),
    ("mountain hut", DGREEN, WHITE, [
        "    ##    ", "   ####   ", "  ######  ", " ######## ", "##########",
        " #      # ", " #  ##  # ", " #  ##  # ", " #  ##  # ", " ######## "]),
]
TOWN, VILLAGE = 10, 11
REST_AREA_ICON, BORDER_ICON = 63, 64
SIGN_ICONS = {65: 58, 66: 59, 69: 62}
LINE_MARK = 86
SYMBOLS = 87


def poi_icon(sign, ink, picture):
    img = blank(16, 16, sign)
    for r in range(16):
        for c in range(16):
            if r in (0, 15) or c in (0, 15):
                img[r][c] = K
    for r, c in ((0, 0), (0, 15), (15, 0), (15, 15)):
        img[r][c] = GREY
    for r, row in enumerate(picture):
        for c, ch in enumerate(row[:10]):
            if ch == "#":
                img[r + 3][c + 3] = ink
    return img


def place_sign(big):
    """The town (a red disc in a black ring on a white square) or the
    village (smaller); the towns theme draws them without transparency."""
    img = blank(16, 16, WHITE)
    for r in range(16):
        for c in range(16):
            if r in (0, 15) or c in (0, 15):
                img[r][c] = K
    cx = cy = 8.0
    outer = 6.5 if big else 5.0
    ring(img, cx, cy, 0, outer, K)
    ring(img, cx, cy, 0, outer - 1.2, WHITE)
    ring(img, cx, cy, 0, outer - (2.8 if big else 2.4), RED)
    return img


def line_mark():
    img = blank(16, 16, GREY)
    polygon(img, [(8, 1), (15, 8), (8, 15), (1, 8)], K)
    polygon(img, [(8, 2.6), (13.4, 8), (8, 13.4), (2.6, 8)], YELLOW)
    return img


def symbols():
    icons = [poi_icon(sign, ink, pic) for _, sign, ink, pic in CATEGORIES]
    table = [None] * SYMBOLS
    for n, icon in enumerate(icons):
        table[n] = icon
    # The categories whose codes are the town's and the village's.
    table[REST_AREA_ICON] = icons[TOWN]
    table[BORDER_ICON] = icons[VILLAGE]
    table[TOWN] = place_sign(True)
    table[VILLAGE] = place_sign(False)
    for n, category in SIGN_ICONS.items():
        table[n] = icons[category]
    for n in range(SYMBOLS):
        if table[n] is None:
            table[n] = icons[0]
    table[LINE_MARK] = line_mark()
    return table


# ---- Slot 1: key pictures ----

def key(glyph):
    img = art(["f" + "K" * 14 + "f"] + ["K" + "W" * 14 + "K"] * 14 + ["f" + "K" * 14 + "f"])
    paste(img, art(glyph), 2, 2, skip=None)
    return img


KEY_UP_DOWN = [
    "WWWWWWWWWWWW", "WWWWWKKWWWWW", "WWWWKKKKWWWW", "WWWKKKKKKWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW",
    "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWKKKKKKWWW", "WWWWKKKKWWWW", "WWWWWKKWWWWW", "WWWWWWWWWWWW"]
KEY_LEFT_RIGHT = [
    "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WKWWWWWWWWKW", "KKWWWWWWWWKK", "KKKKKKKKKKKK",
    "KKKKKKKKKKKK", "KKWWWWWWWWKK", "WKWWWWWWWWKW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"]
KEY_ENTER = [
    "WWWWWWWWWWWW", "WWWWWWWWWKKW", "WWWWWWWWWKKW", "WWWWWWWWWKKW", "WWKWWWWWWKKW", "WKKWWWWWWKKW",
    "KKKKKKKKKKKW", "KKKKKKKKKKWW", "WKKWWWWWWWWW", "WWKWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"]
KEY_EXIT = [
    "WWWWWWWWWWWW", "WKKWWWWWWKKW", "WWKKWWWWKKWW", "WWWKKWWKKWWW", "WWWWKKKKWWWW", "WWWWWKKWWWWW",
    "WWWWKKKKWWWW", "WWWKKWWKKWWW", "WWKKWWWWKKWW", "WKKWWWWWWKKW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"]
KEY_ZOOM_IN = [
    "WWWWWWWWWWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WKKKKKKKKKKW",
    "WKKKKKKKKKKW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWWWKKWWWWW", "WWWWWWWWWWWW"]
KEY_ZOOM_OUT = [
    "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WKKKKKKKKKKW",
    "WKKKKKKKKKKW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"]
KEYS = 26


def keys():
    table = [blank(16, 16, FACE) for _ in range(KEYS)]
    table[0] = key(KEY_UP_DOWN)
    table[9] = key(KEY_LEFT_RIGHT)
    table[10] = key(KEY_UP_DOWN)
    table[21] = key(KEY_ENTER)
    table[22] = key(KEY_EXIT)
    table[24] = key(KEY_ZOOM_IN)
    table[25] = key(KEY_ZOOM_OUT)
    return table


# ---- Slot 2: route flags, wait cursor and marker box ----

FLAGS = 20
WAIT_FIRST, WAIT_PIECES = 5, 12
MARKER_BOX = 18


def start_flag():
    img = blank(16, 16, WHITE)
    for r in range(1, 16):
        img[r][1] = img[r][2] = K
    polygon(img, [(3, 1), (15, 4.5), (3, 8.5)], K)
    polygon(img, [(3, 2.4), (13, 4.8), (3, 7.2)], GREEN)
    return img


def destination_flag():
    img = blank(16, 16, WHITE)
    for r in range(1, 16):
        img[r][2] = img[r][3] = K
    for r in range(1, 10):
        for c in range(4, 15):
            img[r][c] = K if ((r - 1) // 3 + (c - 4) // 3) % 2 == 0 else WHITE
    for c in range(4, 15):
        img[1][c] = img[9][c] = K
    for r in range(1, 10):
        img[r][14] = K
    return img


def marked_position():
    img = blank(16, 16, WHITE)
    ring(img, 8, 8, 0, 7.6, K)
    ring(img, 8, 8, 0, 6.4, RED)
    ring(img, 8, 8, 0, 4.4, WHITE)
    ring(img, 8, 8, 0, 2.4, RED)
    return img


def wait_piece(i):
    """Piece i of the ring, bearings 30 i to 30 (i + 1) clockwise from
    north, in the quadrant it is drawn into."""
    quadrants = [(16, 16), (16, 0), (0, 0), (0, 16)]     # x, y upward
    qx, qy = quadrants[i // 3]
    img = blank(16, 16, WHITE)
    for r in range(16):
        for c in range(16):
            # Window coordinates of the pixel centre, y upward; row 0 is
            # the picture's top.
            x = qx + c + 0.5 - 16.0
            y = qy + (15 - r) + 0.5 - 16.0
            d = math.hypot(x, y)
            bearing = math.degrees(math.atan2(x, y)) % 360.0
            if 8.5 <= d <= 15.0 and 30 * i + 3 <= bearing <= 30 * (i + 1) - 3:
                img[r][c] = NAVY if i % 2 == 0 else BLUE
    return img


def marker_box(selected):
    fill, ink = (NAVY, WHITE) if selected else (WHITE, NAVY)
    img = blank(16, 16, WHITE)
    for r in range(1, 15):
        for c in range(1, 15):
            img[r][c] = K if r in (1, 14) or c in (1, 14) else fill
    polygon(img, [(5.5, 4), (11, 8), (5.5, 12)], ink)
    return img


def flags():
    table = [blank(16, 16, WHITE) for _ in range(FLAGS)]
    table[0] = start_flag()
    table[1] = destination_flag()
    table[2] = marked_position()
    for i in range(WAIT_PIECES):
        table[WAIT_FIRST + i] = wait_piece(i)
    table[MARKER_BOX] = marker_box(False)
    table[MARKER_BOX + 1] = marker_box(True)
    return table


# ---- Slot 3: scroll arrows ----

ARROW_UP = ["ffffffff", "fffKKfff", "ffKKKKff", "fKKKKKKf", "KKKKKKKK", "ffffffff", "ffffffff", "ffffffff"]


def arrows():
    up = art(ARROW_UP)
    down = up[::-1]
    left = [[up[c][7 - r] for c in range(8)] for r in range(8)]
    right = [row[::-1] for row in left]
    return [up, down, left, right]


# ---- Slot 4: favourite symbols ----

def pin(colour):
    img = blank(16, 16, WHITE)
    polygon(img, [(3.2, 7.5), (12.8, 7.5), (8, 15.5)], K)
    ring(img, 8, 6.2, 0, 5.8, K)
    polygon(img, [(4.6, 7.5), (11.4, 7.5), (8, 13.6)], colour)
    ring(img, 8, 6.2, 0, 4.6, colour)
    ring(img, 8, 6.2, 0, 1.8, WHITE)
    return img


def home():
    img = blank(16, 16, WHITE)
    polygon(img, [(0.5, 8), (8, 0.8), (15.5, 8)], K)
    polygon(img, [(2.5, 7.3), (8, 2.3), (13.5, 7.3)], MAROON)
    for r in range(7, 16):
        for c in range(2, 14):
            img[r][c] = K if r == 15 or c in (2, 13) else YELLOW
    for r in range(10, 15):
        for c in range(6, 10):
            img[r][c] = NAVY
    return img


def favourite_flag():
    img = blank(16, 16, WHITE)
    for r in range(1, 16):
        img[r][2] = K
    polygon(img, [(3, 1), (14.5, 1), (12, 4.5), (14.5, 8), (3, 8)], K)
    polygon(img, [(3, 2), (12.6, 2), (10.8, 4.5), (12.6, 7), (3, 7)], RED)
    return img


def star():
    img = blank(16, 16, WHITE)
    points = []
    for k in range(10):
        a = math.radians(k * 36)
        r = 7.6 if k % 2 == 0 else 3.2
        points.append((8 + r * math.sin(a), 8.6 - r * math.cos(a)))
    polygon(img, points, YELLOW)
    return outline(img, K, WHITE)


def heart():
    img = blank(16, 16, WHITE)

    def test(x, y):
        u, v = (x - 8) / 6.6, (7.5 - y) / 6.6
        return (u * u + v * v - 0.5) ** 3 - u * u * v ** 3 * 1.6 < 0
    shape(img, test, RED)
    return outline(img, K, WHITE)


def parked_car():
    img = art([
        "                ", "                ", "                ", "    KKKKKKKK    ", "   KBWWBBWWBK   ",
        "  KBBWWBBWWBBK  ", " KBBBBBBBBBBBBK ", "KBBBBBBBBBBBBBBK", "KYBBBBBBBBBBBBYK", "KBBBBBBBBBBBBBBK",
        "KKBBBBBBBBBBBBKK", "KKKKKKKKKKKKKKKK", " KWWK      KWWK ", " KKKK      KKKK ", "                ",
        "                "], WHITE)
    return img


def favourites():
    return [home(), pin(RED), pin(BLUE), favourite_flag(), pin(DGREEN), star(), heart(), parked_car()]


# ---- Slot 6: manoeuvre icons ----

TURN = 40
ROAD, PATH = FACE, NAVY


def heading_point(x, y, bearing, length):
    a = math.radians(bearing)
    return (x + length * math.sin(a), y - length * math.cos(a))


def manoeuvre(path, ring_at=None, margin=4.5):
    """The navy arrow along `path` (x right, y down, any scale) with its
    head at the last point, over a grey road, and a roundabout's grey ring
    around ring_at (x, y, radius); the figure scaled into the icon."""
    (x0, y0), (x1, y1) = path[-2], path[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    xs = [p[0] for p in path]
    ys = [p[1] for p in path]
    if ring_at:
        cx, cy, r = ring_at
        xs += [cx - r, cx + r]
        ys += [cy - r, cy + r]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1e-6)
    # The head reaches 3 pixels past the last point.
    scale = (TURN - 2 * margin - 3.0) / span
    ox = TURN / 2 - (min(xs) + max(xs)) / 2 * scale
    oy = TURN / 2 - (min(ys) + max(ys)) / 2 * scale

    def at(p):
        return (p[0] * scale + ox, p[1] * scale + oy)
    points = [at(p) for p in path]
    img = blank(TURN, TURN, WHITE)
    if ring_at:
        cx, cy = at(ring_at[:2])
        radius = ring_at[2] * scale
        ring(img, cx, cy, radius - 3.0, radius + 3.0, ROAD)
    stroke(img, points, 4.2, ROAD)
    end = points[-1]
    tip = (end[0] + ux * 3.0, end[1] + uy * 3.0)
    base = (end[0] - ux * 5.0, end[1] - uy * 5.0)
    # The shaft stops where the head begins.
    body = points[:-1] + [base]
    stroke(img, body, 2.2, PATH)
    polygon(img, [tip, (base[0] - uy * 6.0, base[1] + ux * 6.0), (base[0] + uy * 6.0, base[1] - ux * 6.0)], PATH)
    return img


def single_turn(bearing):
    bend = (0.0, -14.0)
    return manoeuvre([(0.0, 0.0), bend, heading_point(bend[0], bend[1], bearing, 13.0)])


def u_turn(left):
    side = -1 if left else 1
    points = [(-5.0 * side, 20.0), (-5.0 * side, 6.0)]
    for k in range(1, 12):
        a = math.radians(180.0 * k / 12)
        points.append((-5.0 * side * math.cos(a), 6.0 - 7.0 * math.sin(a)))
    points += [(5.0 * side, 6.0), (5.0 * side, 14.0)]
    return manoeuvre(points)


def combined(first, second):
    """Two manoeuvres in a row: the first turn, a short leg, the second."""
    p = [(0.0, 0.0), (0.0, -11.0)]
    p.append(heading_point(p[-1][0], p[-1][1], first, 10.0))
    p.append(heading_point(p[-1][0], p[-1][1], first + second, 9.0))
    return manoeuvre(p)


def roundabout(exit_bearing):
    """Counter-clockwise round the ring from its entry at the bottom to the
    exit."""
    radius = 7.0
    target = exit_bearing % 360.0
    travel = (180.0 - target) % 360.0 or 360.0
    points = [(0.0, 16.0)]
    for k in range(0, 25):
        b = math.radians(180.0 - travel * k / 24)
        points.append((radius * math.sin(b), -radius * math.cos(b)))
    points.append(heading_point(points[-1][0], points[-1][1], target, 8.0))
    return manoeuvre(points, ring_at=(0.0, 0.0, radius))


# Bearings of the manoeuvres, clockwise from straight on.
BEAR, TURN_90, SHARP = 45.0, 90.0, 135.0
# The combining groups of the advice codes: turn right, bear right, bear
# left, turn left, sharp left, sharp right.
GROUP_BEARINGS = [TURN_90, BEAR, -BEAR, -TURN_90, -SHARP, SHARP]
# Combined code by the first manoeuvre's group (row) and the second's.
COMBINED = [[122, 123, 120, 119, 121, 124], [128, 129, 126, 125, 127, 130], [110, 111, 107, 108, 109, 112],
            [104, 105, 102, 101, 103, 106], [116, 117, 115, 114, 113, 118], [134, 135, 132, 131, 133, 136]]
TURNS = 52


def turns():
    table = [None] * TURNS
    table[0] = single_turn(-BEAR)
    table[1] = single_turn(BEAR)
    for a, row in enumerate(COMBINED):
        for b, code in enumerate(row):
            table[code - 99] = combined(GROUP_BEARINGS[a], GROUP_BEARINGS[b])
    table[38] = single_turn(-TURN_90)
    table[39] = single_turn(TURN_90)
    for n, bearing in zip(range(40, 47), (BEAR, -BEAR, 0.0, -TURN_90, -SHARP, SHARP, TURN_90)):
        table[n] = roundabout(bearing)
    table[47] = single_turn(-SHARP)
    table[48] = single_turn(SHARP)
    table[49] = single_turn(0.0)
    table[50] = u_turn(True)
    table[51] = u_turn(False)
    return table


# ---- Slot 7: battery icons ----

def battery(level):
    img = blank(32, 10, FACE)
    for y in range(10):
        for x in range(32):
            body = x <= 22 and (x in (0, 22) or y in (0, 9))
            nub = 23 <= x <= 24 and 3 <= y <= 6
            bar = (x - 2) // 4
            filled = 2 <= x <= 20 and (x - 2) % 4 < 3 and 2 <= y <= 7 and bar < level
            if body or nub:
                img[y][x] = K
            elif filled:
                img[y][x] = RED if level == 1 else GREEN
    return img


# ---- Slot 9: the street-detail window's focus icons ----

def focus_icon(directions):
    w, h = 40, 36
    img = blank(w, h, FACE)
    for r in range(h):
        for c in range(w):
            if r in (0, h - 1) or c in (0, w - 1):
                img[r][c] = NAVY
    cx, cy = w / 2, h / 2
    if not directions:
        ring(img, cx, cy, 0, 3.5, NAVY)
    for dx, dy in directions:
        reach = (w if dx else h) / 2 - 4
        tip = (cx + dx * reach, cy + dy * reach)
        base = (cx + dx * (reach - 8), cy + dy * (reach - 8))
        stroke(img, [(cx, cy), base], 1.5, NAVY)
        polygon(img, [tip, (base[0] - dy * 7, base[1] + dx * 7), (base[0] + dy * 7, base[1] - dx * 7)], NAVY)
    return img


def focus_icons():
    return [focus_icon([]), focus_icon([(1, 0), (0, 1)]), focus_icon([(0, -1)]), focus_icon([(-1, 0)])]


# ---- Slot 11: the name window's icons and the via flags ----

VIAS = 9
FIRST_VIA = 4
DIGITS = {
    "1": ["  #  ", " ##  ", "# #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#### ", "    #", "    #", " ### ", "    #", "    #", "#### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": [" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", "  #  ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "],
}


def via_flag(number):
    w, h = 24, 32
    img = blank(w, h, WHITE)
    foot_x, foot_row = 8, h - 1 - 8          # 8 from the left, 8 from the bottom
    for r in range(2, foot_row + 1):
        img[r][foot_x] = img[r][foot_x - 1] = K
    ring(img, foot_x, foot_row + 0.5, 0, 2.2, K)
    for r in range(2, 15):
        for c in range(foot_x + 1, 23):
            img[r][c] = K if r in (2, 14) or c == 22 else BLUE
    for r, row in enumerate(DIGITS[str(number)]):
        for c, ch in enumerate(row):
            if ch == "#":
                img[5 + r][foot_x + 5 + c] = WHITE
    return img


def big_key(glyph_test):
    w, h = 24, 32
    img = blank(w, h, FACE)
    for r in range(4, 28):
        for c in range(1, 23):
            edge = r in (4, 27) or c in (1, 22)
            img[r][c] = K if edge else WHITE
    img[4][1] = img[4][22] = img[27][1] = img[27][22] = FACE
    shape(img, glyph_test, K)
    return img


def up_down(x, y, left=6.0, right=18.0):
    mid = (left + right) / 2
    return (inside([(mid, 7), (mid + 5, 12), (mid - 5, 12)], x, y) or
            inside([(mid, 25), (mid + 5, 20), (mid - 5, 20)], x, y) or (abs(x - mid) < 1.2 and 11 < y < 21))


def name_icons():
    left_right = big_key(lambda x, y: inside([(4, 16), (9, 11), (9, 21)], x, y) or
                         inside([(20, 16), (15, 11), (15, 21)], x, y) or (abs(y - 16) < 1.2 and 8 < x < 16))
    rows = big_key(lambda x, y: up_down(x, y, 3.0, 13.0) or
                   any(abs(y - ly) < 0.8 and 15.5 < x < 20.5 for ly in (10, 14, 18, 22)))
    enter = big_key(lambda x, y: (abs(x - 17.5) < 1.3 and 9 < y < 18.5) or (abs(y - 17.3) < 1.3 and 9 < x < 18.8) or
                    inside([(4.5, 17.3), (10, 12.5), (10, 22)], x, y))
    return [big_key(up_down), left_right, rows, enter]


def vias():
    return name_icons() + [via_flag(n) for n in range(1, VIAS + 1)]


# ---- Slot 14: the north arrow and the progress light ----

NORTH_STEPS = 18


def north():
    table = []
    for n in range(NORTH_STEPS):
        table.append([[P_WHITE if v else P_BLACK for v in row] for row in north_arrow(n * 20)])
    for on in (False, True):
        img = blank(32, 32, P_BLACK)
        ring(img, 16, 16, 0, 13.0, P_DGREY)
        ring(img, 16, 16, 0, 11.0, P_SILVER)
        ring(img, 16, 16, 0, 9.0, P_GREEN if on else P_DGREEN)
        ring(img, 13, 13, 0, 3.0 if on else 2.0, P_WHITE if on else P_GREY)
        table.append(img)
    return table


# ---- Slot 15: the compass dial ----

DIAL = 220
DIAL_CX, DIAL_CY = 110.5, 121.5


def dial():
    img = blank(DIAL, DIAL, P_RING)
    ring(img, DIAL_CX, DIAL_CY, 96.0, 100.0, P_SLATE)
    ring(img, DIAL_CX, DIAL_CY, 94.0, 96.0, P_SILVER)
    ring(img, DIAL_CX, DIAL_CY, 50.0, 52.0, P_DGREY)
    ring(img, DIAL_CX, DIAL_CY, 0.0, 50.0, P_CENTRE)
    # Ticks every 15 degrees outside the names, longer every 45.
    for k in range(24):
        t = math.radians(k * 15)
        inner = 84.0 if k % 3 == 0 else 88.0
        sx, sy = math.sin(t), -math.cos(t)
        stroke(img, [(DIAL_CX + sx * inner, DIAL_CY + sy * inner), (DIAL_CX + sx * 92.5, DIAL_CY + sy * 92.5)],
               1.1 if k % 3 == 0 else 0.6, P_DGREY)
    # The heading index over the bezel, pointing down at the letters.
    polygon(img, [(DIAL_CX - 8, DIAL_CY - 104), (DIAL_CX + 8, DIAL_CY - 104), (DIAL_CX, DIAL_CY - 91)], P_RED)
    return [img]


# ---- Slot 16: forecast pictures ----

def forecasts():
    return [[[FROM_INSTRUMENTS[v] for v in row] for row in instruments.forecast(k)] for k in range(6)]


# ---- Slot 17: the daily log's icons ----

def log_icons():
    easy = blank(16, 16, GREY)
    ring(easy, 8, 8, 0, 6.5, K)
    ring(easy, 8, 8, 0, 5.3, BLUE)
    medium = blank(16, 16, GREY)
    polygon(medium, [(2, 2), (14, 2), (14, 14), (2, 14)], K)
    polygon(medium, [(3.2, 3.2), (12.8, 3.2), (12.8, 12.8), (3.2, 12.8)], RED)
    hard = blank(16, 16, GREY)
    polygon(hard, [(8, 0.8), (15.2, 8), (8, 15.2), (0.8, 8)], WHITE)
    polygon(hard, [(8, 2.4), (13.6, 8), (8, 13.6), (2.4, 8)], K)
    up = blank(16, 16, GREY)
    polygon(up, [(8, 1), (15, 8), (10.5, 8), (10.5, 15), (5.5, 15), (5.5, 8), (1, 8)], DGREEN)
    up = outline(up, K, GREY)
    down = [row[:] for row in blank(16, 16, GREY)]
    polygon(down, [(8, 15), (15, 8), (10.5, 8), (10.5, 1), (5.5, 1), (5.5, 8), (1, 8)], RED)
    down = outline(down, K, GREY)
    flag = blank(16, 16, GREY)
    for r in range(2, 15):
        flag[r][4] = K
    polygon(flag, [(5, 2), (13, 5), (5, 8)], RED)
    return [easy, medium, hard, up, down, flag]


# ---- Slot 18: the calibration picture ----

def calibration():
    img = blank(40, 40, P_FACE)
    cx, cy, rx, ry = 20.0, 21.0, 17.0, 12.0

    def arc(first, last):
        pts = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
               for a in range(first, last + 1, 6)]
        stroke(img, pts, 1.4, P_RED)
    arc(200, 360)
    body = [(cx - 8, cy - 12), (cx + 8, cy - 12), (cx + 10, cy + 12), (cx - 10, cy + 12)]
    polygon(img, [(x + 1.5, y + 1.5) for x, y in body], P_GREY)
    polygon(img, body, P_DGREY)
    polygon(img, [(cx - 6, cy - 10), (cx + 6, cy - 10), (cx + 7, cy + 1), (cx - 7, cy + 1)], P_SKY)
    for k in range(3):
        x = cx - 5 + k * 5
        polygon(img, [(x - 1.5, cy + 4), (x + 1.5, cy + 4), (x + 1.8, cy + 7), (x - 1.8, cy + 7)], P_SILVER)
    arc(0, 140)
    end = math.radians(140)
    ex, ey = cx + rx * math.cos(end), cy + ry * math.sin(end)
    tx, ty = -math.sin(end) * rx, math.cos(end) * ry
    n = math.hypot(tx, ty)
    tx, ty = tx / n, ty / n
    polygon(img, [(ex + tx * 5, ey + ty * 5), (ex - ty * 4, ey + tx * 4), (ex + ty * 4, ey - tx * 4)], P_RED)
    return [img]


# ---- The slots ----

# slot, width, height, bytes per image, bytes per row, depth, images (or the
# background of its one empty image), what it holds.
def slots():
    return [
        (0, 16, 16, 128, 8, 4, symbols(), "map symbols and point-of-interest icons"),
        (1, 16, 16, 128, 8, 4, keys(), "key pictures"),
        (2, 16, 16, 128, 8, 4, flags(), "route flags, wait-cursor pieces and the marker box"),
        (3, 8, 8, 32, 4, 4, arrows(), "scroll arrows"),
        (4, 16, 16, 128, 8, 4, favourites(), "favourite symbols"),
        (5, 12, 12, 96, 8, 4, FACE, "no pictures"),
        (6, 40, 40, 800, 20, 4, turns(), "manoeuvre icons"),
        (7, 32, 10, 160, 16, 4, [battery(n) for n in range(6)], "battery icons"),
        (8, 40, 56, 1120, 20, 4, FACE, "no pictures"),
        (9, 40, 36, 720, 20, 4, focus_icons(), "street-detail focus icons"),
        (10, 90, 120, 5760, 48, 4, FACE, "no pictures"),
        (11, 24, 32, 384, 12, 4, vias(), "name-window icons and via flags"),
        (12, 92, 120, 22264, 184, 16, P_FACE, "no pictures"),
        (13, 23, 23, 276, 12, 4, FACE, "no pictures"),
        (14, 32, 32, 2048, 64, 16, north(), "north arrow and progress light"),
        (15, 220, 220, 96800, 440, 16, dial(), "compass dial"),
        (16, 40, 40, 3200, 80, 16, forecasts(), "forecast pictures"),
        (17, 16, 16, 128, 8, 4, log_icons(), "daily-log icons"),
        (18, 40, 40, 3200, 80, 16, calibration(), "calibration picture"),
        (19, 56, 56, 1568, 28, 4, FACE, "no pictures"),
    ]


def images_of(entry):
    slot, width, height, _, _, _, images, _ = entry
    if isinstance(images, int):
        return [blank(width, height, images)]
    return images


def check(entry):
    slot, width, height, size, per_row, depth, _, _ = entry
    for n, img in enumerate(images_of(entry)):
        if len(img) != height or any(len(row) != width for row in img):
            sys.exit("slot %d image %d is not %d x %d" % (slot, n, width, height))
        if any(not 0 <= v < 16 for row in img for v in row):
            sys.exit("slot %d image %d has a colour outside the table" % (slot, n))
    needed = (width * depth + 7) // 8
    if per_row < needed or size < per_row * height:
        sys.exit("slot %d: %d bytes a row or %d an image are too few" % (slot, per_row, size))


def write_sources(folder):
    out = ["// Generated by tools/roadpictures/make_road_pictures.py from its drawings (with the north arrow of\n",
           "// tools/northarrow and the forecasts of tools/instrumentpictures): the road program's bitmap tables as\n",
           "// runs (count, colour) over each image, the bottom row first; included by road/core/app/road_pictures.cpp.\n",
           "\n",
           "constexpr uint16_t kPalette16[16] = {\n",
           "    " + ", ".join("0x%04X" % p for p in PALETTE16) + ",\n", "};\n"]
    for entry in slots():
        check(entry)
        slot, width, height, _, _, depth, _, what = entry
        images = images_of(entry)
        data = []
        for img in images:
            data.extend(instruments.runs(img))
        out.append("\n// Slot %d, %d x %d, %d bits: %s.\n" % (slot, width, height, depth, what))
        out.append("constexpr int32_t kImages%d = %d;\n" % (slot, len(images)))
        out += instruments.byte_array("kRuns%d" % slot, data)
    with open(os.path.join(folder, "road_pictures.inc"), "w") as f:
        f.writelines(out)


def sheet(entry, columns=10):
    """The slot's images in rows of `columns`, a magenta gap between them."""
    _, width, height, _, _, depth, _, _ = entry
    images = images_of(entry)
    gap = MAGENTA if depth == 4 else P_RED
    rows = (len(images) + columns - 1) // columns
    cols = min(columns, len(images))
    out = blank(cols * (width + 2) + 2, rows * (height + 2) + 2, gap)
    for n, img in enumerate(images):
        paste(out, img, 2 + (n % columns) * (width + 2), 2 + (n // columns) * (height + 2))
    return out


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        for entry in slots():
            check(entry)
            scale = 1 if entry[1] > 100 else 3 if entry[1] <= 24 else 2
            instruments.write_png(os.path.join(sys.argv[2], "slot%02d.png" % entry[0]), sheet(entry), scale,
                                  COLOURS if entry[5] == 4 else PALETTE16)
        return
    write_sources(sys.argv[1])


if __name__ == "__main__":
    main()
