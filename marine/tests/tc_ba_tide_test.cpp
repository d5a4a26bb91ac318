/*
 * Checks tide predictions by running the library on one synthetic standard port and comparing the
 * results with brute-force scans or hand-worked numbers. The fixture's station holds raw pointers
 * to a context and a set of params, and tests change those objects in place before a call.
 * height() samples the library's own curve from the same params, so the scans check the search for
 * extremes and the conversions, not the curve itself. Secondary-port tests then move times and
 * heights by differences stored in the station. The last tests, outside the fixture, cover date
 * arithmetic and the mean level by days from springs.
 */
#include "marine/tc_ba_days.h"
#include "marine/tc_ba_secondary.h"
#include "marine/tc_ba_tide.h"
#include "marine/tc_engine.h"
#include "marine/tc_tide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Being 64 bits and signed, it lifts sums such as midnight + kDay - 300 out of uint32_t, so those
// comparisons cannot wrap.
constexpr int64_t kDay = 86400;

// Angles are stored as fractions of a circle in 65536 units, rounded to the nearest: 90 degrees
// gives 16384 and 105 degrees gives 19115.
int32_t turns(double degrees) { return static_cast<int32_t>(std::lround(degrees / 360.0 * 65536.0)); }

// A double with all bits set is a NaN, which compares unequal even to itself. Tests therefore put
// it into tables but check its effect through kinds and return codes, not by comparing with it.
double missing()
{
    double value;
    std::memset(&value, 0xFF, sizeof value);
    return value;
}

// Takes a packed HHMMSS value: 123456 gives 45296. Several tests depend on hours past 24 being
// accepted, as in 240300 for three minutes past the following midnight.
int32_t secondsOf(int32_t timeOfDay) { return ut_timeofstosecs(timeOfDay); }

// A failed conversion marks the test as failed and returns 0, and the test goes on. ASSERT_EQ
// cannot stand here because it returns without a value.
uint32_t callerSeconds(PackedDate date, PackedTime time)
{
    uint32_t seconds = 0;
    EXPECT_EQ(tc_CallerSeconds(date, time, &seconds), KTX_SUCCESS);
    return seconds;
}

// A standard port of semi-diurnal tides with a diurnal inequality, and a
// secondary port over it whose differences the tests set.
class AdmiraltyTideTest : public ::testing::Test {
protected:
    // The height differences test also calls this between its cases, so whatever a case may alter
    // in the station has to be set again here.
    void SetUp() override
    {
        ctx_ = std::make_unique<BPContext>();
        ctx_->tide.localOffset = 0;
        params_.meanLevel = 3100;
        // The first value is the angle and the second the amplitude in thousandths: a section
        // value of 1.0 becomes amplitude 1000 in the series test.
        params_.groups[BA_GROUP_M2] = {turns(105.0), 1600};
        params_.groups[BA_GROUP_S2] = {turns(150.0), 550};
        params_.groups[BA_GROUP_K1] = {turns(80.0), 290};
        params_.groups[BA_GROUP_O1] = {turns(320.0), 175};
        params_.groups[BA_GROUP_QUARTER] = {turns(40.0), 30};
        params_.groups[BA_GROUP_SIXTH] = {turns(200.0), 8};
        params_.stationOffset = 0;
        params_.localMinusStation = 0;
        station_ = std::make_unique<AdmiraltyTideStation>();
        station_->ctx = ctx_.get();
        station_->params = &params_;
        station_->sectionFlags = 0;
        // The zeroed sections do not describe the params set above. A call that derives params
        // from the sections, as tc_BATides does, replaces the hand-set tide.
        for (auto& section : station_->sections) {
            for (double& v : section) {
                v = 0.0;
            }
        }
        // Despite the names, springs holds the two high-water levels and neaps the two low-water
        // levels, and the order differs: the spring level is index 0 for high water but index 1
        // for low water.
        station_->springs[0] = 5.0;  // MHWS, MHWN
        station_->springs[1] = 4.0;
        station_->neaps[0] = 2.0;  // MLWN, MLWS
        station_->neaps[1] = 1.0;
        // With type 0 the tests use times[1] as the high-water shift and times[5] as the low-water
        // shift, in seconds. Type 8 reads the array as pairs of clock point and difference.
        station_->ownType = 0;
        for (double& t : station_->times) {
            t = 0.0;
        }
        // Zero means a known difference of nothing, which leaves the standard port's heights
        // unchanged. An unknown difference is the NaN from missing().
        for (double& d : station_->heightDifferences) {
            d = 0.0;
        }
        for (double& c : station_->corrections) {
            c = 0.0;
        }
    }

