// Secondary stations: their reference's curves and events through the ring
// of twelve extremes, shifted and scaled by their corrections.
#include "marine/tc_secondary.h"
#include "marine/tc_fixed.h"
#include "marine/tests/tc_station_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tctest;
using tctest::Record;
namespace ref = tide_reference;

// Work arrays handed to the prediction calls and shared by all tests here. Each call may overwrite
// them, so no test reads results from them.
int32_t gRatios[BP_RATE_RATIOS];
int32_t gValues[BP_SAMPLE_SLOTS];

constexpr uint32_t kCaller = 1750000000u;  // 2025-06-15
// At the 600 s step used by the curves this covers 50 hours, about four tides of each kind for a
// semidiurnal station.
constexpr int kSamples = 300;              // two chunks of 10 minutes

// The order is the high-water time, ratio and height, then the same three for low water. Times are
// in minutes and heights in metres: a time of 25 moves the curve by 1500 s.
SecondaryTideStation Corrections(float highTime, float highRatio, float highHeight, float lowTime, float lowRatio,
                                 float lowHeight)
{
    SecondaryTideStation s;
    const float values[6] = {highTime, highRatio, highHeight, lowTime, lowRatio, lowHeight};
    std::copy(std::begin(values), std::end(values), s.values);
    return s;
}

// Each test binds a reference with its secondaries, loads the stations by record index and
// compares their curves or events. The helpers use one fixed start and step, so index k means the
// same moment in every curve.
class SecondaryTideTest : public StationLoadTest {
protected:
    // Record 0 the semidiurnal test station, then one secondary of it per
    // correction record.
    void BindSecondaries(const std::vector<SecondaryTideStation>& secondaries)
    {
        // The reference must come first, because each secondary names it through Entry(0). The
        // secondary at position i of the argument therefore loads as record i + 1.
        std::vector<BpDataRecordPlan> records = {Record(0, TideRecordOf(TestStations()[0]))};
        for (const SecondaryTideStation& s : secondaries) {
            records.push_back(Record(0, WriteSecondaryTide(s), BP_DATA_TIDES, Entry(0)));
        }
        BindStations(records, {});
    }

    void Load(int i, TideStation* station)
    {
        uint16_t type = 0;
        // ASSERT_EQ needs a void function, hence the out-parameter. A failure here ends only this
        // helper, and the calling test goes on.
        ASSERT_EQ(LoadTide(i, station, &type), KTX_SUCCESS);
    }

    std::vector<TCSample> Curve(const TideStation& station, bool primary)
    {
        std::vector<TCSample> samples(kSamples);
        // A primary is computed from the station's own set and a secondary from its corrections,
        // which lead to the reference. Asking a loaded secondary with primary = true would skip
        // the corrections.
        if (primary) {
            TC_compute_primary_tide_array(&station.set, kCaller, 600, kSamples, samples.data(), gValues, gRatios);
        } else {
            TC_compute_secondary_tide_array(&station.secondary, kCaller, 600, kSamples, samples.data(), gValues,
                                            gRatios);
        }
        return samples;
    }

    std::vector<TCSample> Events(const TideStation& station, bool primary, int count = 60)
    {
        std::vector<TCSample> events(static_cast<size_t>(count));
        if (primary) {
            TC_next_primary_tides(&station.set, kCaller, events.data(), count, gRatios);
        } else {
            TC_next_secondary_tides(&station.secondary, kCaller, events.data(), count, gRatios);
        }
        return events;
    }
};

