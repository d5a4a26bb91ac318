// Integer tables of the rasterizer and object transforms.
//
// Angles: 8192 steps a turn, masked with 8191 before use. Rotation data has
// 9 fractional bits (512 = 1.0). Divisions in the inner loops go through the
// reciprocal table: N / D = (N' x M) >> (-E - s) with 1/D ~ M x 2^E and N'
// the numerator shifted right by s to 16 bits.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

constexpr int TRE_TRIG_ENTRIES = 1024;
constexpr int32_t TRE_ANGLE_MASK = 8191;

// Sine then cosine, 1024 entries each, of i x 2 pi / 1024 scaled by 512
// (511 at most): gSin[i + 1024] is gCos[i].
extern int32_t gSin[2 * TRE_TRIG_ENTRIES];
inline int32_t* const gCos = gSin + TRE_TRIG_ENTRIES;

// Bit length of n, n = 0 .. 65535.
extern uint8_t gLog2[65536];

// 1/n ~ m x 2^e: m the upper 16 bits of the single-precision significand,
// e its biased exponent - 142; entry 0 is (0, 0).
struct TreInv16 {
    int32_t m;
    int32_t e;
};
extern TreInv16 gInv16[65536];

void Tre_InitSinCosTable();
void Float16_Init();
void Float16_Log2Init();
void Float16_Inv16Init();

// Table index of an angle: the nearest of the 1024 entries.
inline int Tre_TrigIndex(int32_t angle)
{
    return static_cast<int>(((((static_cast<uint32_t>(angle) & TRE_ANGLE_MASK) >> 2) + 1) >> 1) & 1023);
}
inline int32_t Tre_Sin(int32_t angle) { return gSin[Tre_TrigIndex(angle)]; }
inline int32_t Tre_Cos(int32_t angle) { return gCos[Tre_TrigIndex(angle)]; }

// Logical right shift that gives 0 for a count outside 0 .. 31.
inline uint32_t Tre_ShiftRight(uint32_t v, int count)
{
    return count < 0 || count > 31 ? 0u : v >> count;
}

// Bit length of a 32-bit value.
inline int Tre_BitLength(uint32_t v)
{
    return v > 65535 ? 16 + gLog2[v >> 16] : gLog2[v];
}

// n / d x 2^k by the reciprocal table for d = 0 .. 65535 (0 gives 0):
// n shifted down to 16 bits first.
inline uint32_t Float16_ScaledQuotient(uint32_t n, uint32_t d, int k)
{
    int s = 0;
    if (n >= 65536) {
        s = gLog2[n >> 16];
        n >>= s;
    }
    const TreInv16& r = gInv16[d & 0xFFFF];
    return Tre_ShiftRight(n * static_cast<uint32_t>(r.m), -r.e - s - k);
}

// The same for any d: a d above 65535 is shifted down too and the quotient
// shifted by as much more.
inline uint32_t Float16_ScaledQuotientWide(uint32_t n, uint32_t d, int k)
{
    if (d <= 65535) {
        return Float16_ScaledQuotient(n, d, k);
    }
    const int t = gLog2[d >> 16];
    return Float16_ScaledQuotient(n, d >> t, k - t);
}

// Signed v / d x 2^k: the quotient of the magnitude, the sign applied after.
inline int32_t Float16_SignedQuotient(int32_t v, uint32_t d, int k)
{
    const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    const uint32_t q = Float16_ScaledQuotientWide(magnitude, d, k);
    return static_cast<int32_t>(v < 0 ? 0u - q : q);
}

void Tre_SetTransformPosition(TreTransformRecord* t, const TreVertex* position);
// Rotation angleX about x, then angleY about y.
void Tre_SetTransformRotation(TreTransformRecord* t, int angleX, int angleY);
// out[i] = position + (M x in[i]) >> 9; in and out separate.
void Tre_ApplyTransform(const TreTransformRecord* t, const TreVertex* in, TreVertex* out, int count);
// out[i] = (M x in[i]) >> 9; in and out separate.
void Tre_ApplyRotation(const TreTransformRecord* t, const TreVertex* in, TreVertex* out, int count);
// out[i] = in[i] + offset; may work in place.
void Tre_ApplyTranslation(const TreVertex* offset, const TreVertex* in, TreVertex* out, int count);

// (m[0] x + m[1] y + m[2] z) >> 9 and the other rows, 32-bit sums.
void Tre_RotatePoint(const int32_t m[9], int32_t x, int32_t y, int32_t z, TreVertex* out);