    // The standard port's extremes: sign changes of a 20-minute slope every
    // 5 minutes, then the middle of the highest (lowest) minutes near it.
    std::vector<BAExtreme> scannedExtremes(uint32_t from, uint32_t to)
    {
        // Extremes can lie up to 900 seconds outside the range asked for, because the fine search
        // below looks around the sign change. Callers widen the range and filter the result.
        std::vector<BAExtreme> out;
        const auto slope = [&](uint32_t t) { return height(t + 600) - height(t - 600); };
        double previous = slope(from);
        for (uint32_t t = from + 300; t < to; t += 300) {
            const double current = slope(t);
            // Leaving previous as it was lets a flat top count once: slopes +, 0, 0, - give one
            // high water, at the step where the minus appears.
            if (current == 0) {
                continue;  // the last nonzero slope decides
            }
            // previous is 0 only when the very first slope was flat. No direction is known then,
            // so no extreme is reported.
            if ((previous > 0) != (current > 0) && previous != 0) {
                const bool high = previous > 0;
                double best = high ? -1e9 : 1e9;
                uint32_t first = 0;
                uint32_t last = 0;
                // The turn was noticed somewhere in the last step, so 36 minutes from 20 before t
                // to 15 after it are sampled to cover the top or bottom.
                for (uint32_t u = t - 1200; u <= t + 900; u += 60) {
                    const double h = height(u);
                    // A strictly better height restarts the run, and an equal one extends it. If
                    // the minutes at 600 and 720 seconds share the highest value, the result is
                    // 660.
                    if (high ? h > best : h < best) {
                        best = h;
                        first = last = u;
                    } else if (h == best) {
                        last = u;
                    }
                }
                out.push_back({first + (last - first) / 2, high ? TC_HIGH_WATER : TC_LOW_WATER, best});
            }
            previous = current;
        }
        return out;
    }

    // Reads params_ as they stand at the moment of the call, so the reference curve follows
    // changes made by a test or by a library call.
    double height(uint32_t caller)
    {
        int32_t values[BP_SAMPLE_SLOTS];
        TCSample s{};
        TC_ba_compute_primary_tide_array(&params_, caller, 0, 1, &s, values, ctx_->tide.rateRatios);
        return s.height;
    }

    // The first extreme after caller seconds as the search finds it.
    TCSample nextExtreme(uint32_t from)
    {
        // The time in this sample is in caller seconds, not packed HHMMSS as in the daily lists.
        // Users cast it to uint32_t because the field is signed.
        TCSample s{};
        TC_ba_next_primary_tides(&params_, from, &s, 1, ctx_->tide.rateRatios);
        return s;
    }

    // Declared before station_, so it is destroyed after it, and the station's raw pointers stay
    // valid for its whole life.
    std::unique_ptr<BPContext> ctx_;
    AdmiraltyTideParams params_{};
    std::unique_ptr<AdmiraltyTideStation> station_;
};

TEST_F(AdmiraltyTideTest, DailyHighAndLowWatersAgainstAScan)
{
    // Dates are packed DDMMYY with the leading zero dropped, so 10325 is 1 March 2025. The set
    // includes a leap day and the last day of a year.
    for (PackedDate date : {10325u, 150625u, 311225u, 10200u, 290224u, 170845u}) {
        TCSample events[TC_DAILY_TIDE_EVENTS];
        ASSERT_EQ(tc_BADailyTides(station_.get(), true, date, events), KTX_SUCCESS);
        const uint32_t midnight = callerSeconds(date, 0);
        std::vector<BAExtreme> expected;
        for (const BAExtreme& x : scannedExtremes(midnight - 3600, midnight + kDay + 3600)) {
            // Scan and search may differ by up to five minutes, so an extreme that close to
            // midnight could fall on either day. It is left out here, and the count check then
            // needs the list to have none there either.
            if (x.time >= midnight + 300 && x.time < midnight + kDay - 300) {
                expected.push_back(x);
            }
        }
        // Counts real events separately from the slot index, since slots without an event are
        // skipped.
        int listed = 0;
        for (const TCSample& e : events) {
            if (e.kind == TC_KIND_NO_TIDE_EVENT) {
                continue;
            }
            ASSERT_LT(listed, static_cast<int>(expected.size())) << date;
            const BAExtreme& x = expected[static_cast<size_t>(listed)];
            EXPECT_EQ(e.kind, x.kind) << date;
            EXPECT_NEAR(secondsOf(e.time), x.time - midnight, 300) << date << " " << listed;
            EXPECT_EQ(secondsOf(e.time) % 60, 0);
            EXPECT_NEAR(e.height, x.height, 0.003);
            ++listed;
        }
        EXPECT_EQ(listed, static_cast<int>(expected.size())) << date;
        // High and low waters follow each other about every 6 hours 12 minutes, which puts about
        // four in a day; inequality and position in the day make it three to five.
        EXPECT_GE(listed, 3);
        EXPECT_LE(listed, 5);
    }
}