TEST_F(SecondaryTideTest, NeutralCorrectionsReproduceTheReference)
{
    BindSecondaries({Corrections(0, 1, 0, 0, 1, 0), Corrections(25, 1, 0, 25, 1, 0)});
    // Static storage keeps the stations off the stack and their addresses fixed for the whole
    // test.
    static TideStation primary;
    static TideStation same;
    static TideStation shifted;
    Load(0, &primary);
    Load(1, &same);
    Load(2, &shifted);
    const std::vector<TCSample> reference = Curve(primary, true);
    const std::vector<TCSample> curve = Curve(same, false);
    for (int k = 0; k < kSamples; ++k) {
        EXPECT_EQ(curve[k].time, reference[k].time);
        // Neutral corrections must not change a single millimetre of the curve, so it is compared
        // exactly. The events below get 2 s and 1 mm of room.
        EXPECT_EQ(curve[k].height, reference[k].height) << k;
        EXPECT_EQ(curve[k].kind, reference[k].kind) << k;
    }
    // 60 events over a month, batches of 50: the reference's.
    const std::vector<TCSample> expected = Events(primary, true);
    const std::vector<TCSample> events = Events(same, false);
    for (size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(events[k].kind, expected[k].kind) << k;
        EXPECT_NEAR(events[k].time, expected[k].time, 2) << k;
        EXPECT_NEAR(events[k].height, expected[k].height, 0.001) << k;
    }
    // Both time differences 25 minutes: the same curve and events 1500 s on.
    const std::vector<TCSample> later = Curve(shifted, false);
    std::vector<int32_t> heights(kSamples);
    // A station 25 minutes late shows at time t what its reference showed at t - 1500 s, so the
    // reference is started 1500 s earlier. This function takes station seconds, hence the
    // conversion from the caller's time first.
    compute_primary_tide_array(&primary.set, tc_CallerToStation(kCaller, primary.set.localMinusStation) - 1500, 600,
                               kSamples, heights.data());
    for (int k = 0; k < kSamples; ++k) {
        // The lower-level array holds whole millimetres, and 0.001 turns them into the metres of
        // the samples.
        EXPECT_EQ(later[k].height, heights[k] * 0.001) << k;
    }
    const std::vector<TCSample> moved = Events(shifted, false);
    // The first event may be one that the shift brings past the start.
    const size_t first = static_cast<uint32_t>(moved[0].time) - 1500u < static_cast<uint32_t>(expected[0].time) ? 1 : 0;
    for (size_t k = 0; k + first < moved.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(moved[k].time)),
                    static_cast<uint32_t>(expected[k + first].time) + 1500.0, 2.0)
            << k;
        EXPECT_EQ(moved[k].kind, expected[k + first].kind);
    }
}

TEST_F(SecondaryTideTest, RatiosAndHeightDifferencesScale)
{
    // Ratios 1.1: heights scaled. High water +0.2 m, low water -0.1 m with
    // ratios 1: the difference follows the level within the window.
    BindSecondaries(
        {Corrections(0, 1, 0, 0, 1, 0), Corrections(0, 1.1f, 0, 0, 1.1f, 0), Corrections(0, 1, 0.2f, 0, 1, -0.1f)});
    static TideStation same;
    static TideStation scaled;
    static TideStation offset;
    Load(1, &same);
    Load(2, &scaled);
    Load(3, &offset);
    const std::vector<TCSample> reference = Curve(same, false);
    const std::vector<TCSample> curve = Curve(scaled, false);
    for (int k = 0; k < kSamples; ++k) {
        // The room of just over 1 mm is for heights that are kept in whole millimetres on both
        // sides.
        EXPECT_NEAR(curve[k].height, reference[k].height * 1.1, 0.0011) << k;
    }
    const std::vector<TCSample> base = Events(same, false, 8);
    const std::vector<TCSample> events = Events(offset, false, 8);
    // lowest follows the smallest difference among the high waters and highest the largest among
    // the low waters. Both start outside the expected range of 0.05 to 0.2, so the first event of
    // each kind replaces its start value.
    double lowest = 1.0;
    double highest = -1.0;
    for (size_t k = 0; k < events.size(); ++k) {
        // Both stations have time differences of 0, so a height correction alone must not move an
        // event.
        EXPECT_EQ(events[k].time, base[k].time);
        // The difference follows the height's level fraction: at the
        // window's highest water the full high-water difference, at 0 the
        // mean of both.
        const double difference = events[k].height - base[k].height;
        // The limit covers low waters too. A fraction of 0.5 gives -0.1 + 0.5 * 0.3 = 0.05, so a
        // low water at or above height 0 does not get the full -0.1.
        EXPECT_GE(difference, 0.05 - 0.001) << k;
        EXPECT_LE(difference, 0.2 + 0.001) << k;
        (events[k].kind == TC_KIND_HIGH_WATER ? lowest : highest) =
            events[k].kind == TC_KIND_HIGH_WATER ? std::min(lowest, difference) : std::max(highest, difference);
    }
    // Every high water must be raised by more than every low water.
    EXPECT_GT(lowest, highest);
}

