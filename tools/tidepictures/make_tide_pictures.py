#!/usr/bin/env python3
"""Draws the pictures of the tide and current windows.

Writes frontend/tides/data/tca_pictures.cpp (4 bits a pixel, palette
indexes of the front end's 16 colours, left pixel in the high nibble, the
bottom row first):

- tca_SkyPictures, 32 x 32, the entries of bitmap table 9 in the order
  23 new moon, 24 waning gibbous, 25 full moon, 26 waxing gibbous, 27 the
  sun over the horizon, 31 first quarter, 32 last quarter, 33 waning
  crescent, 34 waxing crescent (the lit side as seen from the north: right
  while waxing);
- Bitmap_16x16, the 21 images of bitmap table 2 (16 x 16): 9 the left and
  right keys, 10 the up and down keys, 20 the PAGE key, the others blank
  (image 0 the markers' scratch image).

The background is index 7 (0xBDF7), the windows' grey, so that the pictures
also show on windows that draw them with 0xFFFF transparent.

    tools/tidepictures/make_tide_pictures.py frontend/tides/data
"""
import math
import os
import sys

BLACK, NAVY, GREY_LIGHT, GREY, YELLOW, WHITE = 0, 4, 7, 8, 11, 15
BACK = GREY_LIGHT

SKY = 32
KEY = 16

# The moon's phase angle from new (0) to new (2 pi), by entry.
MOONS = [
    (23, "new moon", 0.0),
    (24, "waning gibbous", 1.25),
    (25, "full moon", 1.0),
    (26, "waxing gibbous", 0.75),
    (31, "first quarter", 0.5),
    (32, "last quarter", 1.5),
    (33, "waning crescent", 1.75),
    (34, "waxing crescent", 0.25),
]


def blank(size):
    return [[BACK] * size for _ in range(size)]


def moon(turns):
    """The disc lit from the right while waxing (turns in 0..1 of a half
    lunation each), dark grey where unlit, in a black rim."""
    pixels = blank(SKY)
    centre, radius = 15.5, 13.0
    theta = turns * math.pi
    for row in range(SKY):
        for col in range(SKY):
            x, y = (col - centre) / radius, (centre - row) / radius
            r = math.hypot(x, y)
            if r > 1.0:
                continue
            if r > 1.0 - 1.4 / radius:
                pixels[row][col] = BLACK
                continue
            half = math.sqrt(max(0.0, 1.0 - y * y))
            if theta <= math.pi:
                lit = x > math.cos(theta) * half
            else:
                lit = x < -math.cos(theta) * half
            pixels[row][col] = YELLOW if lit else GREY
    return pixels