TEST_F(AdmiraltyTideTest, ExtremesRoundToTheMinuteAndMidnightDrops)
{
    // The caller's clock is shifted so that an afternoon high water falls
    // near chosen seconds; the search's own time of it (which moves by a
    // second with its start) is then rounded: 30 s or less down, more up,
    // and 24:00:00 is the next day's.
    const PackedDate date = 150625;
    const uint32_t midnight = callerSeconds(date, 0);
    // This takes the first extreme after noon, whichever kind it is. Later it is recognised by
    // kind and height, because shifting the clock changes its time but not its height.
    const TCSample x = nextExtreme(midnight + 12 * 3600);
    const int64_t raw = static_cast<uint32_t>(x.time);
    bool remainders[60] = {};
    // The second base runs from 23:59:00 through midnight to 24:01:29, so it covers both the last
    // minute that stays on the date and those that leave it.
    for (int64_t base : {int64_t{14 * 3600 + 10 * 60}, int64_t{23 * 3600 + 59 * 60}}) {
        for (int64_t second = 0; second < 150; ++second) {
            // Shifts the clock by the gap between the wanted second and the unshifted time, so the
            // extreme should land on midnight + base + second.
            params_.localMinusStation = static_cast<int32_t>(midnight + base + second - raw);
            // The search's chain from two hours before midnight, each search
            // an hour after the last rounded extreme.
            int64_t actual = -1;
            uint32_t from = midnight - 7200;
            // The bound of 12 searches ends the loop when nothing matches; actual then stays -1
            // and the assertion below reports it.
            for (int i = 0; i < 12 && actual < 0; ++i) {
                const TCSample e = nextExtreme(from);
                if (e.kind == x.kind && std::fabs(e.height - x.height) < 1e-9) {
                    actual = static_cast<uint32_t>(e.time);
                }
                const int64_t r = static_cast<uint32_t>(e.time) % 60;
                // For a remainder of 31 the value subtracted is -29. As uint32_t it wraps, and the
                // subtraction wraps back, which adds 29 seconds and reaches the next full minute.
                from = static_cast<uint32_t>(e.time) - static_cast<uint32_t>(r > 30 ? r - 60 : r) + 3600;
            }
            ASSERT_GE(actual, 0);
            const int64_t r = actual % 60;
            remainders[r] = true;
            const int64_t rounded = actual - (r > 30 ? r - 60 : r) - midnight;
            TCSample events[TC_DAILY_TIDE_EVENTS];
            ASSERT_EQ(tc_BADailyTides(station_.get(), true, date, events), KTX_SUCCESS);
            bool found = false;
            for (const TCSample& e : events) {
                if (e.kind == x.kind && std::fabs(e.height - x.height) < 1e-9) {
                    found = true;
                    EXPECT_EQ(secondsOf(e.time), rounded) << base << " " << second;
                }
                EXPECT_TRUE(e.kind == TC_KIND_NO_TIDE_EVENT || (e.time >= 0 && e.time <= 235959)) << e.time;
            }
            // 23:59:30 rounds down to 86340 and is listed, while 23:59:31 rounds up to 86400,
            // equal to kDay, and must be absent.
            EXPECT_EQ(found, rounded < kDay) << base << " " << second;
        }
    }
    // Both sides of the rounding edge were met.
    EXPECT_TRUE(remainders[30]);
    // The search's own time can jump a second as its start moves, so the first remainder met above
    // 30 need not be 31.
    EXPECT_TRUE(remainders[31] || remainders[32] || remainders[33]);
}

