// The weight tables, rectangles, clipping and the variant dispatch.
#include "terrain/image/itl.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Prepares image copies, rotations and transforms and hands the pixel work to variants chosen by
// pixel sizes and method. Copies are first clipped by itlCheckRects, so that source and
// destination shrink together; rotations and transforms turn their float angle or matrix into
// fixed-point integers. itlInit must run before bilinear work, because blending takes its weights
// from gBiLin, which is all zero until then. Images without pixels and pairs without a variant
// leave the destination untouched, and no error is reported.
int32_t gLT[64];
int32_t gRT[64];
int32_t gLB[64];
int32_t gRB[64];
uint32_t gBiLin[64];

namespace {

constexpr int64_t kUnit = int64_t{1} << 18;
// The single-precision pi of the angle conversion (bits 0x40490FDA).
constexpr float kPi = 3.1415925f;

// v * r / 2^18 rounded half up; v itself at ratio 1.
int32_t scaled(int32_t v, int64_t r)
{
    if (r == kUnit) {
        return v;
    }
    // v must not be negative, as it is widened to unsigned. The shift by 17 keeps one fraction
    // bit, and adding 1 before dropping it does the rounding: 3 at ratio 1/2 gives 3, then 4 >> 1
    // = 2.
    const uint64_t product = static_cast<uint64_t>(v) * static_cast<uint64_t>(r);
    return static_cast<int32_t>(((product >> 17) + 1) >> 1);
}

// Widened first, since a numerator of 8192 shifted by 18 no longer fits 32 bits. The quotient is
// truncated: 100 over 300 gives 87381. The denominator must not be 0.
int64_t ratio(int32_t numerator, int32_t denominator)
{
    return (int64_t{numerator} << 18) / denominator;
}

// Clips one axis of `rect` (origin, length) against [0, limit), moving the
// other rectangle's axis alike at ratio r (other per rect, in 2^18); false
// when nothing is left.
bool clipAxis(int32_t& origin, int32_t& length, int32_t limit, int32_t& otherOrigin, int32_t& otherLength,
              int64_t r)
{
    // With origin -10, length 100 and ratio 2, this axis becomes origin 0 and length 90, while the
    // other origin moves on by 20 and its length shrinks by 20.
    if (origin < 0) {
        length += origin;
        if (length <= 0) {
            return false;
        }
        const int32_t k = scaled(-origin, r);
        otherOrigin += k;
        otherLength -= k;
        if (otherLength <= 0) {
            return false;
        }
        origin = 0;
    }
    if (int64_t{origin} + length > limit) {
        length = limit - origin;
        if (length <= 0) {
            return false;
        }
        // Taken afresh from the kept length: origin 150 and length 100 against limit 200 at ratio
        // 2 leave 50 here and 100 there.
        otherLength = scaled(length, r);
    }
    // A strong reduction can round the other side to nothing: length 1 at ratio 1/4 gives 0.
    return otherLength > 0;
}

// Fixed-point value of a float: truncated v * 2^bits, halved with rounding.
int32_t fixedHalf(double v, double unit)
{
    // The unit is twice the wanted scale, to leave a bit for rounding: cosine 1 with unit 8192
    // ends as 4096, which is 1 in 2^12.
    double t = std::trunc(v * unit);
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int32_t>::max() / 2);
    // Negated so that NaN enters here too and becomes 0. The limits keep the cast defined, as a
    // double beyond int32_t may not be converted, and leave room for the + 1.
    if (!(t < kLimit)) {
        t = std::isnan(t) ? 0.0 : kLimit;
    } else if (t < -kLimit) {
        t = -kLimit;
    }
    return (static_cast<int32_t>(t) + 1) >> 1;
}

bool hasPixels(const itlImage* image)
{
    return image != nullptr && image->pixels != nullptr && image->width > 0 && image->height > 0;
}

} // namespace

