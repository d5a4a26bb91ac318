/*
 * Checks tidal streams worked out from the high waters of a port and a table of rates by hour from
 * high water. Each test gets a fresh fixture with one made-up tide station and one stream station
 * that share a context, so a test may overwrite the table freely. The pieces come first: the
 * weight between springs and neaps, a single row, the slack and maximum offsets, and the kinds of
 * events. The single instant, the series and the daily events are then tested on top of these,
 * partly by comparing them with the pieces. Most expected numbers follow from the shape of the
 * fixture's table.
 */
#include "marine/tc_ba_stream.h"
#include "marine/tc_ba_tide.h"
#include "marine/tc_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Packed times such as 235959 cannot be subtracted or compared with a length of time, so the tests
// turn them into seconds first.
int32_t secondsOf(int32_t timeOfDay) { return ut_timeofstosecs(timeOfDay); }

// A reference standard port (M2, S2 and a little diurnal inequality) and a
// stream whose rate follows |cos| of the hours from high water: slacks 3
// hours either side, maxima at high water and 6 hours away.
class AdmiraltyStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx_ = std::make_unique<BPContext>();
        ctx_->tide.localOffset = 0;
        tide_ = std::make_unique<AdmiraltyTideStation>();
        tide_->ctx = ctx_.get();
        tide_->params = nullptr;
        tide_->sectionFlags = 0;
        for (auto& section : tide_->sections) {
            for (double& v : section) {
                v = 0.0;
            }
        }
        tide_->sections[0][0] = 3.0;                      // mean level
        // Each constituent takes two sections, its angle in degrees and then its height in metres.
        // The constituents not set here stay at zero and add nothing.
        tide_->sections[1][0] = 105.0;                    // M2
        tide_->sections[2][0] = 1.6;
        tide_->sections[3][0] = 150.0;                    // S2
        tide_->sections[4][0] = 0.55;
        tide_->sections[5][0] = 80.0;                     // K1
        tide_->sections[6][0] = 0.1;
        stream_ = std::make_unique<AdmiraltyStreamStation>();
        stream_->ctx = ctx_.get();
        stream_->stationOffset = 0;
        for (int r = 0; r < TC_STREAM_ROWS; ++r) {
            // Row r stands for hour r - 6, at 30 degrees an hour. The factor is 1 at hours -6, 0
            // and 6, 0.5 two hours from high water and 0 at three.
            const double c = std::fabs(std::cos((r - 6) * kPi / 6.0));
            stream_->rows[r][TC_STREAM_HOUR] = r - 6;
            // The stream runs at 70 degrees from hour -3 to hour 3 and the opposite way outside
            // that, so it turns at the slacks.
            stream_->rows[r][TC_STREAM_DIRECTION] = r < 3 || r > 9 ? 250.0 : 70.0;
            stream_->rows[r][TC_STREAM_SPRING] = 3.0 * c;
            stream_->rows[r][TC_STREAM_FURTHER] = 0.0;
            // The neap rate is half the spring rate in each row, which keeps the blended rates
            // easy to work out by hand.
            stream_->rows[r][TC_STREAM_NEAP] = 1.5 * c;
        }
    }

    std::unique_ptr<BPContext> ctx_;
    std::unique_ptr<AdmiraltyTideStation> tide_;
    std::unique_ptr<AdmiraltyStreamStation> stream_;
};

// The ratio is the weight of the nearer moon phase, and the kind tells which phase that is. With
// one day behind and eight ahead the weight is 8 / (1 + 8), here for springs: 8/9 * 3.0 + 1/9 *
// 1.5 = 2.83. On the second date 7/8 goes to neaps, which gives 1.69.
TEST_F(AdmiraltyStreamTest, RatesBetweenSpringsAndNeaps)
{
    // 15 March 2025: a day after the full moon, 8 days before the last
    // quarter; 23 March: a day after the quarter, 7 before the new moon.
    uint32_t kind = 9;
    double ratio = 0;
    ASSERT_EQ(tc_DaySpringNeapRatio(stream_.get(), 150325, 0, &kind, &ratio), KTX_SUCCESS);
    EXPECT_EQ(kind, 3u);
    EXPECT_DOUBLE_EQ(ratio, 8.0 / 9.0);
    TCCurrentSample s{};
    tc_BADayCurrent(stream_.get(), 0, kind, ratio, &s);
    // tc_BADayCurrent leaves the hour of the row in kind, an unsigned byte, so -6 must be read
    // back through int8_t. tc_BACurrentType later turns that hour into a kind of event.
    EXPECT_EQ(static_cast<int8_t>(s.kind), 0);
    EXPECT_DOUBLE_EQ(s.speed, 8.0 / 9.0 * 3.0 + 1.0 / 9.0 * 1.5);  // near the spring rate
    ASSERT_EQ(tc_DaySpringNeapRatio(stream_.get(), 230325, 0, &kind, &ratio), KTX_SUCCESS);
    EXPECT_EQ(kind, 0u);
    EXPECT_DOUBLE_EQ(ratio, 7.0 / 8.0);
    tc_BADayCurrent(stream_.get(), -6, kind, ratio, &s);
    EXPECT_EQ(static_cast<int8_t>(s.kind), -6);
    EXPECT_DOUBLE_EQ(s.speed, 1.0 / 8.0 * 3.0 + 7.0 / 8.0 * 1.5);  // near the neap rate
    EXPECT_DOUBLE_EQ(s.direction, 250.0);
}