TEST_F(AdmiraltyTideTest, HighWatersAsSecondsAndTheAliasedOutput)
{
    const PackedDate date = 10325;
    TCSample events[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_BADailyTides(station_.get(), true, date, events), KTX_SUCCESS);
    uint32_t midnight = 0;
    ASSERT_EQ(ut_date2time(0, date, 0, &midnight), 0);
    std::vector<uint32_t> highs;
    for (const TCSample& e : events) {
        if (e.kind == TC_KIND_HIGH_WATER) {
            highs.push_back(static_cast<uint32_t>(midnight + secondsOf(e.time)));
        }
    }
    // Guards highs.back() and highs[0] below, which need at least one high water.
    ASSERT_FALSE(highs.empty());
    int32_t count = 0;
    // The filler 9 shows that outputs beyond the count are actively set to 0 and not just left
    // alone.
    uint32_t hw[3] = {9, 9, 9};
    ASSERT_EQ(tc_GetHWTides(station_.get(), date, &count, &hw[0], &hw[1], &hw[2]), KTX_SUCCESS);
    ASSERT_EQ(count, static_cast<int32_t>(highs.size()));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hw[i], i < highs.size() ? highs[i] : 0u);
    }
    uint32_t last = 0;
    // With one variable for all three outputs, the last high water survives only if unused outputs
    // are cleared before the real values are stored, in order.
    ASSERT_EQ(tc_GetHWTides(station_.get(), date, &count, &last, &last, &last), KTX_SUCCESS);
    EXPECT_EQ(last, highs.back());
    // The local offset moves the seconds, not the listed times.
    ctx_->tide.localOffset = 3600;
    ASSERT_EQ(tc_GetHWTides(station_.get(), date, &count, &hw[0], &hw[1], &hw[2]), KTX_SUCCESS);
    // With the local clock an hour ahead, the same listed time is 3600 seconds earlier on the
    // reference scale.
    EXPECT_EQ(hw[0], highs[0] - 3600);
}

TEST_F(AdmiraltyTideTest, SingleHeightsAndSeries)
{
    TCSample one{};
    ASSERT_EQ(tc_BATide(station_.get(), true, 10325, 123456, &one), KTX_SUCCESS);
    EXPECT_EQ(one.time, 123456);
    EXPECT_NEAR(one.height, height(callerSeconds(10325, 123456)), 1e-12);
    // A height of exactly zero counts as positive.
    EXPECT_EQ(one.kind, one.height < 0 ? TC_KIND_HEIGHT_NEGATIVE : TC_KIND_HEIGHT_POSITIVE);

    // 24 hours at step 7: 68 samples 21 minutes apart. The series derives
    // the date's params from the station's sections: M2 alone.
    station_->sections[2][0] = 1.0;
    // Kind 99 marks untouched slots. A step is 3 minutes, so 24 hours hold 480 steps, and 480 / 7
    // rounds down to 68 samples.
    std::vector<TCSample> samples(70, TCSample{99, 0, 0.0});
    ASSERT_EQ(tc_BATides(station_.get(), true, 10325, 230000, 24, 7, samples.data()), KTX_SUCCESS);
    // The call has overwritten the hand-set params, the mean level of 3100 included. The height()
    // calls below therefore follow the new curve.
    EXPECT_EQ(params_.groups[BA_GROUP_M2].amplitude, 1000);
    EXPECT_EQ(params_.meanLevel, 0);
    for (int i = 0; i < 68; ++i) {
        const uint32_t t = callerSeconds(10325, 230000) + static_cast<uint32_t>(i) * 1260;
        EXPECT_NEAR(samples[static_cast<size_t>(i)].height, height(t), 1e-12) << i;
        // Times run on past midnight without wrapping: sample 3 is 63 minutes after 23:00 and is
        // given as 240300.
        EXPECT_EQ(secondsOf(samples[static_cast<size_t>(i)].time), 23 * 3600 + i * 1260);
        EXPECT_EQ(samples[static_cast<size_t>(i)].kind,
                  samples[static_cast<size_t>(i)].height < 0 ? TC_KIND_HEIGHT_NEGATIVE : TC_KIND_HEIGHT_POSITIVE);
    }
    EXPECT_EQ(samples[68].kind, 99);
    // A step that does not fit in 16 bits and a negative duration are refused with the same code.
    EXPECT_EQ(tc_BATides(station_.get(), true, 10325, 0, 24, 0x10000, samples.data()), TC_BAD_STEP);
    EXPECT_EQ(tc_BATides(station_.get(), true, 10325, 0, -1, 5, samples.data()), TC_BAD_STEP);
}

