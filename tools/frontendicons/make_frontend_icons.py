#!/usr/bin/env python3
"""Draws the front end's scroll arrows and chart-mode icons.

Writes two sources (4 bits a pixel, palette indexes of the front end's 16
colours, left pixel in the high nibble, the bottom row first as the
graphics library draws bitmaps upward):

- frontend/core/data/fe_scrollarrows.cpp: Bitmap_08x08, four 8 x 8 images
  of 32 bytes, the scroll arrows of the object boxes: 0 up, 1 down, 2 left,
  3 right, black (0) on the boxes' light grey (7, also the transparent
  colour);
- frontend/core/data/fe_chartmodeicons.cpp: Bitmap_32x48, two 32 x 48
  images of 768 bytes: 0 the GPS mode (chart mode 1), a satellite over the
  letters GPS, 1 the car mode (chart mode 2), a car over the letters CAR,
  on white (15), the letters in dark blue (4).

    tools/frontendicons/make_frontend_icons.py frontend/core/data
"""
import math
import os
import sys

BLACK, DARK_RED, BLUE_GREY, DARK_BLUE, GREY_LIGHT, GREY, RED = 0, 1, 2, 4, 7, 8, 9
YELLOW, BLUE, LIGHT_CYAN, WHITE = 11, 12, 14, 15

# ---- Scroll arrows ----

ARROW_SIZE = 8
# The up arrow, top row first.
ARROW_UP = [
    "........",
    "........",
    "...##...",
    "..####..",
    ".######.",
    "########",
    "........",
    "........",
]


def arrows():
    """The four arrows, each [row from the top][column]."""
    up = [[BLACK if ch == "#" else GREY_LIGHT for ch in row] for row in ARROW_UP]
    down = up[::-1]
    # Left: the up arrow turned a quarter to the left (its rows become columns).
    left = [[up[c][ARROW_SIZE - 1 - r] for c in range(ARROW_SIZE)] for r in range(ARROW_SIZE)]
    right = [row[::-1] for row in left]
    return [up, down, left, right]


# ---- Chart-mode icons ----

WIDTH, HEIGHT = 32, 48
PICTURE = 34          # rows of the picture above the letters
LETTERS_TOP = 36      # the letters' first row from the top

