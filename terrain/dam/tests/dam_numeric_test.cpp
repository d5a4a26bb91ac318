// The fixed-point conversions, the angle tables, polyline resampling and
// LString.
#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dam_fixed.h"
#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/lstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the numeric helpers of the terrain library and its string type against values worked out
// by hand. The conversions turn metres into eighths, the angle tables cover a turn in 512 steps,
// and polylines are resampled in both a floating-point and an integer form. The cases concentrate
// on signs, halves, zero lengths and values beyond 32 bits, where the exact rule matters. Strings
// are plain structs with explicit constructor and destructor calls, which the test makes itself.
TEST(DamNumeric, FixedConversionsRoundAndSaturate)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double v;
        int32_t round8, trunc8;
    };
    // Dam_Round8 takes t = (int)(v x 16) and returns (t + 1) >> 1. For 812.4375, t is 12999 and
    // the result 6500, while truncating 6499.5 gives 6499. An infinite value makes t the largest
    // 32-bit integer, and adding 1 must not wrap, so the result is 1 << 30.
    const Case cases[] = {
        {0, 0, 0},
        {1, 8, 8},
        {-1, -8, -8},
        {0.0625, 1, 0},           // t = 1: (1 + 1) >> 1
        {-0.0625, 0, 0},          // t = -1: 0 >> 1
        {-0.125, -1, -1},
        {-0.2, -1, -1},           // t = -3: -2 >> 1; trunc8 (int)(-1.6)
        {-0.3, -2, -2},           // t = -4: -3 >> 1
        {0.06249999999, 1, 0},    // single precision first: 0.0625
        {812.4375, 6500, 6499},
        {1e12, 1 << 30, INT32_MAX},
        {-1e12, -(1 << 30), INT32_MIN},
        {inf, 1 << 30, INT32_MAX},
        {nan, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dam_Round8(c.v), c.round8) << c.v;
        EXPECT_EQ(Dam_Trunc8(c.v), c.trunc8) << c.v;
    }
    EXPECT_EQ(Dam_RoundHalfAway(2.5), 3);
    EXPECT_EQ(Dam_RoundHalfAway(-2.5), -3);
    EXPECT_EQ(Dam_RoundHalfAway(nan), 0);
    EXPECT_EQ(Dam_RoundHalfAway(1e40), INT32_MAX);
    EXPECT_EQ(Dam_RoundUp(5.0), 5);
    EXPECT_EQ(Dam_RoundUp(5.01), 6);
    // The result is the truncated value plus 1 when a fraction is left: -1.5 gives -1 + 1 = 0,
    // where a mathematical ceiling would give -1.
    EXPECT_EQ(Dam_RoundUp(-1.5), 0);
    EXPECT_EQ(Dam_RoundUp(1e40), INT32_MAX);
}