TEST_F(AdmiraltyTideTest, SecondaryHeightDifferencesTable)
{
    const double none = missing();
    struct Case {
        double hws, hwn, lwn, lws;
        uint8_t kind;
        uint8_t expectedKind;
        bool rewritten;
    };
    // A high water needs both high-water differences and a low water both low-water ones;
    // otherwise the kind becomes 6. The exception is when both neap values are missing and both
    // spring values are present: the neap entries are then filled in and the kind is kept.
    const Case cases[] = {
        {0.5, 0.1, 0.2, -0.1, 0, 0, false},      {0.5, 0.1, 0.2, -0.1, 1, 1, false},
        {0.5, none, none, -0.1, 0, 0, true},     {0.5, none, none, -0.1, 1, 1, true},
        {0.5, none, 0.2, -0.1, 0, 6, false},     {0.5, none, 0.2, -0.1, 1, 1, false},
        {0.5, none, none, none, 1, 6, false},    {none, 0.1, 0.2, -0.1, 0, 6, false},
        {none, 0.1, 0.2, -0.1, 1, 1, false},     {none, 0.1, none, -0.1, 1, 6, false},
        {none, 0.1, 0.2, none, 1, 6, false},     {0.5, 0.1, none, -0.1, 1, 6, false},
        {0.5, 0.1, none, -0.1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A rewriting case changes the levels as well as the differences, so the next case needs a
        // fresh station.
        SetUp();
        double* d = station_->heightDifferences;
        d[0] = c.hws;
        d[1] = c.hwn;
        d[2] = c.lwn;
        d[3] = c.lws;
        TCSample event{c.kind, 100000, 3.0};
        ASSERT_EQ(tc_SetBASecHeight(station_.get(), &event), KTX_SUCCESS);
        EXPECT_EQ(event.kind, c.expectedKind) << c.hws << " " << c.hwn << " " << c.lwn << " " << c.lws << " "
                                              << int{c.kind};
        if (c.rewritten) {
            // The neap entries take the opposite water's spring values. High and low water then
            // interpolate between the same two points, which gives one straight line.
            EXPECT_EQ(d[1], c.lws);
            EXPECT_EQ(d[2], c.hws);
            EXPECT_EQ(station_->springs[1], 1.0);  // MHWN := MLWS
            EXPECT_EQ(station_->neaps[0], 5.0);    // MLWN := MHWS
        }
    }
}

TEST_F(AdmiraltyTideTest, SecondaryEventConversionTable)
{
    // MHWS 5, MHWN 4, MLWN 2, MLWS 1 (SetUp); differences +0.5, +0.1 at high
    // water, +0.2, -0.1 at low water; high water +30 min, low water -15 min.
    struct Case {
        const char* what;
        uint8_t kind;
        int32_t time;
        double height;
        uint8_t expectedKind;
        int32_t expectedTime;
        double expectedHeight;
    };
    // Height differences are interpolated between the neap and spring levels: 4.5 is halfway from
    // 4 to 5, so the difference is halfway from 0.1 to 0.5, or 0.3. Times are neither wrapped nor
    // clamped: 00:10 less 15 minutes is -500, five minutes before midnight.
    const Case cases[] = {
        {"high water at MHWN", 0, 100000, 4.0, 0, 103000, 4.1},
        {"high water halfway", 0, 100000, 4.5, 0, 103000, 4.5 + 0.3},
        {"low water at MLWS", 1, 100000, 1.0, 1, 94500, 0.9},
        {"low water at MLWN", 1, 100000, 2.0, 1, 94500, 2.2},
        {"extended time", 0, 240500, 5.0, 0, 243500, 5.5},
        {"before midnight", 1, 1000, 1.0, 1, -500, 0.9},
    };
    station_->heightDifferences[0] = 0.5;
    station_->heightDifferences[1] = 0.1;
    station_->heightDifferences[2] = 0.2;
    station_->heightDifferences[3] = -0.1;
    station_->times[1] = 1800;
    station_->times[5] = -900;
    for (const Case& c : cases) {
        TCSample event{c.kind, c.time, c.height};
        ASSERT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), KTX_SUCCESS) << c.what;
        EXPECT_EQ(event.kind, c.expectedKind) << c.what;
        EXPECT_EQ(event.time, c.expectedTime) << c.what;
        EXPECT_NEAR(event.height, c.expectedHeight, 1e-12) << c.what;
    }
    // An event that already has kind 6 is an error on input, whereas a missing difference found
    // during conversion returns success and sets kind 6 on the event.
    TCSample event{6, 0, 0.0};
    EXPECT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), TC_MISSING_VALUE);
    event.kind = 2;
    EXPECT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), TC_UNHANDLED_KIND);
    // No difference of the kind: kind 6.
    station_->times[1] = missing();
    event = TCSample{0, 100000, 4.0};
    ASSERT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), KTX_SUCCESS);
    EXPECT_EQ(event.kind, TC_KIND_NO_TIDE_EVENT);
    // Equal spring and neap heights: no range.
    station_->times[1] = 0;
    // MHWN now equals MHWS, so the interpolation would divide by zero. The call reports this with
    // the same code as an unknown kind.
    station_->springs[1] = 5.0;
    event = TCSample{0, 100000, 4.0};
    EXPECT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), TC_UNHANDLED_KIND);
}

