// Reversing, hydraulic and rotary currents of primary stations: the test
// stations written as current records, against double-precision sums.
#include "marine/tc_current.h"
#include "marine/tc_fixed.h"
#include "marine/tests/tc_station_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using namespace tctest;
using tctest::Record;
namespace ref = tide_reference;

// Working space that the event searches are handed for their ratios. The tests share it and don't
// read it back, so nothing may rely on what one search leaves here for the next.
int32_t gRatios[BP_RATE_RATIOS];

// The first event of a signed current after t by a dense double search: a
// slack where the speed changes sign, a maximum where its slope does.
struct ReferenceEvent {
    // One of the TC_ event kinds, comparable with CurrentEvent::kind. With TC_NO_CURRENT_EVENT the
    // time is where the scan stopped, not an event.
    int kind;
    double time;
};
// Scans forward in one-minute steps and bisects the first minute in which a sign differs at its
// two ends. Two zeros inside one minute would cancel and be missed, which the slow tidal sums used
// here don't produce.
ReferenceEvent referenceCurrentEvent(const std::function<double(double)>& speed, double t)
{
    // Change of speed over one second centred on x. Its sign alone is used, so it needs no
    // division by the interval.
    auto slope = [&](double x) { return speed(x + 0.5) - speed(x - 0.5); };
    // Bisection that keeps the sign found at lo on the lo side, so it serves rising and falling
    // zeros alike. f must have different signs at lo and hi.
    auto refine = [](const std::function<double(double)>& f, double lo, double hi) {
        const bool positive = f(lo) > 0;
        // Forty halvings shrink the 60 s bracket to about 5e-11 s, finer than a double can resolve
        // at times near 1e9 s, so the reference adds no error of its own.
        for (int k = 0; k < 40; ++k) {
            const double mid = 0.5 * (lo + hi);
            ((f(mid) > 0) == positive ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    double a = t;
    // 2400 steps of 60 s cover 144000 s, or 40 hours.
    for (int i = 0; i < 2400; ++i) {
        const double b = a + 60.0;
        // The zero test comes before the slope test, so a slack wins when both fall in the same
        // minute. A speed of exactly 0 counts with the negative side, so a zero on a minute mark
        // is still caught once.
        if ((speed(a) > 0) != (speed(b) > 0)) {
            return {speed(a) > 0 ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, refine(speed, a, b)};
        }
        if ((slope(a) > 0) != (slope(b) > 0)) {
            // The kind follows the slope alone: rising then falling is a maximum flood, even if
            // the speed is below zero at that moment.
            return {slope(a) > 0 ? TC_MAX_FLOOD : TC_MAX_EBB, refine(slope, a, b)};
        }
        a = b;
    }
    return {TC_NO_CURRENT_EVENT, a};
}

// Binds the shared test stations as current records and hands back, for a loaded station, the
// constants its double-precision reference must use. BindReversing has to run before Load, because
// Load looks up the same index in stations_.
class CurrentTest : public StationLoadTest {
protected:
    // Binds the test stations as reversing current stations (knots for
    // metres), flood 45 degrees, ebb 225, mean 0, and loads station i.
    void BindReversing(uint16_t type, double scale)
    {
        stations_ = TestStations();
        std::vector<BpDataRecordPlan> records;
        for (const ref::Station& s : stations_) {
            // Records are appended in the order of stations_, so record i and stations_[i]
            // describe the same station.
            records.push_back(Record(type, WriteHarmonicCurrent(ReversingOf(s, scale))));
        }
        BindStations({}, records);
    }

    // Loads current station i; its constants as loaded, mean 0.
    ref::Station Load(size_t i, CurrentStation* station, double scale = 1.0, double unit = 0.001)
    {
        uint16_t type = 0;
        EXPECT_EQ(LoadCurrent(static_cast<int>(i), station, &type), KTX_SUCCESS);
        // The reference is built from the constants as loaded, so that the comparison measures the
        // arithmetic and not the rounding of the record. The callers pass a unit of 0.001 for
        // plain reversing stations and 0.01 for hydraulic ones.
        ref::Station loaded = AsLoaded(stations_[i], scale, unit);
        // The records are written with mean 0, while the test station carries a water level of its
        // own. Left in, that level would offset the whole reference curve.
        loaded.meanLevel = 0;
        return loaded;
    }

    std::vector<ref::Station> stations_;
};

TEST_F(CurrentTest, ReversingSpeedsFollowTheDoubleSum)
{
    BindReversing(0, 1.0);
    std::mt19937 random(3805);
    // 1609459200 s is 18628 days, so the instants run from the start of 2000 to the start of 2051,
    // just short of the last astronomical sample.
    std::uniform_int_distribution<uint32_t> instant(0u, 1609459200u);
    for (size_t i = 0; i < stations_.size(); ++i) {
        SCOPED_TRACE(stations_[i].name);
        static CurrentStation station;
        const ref::Station loaded = Load(i, &station);
        // A fixed 0.005 knot plus a share that grows with the amplitudes: constituents adding up
        // to 5 knots are allowed 0.005 + 0.0015 = 0.0065 knot.
        const double tolerance = 0.005 + 3e-4 * AmplitudeSum(loaded);
        for (int k = 0; k < 30; ++k) {
            const uint32_t t = instant(random);
            EXPECT_NEAR(compute_primary_current(&station.sets[0], t) / 1000.0, ref::height(loaded, t), tolerance);
        }
        // Starts at a midnight and takes 200 samples 900 s apart, 49 h 45 min in all, so that the
        // array form is also checked across the two midnights that follow.
        const uint32_t day = 9100u * 86400u;
        std::vector<int32_t> speeds(200);
        compute_primary_current_array(&station.sets[0], day, 900, 200, speeds.data());
        for (size_t k = 0; k < speeds.size(); ++k) {
            EXPECT_NEAR(speeds[k] / 1000.0, ref::height(loaded, day + 900.0 * k), tolerance) << k;
        }
    }
}

TEST_F(CurrentTest, HydraulicSpeedsAreTheRootOfTheSum)
{
    BindReversing(kStationHydraulic, 0.5);
    std::mt19937 random(3806);
    std::uniform_int_distribution<uint32_t> instant(0u, 1609459200u);
    for (size_t i = 0; i < stations_.size(); ++i) {
        SCOPED_TRACE(stations_[i].name);
        static CurrentStation station;
        // Hydraulic amplitudes are squares of speeds in steps of 0.01, hence the coarser unit than
        // the 0.001 of a plain reversing station.
        const ref::Station loaded = Load(i, &station, 0.5, 0.01);
        ASSERT_EQ(station.sets[0].hydraulic, 1);
        // |sqrt a - sqrt b| <= sqrt |a - b|.
        const double tolerance = std::sqrt(0.005 + 3e-4 * AmplitudeSum(loaded)) + 0.002;
        for (int k = 0; k < 30; ++k) {
            const uint32_t t = instant(random);
            const double s = ref::height(loaded, t);
            // The root is taken of the size and the sign put back, so a sum of -4 gives -2 knots,
            // an ebb.
            const double expected = s < 0 ? -std::sqrt(-s) : std::sqrt(s);
            EXPECT_NEAR(compute_primary_current(&station.sets[0], t) / 1000.0, expected, tolerance) << t;
        }
    }
    // No constituents and mean 0: exactly 0.
    CurrentSet flat{{0, 0, ctx()->tide.constituents, 0, 0}, 0, 0, 1};
    EXPECT_EQ(compute_primary_current(&flat, 123456789u), 0);
    flat.set.mean = 25;  // hundredths of a knot squared, mean of the root: 0.25 knot
    // With no constituents the root is 0, and the mean is added after it: 25 hundredths are 250
    // thousandths. Were the mean under the root, the result would be sqrt(0.25) = 0.5 knot, or
    // 500.
    EXPECT_EQ(compute_primary_current(&flat, 123456789u), 250);
}

TEST_F(CurrentTest, EventsFollowADenseDoubleSearch)
{
    // Hydraulic stations: the root keeps the sum's zeros and turns.
    for (uint16_t type : {uint16_t{0}, kStationHydraulic}) {
        SCOPED_TRACE(type);
        const double scale = type == 0 ? 1.0 : 0.5;
        BindReversing(type, scale);
        std::mt19937 random(3807);
        // The upper end leaves more than 100 days before 2051, so a 40 hour search from the latest
        // start stays within the sampled years.
        std::uniform_int_distribution<uint32_t> instant(200000u, 1600000000u);
        for (size_t i = 0; i < stations_.size(); ++i) {
            SCOPED_TRACE(stations_[i].name);
            static CurrentStation station;
            const ref::Station loaded = Load(i, &station, scale, type == 0 ? 0.001 : 0.01);
            const auto speed = [&](double t) { return ref::height(loaded, t); };
            for (int k = 0; k < 12; ++k) {
                const uint32_t t = instant(random);
                CurrentEvent found{};
                next_primary_current(&found, &station.sets[0], t, gRatios);
                const ReferenceEvent expected = referenceCurrentEvent(speed, t);
                // Stops here on a missing event, since the time then marks the end of the search
                // and comparing it would say nothing.
                ASSERT_NE(found.kind, TC_NO_CURRENT_EVENT) << t;
                EXPECT_EQ(found.kind, expected.kind) << t;
                // In 120 s an M2 current turns through about 1 degree, so this is a tight bound
                // even for a flat maximum.
                EXPECT_NEAR(static_cast<double>(found.time), expected.time, 120.0) << t;
            }
        }
    }
}

// A single M2 current of 1 knot at flood 10 degrees, ebb 190.
CurrentSet singleM2(ConstituentRecord* record, int32_t phase)
{
    *record = ConstituentRecord{phase, 1000, 0};
    // The set keeps a pointer to the caller's record, so the record must outlive the set, and a
    // phase changed later takes effect through it. 600 and 11400 are the directions in minutes of
    // arc: 10 x 60 and 190 x 60.
    return CurrentSet{{0, 1, record, 0, 0}, 600, 11400, 0};
}

TEST_F(CurrentTest, SlackOnAProbeAndEventsAfterThirtyHours)
{
    // The phase that puts the speed's zero exactly on the first probe.
    const uint32_t s = 700000000u;
    // The search takes its first look one hour after its start.
    const uint32_t probe = s + 3600;
    ConstituentRecord record{};
    CurrentSet set = singleM2(&record, 0);
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, probe);
    TidePair pair{};
    set_tide_data(&set.set, values, &pair);
    // With phase 0 in the record, this is the full angle of the constituent at the probe, in
    // 65536ths of a turn.
    const int32_t angle = compute_angle(0, pair.y, probe);
    // The phase is subtracted when the pair is made, so this choice leaves a right angle at the
    // probe, where the cosine is 0. An angle of 0x5000 gives phase 0x1000 and leaves 0x4000. The
    // subtraction is unsigned so that it wraps instead of overflowing.
    record.phase = static_cast<int32_t>(static_cast<uint32_t>(angle) - TC_RIGHT_ANGLE);
    set_tide_data(&set.set, values, &pair);
    // Both conditions must hold for the case to be the intended one: exactly 0 at the probe and
    // positive at the start, which makes the zero a slack before ebb.
    ASSERT_EQ(sum_variable_components(&set.set, &pair, probe), 0);
    ASSERT_GT(compute_primary_current(&set, s), 0);
    CurrentEvent found{};
    next_primary_current(&found, &set, s, gRatios);
    EXPECT_EQ(found.kind, TC_SLACK_BEFORE_EBB);
    EXPECT_EQ(found.time, probe);

    // Mf alone: its events lie days apart. Of starts an hour apart, one
    // whose event lies beyond 30 hours (but within 40) reports kind 8 at
    // the probe past 30 hours; the next start reports the event.
    ConstituentRecord fortnightly{0, 1000, 8};
    const CurrentSet slow{{0, 1, &fortnightly, 0, 0}, 0, 0, 0};
    // Starts as a real event kind, so the first pass of the loop can't be taken for the change
    // from no event to an event.
    CurrentEvent before{TC_MAX_FLOOD, 0};
    bool seen = false;
    // 400 hourly starts span 16.7 days, more than Mf's period of about 13.7 days, so the change
    // must turn up within the loop.
    for (uint32_t start = s; start < s + 400u * 3600u && !seen; start += 3600) {
        CurrentEvent event{};
        next_primary_current(&event, &slow, start, gRatios);
        if (event.kind != TC_NO_CURRENT_EVENT && before.kind == TC_NO_CURRENT_EVENT) {
            seen = true;
            EXPECT_LE(event.time, start + 108000u);
            // The start one hour earlier missed this event, so it lies near the end of the 30
            // hours: past about 29 hours, or 104400 s, checked here with some slack at 100000 s.
            EXPECT_GT(event.time, start + 100000u);
            // The previous start was start - 3600. Its report without an event must carry a time
            // from 30 hours (108000 s) up to 40 hours (144000 s) after it.
            EXPECT_GE(before.time, start - 3600 + 108000u);
            EXPECT_LT(before.time, start - 3600 + 144000u);
        }
        before = event;
    }
    // Without this, a loop that met no such change would pass with nothing checked.
    EXPECT_TRUE(seen);
}

TEST_F(CurrentTest, WrappersOnTheCallersClock)
{
    ConstituentRecord record{};
    CurrentSet set = singleM2(&record, 12345);
    set.set.localMinusStation = 7200;
    const uint32_t caller = 1700000000u;
    // The engine counts seconds from 2000 on the station's clock, so the caller's two-hour lead
    // and the epoch both come off.
    const uint32_t t0 = caller - 7200u - TC_EPOCH_2000;
    int32_t values[BP_SAMPLE_SLOTS];
    std::vector<TCCurrentSample> samples(300);
    TC_compute_primary_current_array(&set, caller, 600, 300, samples.data(), values, gRatios);
    std::vector<int32_t> speeds(300);
    compute_primary_current_array(&set, t0, 600, 256, speeds.data());
    // The second run starts 256 x 600 s after the first, so the 256 and 44 speeds join without a
    // gap or a repeat and line up with the wrapper's 300 samples.
    compute_primary_current_array(&set, t0 + 256u * 600u, 600, 44, speeds.data() + 256);
    for (size_t k = 0; k < samples.size(); ++k) {
        const int32_t v = speeds[k];
        EXPECT_EQ(static_cast<uint32_t>(samples[k].time), caller + 600u * k);
        // The caller gets a size and a kind instead of a sign, and 0 counts as flood.
        EXPECT_EQ(samples[k].kind, v < 0 ? TC_KIND_EBB : TC_KIND_FLOOD) << k;
        EXPECT_DOUBLE_EQ(samples[k].speed, std::abs(v) * 0.001) << k;
        // Below 100 thousandths (0.1 knot) the direction is reported as 0. A speed of -1500 gives
        // 1.5 knots towards 11400, while -99 gives 0.099 knot with direction 0.
        EXPECT_DOUBLE_EQ(samples[k].direction, std::abs(v) < 100 ? 0.0 : v < 0 ? 11400.0 : 600.0) << k;
    }
    TCCurrentSample events[6];
    TC_next_primary_currents(&set, caller, events, 6, gRatios);
    uint32_t t = t0;
    for (const TCCurrentSample& e : events) {
        CurrentEvent expected{};
        next_primary_current(&expected, &set, t, gRatios);
        EXPECT_EQ(e.kind, expected.kind);
        EXPECT_EQ(static_cast<uint32_t>(e.time), expected.time + 7200u + TC_EPOCH_2000);
        // The next search starts an hour after the event found, so that it isn't found again. This
        // must be the same step as the wrapper's, or the two series drift apart.
        t = expected.time + 3600;
    }
    // An M2 current: maximum flood, slack before ebb, maximum ebb, slack
    // before flood, in turn, about 3.1 hours apart.
    for (int k = 1; k < 6; ++k) {
        const int previous = events[k - 1].kind;
        const int next = previous == TC_MAX_FLOOD          ? TC_SLACK_BEFORE_EBB
                         : previous == TC_SLACK_BEFORE_EBB ? TC_MAX_EBB
                         : previous == TC_MAX_EBB          ? TC_SLACK_BEFORE_FLOOD
                                                           : TC_MAX_FLOOD;
        EXPECT_EQ(events[k].kind, next);
        EXPECT_NEAR(
            static_cast<double>(static_cast<uint32_t>(events[k].time) - static_cast<uint32_t>(events[k - 1].time)),
            12.42 * 3600 / 4, 300.0);
    }
}

// ---- Rotary currents ----

TEST(RotaryValues, PolarFormTurnAndStill)
{
    // A still current has direction 0 even with the axis at 90 degrees: the axis isn't added when
    // there is no vector to turn.
    RotaryValue value{};
    convert_rotary_current(&value, 0, 0, 5400);
    EXPECT_EQ(value.direction, 0);
    EXPECT_EQ(value.speed, 0);
    // East at 2 knots with the axis at 90 degrees: 180 degrees.
    convert_rotary_current(&value, 0, 2000 * 65536, 5400);
    // The arguments are the north and the east component. East is 90 degrees, and the axis adds 90
    // more: 180 x 60 = 10800 minutes.
    EXPECT_EQ(value.direction, 10800);
    EXPECT_EQ(value.speed, 2000);
    // A direction that would come out as 21600 is 0.
    int32_t angle = 0;
    int32_t magnitude = 0;
    const int32_t x = 1000 * 65536;
    int32_t y = 1;
    for (; y < x; ++y) {
        cartesian_to_polar(x, y, &angle, &magnitude);
        // Converts 65536ths of a turn to minutes of arc and looks for the smallest y that rounds
        // to 1. An angle of 1 gives 0.33 and rounds to 0; an angle of 2 gives 0.66 and rounds to
        // 1.
        if (fixed_round_shift(int64_t{angle} * 21600, 16) == 1) {
            break;
        }
    }
    // One minute on top of an axis of 21599 makes 21600, a full turn.
    convert_rotary_current(&value, x, y, 21599);
    EXPECT_EQ(value.direction, 0);
}

class RotaryTest : public StationLoadTest {};

TEST_F(RotaryTest, TwoComponentsFollowTwoDoubleSums)
{
    std::vector<ref::Station> stations = TestStations();
    ASSERT_GE(stations.size(), 2u);
    const double scale = 0.5;
    std::vector<BpDataRecordPlan> records;
    for (uint16_t type : {kStationRotaryNorthEast, kStationRotaryFloodAxis}) {
        HarmonicCurrentStation current;
        current.flood = 30.0f;
        current.ebb = 200.0f;
        current.mean = 0.1f;
        current.pairs = PairsByRow(stations[0], scale);
        std::vector<StationPair> second = PairsByRow(stations[1], scale);
        const size_t n = std::max(current.pairs.size(), second.size());
        // Both components are filled up to the longer list. A pair of amplitude 0 adds nothing to
        // its sum, so the references need no such filling.
        current.pairs.resize(n, {0.0f, 0.0f});
        second.resize(n, {0.0f, 0.0f});
        current.second = std::make_pair(-0.2f, second);
        records.push_back(Record(type, WriteHarmonicCurrent(current)));
    }
    BindStations({}, records);
    ref::Station north = AsLoaded(stations[0], scale);
    ref::Station east = AsLoaded(stations[1], scale);
    north.meanLevel = 0.1;
    east.meanLevel = -0.2;
    std::mt19937 random(3808);
    std::uniform_int_distribution<uint32_t> instant(0u, 1609459200u);
    for (int i = 0; i < 2; ++i) {
        static CurrentStation station;
        uint16_t type = 0;
        ASSERT_EQ(LoadCurrent(i, &station, &type), KTX_SUCCESS);
        // The north-east type is used as it stands, while the flood-axis type is turned by its
        // flood direction, 30 degrees or 1800 minutes.
        const double rotation = i == 0 ? 0.0 : 30.0;
        EXPECT_EQ(station.rotary.rotation, i == 0 ? 0 : 1800);
        for (int k = 0; k < 60; ++k) {
            const uint32_t t = instant(random);
            const double x = ref::height(north, t);
            const double y = ref::height(east, t);
            const double speed = std::hypot(x, y);
            RotaryValue value{};
            compute_primary_rotary(&value, &station.rotary, t);
            EXPECT_NEAR(value.speed / 1000.0, speed, 0.01) << t;
            // A small error turns a weak current far: 0.004 knot across 0.05 knot is 4.6 degrees,
            // but across 0.5 knot it is under 0.5 degree.
            if (speed >= 0.5) {
                // With north as x and east as y, atan2 gives a compass direction, so pure east is
                // 90. Adding 720 keeps the argument of fmod positive.
                const double direction = std::fmod(std::atan2(y, x) * 180.0 / M_PI + rotation + 720.0, 360.0);
                EXPECT_NEAR(ref::angleDifference(value.direction / 60.0, direction), 0.0, 0.5) << t;
            }
        }
    }
}

// A rotary current along the north axis from one or two constituents
// (rows), flood 0 degrees, ebb 180.
struct AxisCurrent {
    ConstituentRecord records[2];
    ConstituentRecord none[1];
    CurrentSet components[2];
    RotarySet set;

    // Takes at most two constituents, the size of records. The means are in thousandths of a knot,
    // and the east component is steady because it has no constituents.
    AxisCurrent(std::initializer_list<ConstituentRecord> constituents, int32_t eastMean = 0, int32_t northMean = 0)
    {
        int n = 0;
        for (const ConstituentRecord& r : constituents) {
            records[n++] = r;
        }
        components[0] = CurrentSet{{northMean, n, records, 0, 0}, 0, 10800, 0};
        components[1] = CurrentSet{{eastMean, 0, none, 0, 0}, 0, 10800, 0};
        set = RotarySet{{&components[0], &components[1]}, 0, 0, 10800};
    }
    // The components point into this object's own arrays and the set points at its components, so
    // a copy would still refer to the original.
    AxisCurrent(const AxisCurrent&) = delete;
};

// The speed maxima after t, by the extremum search.
std::vector<RotaryExtreme> maxima(const RotarySet* set, uint32_t t, int count)
{
    std::vector<RotaryExtreme> found;
    while (static_cast<int>(found.size()) < count) {
        CurrentEvent event{};
        next_local_primary_rotary(&event, set, t, gRatios);
        EXPECT_NE(event.kind, TC_NO_CURRENT_EVENT);
        if (event.kind == TC_NO_CURRENT_EVENT) {
            break;
        }
        // The search reports minima of speed as well, and these are stepped over without being
        // counted.
        if (event.kind == TC_SPEED_MAXIMUM) {
            RotaryValue value{};
            compute_primary_rotary(&value, set, event.time);
            found.push_back({event.kind, event.time, value.direction, value.speed});
        }
        // Moves 600 s past the event so that the next search doesn't return it again.
        t = event.time + 600;
    }
    return found;
}

TEST(RotaryEvents, MaximaWithinThreeHoursMerge)
{
    const uint32_t t = 800000000u;
    // M6 over a steady 0.15 knot: maxima 2.07 h apart, of alternating
    // strength. From just before a weaker one, the event is the stronger
    // after it.
    {
        // M6 has a period of 4.14 h and the speed peaks twice in it. The steady 0.15 knot makes
        // the peaks about 1.15 and 0.85 knot in turn.
        const AxisCurrent current({{0, 1000, 25}}, 0, 150);
        const std::vector<RotaryExtreme> found = maxima(&current.set, t, 4);
        ASSERT_EQ(found.size(), 4u);
        // The weaker peak is index 0 or 1, so the stronger one after it is within the four found.
        const int weak = found[0].speed < found[1].speed ? 0 : 1;
        ASSERT_LT(found[weak].speed, found[weak + 1].speed);
        EXPECT_NEAR(static_cast<double>(found[weak + 1].time - found[weak].time), 2.07 * 3600, 600.0);
        RotaryExtreme event{};
        next_primary_rotary(&event, &current.set, found[weak].time - 600, gRatios);
        EXPECT_EQ(event.time, found[weak + 1].time);
        EXPECT_EQ(event.speed, found[weak + 1].speed);
    }
    // M3 over the same: maxima 4.14 h apart stay two events.
    {
        const AxisCurrent current({{0, 1000, 24}}, 0, 150);
        const std::vector<RotaryExtreme> found = maxima(&current.set, t, 4);
        ASSERT_EQ(found.size(), 4u);
        const int weak = found[0].speed < found[1].speed ? 0 : 1;
        EXPECT_NEAR(static_cast<double>(found[weak + 1].time - found[weak].time), 4.14 * 3600, 900.0);
        RotaryExtreme event{};
        next_primary_rotary(&event, &current.set, found[weak].time - 600, gRatios);
        // At 4.14 h the stronger peak lies outside the three hours, so the weaker one is reported
        // in its own right.
        EXPECT_EQ(event.time, found[weak].time);
    }
}

TEST(RotaryEvents, ClassifiedByTheFloodAndEbbSides)
{
    // M2 along north with a steady 0.2 knot east: maxima near 0 and 180
    // degrees, minima between.
    const AxisCurrent current({{0, 1500, 0}}, 200);
    TCCurrentSample events[8];
    const uint32_t caller = 1800000000u;
    TC_next_primary_rotaries(&current.set, caller, events, 8, gRatios);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const TCCurrentSample& e = events[k];
        ASSERT_LE(e.kind, TC_SLACK_BEFORE_EBB);
        if (e.kind == TC_MAX_FLOOD || e.kind == TC_MAX_EBB) {
            EXPECT_NEAR(e.speed, 1.5, 0.1);
            const double expected = e.kind == TC_MAX_FLOOD ? 7.6 : 180 - 7.6;  // atan(0.2 / 1.5)
            EXPECT_NEAR(e.direction / 60.0, expected, 0.5);
        } else {
            // At the minimum the north component passes through 0 and leaves the steady 0.2 knot
            // towards the east.
            EXPECT_NEAR(e.speed, 0.2, 0.01);
            EXPECT_NEAR(e.direction / 60.0, 90.0, 3.0);  // east
        }
        if (k > 0) {
            // A slack comes before the maximum of its kind.
            const int previous = events[k - 1].kind;
            if (previous == TC_SLACK_BEFORE_FLOOD) {
                EXPECT_EQ(e.kind, TC_MAX_FLOOD);
            }
            if (previous == TC_SLACK_BEFORE_EBB) {
                EXPECT_EQ(e.kind, TC_MAX_EBB);
            }
            EXPECT_NE(e.kind, previous);
        }
    }
    // Samples take the kind of the event after them: flood (4) before a
    // maximum flood or a slack before ebb.
    std::vector<TCCurrentSample> samples(96);
    BPSamplePair pairs[BP_SAMPLE_SLOTS];
    int32_t kinds[BP_SAMPLE_SLOTS];
    TC_compute_primary_rotary_array(&current.set, caller, 900, 96, samples.data(), pairs, kinds, gRatios);
    std::vector<RotaryValue> values(96);
    compute_primary_rotary_array(&current.set, caller - TC_EPOCH_2000, 900, 96, values.data());
    for (size_t k = 0; k < samples.size(); ++k) {
        const RotaryValue& value = values[k];
        EXPECT_EQ(samples[k].speed, value.speed * 0.001);
        EXPECT_EQ(samples[k].direction, value.speed < 100 ? 0.0 : value.direction);
        RotaryExtreme next{};
        // Repeats the search from the time of this very sample, so a kind carried over too long
        // from an earlier sample would show up here.
        next_primary_rotary(&next, &current.set, caller - TC_EPOCH_2000 + 900u * static_cast<uint32_t>(k), gRatios);
        EXPECT_EQ(samples[k].kind, identify_rotary(next.kind)) << k;
    }
    EXPECT_EQ(identify_rotary(TC_MAX_FLOOD), TC_KIND_FLOOD);
    // Until the slack is reached the current is still on the side it is leaving, so a slack before
    // ebb marks the sample as flood.
    EXPECT_EQ(identify_rotary(TC_SLACK_BEFORE_EBB), TC_KIND_FLOOD);
    EXPECT_EQ(identify_rotary(TC_MAX_EBB), TC_KIND_EBB);
    EXPECT_EQ(identify_rotary(TC_SLACK_BEFORE_FLOOD), TC_KIND_EBB);
    EXPECT_EQ(identify_rotary(TC_NO_CURRENT_EVENT), TC_KIND_NO_CURRENT);
}

}  // namespace
