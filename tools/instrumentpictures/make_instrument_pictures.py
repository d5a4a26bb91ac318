#!/usr/bin/env python3
"""Draws the pictures of the instrument pages.

Writes frontend/info/data/wm_instrumentpictures.inc, included by
frontend/info/wm_instrumentpictures.cpp, which expands it at compile time
into the 16-bit pixels of four bitmap slots (RGB565, high byte first, the
bottom row of an image first as the graphics library draws bitmaps
upward):

- slot 37, 220 x 220: the compass dial behind the turning rose. The rose
  turns about the pixel (110, 121) counted from the top left; within
  radius 58 of it the dial is 0xB968 and from 60 to 91 0xE71C, the colours
  the compass page clears its rose and its direction letters with. A
  fixed index at the top marks the heading.
- slot 38, 40 x 40, six images: the forecast pictures; 0 no forecast, 1 sun,
  2 sun and cloud, 3 cloud, 4 rain, 5 thunderstorm.
- slot 39, 180 x 120: the calibration picture, the device lying flat with
  the turn arrow around it; its lower right corner stays empty for the LED.
- slot 40, 32 x 32, two images: the LED, 0 off and 1 on.

Every picture is a list of runs (count 1-255, palette index) into one
16-colour palette.

    tools/instrumentpictures/make_instrument_pictures.py frontend/info/data
    tools/instrumentpictures/make_instrument_pictures.py --png DIR   (previews)
"""
import math
import os
import struct
import sys
import zlib

PALETTE = [
    0xBDF7,  # 0 the windows' grey
    0x0000,  # 1 black
    0xFFFF,  # 2 white
    0xE71C,  # 3 the dial's letter ring
    0xB968,  # 4 the dial's centre
    0x52AA,  # 5 slate (bezel)
    0x8410,  # 6 grey
    0xE041,  # 7 red
    0xFFE0,  # 8 yellow
    0xFD20,  # 9 orange
    0x867F,  # 10 sky blue
    0x001F,  # 11 blue
    0x0320,  # 12 dark green
    0x07E0,  # 13 green
    0xC618,  # 14 silver
    0x3186,  # 15 dark grey
]
(WINDOW, BLACK, WHITE, RING, CENTRE, SLATE, GREY, RED, YELLOW, ORANGE, SKY, BLUE, DARK_GREEN, GREEN, SILVER,
 DARK_GREY) = range(16)


def blank(width, height, colour=WINDOW):
    return [[colour] * width for _ in range(height)]


def disc(img, cx, cy, radius, colour, inner=0.0):
    """Pixels whose centre lies within the radius (and beyond inner)."""
    for r in range(len(img)):
        for c in range(len(img[0])):
            d = math.hypot(c + 0.5 - cx, r + 0.5 - cy)
            if inner <= d < radius:
                img[r][c] = colour


def polygon(img, points, colour):
    """A filled polygon by pixel centres (even-odd rule)."""
    for r in range(len(img)):
        y = r + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for c in range(max(0, math.ceil(a - 0.5)), min(len(img[0]), math.floor(b - 0.5) + 1)):
                img[r][c] = colour


def thick_line(img, x0, y0, x1, y1, width, colour):
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    polygon(img, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)


def rect(img, x, y, w, h, colour):
    for r in range(y, y + h):
        for c in range(x, x + w):
            img[r][c] = colour


# ---- The compass dial ----

DIAL = 220
DIAL_CX, DIAL_CY = 110.5, 121.5      # the centre of the rose's pixel (110, 121)


def dial():
    img = blank(DIAL, DIAL)
    disc(img, DIAL_CX, DIAL_CY, 98.0, SLATE)
    disc(img, DIAL_CX, DIAL_CY, 95.0, SILVER)
    disc(img, DIAL_CX, DIAL_CY, 92.0, RING)
    disc(img, DIAL_CX, DIAL_CY, 60.0, DARK_GREY)
    disc(img, DIAL_CX, DIAL_CY, 58.0, CENTRE)
    # Fixed ticks every 15 degrees between the rose and the letters, longer
    # every 45.
    for k in range(24):
        t = math.radians(k * 15)
        inner = 49.0 if k % 3 == 0 else 52.0
        sx, sy = math.sin(t), -math.cos(t)
        thick_line(img, DIAL_CX + sx * inner, DIAL_CY + sy * inner, DIAL_CX + sx * 57.0, DIAL_CY + sy * 57.0,
                   2.0 if k % 3 == 0 else 1.2, WHITE)
    # The heading index over the bezel, pointing down at the letters.
    polygon(img, [(DIAL_CX - 8, DIAL_CY - 100), (DIAL_CX + 8, DIAL_CY - 100), (DIAL_CX, DIAL_CY - 89)], RED)
    return img