TEST_F(AdmiraltyTideTest, SpringDifferencesOnlyGiveOneLine)
{
    station_->heightDifferences[0] = 0.5;
    station_->heightDifferences[1] = missing();
    station_->heightDifferences[2] = missing();
    station_->heightDifferences[3] = -0.1;
    // The line through (MLWS 1, -0.1) and (MHWS 5, 0.5): 0.15 per metre.
    for (auto [kind, h] : {std::pair<uint8_t, double>{0, 4.0}, {1, 2.0}, {0, 5.0}, {1, 1.0}, {1, 3.0}}) {
        TCSample event{kind, 120000, h};
        // Must run before the conversion, which needs all four differences. The first event fills
        // the neap entries; later events find them present, and the results must stay on the same
        // line.
        ASSERT_EQ(tc_SetBASecHeight(station_.get(), &event), KTX_SUCCESS);
        ASSERT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), KTX_SUCCESS);
        EXPECT_EQ(event.kind, kind);
        // For a height of 4.0 the difference is -0.1 + 0.15 * 3 = 0.35, giving 4.35. The low water
        // at 3.0 lies above the original MLWN and still follows the line.
        EXPECT_NEAR(event.height, h + (-0.1 + 0.15 * (h - 1.0)), 1e-12) << int{kind} << " " << h;
    }
}

TEST_F(AdmiraltyTideTest, CorrectionsByTheDatesAndTheEventsMonths)
{
    // The monthly corrections of the standard port are switched on by this bit of the section
    // flags.
    station_->sectionFlags = 1u << TC_SECTION_CORRECTION;
    for (int m = 0; m < 12; ++m) {
        station_->sections[TC_SECTION_CORRECTION][m] = 0.1 * (m + 1);
        station_->corrections[m] = 0.01 * (m + 1);
    }
    station_->times[1] = 1800;
    // 31 January: a high water at 23:50 moves to 00:20 of 1 February.
    TCSample event{0, 235000, 4.0};
    ASSERT_EQ(tc_GetBABigSec(station_.get(), 310125, &event), KTX_SUCCESS);
    EXPECT_EQ(event.time, 242000);
    // The standard port's correction for the month of the given date is subtracted, and the
    // secondary port's for the month of the moved event is added: January's 0.1 off and February's
    // 0.02 on gives 3.92.
    EXPECT_NEAR(event.height, 4.0 - 0.1 + 0.02, 1e-12);
    event = TCSample{0, 230000, 4.0};
    ASSERT_EQ(tc_GetBABigSec(station_.get(), 310125, &event), KTX_SUCCESS);
    // Here 23:00 moves only to 23:30, so both corrections are January's and the result is 3.91.
    EXPECT_NEAR(event.height, 4.0 - 0.1 + 0.01, 1e-12);
    // A missing month's correction: kind 6.
    station_->corrections[1] = missing();
    event = TCSample{0, 235000, 4.0};
    ASSERT_EQ(tc_GetBABigSec(station_.get(), 310125, &event), KTX_SUCCESS);
    EXPECT_EQ(event.kind, TC_KIND_NO_TIDE_EVENT);
}

