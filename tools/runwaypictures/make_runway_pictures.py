#!/usr/bin/env python3
"""Draws the pictures of the runway view.

Writes frontend/info/data/fe_runwaypictures.cpp:
  Bitmap_229x223  images 0-5 the runway seen from the ship, its centre
                  dashes moving towards the viewer by a sixth of their
                  period from one image to the next; image 6 the copy the
                  view recolours for the night display (written by the
                  program, blank here);
  RunwayTarget    the 24 x 19 template of the target icon, ink index 13,
                  which the view recolours into slot 5.
and provides, for tools/tcicons/make_tc_icons.py, the runway's images of
Bitmap_24x24: 1 the title's flag, 2 and 3 the turn arrows to the right and
to the left, 6 the tab behind the title.
Images are 4 bits a pixel, left pixel in the high nibble, the bottom row
first as the graphics library draws bitmaps upward; the values are palette
indexes. In the runway images index 15 (the white dashes) is what the
night display turns black (index 0).

    tools/runwaypictures/make_runway_pictures.py frontend/info/data
    tools/runwaypictures/make_runway_pictures.py --png DIR   (previews)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "navpictures"))
from make_nav_pictures import write_png as nav_write_png  # noqa: E402

EDGE, NAVY, BACK, SURFACE, RED, INK, WHITE = 0, 4, 7, 8, 9, 13, 15
PALETTE = {0: (0, 0, 0), 2: (0x50, 0x90, 0x40), 4: (0, 0, 128), 7: (0xB8, 0xBC, 0xB8), 8: (0x80, 0x80, 0x80),
           9: (0xE0, 0x08, 0x08), 13: (0xE8, 0x40, 0xF8), 15: (255, 255, 255)}
WIDTH, HEIGHT, FRAMES = 229, 223, 6
ROW_BYTES = 116                # the slot's rows, padded to 232 pixels
NEAR, FAR = 1.0, 6.0           # the distances of the bottom and the top row
HALF_WIDTH = 80.0              # the runway's half width at the bottom row
CENTRE = (WIDTH - 1) / 2.0
DASH_PERIOD = 0.5              # in the distance's units, half of it painted


def depth_of(row):
    """The distance seen at a row (0 the bottom): rows are closer together far away."""
    t = row / (HEIGHT - 1.0)
    inverse = 1.0 / NEAR - t * (1.0 / NEAR - 1.0 / FAR)
    return 1.0 / inverse


def runway(frame):
    phase = DASH_PERIOD * frame / FRAMES
    rows = []
    for row in range(HEIGHT):
        z = depth_of(row)
        half = HALF_WIDTH / z
        dash_half = max(0.6, 3.0 / z)
        dashed = ((z + phase) % DASH_PERIOD) < DASH_PERIOD / 2
        line = []
        for col in range(WIDTH):
            dx = abs(col - CENTRE)
            if dx > half + 1.0:
                line.append(BACK)
            elif dx > half - 1.0:
                line.append(EDGE)
            elif dashed and dx < dash_half:
                line.append(WHITE)
            else:
                line.append(SURFACE)
        rows.append(line)
    return rows


def blank_frame():
    return [[BACK] * WIDTH for _ in range(HEIGHT)]


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def icon(width, height, polys, ink, back=BACK):
    """Rows bottom first; each polygon's points in pixels with y up."""
    return [[ink if any(inside(p, c + 0.5, r + 0.5) for p in polys) else back for c in range(width)]
            for r in range(height)]


def target_template():
    # A plate with rounded corners, its edge dark: the target's number or
    # marker goes over it.
    corners = {(0, 0), (23, 0), (0, 18), (23, 18)}
    return [[BACK if (c, r) in corners else EDGE if c in (0, 23) or r in (0, 18) else INK for c in range(24)]
            for r in range(19)]


def flag():
    return icon(24, 24, [[(6, 3), (8, 3), (8, 21), (6, 21)], [(8, 21), (19, 17), (8, 13)]], NAVY)


def turn_arrow(right):
    # A shaft up from the bottom, bent over to the turn's side, its head.
    shaft = [(10, 2), (14, 2), (14, 12), (10, 16)]
    bend = [(10, 12), (17, 12), (17, 16), (10, 16)]
    head = [(17, 8), (23, 14), (17, 20)]
    polys = [shaft, bend, head]
    if not right:
        polys = [[(23 - x, y) for x, y in p] for p in polys]
    return icon(24, 24, polys, NAVY)


def tab():
    return [[NAVY if c in (0, 23) or r in (0, 23) else BACK for c in range(24)] for r in range(24)]


def runway_symbols():
    """Images 1, 2, 3 and 6 of Bitmap_24x24."""
    return {1: (flag(), "the runway's title flag"), 2: (turn_arrow(True), "the runway's turn to the right"),
            3: (turn_arrow(False), "the runway's turn to the left"), 6: (tab(), "the tab behind the runway's title")}


def encode(px, row_bytes):
    data = []
    for row in px:
        padded = row + [BACK] * (2 * row_bytes - len(row))
        data.extend((padded[c] << 4) | padded[c + 1] for c in range(0, len(padded), 2))
    return data


def write_sources(folder):
    frames = [runway(k) for k in range(FRAMES)] + [blank_frame()]
    names = ["%d: the dashes %d sixths on" % (k, k) for k in range(FRAMES)] + ["6: the night copy"]
    per_image = len(encode(frames[0], ROW_BYTES))
    assert per_image == 25868, per_image
    lines = ["// Generated by tools/runwaypictures/make_runway_pictures.py: the runway frames\n",
             "// (229 x 223, 4 bits a pixel, the bottom row first) and the target's template.\n",
             '#include "frontend/core/fe_tables.h"\n#include "frontend/info/wm_runway.h"\n\n',
             "uint8_t Bitmap_229x223[%d * %d] = {\n" % (len(frames), per_image)]
    for name, px in zip(names, frames):
        lines.append("    // image %s\n" % name)
        data = encode(px, ROW_BYTES)
        for i in range(0, len(data), 29):
            lines.append("    " + ",".join("0x%02X" % b for b in data[i:i + 29]) + ",\n")
    lines.append("};\n\nconst uint8_t RunwayTarget[228] = {\n")
    data = encode(target_template(), 12)
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[i:i + 12]) + ",\n")
    lines.append("};\n")
    with open(os.path.join(folder, "fe_runwaypictures.cpp"), "w") as f:
        f.writelines(lines)


def write_png(path, px, scale):
    nav_write_png(path, px, scale, PALETTE)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        for k in range(FRAMES):
            write_png(os.path.join(sys.argv[2], "runway_%d.png" % k), runway(k), 1)
        write_png(os.path.join(sys.argv[2], "runway_target.png"), target_template(), 8)
        for n, (px, _) in runway_symbols().items():
            write_png(os.path.join(sys.argv[2], "runway_symbol_%d.png" % n), px, 8)
        return
    write_sources(sys.argv[1])


if __name__ == "__main__":
    main()