TEST(DamAngle, TablesHoldAFullTurnInFiveHundredTwelveSteps)
{
    InitCosSinTables();
    // The columns are index, cosine and sine, scaled by 64. Index 128 is a quarter turn. Entries
    // are rounded, not cut: at index 1 the sine is 0.785 and is stored as 1.
    const int32_t cases[][3] = {{0, 64, 0}, {128, 0, 64}, {256, -64, 0}, {384, 0, -64}, {64, 45, 45},
                                {1, 64, 1},  {21, 62, 16}, {511, 64, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(cosTable[c[0]], c[1]) << c[0];
        EXPECT_EQ(sinTable[c[0]], c[2]) << c[0];
    }
    // Built once: a second call leaves changed entries alone.
    sinTable[5] = 999;
    InitCosSinTables();
    EXPECT_EQ(sinTable[5], 999);
    // The tables are global and are not built again, so the true value is put back for later
    // tests: 64 x sin(3.52 degrees) = 3.93, rounded to 4.
    sinTable[5] = 4;
}

TEST(DamFixed, PolylinesResampleAtEqualSteps)
{
    struct Case {
        const char* name;
        std::vector<double> x, y;
        int32_t m;
        std::vector<double> ox, oy;
    };
    // The corner has length 8, so five points lie 2 apart along the path and the third falls on
    // the corner. A repeated point adds a segment of length 0, and with all points equal the total
    // is 0; neither may lead to a division by zero.
    const Case cases[] = {
        {"two points into five", {0, 8}, {0, 4}, 5, {0, 2, 4, 6, 8}, {0, 1, 2, 3, 4}},
        {"a corner", {0, 4, 4}, {0, 0, 4}, 5, {0, 2, 4, 4, 4}, {0, 0, 0, 2, 4}},
        {"a repeated point", {0, 4, 4, 8}, {0, 0, 0, 0}, 3, {0, 4, 8}, {0, 0, 0}},
        {"all one point", {3, 3, 3}, {7, 7, 7}, 4, {3, 3, 3, 3}, {7, 7, 7, 7}},
        {"one point", {5}, {6}, 3, {5, 5, 5}, {6, 6, 6}},
        {"ends only", {0, 1, 9}, {0, 1, 9}, 2, {0, 9}, {0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = static_cast<int32_t>(c.x.size());
        // The outputs start at -1, a value no case expects, so an entry left unwritten is caught.
        std::vector<double> ox(static_cast<size_t>(c.m), -1), oy(static_cast<size_t>(c.m), -1);
        ASSERT_EQ(InterpPolyLine(c.x.data(), c.y.data(), n, ox.data(), oy.data(), c.m), 0);
        for (size_t j = 0; j < ox.size(); ++j) {
            EXPECT_NEAR(ox[j], c.ox[j], 1e-6) << j;
            EXPECT_NEAR(oy[j], c.oy[j], 1e-6) << j;
        }
        std::vector<int32_t> ix, iy;
        for (size_t k = 0; k < c.x.size(); ++k) {
            // Scaling by 100 keeps the integer form's truncation within the tolerance of 1 checked
            // below.
            ix.push_back(static_cast<int32_t>(c.x[k] * 100));
            iy.push_back(static_cast<int32_t>(c.y[k] * 100));
        }
        std::vector<int32_t> fx(static_cast<size_t>(c.m), -1), fy(static_cast<size_t>(c.m), -1);
        ASSERT_EQ(InterpPolyLine_Fix(ix.data(), iy.data(), n, fx.data(), fy.data(), c.m), 0);
        for (size_t j = 0; j < fx.size(); ++j) {
            EXPECT_NEAR(fx[j], c.ox[j] * 100, 1) << j;
            EXPECT_NEAR(fy[j], c.oy[j] * 100, 1) << j;
        }
    }
}

TEST(DamFixed, IntegerLengthsAreFlooredRoots)
{
    EXPECT_EQ(DamFixed_Sqrt(0), 0u);
    EXPECT_EQ(DamFixed_Sqrt(24), 4u);
    EXPECT_EQ(DamFixed_Sqrt(25), 5u);
    // 65535 squared is 4294836225, which fits below the argument, while 65536 squared is one more
    // than it.
    EXPECT_EQ(DamFixed_Sqrt(0xFFFFFFFFu), 65535u);
    EXPECT_EQ(DamFixed_Sqrt(uint64_t{1} << 62), 1u << 31);
    // The integer form truncates: (0,0)-(3,4)-(3,10) has length 5 + 6.
    const int32_t x[] = {0, 3, 3}, y[] = {0, 4, 10};
    int32_t ox[3], oy[3];
    ASSERT_EQ(InterpPolyLine_Fix(x, y, 3, ox, oy, 3), 0);
    EXPECT_EQ(ox[1], 3);
    EXPECT_EQ(oy[1], 4);  // t = 11 / 2 = 5: the corner itself
    // Coordinates far apart keep their sums in range.
    const int32_t fx[] = {INT32_MIN, INT32_MAX}, fy[] = {INT32_MAX, INT32_MIN};
    ASSERT_EQ(InterpPolyLine_Fix(fx, fy, 2, ox, oy, 3), 0);
    EXPECT_NEAR(ox[1], 0, 2);
    EXPECT_NEAR(oy[1], 0, 2);
}

TEST(LStringTest, TextsCopySplitAndCompare)
{
    LString s, d, e;
    LString_LString(&s);
    LString_LString(&d);
    LString_LString(&e);
    EXPECT_EQ(LString_Length(&s), 0);
    EXPECT_STREQ(LString_StrPtr(&s), "");
    EXPECT_EQ(LString_IsEqualString(&s, ""), 0);
    EXPECT_EQ(LString_OffsetCharEnd(&s, '/'), 0);

    LString_Set(&s, "/mnt/SD/dem/Alps.DDS");
    EXPECT_EQ(LString_Length(&s), 20);
    // Case is ignored, but the whole text must match: leaving off the last letter makes the next
    // comparison fail.
    EXPECT_EQ(LString_IsEqualString(&s, "/MNT/sd/DEM/alps.dds"), 1);
    EXPECT_EQ(LString_IsEqualString(&s, "/mnt/SD/dem/Alps.DD"), 0);
    EXPECT_EQ(LString_IsEqualString(&s, nullptr), 0);
    // The offset is one past the last match: the slash is at index 11, so 12 is where the file
    // name starts and the path is split. A character that is not found gives 0.
    EXPECT_EQ(LString_OffsetCharEnd(&s, '/'), 12);
    EXPECT_EQ(LString_OffsetCharEnd(&s, 'q'), 0);
    LString_SplitFilePath(&s, &d, &e);
    EXPECT_STREQ(LString_StrPtr(&d), "/mnt/SD/dem/");
    EXPECT_STREQ(LString_StrPtr(&e), "Alps.DDS");
    LString_GetExtension(&s, &d);
    EXPECT_STREQ(LString_StrPtr(&d), "DDS");
    // Positions count from 1 and include both ends, so 6 to 7 is "SD". An end beyond the text is
    // cut to its length, which leaves positions 19 and 20 in the next call.
    LString_CopyChars(&s, 6, 7, &d);
    EXPECT_STREQ(LString_StrPtr(&d), "SD");
    LString_CopyChars(&s, 19, 400, &d);
    EXPECT_STREQ(LString_StrPtr(&d), "DS");
    LString_CopyChars(&s, 9, 3, &d);
    EXPECT_STREQ(LString_StrPtr(&d), "");
    // A copy out of the string into itself.
    LString_CopyChars(&s, 13, 16, &s);
    EXPECT_STREQ(LString_StrPtr(&s), "Alps");

    const struct {
        const char* text;
        const char* directory;
        const char* name;
        const char* extension;
    } cases[] = {
        {"tile.", "", "tile.", ""},
        {"a/b/c.dam", "a/b/", "c.dam", "dam"},
        {"noslash", "", "noslash", ""},
        {"dir/", "dir/", "", ""},
    };
    for (const auto& c : cases) {
        LString_Set(&s, c.text);
        // Either output may be null, so each half of the split can be asked for alone.
        LString_SplitFilePath(&s, &d, nullptr);
        LString_SplitFilePath(&s, nullptr, &e);
        EXPECT_STREQ(LString_StrPtr(&d), c.directory) << c.text;
        EXPECT_STREQ(LString_StrPtr(&e), c.name) << c.text;
        LString_GetExtension(&s, &d);
        EXPECT_STREQ(LString_StrPtr(&d), c.extension) << c.text;
    }
    LString_SetNullStr(&s);
    EXPECT_EQ(LString_Length(&s), 0);
    // Emptying the string leaves its text pointer set, so it stays a usable string of length 0.
    EXPECT_NE(s.text, nullptr);
    // The string is destroyed before it is constructed again in the same storage, as the
    // constructor starts afresh.
    LString_Destructor(&s);
    LString_LString2(&s, "x");
    EXPECT_STREQ(LString_StrPtr(&s), "x");
    LString_Destructor(&s);
    LString_Destructor(&d);
    LString_Destructor(&e);
}

} // namespace
