#!/usr/bin/env python3
"""Draws the eight marker symbols of the chart, in 24 x 24 and 16 x 16.

The symbols: 0 home (a house), 1 a flag, 2 a summit (a triangle), 3 a star,
4 a ring, 5 a square, 6 a diamond, 7 a cross; the hiking edition's set
shows a tent for symbol 1 and a signpost for symbol 3, the marine
edition's a fish, an anchor and a wreck for symbols 1 to 3. Each picture is colour index
15 on index 0: the chart draws it in exclusive-or mode after turning index
15 into the marker colour, so the background leaves the chart unchanged.

Writes frontend/core/data/fe_markersymbols16.cpp, the 16 x 16 table
Bitmap_16x16CS (image s + 1 is symbol s; image 0 is the track's begin
icon, a disc whose centre, the track's first point, lies 6 pixels in from
the lower left corner); with --hike the hiking set goes into
editions/hike/fe_markersymbols16_hike.cpp, with --marine the marine set into
editions/marine/fe_markersymbols16_marine.cpp. The 24 x 24
pictures go into entries 0-7 of Bitmap_24x24CS, written by
tools/shipicons/make_ship_icons.py, which imports symbols() from here.
4 bits a pixel, left pixel in the high nibble, the bottom row first.

    tools/markersymbols/make_marker_symbols.py frontend/core/data
    tools/markersymbols/make_marker_symbols.py --hike editions/hike
    tools/markersymbols/make_marker_symbols.py --marine editions/marine
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "northarrow"))
from make_north_arrow import inside, near_segment  # noqa: E402

INK, BACK = 15, 0


def star_points():
    points = []
    for k in range(10):
        r = 1.0 if k % 2 == 0 else 0.42
        a = math.radians(90 + 36 * k)
        points.append((r * math.cos(a), r * math.sin(a) - 0.06))
    return points


STAR = star_points()


def home(x, y):
    roof = inside([(-1.0, 0.12), (0.0, 0.98), (1.0, 0.12)], x, y)
    walls = -0.72 <= x <= 0.72 and -0.9 <= y <= 0.2
    door = -0.2 <= x <= 0.2 and -0.9 <= y <= -0.3
    return (roof or walls) and not door


def flag(x, y):
    pole = -0.78 <= x <= -0.56 and -0.98 <= y <= 0.96
    cloth = inside([(-0.56, 0.96), (0.92, 0.52), (-0.56, 0.06)], x, y)
    foot = -0.98 <= x <= -0.34 and -0.98 <= y <= -0.8
    return pole or cloth or foot


def summit(x, y):
    return inside([(-1.0, -0.86), (0.0, 0.94), (1.0, -0.86)], x, y)


def star(x, y):
    return inside(STAR, x, y)


def ring(x, y):
    r = math.hypot(x, y)
    return 0.5 <= r <= 0.96 or r <= 0.2


def square(x, y):
    return max(abs(x), abs(y)) <= 0.84 and not max(abs(x), abs(y)) <= 0.48


def diamond(x, y):
    return abs(x) + abs(y) <= 1.0


def cross(x, y):
    return near_segment((x, y), (-0.8, -0.8), (0.8, 0.8), 0.24) or near_segment((x, y), (-0.8, 0.8), (0.8, -0.8), 0.24)


def tent(x, y):
    # A ridge tent from the front with its open door and a ground line.
    body = inside([(-0.98, -0.72), (0.0, 0.9), (0.98, -0.72)], x, y)
    door = inside([(-0.34, -0.72), (0.0, -0.06), (0.34, -0.72)], x, y)
    ground = -0.98 <= y <= -0.8 and abs(x) <= 0.98
    return (body and not door) or ground


def signpost(x, y):
    # A post with two pointing boards, one each way.
    post = abs(x) <= 0.12 and -0.98 <= y <= 0.9
    right = inside([(-0.12, 0.72), (0.62, 0.72), (0.94, 0.48), (0.62, 0.24), (-0.12, 0.24)], x, y)
    left = inside([(0.12, 0.08), (-0.62, 0.08), (-0.94, -0.16), (-0.62, -0.4), (0.12, -0.4)], x, y)
    return post or right or left


def fish(x, y):
    # Head to the left, a forked tail to the right, an eye left open.
    body = (x + 0.1) ** 2 / 0.62 + y ** 2 / 0.2 <= 1.0
    tail = inside([(0.5, 0.0), (0.98, 0.56), (0.98, 0.3), (0.76, 0.0), (0.98, -0.3), (0.98, -0.56)], x, y)
    eye = math.hypot(x + 0.52, y - 0.08) <= 0.1
    return (body or tail) and not eye


def anchor(x, y):
    # Ring and stock at the top, the shank, curved arms with flukes below.
    ring_ = abs(math.hypot(x, y - 0.78) - 0.16) <= 0.08
    stock = abs(y - 0.5) <= 0.08 and abs(x) <= 0.46
    shank = abs(x) <= 0.09 and -0.86 <= y <= 0.62
    r = math.hypot(x, y + 0.18)
    arms = abs(r - 0.72) <= 0.09 and y <= -0.18
    flukes = inside([(-0.86, -0.1), (-0.6, -0.36), (-0.92, -0.44)], x, y) or \
        inside([(0.86, -0.1), (0.6, -0.36), (0.92, -0.44)], x, y)
    return ring_ or stock or shank or arms or flukes


def wreck(x, y):
    # A thick horizontal bar crossed by three vertical strokes, the middle
    # one longest.
    bar = abs(y) <= 0.2 and abs(x) <= 0.96
    middle = abs(x) <= 0.09 and abs(y) <= 0.9
    sides = abs(abs(x) - 0.5) <= 0.09 and abs(y) <= 0.6
    return bar or middle or sides


SHAPES = [home, flag, summit, star, ring, square, diamond, cross]
NAMES = ["home", "flag", "summit", "star", "ring", "square", "diamond", "cross"]
HIKE_SHAPES = [home, tent, summit, signpost, ring, square, diamond, cross]
HIKE_NAMES = ["home", "tent", "summit", "signpost", "ring", "square", "diamond", "cross"]
MARINE_SHAPES = [home, fish, anchor, wreck, ring, square, diamond, cross]
MARINE_NAMES = ["home", "fish", "anchor", "wreck", "ring", "square", "diamond", "cross"]
EDITIONS = {"": (SHAPES, NAMES, "", "fe_markersymbols16.cpp"),
            "--hike": (HIKE_SHAPES, HIKE_NAMES, "hiking edition's ", "fe_markersymbols16_hike.cpp"),
            "--marine": (MARINE_SHAPES, MARINE_NAMES, "marine edition's ", "fe_markersymbols16_marine.cpp")}


def render(shape, size):
    """Rows from the bottom: the shape over the box less a one-pixel margin."""
    half = (size - 2) / 2.0
    centre = size / 2.0
    pixels = []
    for row in range(size):
        line = []
        for col in range(size):
            x = (col + 0.5 - centre) / half
            y = (row + 0.5 - centre) / half
            line.append(INK if shape(x, y) else BACK)
        pixels.append(line)
    return pixels


def begin_icon(size):
    """Rows from the bottom: a disc of radius 4.5 around pixel (6, 6)."""
    return [[INK if math.hypot(col - 6, row - 6) <= 4.5 else BACK for col in range(size)] for row in range(size)]


def symbols(size, edition=""):
    return [render(shape, size) for shape in EDITIONS[edition][0]]


def encode(pixels):
    data = []
    for row in pixels:
        data.extend((row[c] << 4) | row[c + 1] for c in range(0, len(row), 2))
    return data


def main():
    edition = sys.argv[1] if sys.argv[1] in EDITIONS else ""
    folder = sys.argv[-1]
    size = 16
    _, shape_names, whose, file_name = EDITIONS[edition]
    images = [begin_icon(size)] + symbols(size, edition)
    names = ["0 (track begin icon)"] + ["%d (symbol %d, %s)" % (n + 1, n, shape_names[n]) for n in range(8)]
    out = ["// Generated by tools/markersymbols/make_marker_symbols.py%s: the %s16 x 16 marker symbols.\n"
           % (" " + edition if edition else "", whose),
           '#include "frontend/core/fe_tables.h"\n\n',
           "uint8_t Bitmap_16x16CS[9 * 128] = {\n"]
    for image, name in zip(images, names):
        out.append("    // image %s\n" % name)
        data = encode(image)
        for r in range(size):
            out.append("    " + ", ".join("0x%02X" % b for b in data[r * 8:(r + 1) * 8]) + ",\n")
    out.append("};\n")
    with open(os.path.join(folder, file_name), "w") as f:
        f.writelines(out)


if __name__ == "__main__":
    main()
