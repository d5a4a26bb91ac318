// Synthetic photos: an aerial view and a harbour.
#include "tools/imagewriter/imagewriter.h"

#include <algorithm>
#include <cmath>

namespace imagewriter {

namespace {

// Mixes the bits so that neighbouring cells get unrelated values. Unsigned arithmetic wraps, which
// keeps the result the same on every platform.
uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Does no range check and assumes three components, so callers must pass a position inside the
// picture.
void set(Picture& p, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
    px[0] = r;
    px[1] = g;
    px[2] = b;
}

// set() for the shapes drawn over a picture: what falls outside is dropped.
void plot(Picture& p, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) {
        set(p, x, y, r, g, b);
    }
}

// The clamp comes before the cast because converting a double outside the range of uint8_t is
// undefined. Fractions are cut off, not rounded.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

} // namespace

Picture Aerial(int32_t width, int32_t height, uint32_t seed)
{
    return AerialPart(width, height, 0, 0, width, height, seed);
}

// Each colour depends only on the position in the whole photo, its full size and the seed; x0 and
// y0 are subtracted just when the pixel is stored. This keeps tiles drawn separately equal to
// crops of the whole, so nothing here may depend on w, h or on earlier pixels. Later shapes paint
// over earlier ones: field, river, road, house.
Picture AerialPart(int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t seed)
{
    Picture p{w, h, 3, Bytes(static_cast<size_t>(w) * h * 3)};
    const int32_t field = 96;
    for (int32_t y = y0; y < y0 + h; ++y) {
        for (int32_t x = x0; x < x0 + w; ++x) {
            // Fields of a few crops, each with its furrows.
            const uint32_t cell = hash(static_cast<uint32_t>(x / field) * 7919u + static_cast<uint32_t>(y / field) * 104729u + seed);
            const int kind = static_cast<int>(cell % 4);
            // Stripes three pixels wide, running down the picture for even kinds and across it for
            // odd ones.
            const double furrow = ((kind % 2 == 0 ? x : y) % 6) < 3 ? 10.0 : -10.0;
            double r = 0, g = 0, b = 0;
            switch (kind) {
            case 0: r = 96, g = 140, b = 60; break;   // meadow
            case 1: r = 190, g = 170, b = 90; break;  // wheat
            case 2: r = 120, g = 90, b = 60; break;   // ploughed
            default: r = 50, g = 100, b = 50; break;  // wood
            }
            r += furrow;
            g += furrow;
            // A river winding down the picture.
            const double riverX = width * 0.5 + std::sin(y * 6.0 / height) * width * 0.2;
            // Horizontal distance from the middle of the river, which swings by a fifth of the
            // width to either side of the centre: at width 300 it stays between 90 and 210.
            const double d = std::abs(x - riverX);
            if (d < 14) {
                r = 40, g = 80, b = 150 + 3 * d;
            } else if (d < 18) {
                r = 150, g = 140, b = 100;  // banks
            }
            // Roads on a grid.
            if ((x % 512) < 6 || (y % 384) < 6) {
                r = g = b = 200;
            }
            // Houses along the roads.
            const uint32_t house = hash(static_cast<uint32_t>(x / 24) * 31u + static_cast<uint32_t>(y / 24) * 17u + seed);
            // Houses fill columns 5 to 19 of a 24-pixel cell, in rows 11 to 29 below each
            // horizontal road. The hash is per cell, so its pixels agree, and about one cell in
            // three is built on.
            if ((y % 384) > 10 && (y % 384) < 30 && (x % 24) > 4 && (x % 24) < 20 && house % 3 == 0) {
                r = 170, g = 60, b = 50;
            }
            set(p, x - x0, y - y0, clampByte(r), clampByte(g), clampByte(b));
        }
    }
    return p;
}

// Uses no seed: the same size gives the same picture. Each pixel is sky, hill, water or quay by
// its height, and the boats are plotted over that afterwards.
Picture Harbour(int32_t width, int32_t height)
{
    Picture p{width, height, 3, Bytes(static_cast<size_t>(width) * height * 3)};
    const double horizon = height * 0.45, quay = height * 0.8;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            double r, g, b;
            const double hill = horizon - height * (0.08 + 0.06 * std::sin(x * 6.0 / width) + 0.03 * std::sin(x * 23.0 / width));
            if (y < hill) {
                // Grows from 0 at the top row towards 1 at the horizon, so the sky gets lighter
                // downwards.
                const double t = y / horizon;
                r = 120 + 80 * t, g = 170 + 50 * t, b = 235;  // sky
            } else if (y < horizon) {
                r = 70, g = 110 + 20 * std::sin(x * 0.05), b = 60;  // hills
            } else if (y < quay) {
                const double wave = std::sin(x * 0.15 + y * 0.6) * 12;
                r = 30 + wave, g = 90 + wave, b = 140 + wave;  // water
            } else {
                r = 150, g = 140, b = 125;  // quay stones
                if ((x / 20 + y / 10) % 2 == 0) {
                    r -= 20, g -= 20, b -= 20;
                }
            }
            set(p, x, y, clampByte(r), clampByte(g), clampByte(b));
        }
    }
    // Boats on the water: white hulls, a mast each.
    for (int i = 0; i < 5; ++i) {
        // Boats stand at 1, 3, 5, 7 and 9 tenths of the width, every second one 20 rows higher.
        const int32_t bx = width * (i * 2 + 1) / 10, by = static_cast<int32_t>(quay) - 12 - (i % 2) * 20;
        for (int32_t y = by; y < by + 10; ++y) {
            // The hull loses a pixel on each side per row, from 36 wide at the top to 18 in the
            // tenth row.
            for (int32_t x = bx - 18 + (y - by); x < bx + 18 - (y - by); ++x) {
                plot(p, x, y, 245, 245, 240);
            }
        }
        // In low pictures the mast starts above the top edge: at height 32 the first boat has by =
        // 25 - 12 = 13 and a mast from row -32, which is why plot is used here.
        for (int32_t y = by - 45; y < by; ++y) {
            plot(p, bx, y, 60, 40, 30);
        }
    }
    return p;
}

// Copies row by row and keeps the component count. The rectangle must lie inside the picture,
// since the source position is not checked.
Picture Crop(const Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Picture out{width, height, picture.components, Bytes(static_cast<size_t>(width) * height * picture.components)};
    const size_t row = static_cast<size_t>(width) * picture.components;
    for (int32_t j = 0; j < height; ++j) {
        const uint8_t* from = &picture.pixels[(static_cast<size_t>(y + j) * picture.width + x) * picture.components];
        std::copy(from, from + row, &out.pixels[j * row]);
    }
    return out;
}

} // namespace imagewriter
