/*
 * Turns terrain triangles into contour lines in two passes over a pair of images. The first pass
 * rasterizes triangles into a band image, splitting those with 45-degree legs into two
 * axis-parallel halves. The second compares neighbouring samples and colours a line pixel where
 * the band changes. For several intervals the bands are requantized in place between line passes,
 * so the band image is used up by the process. Uncovered samples must hold DAM_BAND_KEY before the
 * bands are drawn, because the drawing code does not fill them in. A separate pair of functions
 * allocates and frees a white RGB texture.
 */
#include "terrain/dam/dam_texture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool isPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

int16_t sampleAt(const DamImage* image, int32_t x, int32_t y)
{
    // Pixels are a byte buffer, so the 16-bit sample is copied out with memcpy, which needs no
    // alignment.
    int16_t v = 0;
    std::memcpy(&v, image->pixels + 2 * (static_cast<size_t>(y) * image->width + x), 2);
    return v;
}

void setSample(DamImage* image, int32_t x, int32_t y, int32_t band)
{
    // The cast keeps the low 16 bits, so bands should stay within int16 and away from
    // DAM_BAND_KEY.
    const int16_t v = static_cast<int16_t>(band);
    std::memcpy(image->pixels + 2 * (static_cast<size_t>(y) * image->width + x), &v, 2);
}

void setPixel(DamImage* image, int32_t x, int32_t y, uint16_t colour)
{
    std::memcpy(image->pixels + 2 * (static_cast<size_t>(y) * image->width + x), &colour, 2);
}

bool usable(const DamImage* image)
{
    return image != nullptr && image->pixels != nullptr && image->bytesPerPixel == 2 && image->width > 0 &&
           image->height > 0;
}

// The shift by 17 undoes the 16384 (2^14) in the scale and the 8 in heights of 1/8 m. At an
// interval of 16 the scale is 1024, so z = 800 (100 m) gives 819200 >> 17 = 6. The shift rounds
// down below zero too: z = -8 gives band -1.
int32_t bandOf(int64_t z, int32_t scale) { return static_cast<int32_t>((z * scale) >> 17); }

// Rounds down: 5 gives 2, and 0 gives 0. The loop ends for n >= 0.
int32_t log2Of(int64_t n)
{
    int32_t k = 0;
    while ((n >> (k + 1)) != 0) {
        ++k;
    }
    return k;
}

int32_t sign(int64_t v) { return v < 0 ? -1 : 1; }

struct Vertex {
    int32_t x, y, z;
};