TEST_F(AdmiraltyTideTest, TimeDifferencesByTheStandardTimeRepeatEveryTwelveHours)
{
    station_->ownType = 8;
    // High water: points 00:00 (+10 min) and 06:00 (+30 min).
    station_->times[0] = 0;
    station_->times[1] = 600;
    station_->times[2] = 21600;
    station_->times[3] = 1800;
    struct Case {
        int32_t time;
        int32_t expected;
    };
    // The time is reduced to a 12-hour cycle and the difference interpolated, with the last
    // interval running back to the first point. 23:30 becomes 11:30, which is 5.5 of the 6 hours
    // from +30 back to +10, so +11:40 and a result of -1820.
    const Case cases[] = {
        {150000, 152000},   // between 12:00 (+10) and 18:00 (+30)
        {30000, 32000},     // 03:00, +20 min
        {-3000, -1820},     // 23:30 the day before: +11 min 40 s
        {250000, 251320},   // 01:00 of the next day: +13 min 20 s
        {0, 1000},          // on a point
        {210000, 212000},   // 21:00: halfway back from +30 to +10
    };
    for (const Case& c : cases) {
        TCSample event{0, c.time, 4.0};
        ASSERT_EQ(tc_GetBASecWaterTime(station_.get(), &event, true), KTX_SUCCESS) << c.time;
        EXPECT_EQ(event.time, c.expected) << c.time;
    }
    // Through the conversion too.
    TCSample event{0, 150000, 4.0};
    ASSERT_EQ(tc_GetBABigSec(station_.get(), 150625, &event), KTX_SUCCESS);
    EXPECT_EQ(event.time, 152000);
    // Points out of order leave a time with no interval.
    station_->times[0] = 1000;
    station_->times[2] = 50000;
    // 000500 is 300 seconds, before the first point at 1000, and the second point at 50000 lies
    // beyond the 43200 seconds of a cycle.
    event = TCSample{0, 500, 4.0};
    EXPECT_EQ(tc_GetBASecWaterTime(station_.get(), &event, true), TC_NO_TIME_INTERVAL);
    // A missing point: kind 6.
    station_->times[2] = missing();
    event = TCSample{0, 120000, 4.0};
    ASSERT_EQ(tc_GetBASecWaterTime(station_.get(), &event, true), KTX_SUCCESS);
    EXPECT_EQ(event.kind, TC_KIND_NO_TIDE_EVENT);
}

TEST_F(AdmiraltyTideTest, NeutralSecondaryFollowsItsStandardPort)
{
    const PackedDate date = 150625;
    TCSample standard[TC_DAILY_TIDE_EVENTS];
    TCSample secondary[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_BADailyTides(station_.get(), true, date, standard), KTX_SUCCESS);
    // The flag selects the port: true gives the standard port's events, false the secondary
    // port's. With zero differences both lists must agree slot by slot.
    ASSERT_EQ(tc_BADailyTides(station_.get(), false, date, secondary), KTX_SUCCESS);
    for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
        EXPECT_EQ(secondary[i].kind, standard[i].kind);
        if (standard[i].kind != TC_KIND_NO_TIDE_EVENT) {
            EXPECT_EQ(secondary[i].time, standard[i].time);
            EXPECT_NEAR(secondary[i].height, standard[i].height, 1e-12);
        }
    }
    // Heights between the events are the standard port's.
    for (PackedTime time : {0u, 30000u, 101500u, 174500u, 235959u}) {
        TCSample s{};
        ASSERT_EQ(tc_BATide(station_.get(), false, date, time, &s), KTX_SUCCESS);
        // The tolerance is wider than the 1e-12 used at the events, because agreement between
        // events is only required to 2 millimetres.
        EXPECT_NEAR(s.height, height(callerSeconds(date, time)), 0.002) << time;
        EXPECT_EQ(s.time, static_cast<int32_t>(time));
    }
    std::vector<TCSample> series(70, TCSample{99, 0, 0.0});
    ASSERT_EQ(tc_BASecondaryTides(station_.get(), date, 230000, 24, 7, series.data()), KTX_SUCCESS);
    for (int i = 0; i < 68; ++i) {
        const uint32_t t = callerSeconds(date, 230000) + static_cast<uint32_t>(i) * 1260;
        EXPECT_NEAR(series[static_cast<size_t>(i)].height, height(t), 0.002) << i;
        EXPECT_EQ(secondsOf(series[static_cast<size_t>(i)].time), 23 * 3600 + i * 1260);
    }
    EXPECT_EQ(series[68].kind, 99);  // 480 / 7 samples, not one more
}

