// Unit formatting: (value, unit system) to (text, unit code, value left,
// result), the thresholds on unrounded values, the program's imperial
// factors, values too large or not a number, the bounded texts, and the
// clock time under two time zones.
#include "road/core/UnitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// Metres to the yard: 0.9216 in single precision.
constexpr double kYard = 0.9215999841690063;

// Preset before a call, so that a -7 found afterwards shows that the function wrote no unit code.
constexpr int16_t kNoCode = -7;
constexpr const char* kUntouched = "untouched";
// Holds 19 characters and the terminator, which is what cuts the longest speed text in the Speeds
// test.
constexpr size_t kBufferSize = 20;

// A caller's buffer, filled with a text the functions never write.
struct Buffer {
    Buffer() { std::strcpy(text, kUntouched); }
    char text[kBufferSize];
};

// Compares a value converted in place. NaN never equals itself and the difference of two equal
// infinities is NaN, so both need their own branch before the tolerance. The tolerance is
// relative: an expected 0 has to be met exactly, and fabs keeps it positive for negative values.
// Floats are widened on the way in, and 1e-12 is finer than their precision, so they have to match
// to the last bit.
void ExpectValue(double expected, double actual, const std::string& where)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << where << ": " << actual;
    } else if (std::isinf(expected)) {
        EXPECT_EQ(expected, actual) << where;
    } else {
        EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-12) << where;
    }
}

struct DistanceCase {
    double metres;
    uint16_t mode;
    const char* text;
    int16_t code;
    double left;    // the value afterwards
};

using DistanceFormat = int (*)(double&, uint16_t, int16_t&, char*, size_t);

// Runs one table through either distance function, which share a signature. Each case starts with
// a fresh buffer, value and code, because the function converts the value by reference and would
// otherwise hand its result on to the next case.
void RunDistanceCases(DistanceFormat format, std::initializer_list<DistanceCase> cases)
{
    for (const DistanceCase& c : cases) {
        const std::string where = std::to_string(c.metres) + " m, mode " + std::to_string(c.mode);
        Buffer buffer;
        double value = c.metres;
        int16_t code = kNoCode;
        // The result is 1 for an unknown unit system too, so it does not tell whether a text was
        // written; the preset text and code show that.
        EXPECT_EQ(format(value, c.mode, code, buffer.text, sizeof buffer.text), 1) << where;
        EXPECT_STREQ(buffer.text, c.text) << where;
        EXPECT_EQ(code, c.code) << where;
        ExpectValue(c.left, value, where);
    }
}

TEST(UnitFormat, Distance)
{
    // The unit and the number of decimals follow from the unrounded value. 100000 m is exactly 100
    // km and keeps its decimal, while 100040 m is 100.04 km, already above 100, and becomes "100"
    // with the value rounded as well. In yards, 1621 m is 1758.9, cut to 1758 and shown as 1760,
    // yet stays below the mile; 1623 m is 1761.07 and turns into 1.0 miles. Minus infinity in
    // yards gives "0" because rounding to tens turns the smallest integer into 0.
    RunDistanceCases(fmt_Distance, {
        // Metric: metres truncated below 1000, then km with one decimal up to
        // 100 km and whole km (half to even) above, tested before rounding.
        {0, UNITS_METRIC, "0", UNIT_METRES, 0},
        {999.99, UNITS_METRIC, "999", UNIT_METRES, 999.99},
        {1000, UNITS_METRIC, "1.0", UNIT_KM, 1.0},
        {12345, UNITS_METRIC, "12.3", UNIT_KM, 12.345},
        {100000, UNITS_METRIC, "100.0", UNIT_KM, 100.0},
        {100040, UNITS_METRIC, "100", UNIT_KM, 100.0},
        {100500, UNITS_METRIC, "100", UNIT_KM, 100.0},
        {100600, UNITS_METRIC, "101", UNIT_KM, 101.0},
        {101500, UNITS_METRIC, "102", UNIT_KM, 102.0},
        {250000, UNITS_METRIC, "250", UNIT_KM, 250.0},
        // Imperial: yards at 0.9216 m truncated and rounded to tens (the value
        // keeps the unrounded yards), then miles of 1760 yd.
        {3, UNITS_IMPERIAL, "3", UNIT_YARDS, 3 / kYard},
        {5.5, UNITS_IMPERIAL, "5", UNIT_YARDS, 5.5 / kYard},
        {6, UNITS_IMPERIAL, "10", UNIT_YARDS, 6 / kYard},
        {1000, UNITS_IMPERIAL, "1090", UNIT_YARDS, 1000 / kYard},
        {1621, UNITS_IMPERIAL, "1760", UNIT_YARDS, 1621 / kYard},
        {1623, UNITS_IMPERIAL, "1.0", UNIT_MILES, 1623 / kYard / 1760},
        {160000, UNITS_IMPERIAL, "98.6", UNIT_MILES, 160000 / kYard / 1760},
        {163000, UNITS_IMPERIAL, "100", UNIT_MILES, 100.0},
        // Beyond every integer, or not a number: clamped, or printed as such.
        {1e300, UNITS_METRIC, "2147483647", UNIT_KM, 1e297},
        {kInf, UNITS_IMPERIAL, "2147483647", UNIT_MILES, kInf},
        {-kInf, UNITS_METRIC, "-2147483648", UNIT_METRES, -kInf},
        {-kInf, UNITS_IMPERIAL, "0", UNIT_YARDS, -kInf},
        {kNaN, UNITS_METRIC, "nan", UNIT_KM, kNaN},
        // An unknown unit system writes nothing.
        {1234, 2, kUntouched, kNoCode, 1234},
    });
}