void itlInit()
{
    for (int fy = 0; fy < 8; ++fy) {
        for (int fx = 0; fx < 8; ++fx) {
            const int i = fy * 8 + fx;
            // The fx & 1 and fy & 1 terms make up for the halving: with both odd, all four
            // products are odd and would each lose a half, summing to 30. At fx = fy = 1 the
            // weights are 25, 3, 3 and 1, which is 32.
            gLT[i] = ((8 - fy) * (8 - fx) + (fx & 1)) / 2;
            gRT[i] = ((8 - fy) * fx) / 2;
            gLB[i] = (fy * (8 - fx)) / 2;
            gRB[i] = (fy * fx + (fy & 1)) / 2;
            gBiLin[i] = static_cast<uint32_t>(gLT[i]) | (static_cast<uint32_t>(gRT[i]) << 8) |
                        (static_cast<uint32_t>(gLB[i]) << 16) | (static_cast<uint32_t>(gRB[i]) << 24);
        }
    }
}

void itlSetRect(itlRect* rect, int32_t x, int32_t y, int32_t width, int32_t height)
{
    *rect = {x, y, width, height};
}

int itlRectIntersect(const itlRect* a, const itlRect* b, itlRect* out)
{
    // Edges are summed in 64 bits so that a rectangle near the int32_t limit does not wrap. The
    // result is written even without an overlap; a gap of whatever size then shows as -1.
    const int64_t x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
    const int64_t x1 = std::min(int64_t{a->x} + a->width, int64_t{b->x} + b->width);
    const int64_t y1 = std::min(int64_t{a->y} + a->height, int64_t{b->y} + b->height);
    const int64_t w = std::clamp<int64_t>(x1 - x0, -1, std::numeric_limits<int32_t>::max());
    const int64_t h = std::clamp<int64_t>(y1 - y0, -1, std::numeric_limits<int32_t>::max());
    *out = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(w), static_cast<int32_t>(h)};
    return w > 0 && h > 0 ? 1 : 0;
}

int itlCheckRects(const itlImage* source, const itlImage* destination, itlRect* s, itlRect* d)
{
    if (s->width <= 0 || s->height <= 0 || d->width <= 0 || d->height <= 0) {
        return 0;
    }
    // Each ratio is taken from the sizes the previous clip left, and a successful clip leaves both
    // lengths above 0, so no ratio divides by 0. On failure the rectangles may be partly changed
    // and must not be used.
    if (!clipAxis(s->x, s->width, source->width, d->x, d->width, ratio(d->width, s->width)) ||
        !clipAxis(s->y, s->height, source->height, d->y, d->height, ratio(d->height, s->height)) ||
        !clipAxis(d->x, d->width, destination->width, s->x, s->width, ratio(s->width, d->width)) ||
        !clipAxis(d->y, d->height, destination->height, s->y, s->height, ratio(s->height, d->height))) {
        return 0;
    }
    return 1;
}

void itlCopyImage(const itlImage* source, itlImage* destination, const itlRect* sourceRect,
                  const itlRect* destinationRect, int method)
{
    if (!hasPixels(source) || !hasPixels(destination)) {
        return;
    }
    itlRect s = sourceRect != nullptr ? *sourceRect : itlRect{0, 0, source->width, source->height};
    itlRect d = destinationRect != nullptr ? *destinationRect
                                           : itlRect{0, 0, destination->width, destination->height};
    // Compared before clipping: equal sizes have ratio 1 both ways, so clipping keeps them equal.
    if (s.width == d.width && s.height == d.height) {
        method = ITL_PLAIN;
    }
    if (!itlCheckRects(source, destination, &s, &d)) {
        return;
    }
    using Copy = void (*)(const itlImage*, itlImage*, const itlRect*, const itlRect*);
    Copy copy = nullptr;
    // No case widens 2 bytes to 3, so such a pair ends at the default.
    switch (itlVariantKey(source->bytesPerPixel, destination->bytesPerPixel, method)) {
    case itlVariantKey(2, 2, ITL_NEAREST): copy = itlCopyImage_16to16Near; break;
    case itlVariantKey(2, 2, ITL_BILINEAR): copy = itlCopyImage_16to16Linear; break;
    case itlVariantKey(2, 2, ITL_PLAIN): copy = itlCopyImage_16to16; break;
    case itlVariantKey(3, 2, ITL_NEAREST): copy = itlCopyImage_24to16Near; break;
    case itlVariantKey(3, 2, ITL_BILINEAR): copy = itlCopyImage_24to16Linear; break;
    case itlVariantKey(3, 2, ITL_PLAIN): copy = itlCopyImage_24to16; break;
    case itlVariantKey(3, 3, ITL_NEAREST): copy = itlCopyImage_24to24Near; break;
    case itlVariantKey(3, 3, ITL_BILINEAR): copy = itlCopyImage_24to24Linear; break;
    case itlVariantKey(3, 3, ITL_PLAIN): copy = itlCopyImage_24to24; break;
    default: return;
    }
    copy(source, destination, &s, &d);
}

void itlRotateImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                    int32_t destinationX, int32_t destinationY, float angle, int method)
{
    if (!hasPixels(source) || !hasPixels(destination)) {
        return;
    }
    const float a = angle * kPi / 180.0f;
    // At 45 degrees, 8192 * 0.7071 is truncated to 5792 and halved to 2896, about 0.707 in 2^12.
    const int32_t kc = fixedHalf(std::cos(static_cast<double>(a)), 8192.0);
    const int32_t ks = fixedHalf(std::sin(static_cast<double>(a)), 8192.0);
    using Rotate = void (*)(const itlImage*, itlImage*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    Rotate rotate = nullptr;
    // ITL_PLAIN has no case for rotations or transforms and draws nothing.
    switch (itlVariantKey(source->bytesPerPixel, destination->bytesPerPixel, method)) {
    case itlVariantKey(2, 2, ITL_NEAREST): rotate = itlRotateImage_16to16Near; break;
    case itlVariantKey(2, 2, ITL_BILINEAR): rotate = itlRotateImage_16to16Linear; break;
    case itlVariantKey(3, 2, ITL_NEAREST): rotate = itlRotateImage_24to16Near; break;
    case itlVariantKey(3, 2, ITL_BILINEAR): rotate = itlRotateImage_24to16Linear; break;
    case itlVariantKey(3, 3, ITL_NEAREST): rotate = itlRotateImage_24to24Near; break;
    case itlVariantKey(3, 3, ITL_BILINEAR): rotate = itlRotateImage_24to24Linear; break;
    default: return;
    }
    rotate(source, destination, sourceX, sourceY, destinationX, destinationY, kc, ks);
}

void itlTransformImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                       int32_t destinationX, int32_t destinationY, const float matrix[4], int method)
{
    if (!hasPixels(source) || !hasPixels(destination)) {
        return;
    }
    // An entry of 0.5 becomes 16384, then 8192, which is half of 2^14. Entries of 32768 and more
    // are held at the limit in fixedHalf.
    int32_t m[4];
    for (int i = 0; i < 4; ++i) {
        // The product in single precision, as the matrix is given.
        m[i] = fixedHalf(static_cast<double>(matrix[i] * 32768.0f), 1.0);
    }
    using Transform = void (*)(const itlImage*, itlImage*, int32_t, int32_t, int32_t, int32_t, const int32_t*);
    Transform transform = nullptr;
    switch (itlVariantKey(source->bytesPerPixel, destination->bytesPerPixel, method)) {
    case itlVariantKey(2, 2, ITL_NEAREST): transform = itlTransformImage_16to16Near; break;
    case itlVariantKey(2, 2, ITL_BILINEAR): transform = itlTransformImage_16to16Linear; break;
    case itlVariantKey(3, 2, ITL_NEAREST): transform = itlTransformImage_24to16Near; break;
    case itlVariantKey(3, 2, ITL_BILINEAR): transform = itlTransformImage_24to16Linear; break;
    case itlVariantKey(3, 3, ITL_NEAREST): transform = itlTransformImage_24to24Near; break;
    case itlVariantKey(3, 3, ITL_BILINEAR): transform = itlTransformImage_24to24Linear; break;
    default: return;
    }
    transform(source, destination, sourceX, sourceY, destinationX, destinationY, m);
}

void itlScaleRotateImage(const itlImage* source, itlImage* destination, int32_t sourceX, int32_t sourceY,
                         int32_t destinationX, int32_t destinationY, float scaleX, float scaleY, float angle,
                         int method)
{
    const float a = angle * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // The matrix leads from destination to source offsets, so the scales divide: scale 2 at angle
    // 0 gives 0.5 on the diagonal, and a destination offset of 10 reads 5 from the source centre,
    // doubling the picture.
    const float matrix[4] = {c / scaleX, -s / scaleX, s / scaleY, c / scaleY};
    itlTransformImage(source, destination, sourceX, sourceY, destinationX, destinationY, matrix, method);
}