# ---- The forecast pictures ----

FORECAST = 40


def sun(img, cx, cy, radius):
    for k in range(8):
        t = math.radians(k * 45 + 22.5)
        thick_line(img, cx + math.cos(t) * (radius + 2), cy + math.sin(t) * (radius + 2),
                   cx + math.cos(t) * (radius + 6), cy + math.sin(t) * (radius + 6), 2.2, ORANGE)
    disc(img, cx, cy, radius + 0.5, ORANGE)
    disc(img, cx, cy, radius - 1.0, YELLOW)


def cloud(img, x, y, scale, colour, edge):
    """A cloud whose flat bottom runs from x to x + 26 * scale at row y."""
    bumps = [(6, -4, 6), (14, -8, 8), (22, -4, 5.5)]
    for dx, dy, r in bumps:
        disc(img, x + dx * scale, y + dy * scale, (r + 1) * scale, edge)
    rect(img, int(x + 3 * scale), int(y - 5 * scale), int(21 * scale), int(6 * scale) + 1, edge)
    for dx, dy, r in bumps:
        disc(img, x + dx * scale, y + dy * scale, r * scale, colour)
    rect(img, int(x + 4 * scale), int(y - 5 * scale), int(19 * scale), int(5 * scale), colour)


def forecast(kind):
    img = blank(FORECAST, FORECAST)
    if kind == 0:
        # No forecast: a dash in an empty frame.
        for i in range(4, 36):
            img[4][i] = img[35][i] = img[i][4] = img[i][35] = GREY
        rect(img, 13, 19, 14, 3, GREY)
    elif kind == 1:
        sun(img, 20, 20, 9)
    elif kind == 2:
        sun(img, 14, 14, 7)
        cloud(img, 8, 31, 1.0, WHITE, GREY)
    elif kind == 3:
        cloud(img, 2, 22, 0.9, SILVER, GREY)
        cloud(img, 9, 30, 1.0, WHITE, GREY)
    elif kind == 4:
        cloud(img, 5, 22, 1.15, SILVER, DARK_GREY)
        for x in (11, 19, 27):
            thick_line(img, x, 26, x - 3, 35, 1.8, BLUE)
    else:
        cloud(img, 5, 21, 1.15, DARK_GREY, BLACK)
        polygon(img, [(21, 22), (14, 31), (19, 31), (15, 39), (26, 28), (20, 28), (24, 22)], YELLOW)
        for x in (10, 31):
            thick_line(img, x, 26, x - 3, 35, 1.8, BLUE)
    return img


# ---- The calibration picture and the LED ----

CALIB_W, CALIB_H = 180, 120
LED = 32


def calibration():
    img = blank(CALIB_W, CALIB_H)
    cx, cy = 82.0, 58.0
    radius = 56.0

    def arc(first, last):
        # The turn, clockwise on the screen, as short thick segments.
        for step in range(first, last):
            a, b = math.radians(step), math.radians(step + 1)
            thick_line(img, cx + math.cos(a) * radius, cy + math.sin(a) * radius * 0.8,
                       cx + math.cos(b) * radius, cy + math.sin(b) * radius * 0.8, 4.0, RED)

    # The turn behind the device, then the device lying flat seen from above
    # at a slant (its body, screen and keys, the antenna at the top), then
    # the turn's front half over it, ending in the arrow head.
    arc(200, 500)
    body = [(cx - 30, cy - 38), (cx + 30, cy - 38), (cx + 36, cy + 38), (cx - 36, cy + 38)]
    shade = [(x + 4, y + 4) for x, y in body]
    polygon(img, shade, GREY)
    polygon(img, body, DARK_GREY)
    polygon(img, [(cx - 24, cy - 32), (cx + 24, cy - 32), (cx + 27, cy + 4), (cx - 27, cy + 4)], SKY)
    polygon(img, [(cx - 20, cy - 26), (cx + 20, cy - 26), (cx + 21, cy - 18), (cx - 21, cy - 18)], WHITE)
    for row, y in enumerate((cy + 12, cy + 22)):
        for k in range(3):
            x = cx - 18 + k * 18 + row * (-1 if k == 0 else 1 if k == 2 else 0)
            polygon(img, [(x - 5, y - 3), (x + 5, y - 3), (x + 6, y + 4), (x - 6, y + 4)], SILVER)
    rect(img, int(cx + 12), int(cy - 50), 7, 13, DARK_GREY)
    arc(360, 500)
    end = math.radians(500)
    ex, ey = cx + math.cos(end) * radius, cy + math.sin(end) * radius * 0.8
    tx, ty = -math.sin(end), math.cos(end) * 0.8
    n = math.hypot(tx, ty)
    tx, ty = tx / n, ty / n
    polygon(img, [(ex + tx * 12, ey + ty * 12), (ex - ty * 9, ey + tx * 9), (ex + ty * 9, ey - tx * 9)], RED)
    # The LED's corner stays empty.
    rect(img, CALIB_W - 24, CALIB_H - 36, 24, 36, WINDOW)
    return img


