#!/usr/bin/env python3
"""Draws the pictures of the setup and small system windows.

Writes three sources into frontend/info/data (4 bits a pixel are palette
indexes of the front end's 16 colours, the left pixel in the high nibble;
every image is stored bottom row first, as the graphics library draws
bitmaps upward):

- wi_batteryicons.cpp: Battery_Icons_Table, six 32 x 10 images of 160
  bytes, the battery icon of bitmap slot 36: image n shows n of five charge
  bars (0 an empty battery outlined in red), on the icon window's light grey
  (7, drawn transparent). Only the 25 left columns are shown.
- fe_setupkeyicons.cpp: SetupKeyIcons, four 26 x 15 images of 195 bytes,
  key caps of the help bars in the style of the PAGE and GOTO caps: 0 the
  up and down arrows, 1 the left and right arrows, 2 the ZOOM+ key ("+"),
  3 the ZOOM- key ("-").
- fe_layoutpictures.inc: the window-layout pictures of bitmap slot 28
  (72 x 96): a 16-colour RGB565 palette and the pictures of images 0 (the
  satellites window), 4 (the trip window) and 5 (the 3D window) as palette
  indexes; frontend/info/fe_layoutpictures.cpp expands them to the slot's
  16-bit pixels.

With --marine, writes the marine edition's six window-layout pictures
alone into editions/marine/data/fe_layoutpictures_marine.inc (expanded by
editions/marine/fe_layoutpictures_marine.cpp): 0 the satellites window, 1
the position window (latitude and longitude), 2 the tide window (a tide
curve over the day), 3 the runway (the course line ahead in perspective),
4 the trip window and 5 the 3D window over the sea with a coast.

    tools/setupicons/make_setup_icons.py frontend/info/data
    tools/setupicons/make_setup_icons.py --marine editions/marine/data
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontendicons"))
from make_frontend_icons import check, encode  # noqa: E402  (the 4-bit rows and the size check)

BLACK, DARK_RED, GREEN, BROWN, DARK_BLUE, PURPLE, CYAN, GREY_LIGHT = 0, 1, 2, 3, 4, 5, 6, 7
GREY, RED, LEAF, YELLOW, BLUE, PINK, LIGHT_CYAN, WHITE = 8, 9, 10, 11, 12, 13, 14, 15

# ---- Battery icons ----

BAT_W, BAT_H = 32, 10
BODY_RIGHT = 22       # the body's outline spans columns 0-22
BARS = 5


def battery(level):
    img = [[GREY_LIGHT] * BAT_W for _ in range(BAT_H)]
    outline = RED if level == 0 else BLACK
    for r in range(BAT_H):
        for c in range(BODY_RIGHT + 1):
            if r in (0, BAT_H - 1) or c in (0, BODY_RIGHT):
                img[r][c] = outline
            else:
                img[r][c] = WHITE
    # The terminal.
    for r in range(3, 7):
        for c in (BODY_RIGHT + 1, BODY_RIGHT + 2):
            img[r][c] = outline
    colour = RED if level == 1 else YELLOW if level == 2 else LEAF
    for bar in range(level):
        x0 = 2 + bar * 4
        for r in range(2, BAT_H - 2):
            for c in range(x0, x0 + 3):
                img[r][c] = colour
    return img


# ---- Key caps ----

KEY_W, KEY_H = 26, 15


def cap():
    img = [[GREY_LIGHT] * KEY_W for _ in range(KEY_H)]
    for r in range(KEY_H):
        for c in range(KEY_W):
            edge_x, edge_y = c in (0, KEY_W - 1), r in (0, KEY_H - 1)
            if edge_x and edge_y:
                img[r][c] = WHITE
            elif edge_x or edge_y:
                img[r][c] = BLACK
    return img


def triangle(img, cx, cy, direction, size=4):
    """A filled triangle of `size` rows pointing up, down, left or right,
    its tip next to (cx, cy) (top row first)."""
    for k in range(size):
        for d in range(-k, k + 1):
            if direction == "up":
                r, c = cy + k, cx + d
            elif direction == "down":
                r, c = cy - k, cx + d
            elif direction == "left":
                r, c = cy + d, cx + k
            else:
                r, c = cy + d, cx - k
            img[r][c] = BLACK


def up_down():
    img = cap()
    triangle(img, 8, 5, "up")
    triangle(img, 17, 9, "down")
    return img


def left_right():
    img = cap()
    triangle(img, 6, 7, "left")
    triangle(img, 19, 7, "right")
    return img


def sign(plus):
    img = cap()
    for r in (6, 7):
        for c in range(9, 17):
            img[r][c] = BLACK
    if plus:
        for r in range(3, 11):
            img[r][12] = img[r][13] = BLACK
    return img


# ---- Window-layout pictures (72 x 96, 16-bit through a palette) ----

PIC_W, PIC_H = 72, 96
# RGB565 colours of the pictures' palette, by index.
PALETTE = [
    0x0000,  # 0 black
    0xFFFF,  # 1 white
    0xBDF7,  # 2 light grey
    0x8410,  # 3 grey
    0x0010,  # 4 dark blue
    0x001F,  # 5 blue
    0x867F,  # 6 sky blue
    0xFFE0,  # 7 yellow
    0xE041,  # 8 red
    0x0F45,  # 9 green
    0x3326,  # 10 dark green
    0x8A85,  # 11 brown
    0xC618,  # 12 silver
    0xFDA0,  # 13 orange
    0x5ACB,  # 14 slate
    0xEF5D,  # 15 pale grey
]
P_BLACK, P_WHITE, P_LIGHT, P_GREY, P_NAVY, P_BLUE, P_SKY, P_YELLOW = range(8)
P_RED, P_GREEN, P_DARK_GREEN, P_BROWN, P_SILVER, P_ORANGE, P_SLATE, P_PALE = range(8, 16)


def frame(background):
    img = [[background] * PIC_W for _ in range(PIC_H)]
    for r in range(PIC_H):
        for c in range(PIC_W):
            if r in (0, PIC_H - 1) or c in (0, PIC_W - 1):
                img[r][c] = P_GREY
    return img


def rect(img, x, y, w, h, colour):
    for r in range(y, y + h):
        for c in range(x, x + w):
            img[r][c] = colour


def satellites_picture():
    img = frame(P_WHITE)
    rect(img, 1, 1, PIC_W - 2, 9, P_NAVY)          # title bar
    for c in range(6, 66, 4):                      # its text
        rect(img, c, 4, 2, 3, P_WHITE)
    cx, cy, radius = 36, 38, 25
    for r in range(PIC_H):
        for c in range(PIC_W):
            d = math.hypot(c + 0.5 - cx, r + 0.5 - cy)
            if abs(d - radius) < 0.6 or abs(d - radius / 2) < 0.6:
                img[r][c] = P_GREY
            elif (abs(c + 0.5 - cx) < 0.5 or abs(r + 0.5 - cy) < 0.5) and d < radius:
                img[r][c] = P_SILVER
    sats = [(0.3, 0.8, P_GREEN), (2.1, 0.45, P_GREEN), (3.6, 0.9, P_RED), (4.7, 0.3, P_GREEN), (5.6, 0.7, P_BLUE)]
    for angle, dist, colour in sats:
        sx = cx + math.sin(angle) * dist * radius
        sy = cy - math.cos(angle) * dist * radius
        for r in range(PIC_H):
            for c in range(PIC_W):
                if math.hypot(c + 0.5 - sx, r + 0.5 - sy) < 2.6:
                    img[r][c] = colour
    # Signal bars over a base line.
    heights = [18, 12, 21, 7, 15, 19, 10]
    for i, h in enumerate(heights):
        colour = P_RED if h < 9 else P_GREEN
        rect(img, 7 + i * 9, 91 - h, 6, h, colour)
    rect(img, 4, 91, PIC_W - 8, 1, P_BLACK)
    return img


def trip_picture():
    img = frame(P_LIGHT)
    rect(img, 1, 1, PIC_W - 2, 9, P_NAVY)
    for c in range(6, 40, 4):
        rect(img, c, 4, 2, 3, P_WHITE)
    for i in range(6):
        top = 15 + i * 13
        rect(img, 5, top + 3, 24, 3, P_NAVY)       # the label
        rect(img, 34, top, 33, 10, P_WHITE)        # the value box
        for c in range(34, 67):
            img[top][c] = img[top + 9][c] = P_GREY
        for r in range(top, top + 10):
            img[r][34] = img[r][66] = P_GREY
        for k in range(3):                         # its digits
            rect(img, 47 + k * 6, top + 2, 4, 6, P_BLACK)
        if i in (1, 3):
            rect(img, 2, top + 11, PIC_W - 4, 1, P_GREY)
    return img


def height_at(x):
    """Terrain height in rows above the bottom for a column."""
    return (34 + 22 * math.exp(-((x - 22) / 12.0) ** 2) + 30 * math.exp(-((x - 50) / 10.0) ** 2)
            + 3 * math.sin(x / 3.1))


def view3d_picture():
    img = frame(P_SKY)
    for r in range(1, PIC_H - 1):
        for c in range(1, PIC_W - 1):
            above = PIC_H - 1 - r
            h = height_at(c)
            if above < h:
                depth = (h - above) / h
                if h - above < 3 and h > 55:
                    img[r][c] = P_WHITE      # snow on the summits
                elif depth < 0.25:
                    img[r][c] = P_BROWN if (c + r) % 5 else P_SLATE
                elif depth < 0.55:
                    img[r][c] = P_GREEN
                else:
                    img[r][c] = P_DARK_GREEN
    # The grid of the view over the ground.
    for r in range(60, PIC_H - 1, 7):
        for c in range(1, PIC_W - 1):
            if img[r][c] in (P_GREEN, P_DARK_GREEN):
                img[r][c] = P_SILVER
    # The ship's marker.
    for k in range(5):
        for d in range(-k, k + 1):
            img[80 + k][36 + d] = P_RED
    return img


def titled(background, letters):
    img = frame(background)
    rect(img, 1, 1, PIC_W - 2, 9, P_NAVY)
    for c in range(6, 6 + 4 * letters, 4):
        rect(img, c, 4, 2, 3, P_WHITE)
    return img


def digits(img, left, top, n, colour=P_BLACK):
    for k in range(n):
        rect(img, left + k * 6, top, 4, 7, colour)


def position_picture():
    img = titled(P_WHITE, 8)
    for top, hemisphere in ((22, "N"), (56, "E")):
        rect(img, 5, top, 14, 3, P_NAVY)           # the label
        rect(img, 4, top + 8, 64, 18, P_PALE)      # the value row
        for c in range(4, 68):
            img[top + 8][c] = img[top + 25][c] = P_GREY
        rect(img, 7, top + 13, 4, 8, P_NAVY if hemisphere == "N" else P_BLUE)
        digits(img, 15, top + 13, 2)
        rect(img, 28, top + 13, 2, 2, P_BLACK)     # the degree sign
        digits(img, 33, top + 13, 2)
        rect(img, 45, top + 19, 2, 2, P_BLACK)     # the decimal point
        digits(img, 49, top + 13, 3)
    return img


def tide_picture():
    img = titled(P_PALE, 6)
    base, amplitude = 70, 22
    for c in range(3, PIC_W - 3):
        level = base - amplitude * math.cos((c - 10) * 2 * math.pi / 50.0)
        for r in range(int(round(level)), PIC_H - 16):
            img[r][c] = P_SKY if r > level + 1 else P_BLUE
    rect(img, 3, PIC_H - 16, PIC_W - 6, 1, P_BLACK)   # the time axis
    for c in range(6, PIC_W - 3, 11):
        rect(img, c, PIC_H - 15, 1, 3, P_BLACK)
    rect(img, 40, 14, 1, PIC_H - 30, P_RED)          # now
    digits(img, 8, PIC_H - 10, 2)
    digits(img, 44, PIC_H - 10, 3)
    return img


def runway_picture():
    img = titled(P_NAVY, 7)
    horizon = 22
    for r in range(horizon, PIC_H - 1):
        t = (r - horizon) / float(PIC_H - 1 - horizon)
        half = 3 + t * 30
        for c in range(1, PIC_W - 1):
            d = abs(c + 0.5 - 36)
            if d < half - 2:
                img[r][c] = P_SLATE
            elif d < half:
                img[r][c] = P_WHITE
            else:
                img[r][c] = P_BLUE
        if int(t * 40) % 4 < 2 and t > 0.05:
            rect(img, 35, r, 2, 1, P_YELLOW)             # the centre line
    for k in range(5):                                  # the waypoint ahead
        rect(img, 36 - k, horizon - 5 + k, 2 * k + 1, 1, P_ORANGE)
    for k in range(6):                                  # the boat
        rect(img, 36 - k // 2, 80 + k, k + 1, 1, P_RED)
    return img


def sea_view_picture():
    img = frame(P_SKY)
    sea = 52
    for r in range(1, PIC_H - 1):
        for c in range(1, PIC_W - 1):
            # A headland on the left rising from the shore.
            hill = 4 + 20 * math.exp(-((c - 12) / 10.0) ** 2) + 1.5 * math.sin(c / 2.7)
            shore = sea + 8 - c // 4
            if c < 36 and sea - hill <= r < shore:
                img[r][c] = P_BROWN if r >= shore - 3 else P_GREEN if r > sea - hill + 3 else P_DARK_GREEN
            elif r >= sea:
                img[r][c] = P_BLUE if (r + c // 3) % 9 else P_WHITE
    for r in range(sea + 8, PIC_H - 1, 6):              # the view's grid over the sea
        for c in range(1, PIC_W - 1):
            if img[r][c] == P_BLUE:
                img[r][c] = P_NAVY
    for k in range(5):                                  # the boat
        for d in range(-k, k + 1):
            img[80 + k][44 + d] = P_RED
    return img


MARINE_PICTURES = [
    (0, "0 (satellites window)", satellites_picture),
    (1, "1 (position window)", position_picture),
    (2, "2 (tide window)", tide_picture),
    (3, "3 (runway)", runway_picture),
    (4, "4 (trip window)", trip_picture),
    (5, "5 (3D window over the sea)", sea_view_picture),
]


# ---- Output ----

def lines_of(data, row_bytes):
    return ["    " + ", ".join("0x%02X" % b for b in data[r:r + row_bytes]) + ",\n"
            for r in range(0, len(data), row_bytes)]


def table(header, include, declaration, images, comments, row_bytes):
    out = [header, '#include "%s"\n\n' % include, "%s = {\n" % declaration]
    for image, comment in zip(images, comments):
        out.append("    // image %s\n" % comment)
        out.extend(lines_of(encode(image), row_bytes))
    out.append("};\n")
    return out


def layout_inc(header, pictures, comments):
    out = header + ["constexpr uint16_t kLayoutPalette[16] = {\n",
                    "    " + ", ".join("0x%04X" % p for p in PALETTE) + ",\n", "};\n\n",
                    "constexpr uint8_t kLayoutIndexes[%d][%d] = {\n" % (len(pictures), PIC_W * PIC_H // 2)]
    for image, comment in zip(pictures, comments):
        out.append("    {\n        // image %s\n" % comment)
        out.extend("    " + line for line in lines_of(encode(image), 18))
        out.append("    },\n")
    out.append("};\n")
    return out


def main_marine(folder):
    pictures = [draw() for _, _, draw in MARINE_PICTURES]
    for n, image in enumerate(pictures):
        check(image, PIC_W, PIC_H, "layout picture %d" % n)
    header = ["// Generated by tools/setupicons/make_setup_icons.py --marine: the marine window-layout pictures of\n",
              "// slot 28 (images 0-5) as indexes into their palette, included by\n",
              "// editions/marine/fe_layoutpictures_marine.cpp.\n\n"]
    with open(os.path.join(folder, "fe_layoutpictures_marine.inc"), "w") as f:
        f.writelines(layout_inc(header, pictures, [comment for _, comment, _ in MARINE_PICTURES]))


def main():
    if sys.argv[1] == "--marine":
        main_marine(sys.argv[2])
        return
    folder = sys.argv[1]
    icons = [battery(n) for n in range(6)]
    for n, image in enumerate(icons):
        check(image, BAT_W, BAT_H, "battery icon %d" % n)
    keys = [up_down(), left_right(), sign(True), sign(False)]
    for n, image in enumerate(keys):
        check(image, KEY_W, KEY_H, "key icon %d" % n)
    pictures = [satellites_picture(), trip_picture(), view3d_picture()]
    for n, image in enumerate(pictures):
        check(image, PIC_W, PIC_H, "layout picture %d" % n)

    with open(os.path.join(folder, "wi_batteryicons.cpp"), "w") as f:
        f.writelines(table("// Generated by tools/setupicons/make_setup_icons.py: the six battery icons of slot 36.\n",
                           "frontend/info/wi_battery.h", "uint8_t Battery_Icons_Table[]", icons,
                           ["%d (%d bars)" % (n, n) for n in range(6)], 16))
    with open(os.path.join(folder, "fe_setupkeyicons.cpp"), "w") as f:
        f.writelines(table("// Generated by tools/setupicons/make_setup_icons.py: the key caps of the setup help bars.\n",
                           "frontend/info/fe_setupwin.h", "uint8_t SetupKeyIcons[]", keys,
                           ["0 (up and down)", "1 (left and right)", "2 (ZOOM+)", "3 (ZOOM-)"], 13))
    header = ["// Generated by tools/setupicons/make_setup_icons.py: the window-layout pictures of slot 28 (images 0, 4\n",
              "// and 5) as indexes into their palette, included by frontend/info/fe_layoutpictures.cpp.\n\n"]
    with open(os.path.join(folder, "fe_layoutpictures.inc"), "w") as f:
        f.writelines(layout_inc(header, pictures, ["0 (satellites window)", "4 (trip window)", "5 (3D window)"]))

if __name__ == "__main__":
    main()