TEST(ExtremesRing, FractionsAndTheBracketMend)
{
    // Level fraction: 0.5 at 0, 1 at and above the window's maximum.
    struct Level {
        int32_t value;
        int32_t fraction;
    };
    // Fractions are fixed point with 65536 as 1. The two sides of 0 are scaled apart: 1000 of 2000
    // gives 0.5 + 0.25 = 0.75, or 49152, and -500 of -1000 gives 0.5 - 0.25 = 0.25, or 16384.
    const Level levels[] = {{0, 32768}, {2000, 65536}, {2500, 65536}, {-1000, 0}, {1000, 49152}, {-500, 16384}};
    for (const Level& l : levels) {
        EXPECT_EQ(tc_LevelFraction(l.value, -1000, 2000), l.fraction) << l.value;
    }
    // Speeds have no midpoint at 0: 150 lies halfway from 100 to 200, and a speed below the range
    // is held at 0.
    EXPECT_EQ(tc_SpeedFraction(150, 100, 200), 32768);
    EXPECT_EQ(tc_SpeedFraction(50, 100, 200), 0);
    // The reference time of a secondary time: linear in the bracket, held
    // to it, and the previous reference time for an empty or reversed one.
    struct Map {
        uint32_t t;
        uint32_t from;
        uint32_t to;
        uint32_t expected;
    };
    // The bracket maps onto 10000 to 11000, so 1500 in 1000 to 2000 gives 10500. An empty bracket
    // has no width to divide by. The last row lies above 2^31 and fails if times are treated as
    // signed.
    const Map maps[] = {
        {1500, 1000, 2000, 10500},
        {500, 1000, 2000, 10000},   // before the bracket
        {2500, 1000, 2000, 11000},  // after it
        {1500, 1000, 1000, 10000},  // empty
        {1500, 2000, 1000, 10000},  // reversed by the time differences
        {4000000000u, 3999990000u, 4000010000u, 10500},
    };
    for (const Map& m : maps) {
        EXPECT_EQ(tc_MapBracket(m.t, m.from, m.to, 10000, 11000), m.expected) << m.t;
    }
    // A height of 0 mm takes the mean of the two time differences.
    SecondaryTideCorrections c{};
    c.highTime = 1200;
    c.lowTime = -600;
    ExtremesRing ring{};
    // The ring only points at the corrections, so c has to outlive it.
    ring.tide = &c;
    ring.low = -1500;
    ring.high = 1500;
    // The entry is marked as high water but has height 0. The height decides and not the kind:
    // -600 + 0.5 * (1200 + 600) = 300.
    const TCExtremeEntry zero{0, 0, TC_HIGH_WATER, 0, 0};
    EXPECT_EQ(compute_secondary_tide_time(&ring, &zero), 300);
    // 1600 lies above the ring's high of 1500, so the fraction is held at 1 and the full
    // high-water difference of 1200 applies.
    const TCExtremeEntry top{0, 0, TC_HIGH_WATER, 1600, 0};
    EXPECT_EQ(compute_secondary_tide_time(&ring, &top), 1200);
}