Vertex vertexAt(const int32_t* v, int32_t i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

// Rows 0..n from P along sy, columns 0..n - r along sx, each kept when
// inside the image.
void rasterize(DamImage* bands, const Vertex* t, int32_t scale, bool clippedForm)
{
    const Vertex& p = t[0];
    // Vertex 0 is the right angle. Whichever other vertex shares its y ends the horizontal leg, so
    // the caller may give the two in either order.
    const bool qHorizontal = t[1].y == p.y;
    const Vertex& h = qHorizontal ? t[1] : t[2];
    const Vertex& v = qHorizontal ? t[2] : t[1];
    const int64_t dzh = int64_t{h.z} - p.z;
    const int64_t dzv = int64_t{v.z} - p.z;
    const int64_t n = std::llabs(int64_t{h.x} - p.x);
    const int32_t W = bands->width, H = bands->height;
    const auto inside = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < W && y < H; };
    // Legs of 0 or 1 skip the interpolation. A triangle of no width writes its one sample in the
    // clipped form and nothing in the plain one; a leg of 1 writes just the three vertices.
    if (n <= 1) {
        if (n == 0) {
            if (clippedForm && inside(p.x, p.y)) {
                setSample(bands, p.x, p.y, bandOf(p.z, scale));
            }
            return;
        }
        for (int i = 0; i < 3; ++i) {
            if (inside(t[i].x, t[i].y)) {
                setSample(bands, t[i].x, t[i].y, bandOf(t[i].z, scale));
            }
        }
        return;
    }
    // Dividing by the leg length is a shift by k, exact because n is a power of two. With n = 4,
    // dzh = 8 and dzv = 16, the sample at r = 1, c = 2 lies (16 + 16) >> 2 = 8 above P.
    const int32_t k = log2Of(n);
    const int64_t sx = sign(int64_t{h.x} - p.x);
    const int64_t sy = sign(int64_t{v.y} - p.y);
    // The rows and columns within the image.
    int64_t r0 = 0, r1 = n;
    // Solving 0 <= p.y + r * sy < H for r before the loop saves a test per sample and keeps a
    // large triangle that lies mostly outside from costing time. With p.x = -3 and sx = 1, the
    // columns below start at c0 = 3.
    if (sy > 0) {
        r0 = std::max<int64_t>(r0, -int64_t{p.y});
        r1 = std::min<int64_t>(r1, int64_t{H} - 1 - p.y);
    } else {
        r0 = std::max<int64_t>(r0, int64_t{p.y} - (H - 1));
        r1 = std::min<int64_t>(r1, p.y);
    }
    int64_t c0 = 0, c1 = n;
    if (sx > 0) {
        c0 = std::max<int64_t>(c0, -int64_t{p.x});
        c1 = std::min<int64_t>(c1, int64_t{W} - 1 - p.x);
    } else {
        c0 = std::max<int64_t>(c0, int64_t{p.x} - (W - 1));
        c1 = std::min<int64_t>(c1, p.x);
    }
    for (int64_t r = r0; r <= r1; ++r) {
        const int64_t y = p.y + r * sy;
        // The row shortens by one sample as r grows, down to a single sample at r = n. The
        // hypotenuse is included, so neighbouring triangles both write their shared edge and the
        // later one stays.
        const int64_t last = std::min(c1, n - r);
        for (int64_t c = c0; c <= last; ++c) {
            const int64_t x = p.x + c * sx;
            setSample(bands, static_cast<int32_t>(x), static_cast<int32_t>(y),
                      bandOf(p.z + ((r * dzv + c * dzh) >> k), scale));
        }
    }
}

void drawBands(DamImage* bands, const int32_t* triangles, int32_t vertexCount, float interval, bool clipped)
{
    const int32_t scale = DamTexture_BandScale(interval);
    if (!usable(bands) || triangles == nullptr || scale == 0) {
        return;
    }
    // One or two vertices left over at the end are ignored.
    for (int32_t i = 0; i + 2 < vertexCount; i += 3) {
        const Vertex p = vertexAt(triangles, i), q = vertexAt(triangles, i + 1), r = vertexAt(triangles, i + 2);
        // When P and Q share an x or y, PQ is an axis-parallel leg and the triangle can be
        // rasterized as it is.
        if (p.x == q.x || p.y == q.y) {
            const Vertex t[3] = {p, q, r};
            rasterize(bands, t, scale, clipped);
            continue;
        }
        // The hypotenuse Q-R is axis-parallel: two halves with the right
        // angle at its midpoint.
        const int64_t sx = int64_t{q.x} + r.x, sy = int64_t{q.y} + r.y;
        // P (4, 4), Q (0, 0), R (8, 0) gives M (4, 0) and two halves with legs of 4. The forms
        // differ for odd negative sums: -3 becomes -1 by division in the clipped form and -2 by
        // the shift in the plain one.
        const Vertex m = {static_cast<int32_t>(clipped ? sx / 2 : sx >> 1),
                          static_cast<int32_t>(clipped ? sy / 2 : sy >> 1),
                          static_cast<int32_t>((int64_t{q.z} + r.z) >> 1)};
        const Vertex a[3] = {m, p, q};
        const Vertex b[3] = {m, r, p};
        rasterize(bands, a, scale, clipped);
        rasterize(bands, b, scale, clipped);
    }
}

// The bands must reach one sample past the lines on the right and below.
bool matching(const DamImage* bands, const DamImage* lines)
{
    return usable(bands) && usable(lines) && bands->width >= lines->width + 1 && bands->height >= lines->height + 1;
}

} // namespace

