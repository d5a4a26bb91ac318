/*
 * Holds the fixed-point arithmetic to exact results for chosen arguments, its tables to the
 * functions they sample, and its error to stated bounds against double precision. Values carry 16
 * fraction bits, so 65536 is 1.0, and angles count 65536 to a turn. The tests share no state and
 * can run in any order. Some exact cases take their expected value from a table entry, so a wrong
 * entry shows up in the table test or the sweeps instead.
 */
#include "marine/tc_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

double real(int32_t v) { return v / 65536.0; }

TEST(FixedPoint, GivesTheSpecifiedBits)
{
    // The expected values are in 65536ths: 2/3 is 43690.67 and rounds up to 43691, 1/3 is 21845.33
    // and rounds down. The smallest input, 1/65536, has the root 1/256, which is 256 units.
    struct {
        const char* what;
        int32_t got;
        int32_t want;
    } cases[] = {
        {"multiply 1 x 1", fixed_multiply(65536, 65536), 65536},
        {"multiply -1 x 1", fixed_multiply(-65536, 65536), -65536},
        {"multiply drops the low bytes", fixed_multiply(1, 1), 0},
        {"multiply both negative", fixed_multiply(-131072, -98304), 196608},
        {"ratio 1/3", fixed_long_ratio(1, 3), 21845},
        {"ratio 1/2", fixed_long_ratio(1, 2), 32768},
        {"ratio 2/3", fixed_long_ratio(2, 3), 43691},
        {"ratio a = b", fixed_long_ratio(7, 7), 65536},
        {"divide", fixed_divide(-65536, 131072), -32768},
        {"divide with quotient", fixed_divide(458752, 131072), 229376},
        {"square root 1", fixed_square_root(65536), 65536},
        {"square root 4", fixed_square_root(262144), 131072},
        {"square root 0", fixed_square_root(0), 0},
        {"square root of the smallest", fixed_square_root(1), 256},
        {"square 1.5", fixed_square(98304), 147456},
        {"sine of a right angle", fixed_positive_sin(0x4000), 65536},
        {"cosine of a half turn", fixed_positive_cos(0x8000), -65536},
        {"sine uses the low 16 bits", fixed_positive_sin(0x34000), 65536},
        {"atan of 1", fixed_reduced_atan(65536), 8192},
        {"distance of 0", fixed_distance(0), 65536},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }

    // Covers points on the axes and on diagonals, where the angle is exact: 0xC000 is 270 degrees
    // and 0xA000 is 225. On a diagonal the ratio of the components is 1, the last step of the
    // distance table at entry 128.
    struct {
        int32_t x;
        int32_t y;
        int32_t angle;
        int32_t magnitude;
    } polar[] = {
        {0, -65536, 0xC000, 65536},
        {-65536, 0, 0x8000, 65536},
        {0, 0, 0, 0},
        {65536, 0, 0, 65536},
        {65536, 65536, 0x2000, fixed_multiply(65536, distance_array[128])},
        {-65536, -65536, 0xA000, fixed_multiply(65536, distance_array[128])},
    };
    for (const auto& p : polar) {
        // Starts at -1 because 0 is a valid result, so an output left unwritten is noticed.
        int32_t angle = -1;
        int32_t magnitude = -1;
        cartesian_to_polar(p.x, p.y, &angle, &magnitude);
        EXPECT_EQ(angle, p.angle) << p.x << ", " << p.y;
        EXPECT_EQ(magnitude, p.magnitude) << p.x << ", " << p.y;
    }
}

TEST(FixedPoint, TablesHoldTheirDefinitions)
{
    EXPECT_EQ(sin_array[0], 0);
    EXPECT_EQ(sin_array[128], 65536);
    EXPECT_EQ(sin_array[384], -65536);
    EXPECT_EQ(atan_array[128], 8192);
    EXPECT_EQ(distance_array[0], 65536);
    EXPECT_EQ(sqrt_array[64], 65536);
    // The index counts 64ths: entry 64 is the root of 1 and entry 256 the root of 4, which is 2.0.
    EXPECT_EQ(sqrt_array[256], 131072);
    for (int i = 0; i < TC_SIN_ENTRIES; ++i) {
        EXPECT_NEAR(sin_array[i], 65536.0 * std::sin(kTwoPi * i / 512.0), 0.5) << i;
    }
}