TEST_F(AdmiraltyStreamTest, ChecksAndOffsets)
{
    EXPECT_EQ(tc_CheckBACurrent(stream_.get()), KTX_SUCCESS);
    int32_t slack1 = 0, max1 = 0, slack2 = 0, max2 = 0;
    ASSERT_EQ(tc_FindBACurrentOffsets(stream_.get(), 0, 0.5, &slack1, &max1, &slack2, &max2), KTX_SUCCESS);
    EXPECT_EQ(slack1, -3);
    EXPECT_EQ(max1, 0);
    EXPECT_EQ(slack2, 3);
    EXPECT_EQ(max2, 6);
    // A flat table: all offsets on the first row.
    for (auto& row : stream_->rows) {
        row[TC_STREAM_SPRING] = 2.0;
        row[TC_STREAM_NEAP] = 1.0;
    }
    EXPECT_EQ(tc_CheckBACurrent(stream_.get()), TC_STREAM_RATES_EQUAL);
    EXPECT_EQ(tc_FindBACurrentOffsets(stream_.get(), 0, 0.5, &slack1, &max1, &slack2, &max2),
              TC_STREAM_OFFSETS_SHARED);
    // The rates are still equal at this point, so a missing direction takes precedence over that
    // status.
    stream_->rows[4][TC_STREAM_DIRECTION] = -1.0;
    EXPECT_EQ(tc_CheckBACurrent(stream_.get()), TC_MISSING_VALUE);
}

// The hour passed in kind is compared with the four offsets, and an hour that matches none becomes
// 6, no event. Hour -6 counts as the maximum at 6, since the two ends of the table meet.
TEST_F(AdmiraltyStreamTest, ClassificationTable)
{
    struct Case {
        int8_t offset;
        uint8_t kind;
    };
    const Case cases[] = {{-3, 2}, {0, 0}, {3, 3}, {6, 1}, {-6, 1}, {1, 6}, {-5, 6}};
    for (const Case& c : cases) {
        TCCurrentSample s{static_cast<uint8_t>(c.offset), 0, 0.0, 1.0};
        tc_BACurrentType(&s, nullptr, -3, 0, 3, 6);
        EXPECT_EQ(s.kind, c.kind) << int{c.offset};
    }
    // The first and last rows share a maximum: the larger rate keeps it, the
    // new sample on equal rates.
    TCCurrentSample previous{1, 0, 0.0, 2.0};
    TCCurrentSample s{static_cast<uint8_t>(int8_t{-6}), 0, 0.0, 1.0};
    tc_BACurrentType(&s, &previous, -3, 0, 3, 6);
    EXPECT_EQ(s.kind, 6);
    EXPECT_EQ(previous.kind, 1);
    previous = TCCurrentSample{1, 0, 0.0, 1.0};
    s = TCCurrentSample{static_cast<uint8_t>(int8_t{-6}), 0, 0.0, 1.0};
    tc_BACurrentType(&s, &previous, -3, 0, 3, 6);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(previous.kind, 6);
    // A shared slack: the smaller rate keeps it.
    previous = TCCurrentSample{2, 0, 0.0, 0.5};
    s = TCCurrentSample{6, 0, 0.0, 0.2};
    // The first slack is placed at hour 6 here to match the sample. The new rate of 0.2 beats 0.5,
    // so the earlier sample loses the slack.
    tc_BACurrentType(&s, &previous, 6, 0, 3, 4);
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(previous.kind, 6);
}