int InitDamTexture(DamImage* texture, int32_t width, int32_t height)
{
    texture->tag = 0;
    // The product is limited so that three bytes per pixel still fit an int32. A refused size
    // changes nothing but the tag.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || int64_t{width} * height > INT32_MAX / 3) {
        return -4;
    }
    texture->width = width;
    texture->height = height;
    texture->bytesPerPixel = 3;
    const size_t bytes = static_cast<size_t>(width) * height * 3;
    // The old pointer is overwritten without being freed, so a texture that already holds pixels
    // has to be released first.
    texture->pixels = static_cast<uint8_t*>(std::malloc(bytes));
    if (texture->pixels == nullptr) {
        return -1;
    }
    std::memset(texture->pixels, 255, bytes);
    return 0;
}

void ReleaseDamTexture(DamImage* texture)
{
    // Clearing the pointer makes a second release do nothing.
    if (texture->pixels != nullptr) {
        std::free(texture->pixels);
        texture->tag = 0;
        texture->width = 0;
        texture->height = 0;
        texture->pixels = nullptr;
    }
}

int32_t DamTexture_BandScale(float interval)
{
    const float s = 16384.0f / interval + 0.5f;
    // The range test comes before the cast, since casting a float outside int range is undefined.
    // Zero, negative and NaN intervals give 0, as do those above about 32768, where s falls below
    // 1; drawBands then draws nothing.
    return s >= 1.0f && s < 2147483520.0f ? static_cast<int32_t>(s) : 0;
}

void DamTexture_DrawContourBands(DamImage* bands, const int32_t* triangles, int32_t vertexCount, float interval)
{
    drawBands(bands, triangles, vertexCount, interval, false);
}

void DamTexture_DrawContourBandsRect(DamImage* bands, const int32_t* triangles, int32_t vertexCount, float interval)
{
    drawBands(bands, triangles, vertexCount, interval, true);
}

void DamTexture_RasterizeTriangle(DamImage* bands, const int32_t* vertices, int32_t scale)
{
    const Vertex t[3] = {vertexAt(vertices, 0), vertexAt(vertices, 1), vertexAt(vertices, 2)};
    if (usable(bands)) {
        rasterize(bands, t, scale, false);
    }
}

void DamTexture_RasterizeTriangleInside(DamImage* bands, const int32_t* vertices, int32_t scale)
{
    const Vertex t[3] = {vertexAt(vertices, 0), vertexAt(vertices, 1), vertexAt(vertices, 2)};
    if (usable(bands)) {
        rasterize(bands, t, scale, true);
    }
}

void DamTexture_DrawBandBounds(const DamImage* bands, DamImage* lines, int16_t key, uint16_t colour)
{
    if (!matching(bands, lines)) {
        return;
    }
    // A neighbour that no triangle covered does not count, so the edge of the covered area gets no
    // line.
    const auto greater = [&](int32_t x, int32_t y, int16_t s) {
        const int16_t n = sampleAt(bands, x, y);
        return n != key && n > s;
    };
    for (int32_t i = 0; i < lines->height; ++i) {
        for (int32_t j = 0; j < lines->width; ++j) {
            const int16_t s = sampleAt(bands, j, i);
            if (s == key) {
                continue;
            }
            // The lower side of a step is coloured: between bands 3 and 4 the pixel of the 3 is
            // set, which keeps the line on one side. Right and below need no bounds test because
            // matching() demands the extra column and row; left and above do.
            if (greater(j + 1, i, s) || greater(j, i + 1, s) || (j >= 1 && greater(j - 1, i, s)) ||
                (i >= 1 && greater(j, i - 1, s))) {
                setPixel(lines, j, i, colour);
            }
        }
    }
}