TEST(UnitFormat, LengthWithUnit)
{
    // Here the number is rounded to a whole one, half to even, and the value takes the rounded
    // number too: 2500 m is 2.5 km and leaves 2.0. The unit is still chosen before rounding, so
    // 999.6 m reads 1000 metres and not 1 km. Yards are not rounded to tens: 1000 m gives 1085,
    // where fmt_Distance shows 1090. For 1e16 m the text is clamped but the value keeps its size,
    // and NaN prints as "0" instead of "nan".
    RunDistanceCases(fmt_LengthWithUnit, {
        {999.4, UNITS_METRIC, "999", UNIT_METRES, 999.0},
        {999.6, UNITS_METRIC, "1000", UNIT_METRES, 1000.0},
        {2500, UNITS_METRIC, "2", UNIT_KM, 2.0},
        {250000, UNITS_METRIC, "250", UNIT_KM, 250.0},
        {1000, UNITS_IMPERIAL, "1085", UNIT_YARDS, 1085.0},
        {6, UNITS_IMPERIAL, "7", UNIT_YARDS, 7.0},
        {1623, UNITS_IMPERIAL, "1", UNIT_MILES, 1.0},
        {1e16, UNITS_IMPERIAL, "2147483647", UNIT_MILES, std::nearbyint(1e16 / kYard / 1760)},
        {kNaN, UNITS_METRIC, "0", UNIT_KM, kNaN},
        {1234, 2, kUntouched, kNoCode, 1234},
    });
}

