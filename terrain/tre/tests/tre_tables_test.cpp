// The sine, bit-length and reciprocal tables and the object transforms,
// against independent computations.
#include "terrain/tre/tre_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The tables are globals built once for the whole suite. The tests only read them, so they can
// share them and run in any order.
class TreTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Tre_InitSinCosTable();
        Float16_Init();
    }
};

TEST_F(TreTables, SineAndCosineFollowLibmAndShareOneArray)
{
    for (int i = 0; i < TRE_TRIG_ENTRIES; ++i) {
        const double a = i * 2.0 * M_PI / 1024.0;
        const double s = std::sin(a) * 512.0;
        const double c = std::cos(a) * 512.0;
        // The positive peak is capped at 511 while the negative one reaches -512. The tolerance of
        // 0.51 admits rounding to the nearest integer but would catch truncation, whose error
        // comes close to 1.
        EXPECT_NEAR(gSin[i], std::min(511.0, s), 0.51) << i;
        EXPECT_NEAR(gCos[i], std::min(511.0, c), 0.51) << i;
        EXPECT_EQ(&gSin[i + TRE_TRIG_ENTRIES], &gCos[i]);
    }
    struct {
        // A full turn is 8192 units and a table entry covers 8, rounded to the nearest: (angle +
        // 4) >> 3, wrapped to 1024 entries. Thus 3 gives entry 0, 4 gives entry 1, 8187 gives
        // 1023, and 8188 wraps round to 0.
        int angle;
        int sine;
        int cosine;
    } cases[] = {
        {0, 0, 511},       {2048, 511, 0},    {4096, 0, -512},  {6144, -512, 0},
        {8188, 0, 511},    {8191, 0, 511},    {8187, gSin[1023], gCos[1023]},
        {-2048, -512, 0},  {8192 + 2048, 511, 0}, {3, gSin[0], gCos[0]}, {4, gSin[1], gCos[1]},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tre_Sin(c.angle), c.sine) << c.angle;
        EXPECT_EQ(Tre_Cos(c.angle), c.cosine) << c.angle;
    }
}

TEST_F(TreTables, BitLengths)
{
    // An entry is the number of bits needed to write the index, one more than the rounded-down
    // logarithm. Zero has no logarithm and is defined as 0.
    EXPECT_EQ(gLog2[0], 0);
    EXPECT_EQ(gLog2[1], 1);
    EXPECT_EQ(gLog2[2], 2);
    EXPECT_EQ(gLog2[3], 2);
    EXPECT_EQ(gLog2[4], 3);
    EXPECT_EQ(gLog2[32767], 15);
    EXPECT_EQ(gLog2[32768], 16);
    EXPECT_EQ(gLog2[65535], 16);
    for (int n = 1; n < 65536; n += 97) {
        EXPECT_EQ(gLog2[n], static_cast<int>(std::floor(std::log2(n))) + 1) << n;
    }
}

TEST_F(TreTables, ReciprocalsFromTheSinglePrecisionBits)
{
    // A zero mantissa makes any product with this entry 0, so dividing by zero needs no branch.
    EXPECT_EQ(gInv16[0].m, 0);
    EXPECT_EQ(gInv16[0].e, 0);
    struct {
        int n;
        // The reciprocal is m x 2^e with m kept in 16 bits and its top bit set. For 3 that is
        // 43690 / 131072 = 0.33333.
        int m;
        int e;
    } known[] = {{1, 32768, -15}, {3, 43690, -17}, {7, 37449, -18}, {2, 32768, -16}, {65535, 32768, -31}};
    for (const auto& k : known) {
        EXPECT_EQ(gInv16[k.n].m, k.m) << k.n;
        EXPECT_EQ(gInv16[k.n].e, k.e) << k.n;
    }
    for (int n = 1; n < 65536; ++n) {
        const float q = 1.0f / static_cast<float>(n);
        uint32_t bits;
        std::memcpy(&bits, &q, sizeof bits);
        // The float's hidden leading one is put back, and the low 8 of its 24 mantissa bits are
        // dropped.
        ASSERT_EQ(gInv16[n].m, static_cast<int>(((bits & 0x7FFFFF) | 0x800000) >> 8)) << n;
        // 142 is the float exponent bias of 127 plus the 15 places by which the 16-bit mantissa is
        // scaled: for n = 1, 127 - 142 = -15.
        ASSERT_EQ(gInv16[n].e, static_cast<int>((bits >> 23) & 255) - 142) << n;
        ASSERT_NEAR(std::ldexp(gInv16[n].m, gInv16[n].e) * n, 1.0, 1.0 / 32768) << n;
    }
}