// Each primitive against double precision over its whole range, within the
// bound its table step and roundings allow.
TEST(FixedPoint, FollowsDoublePrecisionOverItsRange)
{
    // Sine: interpolation between samples 2 pi / 512 apart errs by at most
    // (2 pi / 512)^2 / 8 = 1.9e-5, plus half a unit each for the table and the
    // result: 3.4e-5.
    double worstSine = 0;
    for (uint32_t a = 0; a < 0x10000; ++a) {
        worstSine = std::max(worstSine, std::fabs(real(fixed_positive_sin(a)) - std::sin(kTwoPi * a / 65536.0)));
        ASSERT_NEAR(real(fixed_positive_cos(a)), std::cos(kTwoPi * a / 65536.0), 3.4e-5) << a;
    }
    EXPECT_LT(worstSine, 3.4e-5);

    // The argument is a ratio from 0 to 1, so this loop tries each value it can take, both ends
    // included.
    for (int32_t r = 0; r <= 65536; ++r) {
        const double x = real(r);
        ASSERT_NEAR(fixed_reduced_atan(r), 65536.0 * std::atan(x) / kTwoPi, 1.5) << r;
        ASSERT_NEAR(real(fixed_distance(r)), std::sqrt(1.0 + x * x), 3.0e-5) << r;
    }

    // Square root: relative 1e-4 from 4.0 up (one Newton step on a 10-bit
    // interpolation), 1.5e-4 plus a unit below it.
    for (int64_t a = 1; a <= INT32_MAX; a += 1 + a / 1024) {
        // The step is 1 up to 1023 and about a thousandth of the value beyond, so small inputs are
        // tried one by one. The counter has 64 bits so that passing INT32_MAX ends the loop
        // instead of overflowing.
        const double want = std::sqrt(real(static_cast<int32_t>(a)));
        ASSERT_NEAR(real(fixed_square_root(static_cast<int32_t>(a))), want, want * 1.5e-4 + 1.5 / 65536.0) << a;
    }

    // Products and quotients: the dropped low-byte product is below one unit.
    uint32_t seed = 12345;
    // A generator with a set seed, so a failure can be repeated. Its values run from -2^30 to 2^30
    // - 1, or about -16384.0 to 16384.0.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>(seed >> 1) - (1 << 30);
    };
    for (int i = 0; i < 100000; ++i) {
        const int32_t a = next() >> (i % 16);
        // The shifts vary the sizes of both numbers. Shifted by up to 30 places, b can become 0,
        // which is why the quotient is tested for it.
        const int32_t b = next() >> (15 + i % 16);
        const double product = real(a) * real(b);
        // A 16.16 result ends just below 32768, so larger products and quotients are left out.
        if (std::fabs(product) < 32000.0) {
            ASSERT_NEAR(real(fixed_multiply(a, b)), product, 1.5 / 65536.0) << a << " " << b;
        }
        if (b != 0 && std::fabs(real(a) / real(b)) < 32000.0) {
            ASSERT_NEAR(real(fixed_divide(a, b)), real(a) / real(b), 0.5 / 65536.0) << a << " " << b;
        }
        const int32_t s = a >> 8;
        ASSERT_NEAR(real(fixed_square(s)), real(s) * real(s), 1.5 / 65536.0) << s;
        const uint32_t da = static_cast<uint32_t>(a) >> 1;
        // The divisor is larger than da by at least 1, so the ratio stays below 1 and the divisor
        // isn't 0. The sum stays far below 2^32 and can't wrap.
        const uint32_t db = da + (static_cast<uint32_t>(b) >> 8) + 1;
        ASSERT_NEAR(fixed_long_ratio(da, db), 65536.0 * da / db, 0.5) << da << " " << db;
    }

    // Polar form: angle within two units, magnitude relative 6e-5.
    for (int i = 0; i < 100000; ++i) {
        const int32_t x = next() >> 6;
        const int32_t y = next() >> 6;
        int32_t angle = 0;
        int32_t magnitude = 0;
        cartesian_to_polar(x, y, &angle, &magnitude);
        double want = std::atan2(y, x) / kTwoPi * 65536.0;
        if (want < 0) {
            want += 65536.0;
        }
        double diff = angle - want;
        // Takes the difference the short way round: an angle of 0 against 65535.6 differs by 0.4,
        // not by 65535.6.
        diff -= 65536.0 * std::round(diff / 65536.0);
        ASSERT_LE(std::fabs(diff), 2.0) << x << " " << y;
        const double length = std::hypot(real(x), real(y));
        ASSERT_NEAR(real(magnitude), length, length * 6e-5 + 1.0 / 65536.0) << x << " " << y;
        ASSERT_GE(angle, 0);
        ASSERT_LT(angle, 0x10000);
    }
}

TEST(FixedPoint, OutOfRangeArgumentsStayDefined)
{
    // Whatever they give, these must not trap under the sanitizers.
    (void)fixed_multiply(INT32_MIN, INT32_MIN);
    (void)fixed_multiply(INT32_MAX, INT32_MIN);
    (void)fixed_divide(INT32_MIN, -1);
    (void)fixed_divide(INT32_MIN, 1);
    (void)fixed_divide(5, 0);
    (void)fixed_long_ratio(0xFFFFFFFFu, 3);
    (void)fixed_long_ratio(5, 0);
    (void)fixed_square(INT32_MIN);
    (void)fixed_square_root(-1);
    (void)fixed_square_root(INT32_MIN);
    (void)fixed_square_root(INT32_MAX);
    // Arguments outside 0 to 1 give the value at the nearer end: 0 below, and 8192 (45 degrees)
    // above.
    EXPECT_EQ(fixed_reduced_atan(-5), 0);
    EXPECT_EQ(fixed_reduced_atan(INT32_MAX), 8192);
    EXPECT_EQ(fixed_distance(INT32_MAX), distance_array[128]);
    int32_t angle = 0;
    int32_t magnitude = 0;
    cartesian_to_polar(INT32_MIN, INT32_MIN, &angle, &magnitude);
    // The size of INT32_MIN has no 32-bit signed value, yet equal negative components must still
    // come out at 225 degrees.
    EXPECT_EQ(angle, 0xA000);
}

}  // namespace