TEST_F(SecondaryTideTest, AReferenceWithoutExtremesKeepsItsLastCorrections)
{
    // A 36-byte reference: no extreme to find, a constant level.
    HarmonicTideStation flat;
    // With a mean and no constituents the level stays at 1.5 m.
    flat.mean = 1.5f;
    BindStations({Record(0, WriteHarmonicTide(flat)),
                  Record(0, WriteSecondaryTide(Corrections(10, 1.2f, 0.1f, -10, 1.2f, 0.1f)), BP_DATA_TIDES, Entry(0))},
                 {});
    static TideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    const std::vector<TCSample> curve = Curve(station, false);
    for (const TCSample& s : curve) {
        // High and low water have the same ratio and height difference, so the result is 1.5 * 1.2
        // + 0.1 = 1.9 at any level fraction. The time differences of 10 and -10 minutes cannot
        // show on a constant level.
        EXPECT_NEAR(s.height, 1.5 * 1.2 + 0.1, 0.002);
    }
    // All five slots must be filled with the no-event kind, so a search that finds nothing still
    // ends and leaves defined entries.
    for (const TCSample& e : Events(station, false, 5)) {
        EXPECT_EQ(e.kind, TC_KIND_NO_TIDE_EVENT);
    }
}

// ---- Currents ----

class SecondaryCurrentTest : public StationLoadTest {
protected:
    // Record 0 the semidiurnal test station as a reversing current (knots
    // for metres, flood 45, ebb 225), then its secondaries.
    void BindSecondaries(const std::vector<SecondaryCurrentStation>& secondaries, uint16_t type = 0)
    {
        HarmonicCurrentStation current = ReversingOf(TestStations()[0]);
        // Only a nonzero type adds the second set of constituents that a rotary reference needs.
        // With type 0 the current runs along one axis.
        if (type != 0) {
            current.second = std::make_pair(0.3f, PairsByRow(TestStations()[0], 0.2));
        }
        // The type belongs to the reference alone. The secondaries are written with type 0 and get
        // their kind of current through the entry they refer to.
        std::vector<BpDataRecordPlan> records = {Record(type, WriteHarmonicCurrent(current))};
        for (const SecondaryCurrentStation& s : secondaries) {
            records.push_back(Record(0, WriteSecondaryCurrent(s), BP_DATA_CURRENTS, Entry(0)));
        }
        BindStations({}, records);
    }

    void Load(int i, CurrentStation* station)
    {
        uint16_t type = 0;
        ASSERT_EQ(LoadCurrent(i, station, &type), KTX_SUCCESS);
    }
};

// The values are four time differences in minutes, in the order slack before flood, flood, slack
// before ebb, ebb, followed by the two speed ratios.
SecondaryCurrentStation CurrentCorrections(float slackFlood, float flood, float slackEbb, float ebb, float floodRatio,
                                           float ebbRatio)
{
    SecondaryCurrentStation s;
    const float values[6] = {slackFlood, flood, slackEbb, ebb, floodRatio, ebbRatio};
    std::copy(std::begin(values), std::end(values), s.values);
    // These differ from the reference's 45 and 225 degrees, so a direction taken from the wrong
    // station shows up. Samples hold minutes of arc: 10 degrees is 600 and 200 degrees is 12000.
    s.directions = std::make_pair(10.0f, 200.0f);
    return s;
}

