#!/usr/bin/env python3
"""Draws the ship icons of the chart view.

Writes two sources (24 x 24 pixels an icon, 4 bits a pixel, 288 bytes, left
pixel in the high nibble, the bottom row first as the graphics library draws
bitmaps upward):

- frontend/core/data/fe_shipicons.cpp: Bitmap_24x24Tr, an arrow, and
  frontend/core/data/fe_shipicons_ski.cpp: Bitmap_24x24Ski, the position
  images of own-ship style 2, a skier seen from above, each turned clockwise
  to the 16 courses 0, 22.5, ..., 337.5 degrees around pixel (11, 11), where
  the ship's position falls;
- frontend/core/data/fe_shipicons_cs.cpp: Bitmap_24x24CS, 31 icons, of which
  14 to 29 are a small arrowhead turned to the 16 courses around its pivot
  (Pivot_Table_ShipIcons), 12 the runway's skier and 30 its large form, both
  pointing up on the runway's transparent grey, 0 to 7 the marker symbols
  of tools/markersymbols/make_marker_symbols.py, 10, 11 and 13 the pictures
  of the own-ship styles that the display setups offer (the arrow, the
  cross-hair and the arrowhead with its pivot, in yellow, which the chosen
  one is recoloured from); the others are blank;
- with --hike, editions/hike/fe_shipicons_cs_hike.cpp: the hiking edition's
  Bitmap_24x24CS (and the same pivots), a walker seen from above with pack
  and poles in place of the skiers at 12 and 30, and the hiking marker
  symbols at 0 to 7; and editions/hike/fe_shipicons_ski_hike.cpp: its
  Bitmap_24x24Ski, the walker in the 16 courses.
- with --marine, editions/marine/fe_shipicons_cs_marine.cpp: the marine
  edition's table, a filled disc in the mark colour (16 pixels across with a
  black rim, and 24 across) in place of the skiers at 12 and 30, and the
  marine marker symbols at 0 to 7.

Palette indexes (the front end's 16 colours): 9 the mark (the front end
draws it in the ship's colour), 0 the black outline of the arrows and the skier's poles, 15 white (transparent
for the arrow, the skier and the arrowheads), 7 grey 0xBDF7 (transparent on
the runway), 11 yellow, 12 blue.

    tools/shipicons/make_ship_icons.py frontend/core/data
    tools/shipicons/make_ship_icons.py --hike editions/hike
    tools/shipicons/make_ship_icons.py --marine editions/marine
"""
import math
import os
import sys

# The polygon and stroke tests of the north arrow's drawing.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "northarrow"))
from make_north_arrow import inside, near_segment  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "markersymbols"))
from make_marker_symbols import HIKE_NAMES, MARINE_NAMES, NAMES as MARKER_NAMES, symbols as marker_symbols  # noqa: E402

SIZE = 24
COURSES = 16
MARK, OUTLINE, WHITE, GREY, YELLOW, BLUE = 9, 0, 15, 7, 11, 12

# Pivot of each arrowhead icon (14 + n), x from the left, y from the bottom.
PIVOTS = [(6, 10), (7, 15), (9, 17), (10, 19), (10, 18), (9, 17), (9, 15), (7, 14),
          (6, 15), (5, 15), (7, 14), (9, 16), (11, 18), (7, 19), (8, 16), (5, 14)]


def render(shape, degrees, cx, cy, background, ring=True):
    """Pixels [row from the bottom][column] of a shape turned clockwise by
    degrees around (cx, cy). shape(ux, uy) gives a palette index or None at
    a point of the upright shape (x right, y up, from the centre)."""
    a = math.radians(degrees)
    pixels = [[None] * SIZE for _ in range(SIZE)]
    for row in range(SIZE):
        for col in range(SIZE):
            x, y = col + 0.5 - cx, row + 0.5 - cy
            ux = x * math.cos(a) - y * math.sin(a)
            uy = x * math.sin(a) + y * math.cos(a)
            pixels[row][col] = shape(ux, uy)
    # A black ring one pixel wide around the shape, when asked.
    out = [[background] * SIZE for _ in range(SIZE)]
    for row in range(SIZE):
        for col in range(SIZE):
            if pixels[row][col] is not None:
                out[row][col] = pixels[row][col]
                continue
            if not ring:
                continue
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    r, c = row + dr, col + dc
                    if 0 <= r < SIZE and 0 <= c < SIZE and pixels[r][c] is not None:
                        out[row][col] = OUTLINE
    return out


def arrow(ux, uy):
    return MARK if inside([(0.0, 9.5), (6.5, -7.5), (0.0, -3.5), (-6.5, -7.5)], ux, uy) else None