GLYPHS = {
    "G": [".####.", "##..##", "##....", "##....", "##.###", "##..##", "##..##", ".####."],
    "P": ["#####.", "##..##", "##..##", "##..##", "#####.", "##....", "##....", "##...."],
    "S": [".####.", "##..##", "##....", ".####.", "....##", "....##", "##..##", ".####."],
    "C": [".####.", "##..##", "##....", "##....", "##....", "##....", "##..##", ".####."],
    "A": ["..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"],
    "R": ["#####.", "##..##", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##"],
}


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def render(shape, unlined=()):
    """The picture rows (top first) of shape(x, y) at pixel centres, x right
    and y down from the picture's top left; None leaves the background. A
    black ring one pixel wide outlines the shape, but for the colours in
    `unlined`."""
    pixels = [[shape(col + 0.5, row + 0.5) for col in range(WIDTH)] for row in range(PICTURE)]
    out = [[WHITE] * WIDTH for _ in range(PICTURE)]
    for row in range(PICTURE):
        for col in range(WIDTH):
            if pixels[row][col] is not None:
                out[row][col] = pixels[row][col]
                continue
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    r, c = row + dr, col + dc
                    if 0 <= r < PICTURE and 0 <= c < WIDTH and pixels[r][c] not in (None, WHITE, *unlined):
                        out[row][col] = BLACK
    return out


def satellite(x, y):
    # Turned 45 degrees around the picture's centre: u along the panels, v
    # across them, the antenna towards the lower left.
    cx, cy = 16.0, 15.0
    a = math.radians(45.0)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(a) - dy * math.sin(a)
    v = dx * math.sin(a) + dy * math.cos(a)
    if abs(u) <= 3.5 and abs(v) <= 4.0:
        return YELLOW
    if 6.0 <= abs(u) <= 14.0 and abs(v) <= 3.5:
        # Panel cells: white lines every 2.7 units along the panel.
        return WHITE if abs((abs(u) - 6.0) % 2.7 - 1.35) > 1.0 else BLUE
    if 3.5 < abs(u) < 6.0 and abs(v) <= 0.7:
        return BLACK
    # The dish below the body.
    if 4.0 < v <= 7.5 and abs(u) <= (v - 4.0) * 0.9 + 0.6:
        return GREY
    # Two waves from the dish's edge.
    r = math.hypot(u, v - 5.0)
    if v > 8.0 and abs(u) < 0.9 * (v - 5.0) and (4.8 <= r <= 6.4 or 7.9 <= r <= 9.5):
        return RED
    return None


def car(x, y):
    # A car seen from the side, facing left.
    wheels = [(8.5, 24.0), (23.5, 24.0)]
    for wx, wy in wheels:
        d = math.hypot(x - wx, y - wy)
        if d <= 1.6:
            return GREY
        if d <= 4.2:
            return BLACK
    if 3.0 <= x <= 5.0 and 18.0 <= y <= 20.0:
        return YELLOW
    if inside([(2.5, 17.0), (4.5, 15.5), (27.5, 15.5), (29.5, 17.5), (29.5, 24.0), (2.5, 24.0)], x, y):
        return RED
    cabin = [(6.0, 15.5), (10.5, 9.5), (21.0, 9.5), (26.0, 15.5)]
    if inside(cabin, x, y):
        front = [(8.5, 15.0), (11.5, 11.0), (15.0, 11.0), (15.0, 15.0)]
        back = [(17.0, 15.0), (17.0, 11.0), (20.5, 11.0), (23.8, 15.0)]
        if inside(front, x, y) or inside(back, x, y):
            return LIGHT_CYAN
        return RED
    return None


def letters(text):
    """The rows below the picture with the text centred in dark blue."""
    rows = [[WHITE] * WIDTH for _ in range(HEIGHT - PICTURE)]
    width = len(text) * 6 + (len(text) - 1) * 2
    x0 = (WIDTH - width) // 2
    for i, ch in enumerate(text):
        for r, line in enumerate(GLYPHS[ch]):
            for c, bit in enumerate(line):
                if bit == "#":
                    rows[LETTERS_TOP - PICTURE + r][x0 + i * 8 + c] = DARK_BLUE
    return rows


def chart_mode_icons():
    return [render(satellite, unlined=(RED,)) + letters("GPS"), render(car) + letters("CAR")]


# ---- Output ----

def encode(pixels):
    """Bytes of an image given top row first: bottom row first, two pixels a
    byte."""
    data = []
    for row in reversed(pixels):
        data.extend((row[c] << 4) | row[c + 1] for c in range(0, len(row), 2))
    return data


def check(pixels, width, height, what):
    if len(pixels) != height or any(len(row) != width for row in pixels):
        sys.exit("%s is not %d x %d" % (what, width, height))
    if len({p for row in pixels for p in row}) < 2:
        sys.exit("%s is blank" % what)


def check_border(pixels, background, what):
    # The frame drawn over the icon must not cut the picture.
    for row in range(len(pixels)):
        for col in range(len(pixels[0])):
            edge = row in (0, len(pixels) - 1) or col in (0, len(pixels[0]) - 1)
            if edge and pixels[row][col] != background:
                sys.exit("%s reaches the edge of the icon" % what)


def table(header, name, images, comments, row_bytes):
    lines = [header, '#include "frontend/core/fe_tables.h"\n\n', "uint8_t %s[] = {\n" % name]
    for image, comment in zip(images, comments):
        lines.append("    // image %s\n" % comment)
        data = encode(image)
        for r in range(0, len(data), row_bytes):
            lines.append("    " + ", ".join("0x%02X" % b for b in data[r:r + row_bytes]) + ",\n")
    lines.append("};\n")
    return lines


def main():
    folder = sys.argv[1]
    four = arrows()
    for n, image in enumerate(four):
        check(image, ARROW_SIZE, ARROW_SIZE, "arrow %d" % n)
    modes = chart_mode_icons()
    for n, image in enumerate(modes):
        check(image, WIDTH, HEIGHT, "chart-mode icon %d" % n)
        check_border(image, WHITE, "chart-mode icon %d" % n)
    with open(os.path.join(folder, "fe_scrollarrows.cpp"), "w") as f:
        f.writelines(table("// Generated by tools/frontendicons/make_frontend_icons.py: the boxes' four scroll arrows.\n",
                           "Bitmap_08x08", four, ["0 (up)", "1 (down)", "2 (left)", "3 (right)"], 8))
    with open(os.path.join(folder, "fe_chartmodeicons.cpp"), "w") as f:
        f.writelines(table("// Generated by tools/frontendicons/make_frontend_icons.py: the icons of chart modes 1 (GPS) and 2 (CAR).\n",
                           "Bitmap_32x48", modes, ["0 (chart mode 1, GPS)", "1 (chart mode 2, CAR)"], 16))


if __name__ == "__main__":
    main()
