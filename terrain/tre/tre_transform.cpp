// Object transforms: rotation about x then y, and translation.
#include "terrain/tre/tre_math.h"

namespace {

// Builds a 9-fractional-bit rotation matrix from two angles and applies it, with a translation, to
// arrays of points. A full transform rotates first and then adds the position, so the position
// itself is not rotated. Matrix products carry 18 fractional bits and are shifted back by 9.
int32_t Product9(int32_t a, int32_t b) { return (a * b) >> 9; }

}  // namespace

void Tre_RotatePoint(const int32_t m[9], int32_t x, int32_t y, int32_t z, TreVertex* out)
{
    const uint32_t ux = static_cast<uint32_t>(x);
    const uint32_t uy = static_cast<uint32_t>(y);
    const uint32_t uz = static_cast<uint32_t>(z);
    int32_t r[3];
    for (int row = 0; row < 3; ++row) {
        // The three products are summed before the single shift, so precision is lost once per
        // row. Unsigned arithmetic makes an overflow wrap.
        const uint32_t sum = static_cast<uint32_t>(m[3 * row]) * ux + static_cast<uint32_t>(m[3 * row + 1]) * uy +
                             static_cast<uint32_t>(m[3 * row + 2]) * uz;
        r[row] = static_cast<int32_t>(sum) >> 9;
    }
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
}

void Tre_SetTransformPosition(TreTransformRecord* t, const TreVertex* position) { t->position = *position; }

void Tre_SetTransformRotation(TreTransformRecord* t, int angleX, int angleY)
{
    const int32_t cr = Tre_Cos(angleX);
    const int32_t sr = Tre_Sin(angleX);
    const int32_t ca = Tre_Cos(angleY);
    const int32_t sa = Tre_Sin(angleY);
    t->m[0] = ca;
    // The matrix is the y rotation times the x rotation, so points turn about x first. Two factors
    // of 362 give 131044 >> 9 = 255.
    t->m[1] = Product9(sa, sr);
    t->m[2] = Product9(sa, cr);
    t->m[3] = 0;
    t->m[4] = cr;
    t->m[5] = -sr;
    t->m[6] = -sa;
    t->m[7] = Product9(ca, sr);
    t->m[8] = Product9(ca, cr);
}

void Tre_ApplyRotation(const TreTransformRecord* t, const TreVertex* in, TreVertex* out, int count)
{
    for (int i = 0; i < count; ++i) {
        Tre_RotatePoint(t->m, in[i].x, in[i].y, in[i].z, &out[i]);
    }
}

void Tre_ApplyTranslation(const TreVertex* offset, const TreVertex* in, TreVertex* out, int count)
{
    // Copied first, so writing out cannot change the offset midway.
    const TreVertex d = *offset;
    for (int i = 0; i < count; ++i) {
        out[i].x = static_cast<int32_t>(static_cast<uint32_t>(in[i].x) + static_cast<uint32_t>(d.x));
        out[i].y = static_cast<int32_t>(static_cast<uint32_t>(in[i].y) + static_cast<uint32_t>(d.y));
        out[i].z = static_cast<int32_t>(static_cast<uint32_t>(in[i].z) + static_cast<uint32_t>(d.z));
    }
}

void Tre_ApplyTransform(const TreTransformRecord* t, const TreVertex* in, TreVertex* out, int count)
{
    Tre_ApplyRotation(t, in, out, count);
    // Works in place on the rotated points.
    Tre_ApplyTranslation(&t->position, out, out, count);
}