def skier(scale):
    def shape(ux, uy):
        ux, uy = ux / scale, uy / scale
        # Head, then the body, then skis and poles below them.
        if math.hypot(ux, uy - 1.5) <= 2.2:
            return YELLOW
        if (ux / 4.6) ** 2 + ((uy + 1.0) / 2.8) ** 2 <= 1.0:
            return MARK
        for side in (-1, 1):
            if abs(ux - 3.0 * side) <= 0.9 and -9.5 <= uy <= 8.5:
                return BLUE
            if near_segment((ux, uy), (3.0 * side, 8.5), (2.4 * side, 10.2), 0.7):
                return BLUE
            if near_segment((ux, uy), (5.6 * side, -1.0), (7.2 * side, -8.5), 0.45):
                return OUTLINE
        return None
    return shape


def walker(scale):
    def shape(ux, uy):
        ux, uy = ux / scale, uy / scale
        # Head, the shoulders, the pack behind them, one foot forward and
        # one back, and the two poles ahead.
        if math.hypot(ux, uy - 0.8) <= 1.6:
            return YELLOW
        if -3.0 <= ux <= 3.0 and -6.0 <= uy <= -1.6:
            return BLUE
        if (ux / 5.0) ** 2 + ((uy - 0.4) / 2.2) ** 2 <= 1.0:
            return MARK
        if ((ux + 1.8) / 1.1) ** 2 + ((uy - 5.6) / 1.8) ** 2 <= 1.0:
            return OUTLINE
        if ((ux - 1.8) / 1.1) ** 2 + ((uy + 7.6) / 1.8) ** 2 <= 1.0:
            return OUTLINE
        for side in (-1, 1):
            if near_segment((ux, uy), (5.2 * side, 0.2), (6.4 * side, 8.4), 0.45):
                return OUTLINE
        return None
    return shape


def arrowhead(ux, uy):
    return MARK if inside([(0.0, 6.2), (4.0, -3.8), (0.0, -1.4), (-4.0, -3.8)], ux, uy) else None


def in_yellow(shape):
    def drawn(ux, uy):
        return YELLOW if shape(ux, uy) is not None else None
    return drawn


def cross_hair(ux, uy):
    # Two strokes through the centre and a ring around it.
    if (abs(ux) <= 0.8 and abs(uy) <= 9.5) or (abs(uy) <= 0.8 and abs(ux) <= 9.5):
        return YELLOW
    if abs(math.hypot(ux, uy) - 6.0) <= 0.8:
        return YELLOW
    return None


def blank(background):
    return [[background] * SIZE for _ in range(SIZE)]


def encode(pixels):
    data = []
    for row in pixels:
        data.extend((row[c] << 4) | row[c + 1] for c in range(0, SIZE, 2))
    return data


def check_inside_box(pixels, background, what):
    # The outline must not touch the edge: a shape cut by the box is wrong.
    for row in range(SIZE):
        for col in range(SIZE):
            if (row in (0, SIZE - 1) or col in (0, SIZE - 1)) and pixels[row][col] != background:
                sys.exit("%s reaches the edge of the icon" % what)


def table(name, icons, comments):
    lines = ["uint8_t %s[%d * 288] = {\n" % (name, len(icons))]
    for icon, comment in zip(icons, comments):
        lines.append("    // icon %s\n" % comment)
        data = encode(icon)
        for r in range(SIZE):
            lines.append("    " + ", ".join("0x%02X" % b for b in data[r * 12:(r + 1) * 12]) + ",\n")
    lines.append("};\n")
    return lines


def main():
    if sys.argv[1] == "--hike":
        hike(sys.argv[2])
        return
    if sys.argv[1] == "--marine":
        marine(sys.argv[2])
        return
    folder = sys.argv[1]
    course = [n * 22.5 for n in range(COURSES)]
    tr = [render(arrow, c, 11.5, 11.5, WHITE) for c in course]
    ski = [render(skier(0.95), c, 11.5, 11.5, WHITE, ring=False) for c in course]
    heads = [render(arrowhead, c, PIVOTS[n][0] + 0.5, PIVOTS[n][1] + 0.5, WHITE) for n, c in enumerate(course)]
    for n in range(COURSES):
        check_inside_box(tr[n], WHITE, "arrow %d" % n)
        check_inside_box(ski[n], WHITE, "skier %d" % n)
        check_inside_box(heads[n], WHITE, "arrowhead %d" % n)
    runway = render(skier(0.85), 0.0, 11.5, 11.5, GREY, ring=False)
    runway_large = render(skier(1.05), 0.0, 11.5, 11.5, GREY, ring=False)
    check_inside_box(runway, GREY, "runway skier")
    check_inside_box(runway_large, GREY, "large runway skier")
    cs = cs_table(runway, runway_large, marker_symbols(SIZE))
    cs_names = cs_comments("runway skier", MARKER_NAMES)

    write_courses(os.path.join(folder, "fe_shipicons.cpp"),
                  "// Generated by tools/shipicons/make_ship_icons.py: the arrow ship icon in 16 courses.\n",
                  "Bitmap_24x24Tr", tr)
    write_courses(os.path.join(folder, "fe_shipicons_ski.cpp"),
                  "// Generated by tools/shipicons/make_ship_icons.py: the skier ship icon in 16 courses.\n",
                  "Bitmap_24x24Ski", ski)
    write_cs(os.path.join(folder, "fe_shipicons_cs.cpp"),
             "// Generated by tools/shipicons/make_ship_icons.py: the 24 x 24 icon table with the marker symbols, the arrowheads and the runway skier.\n",
             cs, cs_names)