def led(on):
    img = blank(LED, LED)
    disc(img, 16, 16, 14.0, SLATE)
    disc(img, 16, 16, 12.0, SILVER)
    disc(img, 16, 16, 10.0, GREEN if on else DARK_GREEN)
    if on:
        disc(img, 13, 13, 3.5, WHITE)
    else:
        disc(img, 13, 13, 2.5, GREY)
    return img


# ---- Output ----

def check(img, width, height, what):
    if len(img) != height or any(len(row) != width for row in img):
        sys.exit("%s is not %d x %d" % (what, width, height))
    if len({p for row in img for p in row}) < 2:
        sys.exit("%s is blank" % what)


def runs(img):
    """(count, index) runs over the rows, the bottom row first."""
    flat = [p for row in reversed(img) for p in row]
    out = []
    i = 0
    while i < len(flat):
        n = 1
        while i + n < len(flat) and flat[i + n] == flat[i] and n < 255:
            n += 1
        out.extend((n, flat[i]))
        i += n
    return out


PICTURES = [
    ("kDialRuns", "slot 37, the compass dial", [dial()], DIAL, DIAL),
    ("kForecastRuns", "slot 38, the forecast pictures 0-5", [forecast(k) for k in range(6)], FORECAST, FORECAST),
    ("kCalibrationRuns", "slot 39, the calibration picture", [calibration()], CALIB_W, CALIB_H),
    ("kLedRuns", "slot 40, the LED off and on", [led(False), led(True)], LED, LED),
]


def byte_array(name, data):
    """The lines of a C++ array of the bytes, 24 a line."""
    lines = ["constexpr uint8_t %s[%d] = {\n" % (name, len(data))]
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join("%d" % b for b in data[i:i + 24]) + ",\n")
    return lines + ["};\n"]


def write_sources(folder):
    out = ["// Generated by tools/instrumentpictures/make_instrument_pictures.py: the pictures of the instrument\n",
           "// pages as runs (count, palette index), the bottom row of each image first; included by\n",
           "// frontend/info/wm_instrumentpictures.cpp.\n\n",
           "constexpr uint16_t kInstrumentPalette[16] = {\n",
           "    " + ", ".join("0x%04X" % p for p in PALETTE) + ",\n", "};\n"]
    for name, comment, images, width, height in PICTURES:
        data = []
        for n, img in enumerate(images):
            check(img, width, height, "%s image %d" % (name, n))
            data.extend(runs(img))
        out.append("\n// %s (%d x %d)\n" % (comment, width, height))
        out += byte_array(name, data)
    with open(os.path.join(folder, "wm_instrumentpictures.inc"), "w") as f:
        f.writelines(out)


def write_png(path, img, scale, palette=PALETTE):
    """The image of palette indexes as an RGB PNG, each pixel scale x scale."""
    height, width = len(img), len(img[0])

    def rgb(index):
        p = palette[index]
        return bytes((((p >> 11) & 31) * 255 // 31, ((p >> 5) & 63) * 255 // 63, (p & 31) * 255 // 31))

    raw = b"".join((b"\x00" + b"".join(rgb(v) * scale for v in row)) * scale for row in img)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        for name, _, images, _, height in PICTURES:
            # The images of a slot side by side, a grey column between them.
            sheet = [sum(([WINDOW] * 2 + img[r] for img in images), []) for r in range(height)]
            write_png(os.path.join(sys.argv[2], "%s.png" % name), sheet, 2 if height > 100 else 6)
        return
    write_sources(sys.argv[1])


if __name__ == "__main__":
    main()