TEST(UnitFormat, Speeds)
{
    struct Case {
        float kmh;
        uint16_t mode;
        const char* text;
        const char* whole;
        int16_t code;
        float left;     // by fmt_Speed and fmt_ConvertSpeed
    };
    // The divisor is 1.567 in single precision, widened to double. The quotient, about 63.816, is
    // narrowed to float because the functions return the speed through a float, and ExpectValue
    // leaves no room for a different last bit.
    const float mph100 = static_cast<float>(100.0 / 1.5670000314712524);
    const Case cases[] = {
        {5.0f, UNITS_METRIC, "5.0", "5", UNIT_KMH, 5.0f},
        {99.5f, UNITS_METRIC, "99.5", "100", UNIT_KMH, 99.5f},
        {100.0f, UNITS_IMPERIAL, "63.8", "64", UNIT_MPH, mph100},
        {0.0f, UNITS_IMPERIAL, "0.0", "0", UNIT_MPH, 0.0f},
        {1e30f, UNITS_METRIC, "1000000015047466219876688855040.0", "2147483647", UNIT_KMH, 1e30f},
        {kInfF, UNITS_IMPERIAL, "inf", "2147483647", UNIT_MPH, kInfF},
        {kNaNF, UNITS_METRIC, "nan", "0", UNIT_KMH, kNaNF},
        {50.0f, 2, kUntouched, kUntouched, kNoCode, 50.0f},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.kmh) + " km/h, mode " + std::to_string(c.mode);
        std::string expectedText = c.text;
        // The text for 1e30 has 33 characters, and the buffer takes 19 of them. The table keeps
        // the full text and the expectation is cut here; shorter texts pass through unchanged.
        expectedText.resize(std::min(expectedText.size(), kBufferSize - 1));
        Buffer buffer;
        float speed = c.kmh;
        int16_t code = kNoCode;
        EXPECT_EQ(fmt_Speed(speed, c.mode, code, buffer.text, sizeof buffer.text), 1) << where;
        EXPECT_EQ(std::string(buffer.text), expectedText) << where;
        EXPECT_EQ(code, c.code) << where;
        ExpectValue(c.left, speed, where);

        Buffer whole;
        // The call before has converted speed in place, so it is set back; otherwise the 100 km/h
        // case would convert 63.8 a second time.
        speed = c.kmh;
        code = kNoCode;
        // Unlike fmt_Speed, this form goes through an integer: 99.5 rounds to 100, 1e30 and
        // infinity are clamped to the largest int32, and NaN becomes "0".
        EXPECT_EQ(fmt_SpeedWhole(speed, c.mode, code, whole.text, sizeof whole.text), 1) << where;
        EXPECT_STREQ(whole.text, c.whole) << where;
        EXPECT_EQ(code, c.code) << where;

        speed = c.kmh;
        code = kNoCode;
        // Same conversion without a text, so the value and code must agree with those of
        // fmt_Speed.
        EXPECT_EQ(fmt_ConvertSpeed(speed, c.mode, code), 1) << where;
        EXPECT_EQ(code, c.code) << where;
        ExpectValue(c.left, speed, where);
    }
}

TEST(UnitFormat, Feet)
{
    struct Case {
        double metres;
        int16_t unit;
        const char* text;
        int16_t code;
        double left;
    };
    // The value becomes three times the metres over the yard factor, and the text is cut towards
    // zero: 100 m is 325.5 and prints "325", -10 m is -32.55 and prints "-32". The value keeps its
    // fraction, and the code stays UNIT_YARDS although the number counts feet.
    const Case cases[] = {
        {1, UNIT_YARDS, "3", UNIT_YARDS, 3 / kYard},
        {100, UNIT_YARDS, "325", UNIT_YARDS, 300 / kYard},
        {-10, UNIT_YARDS, "-32", UNIT_YARDS, -30 / kYard},
        {1e12, UNIT_YARDS, "2147483647", UNIT_YARDS, 3e12 / kYard},
        {kNaN, UNIT_YARDS, "0", UNIT_YARDS, kNaN},
        // Only yards format: the unit is a unit code, not the unit system.
        {100, UNITS_IMPERIAL, kUntouched, kNoCode, 100},
        {100, UNIT_METRES, kUntouched, kNoCode, 100},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.metres) + " m, unit " + std::to_string(c.unit);
        Buffer buffer;
        double value = c.metres;
        int16_t code = kNoCode;
        EXPECT_EQ(fmt_Feet(value, c.unit, code, buffer.text, sizeof buffer.text), 1) << where;
        EXPECT_STREQ(buffer.text, c.text) << where;
        EXPECT_EQ(code, c.code) << where;
        ExpectValue(c.left, value, where);
    }
    // The other conversion gives other feet for the same height.
    const int32_t feet[][2] = {{1, 3}, {100, 328}, {-100, -328}, {kMax, kMax}, {kMin, kMin}};
    // Whole numbers go in and come out: 100 m is 328 feet here against 325 from fmt_Feet. Both
    // ends of the int32 range come back as themselves, so the result is clamped instead of
    // wrapping.
    for (const auto& f : feet) {
        EXPECT_EQ(MetresToFeet(f[0]), f[1]) << f[0];
    }
}