def write_courses(path, heading, name, icons):
    names = ["%d (%g degrees)" % (n, n * 22.5) for n in range(COURSES)]
    with open(path, "w") as f:
        f.writelines([heading, '#include "frontend/core/fe_cursor.h"\n\n', "const "] + table(name, icons, names))


def hike(folder):
    walkers = [render(walker(0.95), n * 22.5, 11.5, 11.5, WHITE, ring=False) for n in range(COURSES)]
    for n in range(COURSES):
        check_inside_box(walkers[n], WHITE, "walker %d" % n)
    write_courses(os.path.join(folder, "fe_shipicons_ski_hike.cpp"),
                  "// Generated by tools/shipicons/make_ship_icons.py --hike: the hiking edition's walker ship icon in 16 courses.\n",
                  "Bitmap_24x24Ski", walkers)
    small = render(walker(0.95), 0.0, 11.5, 11.5, GREY, ring=False)
    large = render(walker(1.15), 0.0, 11.5, 11.5, GREY, ring=False)
    check_inside_box(small, GREY, "walker")
    check_inside_box(large, GREY, "large walker")
    cs = cs_table(small, large, marker_symbols(SIZE, "--hike"))
    write_cs(os.path.join(folder, "fe_shipicons_cs_hike.cpp"),
             "// Generated by tools/shipicons/make_ship_icons.py --hike: the hiking edition's 24 x 24 icon table with its marker symbols, the arrowheads and the walker.\n",
             cs, cs_comments("walker", HIKE_NAMES))


def disc(across, rim):
    """A filled disc in the mark colour, `across` pixels wide, with a black
    rim when asked."""
    def shape(ux, uy):
        r = math.hypot(ux, uy)
        if r > across / 2.0:
            return None
        return OUTLINE if rim and r > across / 2.0 - 1.5 else MARK
    return shape


def marine(folder):
    small = render(disc(16, True), 0.0, 11.5, 11.5, GREY, ring=False)
    large = render(disc(24, False), 0.0, 11.5, 11.5, GREY, ring=False)
    check_inside_box(small, GREY, "disc")
    cs = cs_table(small, large, marker_symbols(SIZE, "--marine"))
    write_cs(os.path.join(folder, "fe_shipicons_cs_marine.cpp"),
             "// Generated by tools/shipicons/make_ship_icons.py --marine: the marine edition's 24 x 24 icon table with its marker symbols, the arrowheads and the own-ship disc.\n",
             cs, cs_comments("disc", MARINE_NAMES))


def cs_table(runner, runner_large, markers):
    """The 31 icons of Bitmap_24x24CS around the runway figure and the
    marker symbols of the edition."""
    course = [n * 22.5 for n in range(COURSES)]
    heads = [render(arrowhead, c, PIVOTS[n][0] + 0.5, PIVOTS[n][1] + 0.5, WHITE) for n, c in enumerate(course)]
    cs = [blank(WHITE) for _ in range(31)]
    cs[12], cs[30] = runner, runner_large
    styles = {10: render(in_yellow(arrow), 0.0, 11.5, 11.5, WHITE),
              11: render(cross_hair, 0.0, 11.5, 11.5, WHITE),
              13: render(in_yellow(arrowhead), 0.0, PIVOTS[0][0] + 0.5, PIVOTS[0][1] + 0.5, WHITE)}
    for n, picture in styles.items():
        check_inside_box(picture, WHITE, "own-ship style %d" % n)
        cs[n] = picture
    cs[14:30] = heads
    cs[0:8] = markers
    return cs


def cs_comments(runner, marker_names):
    course = [n * 22.5 for n in range(COURSES)]
    cs_names = []
    for n in range(31):
        if n in (10, 11, 13):
            cs_names.append("%d (own-ship style %d: %s)" % (n, n - 10, {10: "arrow", 11: "cross-hair", 13: "pivot icon"}[n]))
        elif n == 12:
            cs_names.append("12 (%s)" % runner)
        elif n == 30:
            cs_names.append("30 (large %s)" % runner)
        elif n < 8:
            cs_names.append("%d (marker symbol, %s)" % (n, marker_names[n]))
        elif 14 <= n < 30:
            cs_names.append("%d (arrowhead, %g degrees)" % (n, course[n - 14]))
        else:
            cs_names.append("%d (blank)" % n)
    return cs_names


def write_cs(path, heading, cs, cs_names):
    out = [heading, '#include "frontend/core/fe_cursor.h"\n\n']
    out += table("Bitmap_24x24CS", cs, cs_names)
    out.append("\nconst WinPosition Pivot_Table_ShipIcons[16] = {\n")
    out.append("    " + ", ".join("{%d, %d}" % p for p in PIVOTS) + ",\n};\n")
    with open(path, "w") as f:
        f.writelines(out)


if __name__ == "__main__":
    main()