TEST_F(TreTables, ScaledQuotientApproachesTheDivision)
{
    struct {
        uint32_t n;
        uint32_t d;
        int k;
    } cases[] = {{100, 7, 0}, {65535, 3, 0}, {1u << 30, 1000, 0}, {12345, 17, 12}, {4000000000u, 65535, 0},
                 {5, 2, 4}};
    for (const auto& c : cases) {
        const double exact = std::ldexp(static_cast<double>(c.n) / c.d, c.k);
        const uint32_t q = Float16_ScaledQuotient(c.n, c.d, c.k);
        // Truncation may only lower the quotient. The lower bound allows a relative loss of 1/8192
        // plus one unit for the integer cut; for 100 / 7 = 14.29 just 14 passes.
        EXPECT_LE(q, exact) << c.n << "/" << c.d;
        EXPECT_GE(q, exact * (1.0 - 1.0 / 8192) - 1.0) << c.n << "/" << c.d;
    }
    // Division by zero through the table gives 0.
    EXPECT_EQ(Float16_ScaledQuotient(1000, 0, 0), 0u);
    EXPECT_EQ(Float16_ScaledQuotientWide(1000, 0, 12), 0u);
    // A divisor beyond 16 bits is shifted down as well.
    EXPECT_NEAR(Float16_ScaledQuotientWide(1u << 30, 1u << 20, 0), 1024.0, 1.0);
    // The magnitude is truncated before the sign is applied: 700 x 37449 >> 18 = 99, hence -99.
    // Shifting the negative product would round down to -100.
    EXPECT_EQ(Float16_SignedQuotient(-700, 7, 0), -99);
}

TEST_F(TreTables, TransformRotatesAboutXThenY)
{
    TreTransformRecord t{};
    Tre_SetTransformRotation(&t, 0, 0);
    // One is 511 / 512 in the table, so even the identity shrinks slightly. The last element is a
    // product of two cosines, 511 x 511 >> 9 = 510.
    const int32_t identity[9] = {511, 0, 0, 0, 511, 0, 0, 0, 510};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t.m[i], identity[i]) << i;
    }
    // A quarter turn about y takes +x to -z (x east, z south: east to north).
    Tre_SetTransformRotation(&t, 0, 2048);
    const TreVertex east = {1000, 0, 0};
    TreVertex out;
    Tre_ApplyRotation(&t, &east, &out, 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    // The right shift rounds a negative product down: -511000 / 512 = -998.05 becomes -999.
    EXPECT_EQ(out.z, -999);
    // A quarter turn about x takes +y to +z.
    Tre_SetTransformRotation(&t, 2048, 0);
    const TreVertex up = {0, 1000, 0};
    Tre_ApplyRotation(&t, &up, &out, 1);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 996);  // (1000 x ((511 x 511) >> 9)) >> 9

    // Against the double-precision matrix for arbitrary angles.
    Tre_SetTransformRotation(&t, 700, 3000);
    const TreVertex position = {5, -7, 11};
    Tre_SetTransformPosition(&t, &position);
    const double ax = 700 * 2 * M_PI / 8192, ay = 3000 * 2 * M_PI / 8192;
    const TreVertex in[2] = {{300, -200, 100}, {-1000, 50, 2000}};
    TreVertex moved[2];
    Tre_ApplyTransform(&t, in, moved, 2);
    for (int i = 0; i < 2; ++i) {
        // Rotation about x, then y.
        const double y1 = std::cos(ax) * in[i].y - std::sin(ax) * in[i].z;
        const double z1 = std::sin(ax) * in[i].y + std::cos(ax) * in[i].z;
        const double x2 = std::cos(ay) * in[i].x + std::sin(ay) * z1;
        const double z2 = -std::sin(ay) * in[i].x + std::cos(ay) * z1;
        // The angle 700 is rounded to 704 in the table. Those 4 units are about 0.003 radians, or
        // 6 units at a coordinate of 2000; the 9-bit coefficients add the rest of the allowance.
        EXPECT_NEAR(moved[i].x, x2 + 5, 12) << i;
        EXPECT_NEAR(moved[i].y, y1 - 7, 12) << i;
        EXPECT_NEAR(moved[i].z, z2 + 11, 12) << i;
    }
    // Translation works in place.
    TreVertex p[1] = {{1, 2, 3}};
    Tre_ApplyTranslation(&position, p, p, 1);
    EXPECT_EQ(p[0].x, 6);
    EXPECT_EQ(p[0].y, -5);
    EXPECT_EQ(p[0].z, 14);
}

}  // namespace