TEST(UnitFormat, ConvertUnits)
{
    struct Case {
        double value;
        int16_t from, to;
        double result;
    };
    // The conversion works in one direction per pair: km to miles divides, miles to km leaves the
    // 5 alone. Metres to miles is a factor of its own: 1567 m gives 1.0, while going through km
    // would give 0.99999998, outside the tolerance.
    const Case cases[] = {
        // The single-precision factors, widened.
        {1.567, UNIT_KM, UNIT_MILES, 0.99999997991624},
        {0.9216, UNIT_METRES, UNIT_YARDS, 1.0000000171777277},
        {1567, UNIT_METRES, UNIT_MILES, 1.0},
        {2, UNIT_KM, UNIT_METRES, 2000},
        {1500, UNIT_METRES, UNIT_KM, 1.5},
        // Zero, and every other pair, unchanged.
        {0.0, UNIT_KM, UNIT_METRES, 0.0},
        {5, UNIT_MILES, UNIT_KM, 5},
        {5, UNIT_YARDS, UNIT_METRES, 5},
        {5, UNIT_METRES, UNIT_METRES, 5},
        {5, UNIT_KM, UNIT_YARDS, 5},
    };
    for (const Case& c : cases) {
        double value = c.value;
        fmt_ConvertUnits(value, c.from, c.to);
        ExpectValue(c.result, value, std::to_string(c.value) + " " + std::to_string(c.from) + "->" +
                                         std::to_string(c.to));
    }
}

TEST(UnitFormat, RoundToTens)
{
    // Values from 1 to 5 stay as they are, so a short distance does not drop to 0, and the
    // negative cases become 0. From 6 on, halves go up: 15 gives 20. Near the top, 2147483645
    // would round up to 2147483650, which does not fit an int32, so it goes down to 2147483640.
    const int32_t cases[][2] = {{-5, 0},       {0, 0},       {1, 1},       {5, 5},
                                {6, 10},       {14, 10},     {15, 20},     {20, 20},
                                {1084, 1080},  {1085, 1090}, {kMin, 0},    {2147483644, 2147483640},
                                {2147483645, 2147483640},    {kMax, 2147483640}};
    for (const auto& c : cases) {
        int32_t value = c[0];
        // The return value is the number before rounding; the rounded one comes back through the
        // argument.
        EXPECT_EQ(fmt_RoundToTens(value), c[0]);
        EXPECT_EQ(value, c[1]) << c[0];
    }
}

TEST(UnitFormat, Durations)
{
    struct Case {
        int32_t seconds;
        const char* hm;
        const char* hms;
        // Zero seconds gives 0 although "00:00" is still written, so a 0 here does not mean that
        // the buffer is untouched.
        int result;
    };
    // Hours take at least two digits and grow as needed, without wrapping into days: 360000 s is
    // "100:00". The short form drops the seconds, so 59 s reads "00:00". The largest int32 is
    // 596523 h, with 847 s left over, which is 14 min 7 s.
    const Case cases[] = {
        {0, "00:00", "00:00:00", 0},
        {59, "00:00", "00:00:59", 1},
        {60, "00:01", "00:01:00", 1},
        {3599, "00:59", "00:59:59", 1},
        {3661, "01:01", "01:01:01", 1},
        {360000, "100:00", "100:00:00", 1},
        {kMax, "596523:14", "596523:14:07", 1},
    };
    for (const Case& c : cases) {
        Buffer hm, hms;
        EXPECT_EQ(fmt_DurationHM(c.seconds, hm.text, sizeof hm.text), c.result) << c.seconds;
        EXPECT_STREQ(hm.text, c.hm) << c.seconds;
        EXPECT_EQ(fmt_TimeHMS(c.seconds, hms.text, sizeof hms.text), c.result) << c.seconds;
        EXPECT_STREQ(hms.text, c.hms) << c.seconds;
    }
}

TEST(UnitFormat, WithoutABufferNothingIsTouched)
{
    // The first pass has a size but a null pointer, the second a real buffer of size 0; either one
    // alone must stop the call.
    for (size_t size : {kBufferSize, size_t{0}}) {
        Buffer buffer;
        char* text = size ? nullptr : buffer.text;
        double value = 1234.5;
        float speed = 100.0f;
        int16_t code = kNoCode;
        EXPECT_EQ(fmt_Distance(value, UNITS_IMPERIAL, code, text, size), 0);
        EXPECT_EQ(fmt_LengthWithUnit(value, UNITS_IMPERIAL, code, text, size), 0);
        EXPECT_EQ(fmt_Feet(value, UNIT_YARDS, code, text, size), 0);
        // The unit arguments above are ones that normally convert, so an unchanged value shows
        // that the buffer is checked before the conversion.
        EXPECT_EQ(value, 1234.5);
        EXPECT_EQ(fmt_Speed(speed, UNITS_IMPERIAL, code, text, size), 0);
        EXPECT_EQ(fmt_SpeedWhole(speed, UNITS_IMPERIAL, code, text, size), 0);
        EXPECT_EQ(speed, 100.0f);
        EXPECT_EQ(code, kNoCode);
        EXPECT_EQ(fmt_DurationHM(3600, text, size), 0);
        EXPECT_EQ(fmt_TimeHMS(3600, text, size), 0);
        EXPECT_EQ(fmt_TimeHM(3600, text, size), 0);
        EXPECT_STREQ(buffer.text, kUntouched) << "size " << size;
    }
}