// At whole hours from high water the stream must equal the table row itself, and between them a
// straight blend of the two rows. The rows are computed with the ratio for the same date and time,
// because the ratio depends on both.
TEST_F(AdmiraltyStreamTest, InstantOnWholeHoursAfterHighWater)
{
    const PackedDate date = 150325;
    AdmiraltyTideParams params{};
    // The station keeps a pointer to this local, as the last check shows, so params must live
    // until the end of the test.
    ASSERT_EQ(tc_GetTideParamByDate(tide_.get(), date, 0, &params), KTX_SUCCESS);
    int32_t count = 0;
    uint32_t hw[3] = {};
    ASSERT_EQ(tc_GetHWTides(tide_.get(), date, &count, &hw[0], &hw[1], &hw[2]), KTX_SUCCESS);
    ASSERT_GE(count, 1);
    uint32_t kind = 0;
    double ratio = 0;
    ASSERT_EQ(tc_DaySpringNeapRatio(stream_.get(), date, 0, &kind, &ratio), KTX_SUCCESS);
    for (int hours : {-4, -2, 0, 1, 3, 5}) {
        PackedDate d = 0;
        PackedTime time = 0;
        ASSERT_EQ(ut_time2date(static_cast<int32_t>(int64_t{hw[0]} + hours * 3600), &d, &time, 0), 0);
        // Hours that fall on another day are skipped, because the calls below are made with the
        // fixed date.
        if (d != date) {
            continue;
        }
        TCCurrentSample s{};
        ASSERT_EQ(tc_BACurrent(tide_.get(), stream_.get(), date, time, &s), KTX_SUCCESS) << hours;
        ASSERT_EQ(tc_DaySpringNeapRatio(stream_.get(), date, time, &kind, &ratio), KTX_SUCCESS);
        TCCurrentSample row{};
        tc_BADayCurrent(stream_.get(), hours, kind, ratio, &row);
        // A single instant is never given an event here, not even at hour 0, where the table has
        // its maximum.
        EXPECT_EQ(s.kind, 6);
        EXPECT_EQ(s.time, static_cast<int32_t>(time));
        EXPECT_NEAR(s.speed, row.speed, 1e-9) << hours;
        EXPECT_NEAR(s.direction, row.direction, 1e-9) << hours;
    }
    // Half an hour after: halfway between the rows.
    PackedDate d = 0;
    PackedTime time = 0;
    // Three and a half hours before the last high water lies midway between rows -4 and -3. Only
    // the speed is compared, as the direction turns from 250 to 70 between these rows.
    ASSERT_EQ(ut_time2date(static_cast<int32_t>(hw[count - 1] - 3 * 3600 - 1800), &d, &time, 0), 0);
    TCCurrentSample s{};
    ASSERT_EQ(tc_BACurrent(tide_.get(), stream_.get(), d, time, &s), KTX_SUCCESS);
    ASSERT_EQ(tc_DaySpringNeapRatio(stream_.get(), d, time, &kind, &ratio), KTX_SUCCESS);
    TCCurrentSample a{};
    TCCurrentSample b{};
    tc_BADayCurrent(stream_.get(), -4, kind, ratio, &a);
    tc_BADayCurrent(stream_.get(), -3, kind, ratio, &b);
    EXPECT_NEAR(s.speed, (a.speed + b.speed) / 2, 1e-9);
    EXPECT_EQ(tide_->params, &params);  // the call's own params do not outlive it
}