TEST_F(AdmiraltyTideTest, SecondaryEventsMovedOffTheDateAreNotListed)
{
    const PackedDate date = 150625;
    TCSample standard[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_BADailyTides(station_.get(), true, date, standard), KTX_SUCCESS);
    // Two hours later at both waters: the events of the standard port's day
    // after 22:00 leave it, those of the day before after 22:00 enter it.
    station_->times[1] = 7200;
    station_->times[5] = 7200;
    TCSample secondary[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_BADailyTides(station_.get(), false, date, secondary), KTX_SUCCESS);
    const uint32_t midnight = callerSeconds(date, 0);
    std::vector<BAExtreme> expected;
    // The scan starts at 20:00 the day before. Events from 22:00 on can enter the date after the
    // two-hour shift, and the earlier two hours are margin.
    for (const BAExtreme& x : scannedExtremes(midnight - 4 * 3600, midnight + kDay)) {
        const int64_t moved = x.time + 7200 - midnight;
        // An event at 23:00 the day before moves to 01:00 and is expected, while one at 22:30 on
        // the date moves to 24:30 and is not.
        if (moved >= 300 && moved < kDay - 300) {
            expected.push_back(x);
        }
    }
    size_t listed = 0;
    for (const TCSample& e : secondary) {
        if (e.kind == TC_KIND_NO_TIDE_EVENT) {
            continue;
        }
        ASSERT_LT(listed, expected.size());
        EXPECT_EQ(e.kind, expected[listed].kind);
        EXPECT_NEAR(secondsOf(e.time), expected[listed].time + 7200 - midnight, 300);
        EXPECT_GE(e.time, 0);
        EXPECT_LE(e.time, 235959);
        ++listed;
    }
    EXPECT_EQ(listed, expected.size());
    // Without any time difference the secondary instant has no data.
    station_->times[1] = missing();
    TCSample s{};
    // Only the high-water difference is missing here, yet that is enough for the single height to
    // fail with an error code.
    EXPECT_EQ(tc_BATide(station_.get(), false, date, 120000, &s), TC_MISSING_VALUE);
}

TEST(AdmiraltyDays, DaysBetweenAndMovedDates)
{
    int32_t days = 0;
    ASSERT_EQ(ddays(0, 20325, 1, 10325, 0, &days), KTX_SUCCESS);
    EXPECT_EQ(days, 2);  // a day and a second: ceiling
    ASSERT_EQ(ddays(0, 20325, 0, 10325, 0, &days), KTX_SUCCESS);
    EXPECT_EQ(days, 1);
    // Rounding up also holds below zero: from noon on 2 March back to midnight on 1 March is -1.5
    // days, which gives -1.
    ASSERT_EQ(ddays(0, 10325, 0, 20325, 120000, &days), KTX_SUCCESS);
    EXPECT_EQ(days, -1);
    PackedDate date = 10325;
    PackedTime time = 120000;
    ASSERT_EQ(subtract_days(3600, &date, &time, 1), KTX_SUCCESS);
    EXPECT_EQ(date, 280225u);
    EXPECT_EQ(time, 120000u);
    // The date is changed in place, so this starts from 28 February. A negative count moves
    // forward, two days to 2 March, and the time of day is kept.
    ASSERT_EQ(subtract_days(3600, &date, &time, -2), KTX_SUCCESS);
    EXPECT_EQ(date, 20325u);
    date = 321325;
    EXPECT_EQ(subtract_days(0, &date, &time, 1), TC_ERR_DATE_CONVERSION);
}

TEST(AdmiraltyDays, MeanLevelByTheDaysFromSprings)
{
    // 15 March 2025 00:00 UTC: a day after the full moon of the 14th, 15
    // days before the new moon of the 29th (the quarter of the 22nd is no
    // springs).
    struct Case {
        double lag;
        double expected;
    };
    const Case cases[] = {
        {0.0, 13.0},    // 1 day from springs
        {1.9, 12.0},    // the lag truncated to 1: 0 days
        {20.0, 99.0},   // 19 days back, 35 forward: the default
        {-20.0, 17.0},  // 21 back, 5 forward (a negative lag counts as distance)
        {-14.0, 13.0},  // 15 back, 1 forward
        {1e300, 99.0},  // saturated
    };
    for (const Case& c : cases) {
        // Entry 0 is the lag in days, entry 1 the default, and entries 2 to 9 the values for 0 to
        // 7 days from springs. A distance of 5 days reads entry 7, which is 17.0; beyond 7 days
        // the default applies.
        const double table[10] = {c.lag, 99.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0};
        double value = 0.0;
        ASSERT_EQ(tc_BA_Mean_Level(0, 150325, 0, table, &value), KTX_SUCCESS) << c.lag;
        EXPECT_EQ(value, c.expected) << c.lag;
    }
    double table[10] = {missing(), 99.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0};
    double value = 0.0;
    EXPECT_EQ(tc_BA_Mean_Level(0, 150325, 0, table, &value), TC_MISSING_VALUE);
    table[0] = 0.0;
    // With a lag of 0 the date is one day from springs, which selects exactly this entry.
    table[3] = missing();
    EXPECT_EQ(tc_BA_Mean_Level(0, 150325, 0, table, &value), TC_MISSING_VALUE);
    // Entry 3 is still missing, so this also shows that the date range error takes precedence over
    // the missing value.
    EXPECT_EQ(tc_BA_Mean_Level(0, 310100, 0, table, &value), TC_DATE_OUT_OF_RANGE);
}

}  // namespace