def sun():
    """The sun half risen over the horizon, with its rays."""
    pixels = blank(SKY)
    cx, cy, radius = 15.5, 19.5, 7.0
    horizon = 20
    for row in range(SKY):
        for col in range(SKY):
            x, y = col - cx, cy - row
            r = math.hypot(x, y)
            if row > horizon:
                continue
            if r <= radius:
                pixels[row][col] = BLACK if r > radius - 1.2 else YELLOW
                continue
            angle = math.atan2(y, x)
            ray = min(abs(angle - k * math.pi / 6) for k in range(-1, 8))
            if radius + 2.0 <= r <= radius + 7.0 and ray * r < 0.9:
                pixels[row][col] = YELLOW
    for col in range(2, SKY - 2):
        pixels[horizon + 1][col] = NAVY
        pixels[horizon + 2][col] = NAVY
    # Water below the horizon.
    for row in (25, 28):
        for col in range(5, SKY - 5):
            if (col // 3) % 2 == row % 2:
                pixels[row][col] = NAVY
    return pixels


def triangle(pixels, tip, base, side):
    """A filled triangle pointing from its base's middle to tip."""
    (tx, ty), (bx, by) = tip, base
    for row in range(KEY):
        for col in range(KEY):
            if side == "v":
                t = (row - by) / (ty - by) if ty != by else 0
                if 0 <= t <= 1 and abs(col - bx) <= (1 - t) * 3.5:
                    pixels[row][col] = BLACK
            else:
                t = (col - bx) / (tx - bx) if tx != bx else 0
                if 0 <= t <= 1 and abs(row - by) <= (1 - t) * 3.5:
                    pixels[row][col] = BLACK


def up_down():
    pixels = blank(KEY)
    triangle(pixels, (7.5, 1), (7.5, 6), "v")
    triangle(pixels, (7.5, 14), (7.5, 9), "v")
    return pixels


def left_right():
    pixels = blank(KEY)
    triangle(pixels, (1, 7.5), (6, 7.5), "h")
    triangle(pixels, (14, 7.5), (9, 7.5), "h")
    return pixels


GLYPHS = {
    "P": ["111", "101", "111", "100", "100"],
    "G": ["111", "100", "101", "101", "111"],
}


def page_key():
    """A key cap with "PG"."""
    pixels = blank(KEY)
    top, bottom = 3, 12
    for row in range(top, bottom + 1):
        for col in range(0, KEY):
            edge = row in (top, bottom) or col in (0, KEY - 1)
            corner = row in (top, bottom) and col in (0, KEY - 1)
            if corner:
                continue
            pixels[row][col] = BLACK if edge else WHITE
    for n, letter in enumerate("PG"):
        for r, bits in enumerate(GLYPHS[letter]):
            for c, bit in enumerate(bits):
                if bit == "1":
                    pixels[top + 3 + r][4 + 5 * n + c] = BLACK
    return pixels


def encode(pixels):
    data = []
    for row in reversed(pixels):
        data.extend((row[c] << 4) | row[c + 1] for c in range(0, len(row), 2))
    return data


def rows_of(data, per_row, indent):
    return [indent + ", ".join("0x%02X" % b for b in data[r:r + per_row]) + ",\n"
            for r in range(0, len(data), per_row)]


def table(name, images, size):
    per_row = size // 2
    out = ["const uint8_t %s[%d][%d] = {\n" % (name, len(images), per_row * size)]
    for label, pixels in images:
        out.append("    // %s\n    {\n" % label)
        out += rows_of(encode(pixels), per_row, "        ")
        out.append("    },\n")
    out.append("};\n")
    return out


def slot(name, images, count, size, declared):
    """The whole slot array, its blank images zero."""
    per_row = size // 2
    out = ["uint8_t %s[%s] = {\n" % (name, declared)]
    for n in range(count):
        if n in images:
            label, pixels = images[n]
            out.append("    // image %d: %s\n" % (n, label))
            out += rows_of(encode(pixels), per_row, "    ")
        else:
            out.append("    // image %d (blank)\n" % n)
            out += rows_of([0] * (per_row * size), per_row * 4, "    ")
    out.append("};\n")
    return out


def main():
    folder = sys.argv[1]
    by_entry = {entry: ("entry %d: %s" % (entry, name), moon(turns)) for entry, name, turns in MOONS}
    by_entry[27] = ("entry 27: the sun", sun())
    sky = [by_entry[e] for e in sorted(by_entry)]
    keys = {9: ("left and right keys", left_right()), 10: ("up and down keys", up_down()),
            20: ("the PAGE key", page_key())}
    out = ["// Generated by tools/tidepictures/make_tide_pictures.py: the moon phases, the sun and the key\n",
           "// pictures of the tide and current windows.\n",
           '#include "frontend/core/fe_tables.h"\n',
           '#include "frontend/tides/tca.h"\n\n']
    out += table("tca_SkyPictures", sky, SKY) + ["\n"]
    out += slot("Bitmap_16x16", keys, 21, KEY, "FE_PICTURES16_IMAGES * FE_PICTURE16_BYTES")
    with open(os.path.join(folder, "tca_pictures.cpp"), "w") as f:
        f.writelines(out)


if __name__ == "__main__":
    main()