void DamTexture_DrawBandBoundsInvert(const DamImage* bands, DamImage* lines, uint16_t colour)
{
    if (!matching(bands, lines)) {
        return;
    }
    const int32_t H = lines->height;
    for (int32_t i = 0; i < H; ++i) {
        for (int32_t j = 0; j < lines->width; ++j) {
            const int16_t right = sampleAt(bands, j + 1, i);
            // There is no key here, so the border between covered and uncovered samples is drawn
            // as well.
            if (right != sampleAt(bands, j, i) || right != sampleAt(bands, j, i + 1)) {
                // Rows are mirrored: band row 0 lands in the last line row.
                setPixel(lines, j, H - 1 - i, colour);
            }
        }
    }
}

void DamTexture_Requantize(DamImage* bands, float ratio, int16_t* key)
{
    if (!usable(bands)) {
        return;
    }
    const int32_t whole = ratio >= 1.0f && ratio < 1073741824.0f ? static_cast<int32_t>(ratio) : 0;
    // p is the largest power of two not above the ratio, so equality below holds just for exact
    // powers of two. A ratio of 2.5 gives p = 2 and takes the fixed-point path.
    const int32_t p = whole > 0 ? 1 << log2Of(whole) : 0;
    const size_t count = static_cast<size_t>(bands->width) * bands->height;
    if (p > 0 && ratio == static_cast<float>(p)) {
        // Shifting divides and rounds down, so band 11 at ratio 4 becomes 2 and -1 stays -1, as if
        // the bands had been made at the coarser interval.
        const int32_t shift = log2Of(p);
        for (size_t n = 0; n < count; ++n) {
            int16_t v = 0;
            std::memcpy(&v, bands->pixels + 2 * n, 2);
            v = static_cast<int16_t>(v >> shift);
            std::memcpy(bands->pixels + 2 * n, &v, 2);
        }
        // The key goes through the same mapping as the samples, or uncovered ones would no longer
        // match it in the next pass.
        if (key != nullptr) {
            *key = static_cast<int16_t>(*key >> shift);
        }
        return;
    }
    const float fs = 16384.0f / ratio + 0.5f;
    const int64_t f = fs > -2147483520.0f && fs < 2147483520.0f ? static_cast<int64_t>(fs) : 0;
    // The factor is 16384 / ratio, rounded. At ratio 3 it is 5461, and band 3 gives 16383 + 1 =
    // 16384, hence band 1; without the + 1 it would drop to 0.
    const auto scaled = [f](int16_t v) { return static_cast<int16_t>((v * f + 1) >> 14); };
    for (size_t n = 0; n < count; ++n) {
        int16_t v = 0;
        std::memcpy(&v, bands->pixels + 2 * n, 2);
        v = scaled(v);
        std::memcpy(bands->pixels + 2 * n, &v, 2);
    }
    if (key != nullptr) {
        *key = scaled(*key);
    }
}

void DamTexture_DrawContourLines(DamImage* bands, DamImage* lines, int32_t levels, const float* intervals,
                                 const uint16_t* colours)
{
    if (levels < 1) {
        return;
    }
    // The bands must already be drawn at intervals[0]. The local key follows them through the
    // requantizing, and later levels paint over the pixels of earlier ones.
    int16_t key = DAM_BAND_KEY;
    DamTexture_DrawBandBounds(bands, lines, key, colours[0]);
    for (int32_t i = 1; i < levels; ++i) {
        DamTexture_Requantize(bands, intervals[i] / intervals[i - 1], &key);
        DamTexture_DrawBandBounds(bands, lines, key, colours[i]);
    }
}

void DamTexture_DrawContourLinesInvert(DamImage* bands, DamImage* lines, int32_t levels, const float* intervals,
                                       const uint16_t* colours)
{
    if (levels < 1) {
        return;
    }
    DamTexture_DrawBandBoundsInvert(bands, lines, colours[0]);
    for (int32_t i = 1; i < levels; ++i) {
        DamTexture_Requantize(bands, intervals[i] / intervals[i - 1], nullptr);
        DamTexture_DrawBandBoundsInvert(bands, lines, colours[i]);
    }
}