TEST_F(SecondaryCurrentTest, NeutralCorrectionsReproduceTheReference)
{
    BindSecondaries({CurrentCorrections(0, 0, 0, 0, 1, 1), CurrentCorrections(0, 0, 0, 0, 1.2f, 0.8f)});
    static CurrentStation primary;
    static CurrentStation same;
    static CurrentStation scaled;
    Load(0, &primary);
    Load(1, &same);
    Load(2, &scaled);
    std::vector<TCCurrentSample> reference(kSamples);
    std::vector<TCCurrentSample> curve(kSamples);
    std::vector<TCCurrentSample> stronger(kSamples);
    TC_compute_primary_current_array(&primary.sets[0], kCaller, 600, kSamples, reference.data(), gValues, gRatios);
    TC_compute_secondary_current_array(&same.secondary, kCaller, 600, kSamples, curve.data(), gValues, gRatios);
    TC_compute_secondary_current_array(&scaled.secondary, kCaller, 600, kSamples, stronger.data(), gValues, gRatios);
    for (int k = 0; k < kSamples; ++k) {
        EXPECT_EQ(curve[k].speed, reference[k].speed) << k;
        EXPECT_EQ(curve[k].kind, reference[k].kind) << k;
        // The secondary's own directions.
        EXPECT_EQ(curve[k].direction, reference[k].speed < 0.1 ? 0 : reference[k].kind == TC_KIND_EBB ? 12000 : 600);
        // The ratio applied to a sample lies between the ebb's 0.8 and the flood's 1.2. A
        // reference speed of 2.0 must therefore come out between 1.6 and 2.4.
        EXPECT_LE(stronger[k].speed, reference[k].speed * 1.2 + 0.001) << k;
        EXPECT_GE(stronger[k].speed, reference[k].speed * 0.8 - 0.001) << k;
    }
    std::vector<TCCurrentSample> expected(60);
    std::vector<TCCurrentSample> events(60);
    std::vector<TCCurrentSample> scaledEvents(60);
    TC_next_primary_currents(&primary.sets[0], kCaller, expected.data(), 60, gRatios);
    TC_next_secondary_currents(&same.secondary, kCaller, events.data(), 60, gRatios);
    TC_next_secondary_currents(&scaled.secondary, kCaller, scaledEvents.data(), 60, gRatios);
    for (size_t k = 0; k < events.size(); ++k) {
        // The trace adds the event's index to each failure message inside this block.
        SCOPED_TRACE(k);
        EXPECT_EQ(events[k].kind, expected[k].kind);
        EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(events[k].time)),
                    static_cast<double>(static_cast<uint32_t>(expected[k].time)), 120.0);
        EXPECT_EQ(scaledEvents[k].kind, expected[k].kind);
        if (expected[k].kind == TC_MAX_FLOOD || expected[k].kind == TC_MAX_EBB) {
            // The primary's events may carry a sign, while the secondary's speeds are magnitudes,
            // hence the absolute value.
            EXPECT_NEAR(events[k].speed, std::abs(expected[k].speed), 0.002);
            // At the window's strongest maxima the full ratio.
            const double ratio = expected[k].kind == TC_MAX_FLOOD ? 1.2 : 0.8;
            // Weaker maxima get a ratio between the two, so the room is wide. A flood of 2.0 is
            // expected near 2.4 and accepted from 1.7 to 3.1.
            EXPECT_NEAR(scaledEvents[k].speed, events[k].speed * ratio, 0.35 * events[k].speed);
            EXPECT_EQ(events[k].direction, expected[k].kind == TC_MAX_FLOOD ? 600 : 12000);
        } else {
            EXPECT_EQ(events[k].speed, 0.0);
        }
    }
}

TEST_F(SecondaryCurrentTest, TimeDifferencesMoveTheEvents)
{
    // Slacks 20 minutes later, maxima 40.
    BindSecondaries({CurrentCorrections(0, 0, 0, 0, 1, 1), CurrentCorrections(20, 40, 20, 40, 1, 1)});
    static CurrentStation same;
    static CurrentStation later;
    Load(1, &same);
    Load(2, &later);
    TCCurrentSample base[12];
    TCCurrentSample moved[12];
    TC_next_secondary_currents(&same.secondary, kCaller, base, 12, gRatios);
    // Starting an hour later drops events from the front of the list, so equal indices no longer
    // mean the same event. The loops below therefore pair events by kind and time.
    TC_next_secondary_currents(&later.secondary, kCaller + 3600, moved, 12, gRatios);
    int matched = 0;
    for (const TCCurrentSample& m : moved) {
        for (const TCCurrentSample& b : base) {
            if (b.kind != m.kind) {
                continue;
            }
            // The first operand is a double, so an event earlier than its candidate gives a
            // negative shift and does not wrap around.
            const double shift = static_cast<double>(static_cast<uint32_t>(m.time)) - static_cast<uint32_t>(b.time);
            const double expected = b.kind == TC_MAX_FLOOD || b.kind == TC_MAX_EBB ? 2400.0 : 1200.0;
            // Events of one kind lie hours apart in a semidiurnal current, so a wrong pair does
            // not fall within 180 s of the expected shift.
            if (std::abs(shift - expected) <= 180.0) {
                ++matched;
            }
        }
    }
    // Not all 12 can be required, because the two lists start an hour apart and events at either
    // end may have no partner.
    EXPECT_GE(matched, 8);
}