TEST(UnitFormat, TextsStayInsideTheCallersBuffer)
{
    // Six bytes of a larger array: the text is cut to five characters and
    // the bytes after the buffer keep their value.
    char guard[16];
    // Refills the array at the end, so that each call starts from '#' throughout and an overrun is
    // pinned on the call that made it.
    const auto check = [&](const char* expected) {
        EXPECT_STREQ(guard, expected);
        // Indices 0 to 5 are the buffer, five characters and the terminator; the rest must still
        // be '#'.
        for (size_t i = 6; i < sizeof guard; ++i) {
            EXPECT_EQ(guard[i], '#') << i;
        }
        std::memset(guard, '#', sizeof guard);
    };
    std::memset(guard, '#', sizeof guard);
    double value = 1e300;
    int16_t code = 0;
    fmt_Distance(value, UNITS_METRIC, code, guard, 6);
    check("21474");
    // Set anew because fmt_Distance has turned the value into km. The minus sign counts as one of
    // the five characters.
    value = -kInf;
    fmt_LengthWithUnit(value, UNITS_METRIC, code, guard, 6);
    check("-2147");
    float speed = 1e30f;
    fmt_Speed(speed, UNITS_METRIC, code, guard, 6);
    check("10000");
    // The speed can be used again, since metric leaves km/h as it is.
    fmt_SpeedWhole(speed, UNITS_METRIC, code, guard, 6);
    check("21474");
    value = 1e12;
    fmt_Feet(value, UNIT_YARDS, code, guard, 6);
    check("21474");
    fmt_DurationHM(kMax, guard, 6);
    check("59652");
    fmt_TimeHMS(kMax, guard, 6);
    check("59652");
}

// 2023-12-31 23:50:00 UTC.
int64_t FixedClock() { return 1704066600; }

// Pins "now" and puts the TZ variable back afterwards. Both belong to the whole process, so a zone
// left behind would change the local times of later tests.
class ClockTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // Kept apart from the text because an empty TZ is not the same as an unset one.
        hadZone_ = zone != nullptr;
        if (zone) {
            // Copied, because a later setenv may invalidate the pointer from getenv.
            savedZone_ = zone;
        }
        fmt_SetClock(FixedClock);
    }
    void TearDown() override
    {
        fmt_SetClock(nullptr);
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read the restored variable; until then it may go on using the last
        // test zone.
        tzset();
    }

    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(ClockTime, LocalTimeFromNowInTwoZones)
{
    struct Case {
        const char* zone;
        int32_t seconds;
        const char* text;
    };
    // The seconds are added to the fixed 23:50 UTC before the local time is taken: 1200 s crosses
    // midnight to 00:10, and a negative offset goes back. In a POSIX zone text a positive offset
    // lies west of UTC, so "<-03>3" is UTC minus 3.
    const Case cases[] = {
        {"UTC0", 0, "23:50"},
        {"UTC0", 1200, "00:10"},
        {"UTC0", -3600, "22:50"},
        // Three hours west: 20:50 now, past local midnight after 3 h 20 min.
        {"<-03>3", 0, "20:50"},
        {"<-03>3", 12000, "00:10"},
        {"<-03>3", 1200, "21:10"},
    };
    for (const Case& c : cases) {
        // No tzset follows, so fmt_TimeHM itself has to take up the new zone.
        setenv("TZ", c.zone, 1);
        Buffer buffer;
        // An offset of 0 gives 1 here, unlike a duration of 0.
        EXPECT_EQ(fmt_TimeHM(c.seconds, buffer.text, sizeof buffer.text), 1);
        EXPECT_STREQ(buffer.text, c.text) << c.zone << " +" << c.seconds;
    }
}

} // namespace
