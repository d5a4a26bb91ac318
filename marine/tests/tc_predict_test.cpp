/*
 * Asks the port-level calls for tides, currents and time meridians about ten small stations built
 * in memory. The fixture packs station records into a tide and a current table, gives each site a
 * type and entries into those tables, and binds the plan to a context with a local offset of one
 * hour. The tests query by port code or name, then check the status, the samples written to the
 * caller's buffer and the filter left in the context. Ports count from 1, so port 1 is
 * plan.sites[0]. Offset and magnetic variation stay in the context, so the order of calls matters.
 */
#include "marine/tc_predict.h"
#include "marine/tc_sun_moon.h"
#include "marine/tests/tc_station_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace tctest;
using chartwriter::BpEntryPlan;

constexpr uint16_t kTideType = 17;
constexpr uint16_t kCurrentType = 25;

// This port serves Foxtrot directly and is also the tide entry that Hotel's stream record refers
// to, so changing it affects ports 6 and 8.
AdmiraltyStandardPort StandardPort()
{
    AdmiraltyStandardPort port;
    port.levels[0] = 5.0f;
    port.levels[1] = 4.0f;
    port.levels[2] = 2.0f;
    port.levels[3] = 1.0f;
    port.sections[0] = {3.0f};
    const float values[12] = {105, 1.6f, 150, 0.55f, 80, 0.1f, 320, 0.07f, 40, 0.03f, 200, 0.008f};
    // Sections count from 1 here and the values from 0: section 1 gets values[0] = 105 and section
    // 12 gets values[11] = 0.008.
    for (int j = 1; j <= 12; ++j) {
        port.sections[static_cast<size_t>(j)] = {values[j - 1]};
    }
    port.sections[13] = {0.0f};
    return port;
}

std::vector<TidalStreamRow> StreamRows()
{
    std::vector<TidalStreamRow> rows(13);
    for (int r = 0; r < 13; ++r) {
        // Rounding to thousandths turns the tiny cosine left at rows 3 and 9 into an exact 0. Row
        // 4 gives |cos(-60 degrees)| = 0.5, so its two scaled values are 1.5 and 0.75.
        const float c = static_cast<float>(std::round(std::fabs(std::cos((r - 6) * 3.14159265358979 / 6.0)) * 1000.0) / 1000.0);
        // Rows 0 to 2 and 10 to 12 get 350 and rows 3 to 9 get 0, which gives the magnetic
        // variation test both directions in one stream.
        rows[static_cast<size_t>(r)] = {static_cast<int8_t>(r - 6), static_cast<int16_t>(r < 3 || r > 9 ? 350 : 0),
                                        3.0f * c, 0, 1.5f * c};
    }
    return rows;
}

// Ports 1-10 of one directory: harmonic tide stations (primary, secondary
// without its low-water ratio), a tide entry with no data, a site that is
// no tide station, a site without tide data, an admiralty standard port,
// a reversing current, an admiralty stream, a tide station of an unknown
// method, a current station without data.
class PredictionTest : public StationLoadTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base fixture's version, so it has to be called explicitly
        // before a plan is bound.
        StationLoadTest::SetUp();
        // One station feeds tide records 0 and 3 and current record 0. Record 3 differs from
        // record 0 only in its type 0x30, so the type alone makes India unsupported.
        const tide_reference::Station s = TestStations().front();
        SecondaryTideStation secondary;
        // Index 4 is the low-water ratio, and NaN marks it as absent.
        secondary.values[4] = kNaN;
        BluePagesPlan plan = bptest::HarbourPlan();
        plan.itemData = {{BP_DATA_TIDES, BP_DATA_TIDES}, {BP_DATA_CURRENTS, BP_DATA_CURRENTS}};
        plan.dataTables = {
            {BP_DATA_TIDES,
             {tctest::Record(0, TideRecordOf(s)), tctest::Record(0, WriteSecondaryTide(secondary), BP_DATA_TIDES, Entry(0)),
              tctest::Record(kStationStandardCompact, WriteStandardCompact(StandardPort())), tctest::Record(0x30, TideRecordOf(s))}},
            {BP_DATA_CURRENTS,
             {tctest::Record(0, WriteHarmonicCurrent(ReversingOf(s))),
              tctest::Record(kStationAdmiralty, WriteTidalStream(0, StreamRows()), BP_DATA_TIDES, Entry(2))}}};
        // The number after the table picks the record: Alpha and Delta share tide record 0 and
        // differ in site type, while -1 leaves Charlie's entry without a record. Keep the order,
        // since a site's position plus one is its port code.
        plan.sites = {bptest::Site("Alpha", 0, 0, {BpEntryPlan{BP_DATA_TIDES, 0}}, kTideType),
                      bptest::Site("Bravo", 1, 1, {BpEntryPlan{BP_DATA_TIDES, 1}}, kTideType),
                      bptest::Site("Charlie", 2, 2, {BpEntryPlan{BP_DATA_TIDES, -1, 0}}, kTideType),
                      bptest::Site("Delta", 3, 3, {BpEntryPlan{BP_DATA_TIDES, 0}}, 0),
                      bptest::Site("Echo", 4, 4, {}, kTideType),
                      bptest::Site("Foxtrot", 5, 5, {BpEntryPlan{BP_DATA_TIDES, 2}}, kTideType),
                      bptest::Site("Golf", 6, 6, {BpEntryPlan{BP_DATA_CURRENTS, 0}}, kCurrentType),
                      bptest::Site("Hotel", 7, 7, {BpEntryPlan{BP_DATA_CURRENTS, 1}}, kCurrentType),
                      bptest::Site("India", 8, 8, {BpEntryPlan{BP_DATA_TIDES, 3}}, kTideType),
                      bptest::Site("Juliet", 9, 9, {}, kCurrentType)};
        plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
        ASSERT_EQ(Bind(plan), KTX_SUCCESS);
        // Offsets are packed as HHMMSS, so 10000 means 1:00:00, or 3600 s.
        tc_SetLocalTimeOffset(ctx(), 10000);
    }
};