TEST_F(SecondaryCurrentTest, RotarySecondaries)
{
    // A rotary reference along and across the flood axis: maxima take the
    // secondary's flood and ebb directions.
    BindSecondaries({CurrentCorrections(0, 0, 0, 0, 1, 1)}, kStationRotaryFloodAxis);
    static CurrentStation station;
    Load(1, &station);
    // The corrections point into the station that holds them, so the station must stay in place
    // while they are used.
    ASSERT_EQ(station.secondary.reference, &station.rotary);
    TCCurrentSample events[11];
    TC_next_secondary_rotaries(&station.secondary, kCaller, events, 11, gRatios);
    TCCurrentSample expected[11];
    TC_next_primary_rotaries(&station.rotary, kCaller, expected, 11, gRatios);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(events[k].kind, expected[k].kind);
        EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(events[k].time)),
                    static_cast<double>(static_cast<uint32_t>(expected[k].time)), 2.0);
        // Neutral ratios leave the speeds as they were. Only the directions of the maxima are
        // replaced by the secondary's own.
        EXPECT_NEAR(events[k].speed, expected[k].speed, 0.002);
        if (events[k].kind == TC_MAX_FLOOD) {
            EXPECT_EQ(events[k].direction, 600);
        }
        if (events[k].kind == TC_MAX_EBB) {
            EXPECT_EQ(events[k].direction, 12000);
        }
    }
    std::vector<TCCurrentSample> samples(96);
    // The context's sample arrays serve as work space here in place of gValues. The 96 steps of
    // 900 s cover 24 hours.
    TC_compute_secondary_rotary_array(&station.secondary, kCaller, 900, 96, samples.data(), ctx()->tide.samples,
                                      ctx()->tide.sampleKinds, gRatios);
    for (const TCCurrentSample& s : samples) {
        EXPECT_NE(s.kind, TC_KIND_NO_CURRENT);
        // 21600 minutes of arc is a full circle, so a direction must already be wrapped below it.
        EXPECT_LT(s.direction, 21600);
    }

    // A reference without extremes: every entry of kind 8, so the
    // direction is 180 degrees and the samples have no kind.
    CurrentSet still[2] = {{{400, 0, ctx()->tide.constituents, 0, 0}, 0, 0, 0},
                           {{300, 0, ctx()->tide.constituents, 0, 0}, 0, 0, 0}};
    // The two axes hold constant speeds of 400 and 300, and the directions stay at 600 and 12000.
    const RotarySet flat{{&still[0], &still[1]}, 0, 600, 12000};
    // Working on a copy lets the reference be swapped without touching the loaded station. The
    // copy points at flat, which points at still, so both must live until the call returns.
    SecondaryCurrentCorrections c = station.secondary;
    c.reference = &flat;
    RotaryValue values[4];
    int32_t kinds[4];
    // This level works in station seconds, so the 2000 epoch is taken off the caller's time by
    // hand.
    compute_secondary_rotary_array(&c, kCaller - TC_EPOCH_2000, 900, 4, values, kinds, gRatios);
    for (int k = 0; k < 4; ++k) {
        // 10800 minutes of arc is 180 degrees.
        EXPECT_EQ(values[k].direction, 10800);
        // The speed is the length of the two axes together: the root of 400 * 400 + 300 * 300 is
        // 500.
        EXPECT_EQ(values[k].speed, 500);
        EXPECT_EQ(kinds[k], TC_KIND_NO_CURRENT);
    }
}

}  // namespace