// A step counts units of three minutes, so 5 means 15 minutes and 96 samples a day. All kinds must
// come out as flood or ebb, with the times inside their own steps.
TEST_F(AdmiraltyStreamTest, SeriesOfADay)
{
    for (uint32_t step : {5u, 10u, 1u, 20u}) {
        const int32_t n = tc_SampleCount(24, static_cast<int32_t>(step));
        // One more sample than needed, marked with 99, shows whether the call writes past the end.
        std::vector<TCCurrentSample> samples(static_cast<size_t>(n) + 1, TCCurrentSample{99, 0, 0, 0});
        ASSERT_EQ(tc_BACurrents(tide_.get(), stream_.get(), 150325, 0, 24, step, samples.data()), KTX_SUCCESS)
            << step;
        for (int32_t i = 0; i < n; ++i) {
            const TCCurrentSample& s = samples[static_cast<size_t>(i)];
            EXPECT_TRUE(s.kind == TC_KIND_FLOOD || s.kind == TC_KIND_EBB) << step << " " << i << " " << int{s.kind};
            // Rows keep the times of whole hours from high water; each
            // sample lies in its step.
            EXPECT_GE(secondsOf(s.time), i * static_cast<int32_t>(step) * 180) << step << " " << i;
            EXPECT_LT(secondsOf(s.time), (i + 1) * static_cast<int32_t>(step) * 180) << step << " " << i;
            EXPECT_GE(s.speed, 0.0);
            EXPECT_LE(s.speed, 3.0);
        }
        EXPECT_EQ(samples[static_cast<size_t>(n)].kind, 99);
        // Each instant agrees with the single value within the blend of rows.
        for (int32_t i = 0; i < n; i += n / 8) {
            TCCurrentSample one{};
            ASSERT_EQ(tc_BACurrent(tide_.get(), stream_.get(), 150325,
                                   static_cast<PackedTime>(samples[static_cast<size_t>(i)].time), &one),
                      KTX_SUCCESS);
            EXPECT_NEAR(samples[static_cast<size_t>(i)].speed, one.speed, 0.8) << step << " " << i;
        }
    }
    std::vector<TCCurrentSample> samples(200);
    // Steps of 21 and 3 are refused, and a negative number of hours gives the same status.
    EXPECT_EQ(tc_BACurrents(tide_.get(), stream_.get(), 150325, 0, 24, 21, samples.data()), TC_BAD_STEP);
    EXPECT_EQ(tc_BACurrents(tide_.get(), stream_.get(), 150325, 0, 24, 3, samples.data()), TC_BAD_STEP);
    EXPECT_EQ(tc_BACurrents(tide_.get(), stream_.get(), 150325, 0, -1, 5, samples.data()), TC_BAD_STEP);
}

TEST_F(AdmiraltyStreamTest, DailyEventsNeverRepeatAKind)
{
    // Dates are packed as day, month and year. 10600 is the first of June and is written without
    // its leading zero, which would make the number octal.
    for (PackedDate date : {150325u, 230325u, 10600u, 311230u}) {
        TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
        ASSERT_EQ(tc_BADailyCurrents(tide_.get(), stream_.get(), date, events), KTX_SUCCESS) << date;
        int listed = 0;
        for (int i = 0; i < TC_DAILY_CURRENT_EVENTS; ++i) {
            // The first entry without a current ends the list, and those after it must be unused
            // as well.
            if (events[i].kind == TC_KIND_NO_CURRENT) {
                for (int j = i; j < TC_DAILY_CURRENT_EVENTS; ++j) {
                    EXPECT_EQ(events[j].kind, TC_KIND_NO_CURRENT);
                }
                break;
            }
            ++listed;
            EXPECT_LE(events[i].kind, TC_KIND_SLACK_BEFORE_EBB);
            EXPECT_GE(events[i].time, 0);
            EXPECT_LE(events[i].time, 235959);
            if (i > 0) {
                EXPECT_NE(events[i].kind, events[i - 1].kind) << date;
                EXPECT_GT(secondsOf(events[i].time), secondsOf(events[i - 1].time));
            }
        }
        // 24 / 12.4 * 4 is about 7.7 events, so 6 leaves room for those that fall just outside the
        // day.
        EXPECT_GE(listed, 6) << date;  // about four events per 12.4 hours
    }
}

// Equal spring rates are enough for this status even though the neap rates still vary. The single
// value and the series are filled in all the same, but no sample is given an event.
TEST_F(AdmiraltyStreamTest, EqualSpringRates)
{
    for (auto& row : stream_->rows) {
        row[TC_STREAM_SPRING] = 2.0;
    }
    TCCurrentSample one{};
    EXPECT_EQ(tc_BACurrent(tide_.get(), stream_.get(), 150325, 120000, &one), TC_STREAM_RATES_EQUAL);
    EXPECT_GT(one.speed, 0.0);
    std::vector<TCCurrentSample> samples(96);
    EXPECT_EQ(tc_BACurrents(tide_.get(), stream_.get(), 150325, 0, 24, 5, samples.data()), TC_STREAM_RATES_EQUAL);
    for (const TCCurrentSample& s : samples) {
        EXPECT_EQ(s.kind, TC_KIND_NO_TIDE_EVENT);
    }
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    // Set beforehand, so the check below holds whether the call writes this kind or leaves the
    // events alone.
    for (auto& e : events) {
        e.kind = TC_KIND_NO_CURRENT;
    }
    EXPECT_EQ(tc_BADailyCurrents(tide_.get(), stream_.get(), 150325, events), TC_STREAM_RATES_EQUAL);
    for (const auto& e : events) {
        EXPECT_EQ(e.kind, TC_KIND_NO_CURRENT);
    }
}

}  // namespace