TEST_F(PredictionTest, StatusesByPortTable)
{
    struct Case {
        PortCode port;
        PackedDate date;
        KtxStatus tide;
    };
    // Dates are packed as DDMMYY without leading zeros. 10200 is 1 February 2000 and 311250 is 31
    // December 2050, the two ends of the accepted range; 310100 and 10151 are the days just
    // outside it.
    const Case cases[] = {
        {1, 150625, KTX_SUCCESS},       {2, 150625, TC_MISSING_VALUE},  // no low-water ratio
        {3, 150625, BP_NO_DATA},        {4, 150625, BP_FILTERED},
        {5, 150625, TC_MISSING_VALUE},  {6, 150625, KTX_SUCCESS},
        {9, 150625, TC_UNSUPPORTED_TYPE}, {1, 310100, TC_DATE_OUT_OF_RANGE},
        {1, 10200, KTX_SUCCESS},        {1, 10151, TC_DATE_OUT_OF_RANGE},
        {1, 311250, KTX_SUCCESS},       {1, 150651, TC_DATE_OUT_OF_RANGE},
        {6, 311250, KTX_SUCCESS},       {6, 150651, TC_DATE_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        TCSample one{};
        EXPECT_EQ(tc_GetTideByPortCode(ctx(), c.port, c.date, 120000, &one), c.tide) << c.port << " " << c.date;
        // The filter must read 5 after failed tide calls as well as after successful ones.
        EXPECT_EQ(ctx()->filter, 5);
    }
    // The secondary still lists its high waters.
    TCSample events[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_DailyTidesByPortCode(ctx(), 2, 150625, events), KTX_SUCCESS);
    int highs = 0;
    for (const TCSample& e : events) {
        highs += e.kind == TC_KIND_HIGH_WATER;
        EXPECT_TRUE(e.kind == TC_KIND_HIGH_WATER || e.kind == TC_KIND_NO_TIDE_EVENT);
    }
    EXPECT_GE(highs, 1);
    // Daily currents: a port without the service.
    TCCurrentSample currents[TC_DAILY_CURRENT_EVENTS];
    // The array has no initial values, so the loop below passes only if the failing call still
    // writes every entry.
    EXPECT_EQ(tc_DailyCurrentsByPortCode(ctx(), 10, 150625, currents), TC_NO_CURRENT_SERVICE);
    for (const TCCurrentSample& e : currents) {
        EXPECT_EQ(e.kind, TC_KIND_NO_CURRENT);
    }
    TCCurrentSample current{};
    // Juliet has the current type but no data, so a single value is missing where the daily list
    // reports no service. Echo has no data either, but its tide type is what decides the status.
    EXPECT_EQ(tc_GetCurrentByPortCode(ctx(), 10, 150625, 0, &current), TC_MISSING_VALUE);
    EXPECT_EQ(tc_GetCurrentByPortCode(ctx(), 5, 150625, 0, &current), BP_FILTERED);
    // Past the tables' end in January 2051, currents of either method too.
    for (PortCode port : {7, 8}) {
        EXPECT_EQ(tc_GetCurrentByPortCode(ctx(), port, 311250, 120000, &current), KTX_SUCCESS) << port;
        EXPECT_EQ(tc_GetCurrentByPortCode(ctx(), port, 150651, 120000, &current), TC_DATE_OUT_OF_RANGE) << port;
        EXPECT_EQ(tc_DailyCurrentsByPortCode(ctx(), port, 150651, currents), TC_DATE_OUT_OF_RANGE) << port;
    }
    EXPECT_EQ(ctx()->filter, 6);
}

TEST_F(PredictionTest, SeriesLengthsAndTimes)
{
    // Kind 99 marks a slot no call has written, which shows where each series stops.
    std::vector<TCSample> samples(100, TCSample{99, 0, 0.0});
    for (PortCode port : {1, 6}) {
        ASSERT_EQ(tc_GetTidesByPortCode(ctx(), port, 150625, 0, 24, 5, samples.data()), KTX_SUCCESS);
        EXPECT_NE(samples[95].kind, 99);
        EXPECT_EQ(samples[96].kind, 99);
        // Step codes count units of 3 minutes, so code 5 is 15 minutes and 24 hours give 96
        // samples. The last lies 95 * 15 = 1425 minutes after midnight, at 23:45.
        EXPECT_EQ(samples[95].time, 234500);
        // Slots 48 to 95 still hold the 15-minute series, so without this reset the check of slot
        // 48 would fail.
        samples.assign(100, TCSample{99, 0, 0.0});
        ASSERT_EQ(tc_GetTidesByPortCode(ctx(), port, 150625, 0, 24, 10, samples.data()), KTX_SUCCESS);
        EXPECT_NE(samples[47].kind, 99);
        EXPECT_EQ(samples[48].kind, 99);
        samples.assign(100, TCSample{99, 0, 0.0});
        // A step of 0 and a negative duration share one status, and neither may touch the first
        // slot.
        EXPECT_EQ(tc_GetTidesByPortCode(ctx(), port, 150625, 0, 24, 0, samples.data()), TC_BAD_STEP);
        EXPECT_EQ(tc_GetTidesByPortCode(ctx(), port, 150625, 0, -2, 5, samples.data()), TC_BAD_STEP);
        EXPECT_EQ(samples[0].kind, 99);
        // Code 20 is one hour, so 3 hours give 3 samples. Their times keep counting in the
        // starting day, 240000 and 250000, and do not start again at 0.
        ASSERT_EQ(tc_GetTidesByPortCode(ctx(), port, 150625, 230000, 3, 20, samples.data()), KTX_SUCCESS);
        EXPECT_EQ(samples[0].time, 230000);
        EXPECT_EQ(samples[1].time, 240000);
        EXPECT_EQ(samples[2].time, 250000);
        EXPECT_EQ(samples[3].kind, 99);
        // One value agrees with the series' first.
        TCSample one{};
        ASSERT_EQ(tc_GetTideByPortCode(ctx(), port, 150625, 230000, &one), KTX_SUCCESS);
        EXPECT_NEAR(one.height, samples[0].height, 0.002);
        samples.assign(100, TCSample{99, 0, 0.0});
    }
}

TEST_F(PredictionTest, NamesFindTheirPorts)
{
    TCSample byName{};
    TCSample byCode{};
    ASSERT_EQ(tc_GetTideByPortName(ctx(), "Alpha", 150625, 80000, &byName), KTX_SUCCESS);
    ASSERT_EQ(tc_GetTideByPortCode(ctx(), 1, 150625, 80000, &byCode), KTX_SUCCESS);
    EXPECT_EQ(byName.height, byCode.height);
    TCSample daily[TC_DAILY_TIDE_EVENTS];
    EXPECT_EQ(tc_DailyTidesByPortName(ctx(), "Foxtrot", 150625, daily), KTX_SUCCESS);
    // The calls take no buffer length, so the caller must provide the full count: 48 for code 10
    // over 24 hours, 96 for code 5.
    std::vector<TCSample> samples(48);
    EXPECT_EQ(tc_GetTidesByPortName(ctx(), "Foxtrot", 150625, 0, 24, 10, samples.data()), KTX_SUCCESS);
    TCCurrentSample c1{};
    TCCurrentSample c2{};
    ASSERT_EQ(tc_GetCurrentByPortName(ctx(), "Golf", 150625, 80000, &c1), KTX_SUCCESS);
    ASSERT_EQ(tc_GetCurrentByPortCode(ctx(), 7, 150625, 80000, &c2), KTX_SUCCESS);
    EXPECT_EQ(c1.speed, c2.speed);
    std::vector<TCCurrentSample> currents(96);
    EXPECT_EQ(tc_GetCurrentsByPortName(ctx(), "Hotel", 150625, 0, 24, 5, currents.data()), KTX_SUCCESS);
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    EXPECT_EQ(tc_DailyCurrentsByPortName(ctx(), "Hotel", 150625, events), KTX_SUCCESS);
    EXPECT_NE(events[0].kind, TC_KIND_NO_CURRENT);
}

TEST_F(PredictionTest, CurrentsSignsAndTheMagneticVariation)
{
    std::vector<TCCurrentSample> plain(96);
    ASSERT_EQ(tc_GetCurrentsByPortCode(ctx(), 7, 150625, 0, 24, 5, plain.data()), KTX_SUCCESS);
    std::vector<TCCurrentSample> stream(96);
    // Read this series before the variation is set, because the setting turns the directions of
    // later calls.
    ASSERT_EQ(tc_GetCurrentsByPortCode(ctx(), 8, 150625, 0, 24, 5, stream.data()), KTX_SUCCESS);
    bool sawZero = false;
    bool saw350 = false;
    for (const TCCurrentSample& s : stream) {
        sawZero |= s.direction == 0.0;
        saw350 |= s.direction == 350.0;
    }
    // Without both directions in the series the comparison below would have nothing to check.
    EXPECT_TRUE(sawZero && saw350);
    tc_SetMagneticVariation(ctx(), 15.0);
    std::vector<TCCurrentSample> turned(96);
    ASSERT_EQ(tc_GetCurrentsByPortCode(ctx(), 8, 150625, 0, 24, 5, turned.data()), KTX_SUCCESS);
    for (size_t i = 0; i < stream.size(); ++i) {
        if (stream[i].direction == 0.0) {
            // A direction of 0 is left unturned, while 350 + 15 = 365 wraps to 5.
            EXPECT_EQ(turned[i].direction, 0.0);
        } else if (stream[i].direction == 350.0) {
            EXPECT_DOUBLE_EQ(turned[i].direction, 5.0);
        }
        EXPECT_GE(turned[i].speed, 0.0);
    }
    // The harmonic series: magnitudes; the single value keeps its sign.
    bool negative = false;
    // Every fourth quarter-hour sample makes one check per hour. Feeding its own packed time back
    // makes both calls mean the same moment.
    for (int i = 0; i < 96; i += 4) {
        EXPECT_GE(plain[static_cast<size_t>(i)].speed, 0.0);
        TCCurrentSample one{};
        ASSERT_EQ(tc_GetCurrentByPortCode(ctx(), 7, 150625, static_cast<PackedTime>(plain[static_cast<size_t>(i)].time),
                                          &one),
                  KTX_SUCCESS);
        negative |= one.speed < 0;
    }
    EXPECT_TRUE(negative);
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    ASSERT_EQ(tc_DailyCurrentsByPortCode(ctx(), 7, 150625, events), KTX_SUCCESS);
    for (const TCCurrentSample& e : events) {
        EXPECT_GE(e.speed, 0.0);
    }
}

TEST_F(PredictionTest, TimeMeridianAndTheLocalOffset)
{
    int32_t offset = 0;
    // The third argument selects the data: 0 for tides, 1 for currents.
    ASSERT_EQ(tc_GetTimeMeridian(ctx(), 4, 0, &offset), KTX_SUCCESS);  // site type not checked
    EXPECT_EQ(offset, 3600);
    EXPECT_EQ(ctx()->filter, BP_FILTER_ALL);
    EXPECT_EQ(tc_GetTimeMeridian(ctx(), 5, 0, &offset), TC_MISSING_VALUE);
    EXPECT_EQ(tc_GetTimeMeridian(ctx(), 7, 1, &offset), KTX_SUCCESS);
    tc_SetLocalTimeOffset(ctx(), -23000);
    // The sign covers the whole packed value, so -23000 is -(2 h 30 min) = -9000 s.
    EXPECT_EQ(ctx()->tide.localOffset, -(2 * 3600 + 30 * 60));
    // The sun and moon take the meridian's offset.
    ASSERT_EQ(tc_GetTimeMeridian(ctx(), 1, 0, &offset), KTX_SUCCESS);
    PackedTime rise = 0;
    PackedTime set = 0;
    // The offset goes in as an argument without a context, so the -2:30 set above plays no part.
    EXPECT_EQ(tc_GetSunriseSunset(offset, 150625, 45.0, -37.5, &rise, &set), KTX_SUCCESS);
}

}  // namespace
