"""Small raster helpers of the picture tools: shapes in a square of side 2
around the picture's centre (x right, y up), sampled per pixel, and the
4-bit bitmap slot layout (left pixel in the high nibble, rows padded to
whole 32-bit words, the bottom row first as the graphics library draws
bitmaps upward)."""
import math

SAMPLES = 4


def inside_polygon(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2


def coverage(size, test):
    """The pixels (row 0 at the top) whose area the shape covers by half or
    more; test takes unit coordinates."""
    grid = []
    for row in range(size):
        line = []
        for col in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (col + (sx + 0.5) / SAMPLES) / size * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / size * 2
                    hits += 1 if test(x, y) else 0
            line.append(hits * 2 >= SAMPLES * SAMPLES)
        grid.append(line)
    return grid


def paint(image, mask, colour):
    for r, line in enumerate(mask):
        for c, on in enumerate(line):
            if on:
                image[r][c] = colour


def rim(mask):
    """The pixels of the mask next to a pixel outside it."""
    n = len(mask)
    out = [[False] * n for _ in range(n)]
    for r in range(n):
        for c in range(n):
            if mask[r][c]:
                out[r][c] = any(not (0 <= r + dr < n and 0 <= c + dc < n and mask[r + dr][c + dc])
                                for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return out


def rotate(poly, degrees):
    """Turns a polygon clockwise."""
    a = math.radians(degrees)
    return [(x * math.cos(a) + y * math.sin(a), -x * math.sin(a) + y * math.cos(a)) for x, y in poly]


def row_bytes(width):
    return (width + 7) // 8 * 4


def encode(image, width, height, background):
    """The slot's bytes of an image given top row first; pixels beyond the
    picture take the background."""
    per_row = row_bytes(width)
    data = []
    for row in reversed(image[:height]):
        pixels = [row[c] if c < width else background for c in range(per_row * 2)]
        data.extend((pixels[c] << 4) | pixels[c + 1] for c in range(0, len(pixels), 2))
    return data


def table(declaration, images, width, height, background, names):
    per_image = row_bytes(width) * height
    out = ["%s[%d * %d] = {\n" % (declaration, len(images), per_image)]
    for image, name in zip(images, names):
        out.append("    // image %s\n" % name)
        data = encode(image, width, height, background)
        per_row = row_bytes(width)
        for r in range(height):
            out.append("    " + ",".join("0x%02X" % b for b in data[r * per_row:(r + 1) * per_row]) + ",\n")
    out.append("};\n")
    return out
