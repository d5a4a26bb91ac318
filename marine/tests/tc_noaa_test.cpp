// The harmonic method's operations on loaded stations, on the caller's
// clock: single values, series past midnight and the day's events against
// dense double-precision searches.
#include "marine/tc_noaa.h"
#include "marine/tc_current.h"
#include "marine/tc_status.h"
#include "marine/tests/tc_station_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using namespace tctest;
using tctest::Record;
namespace ref = tide_reference;

constexpr int32_t kLocal = 3600;  // the fixture's local offset; stations at UTC

// The extremes (slope changes of sign) and zeros of a curve in [from, to)
// by a 60-s scan refined by bisection: {time, kind} with kinds 0 high, 1
// low, 2 rising zero, 3 falling zero.
std::vector<std::pair<double, int>> referenceEvents(const std::function<double(double)>& f, double from, double to)
{
    // A centred difference over one second; only its sign is used, so it needs no scaling.
    auto slope = [&](double x) { return f(x + 0.5) - f(x - 0.5); };
    auto refine = [](const std::function<double(double)>& g, double lo, double hi) {
        // Bisection keeps lo on the side with the starting sign, so the interval always holds the
        // change. Forty halvings of 60 s leave far less than a microsecond.
        const bool positive = g(lo) > 0;
        for (int k = 0; k < 40; ++k) {
            const double mid = 0.5 * (lo + hi);
            ((g(mid) > 0) == positive ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    std::vector<std::pair<double, int>> events;
    // Two changes of the same sign test within one minute cancel and go unseen. Zero counts as not
    // positive, so a constant curve yields no events at all.
    for (double a = from; a < to; a += 60.0) {
        const double b = a + 60.0;
        if ((slope(a) > 0) != (slope(b) > 0)) {
            // A slope that starts positive turns downwards, hence a high. For the curve itself,
            // below, a positive start means a falling zero.
            events.emplace_back(refine(slope, a, b), slope(a) > 0 ? 0 : 1);
        }
        if ((f(a) > 0) != (f(b) > 0)) {
            events.emplace_back(refine(f, a, b), f(a) > 0 ? 3 : 2);
        }
    }
    // Within one minute the extreme is stored before the zero, whichever came first, so the list
    // has to be sorted by time.
    std::sort(events.begin(), events.end());
    return events;
}

// Seconds of a PackedTime of the day.
int32_t daySeconds(int32_t packed)
{
    return ut_timeofstosecs(packed);
}

// A date of the 2000s as DDMMYY and its midnight in caller seconds.
PackedDate dateOf(int day, int month, int year)
{
    // 14 March 2031 gives 140331. The century is dropped, so only years from 2000 to 2099 are
    // meant.
    return static_cast<PackedDate>(day * 10000 + month * 100 + year % 100);
}
uint32_t midnightOf(PackedDate date)
{
    uint32_t seconds = 0;
    // An ASSERT cannot be used in a function that returns a value, so a failed conversion marks
    // the test as failed and goes on with 0.
    EXPECT_EQ(tc_CallerSeconds(date, 0, &seconds), KTX_SUCCESS);
    return seconds;
}

class NoaaTest : public StationLoadTest {
protected:
    void SetUp() override
    {
        StationLoadTest::SetUp();
        stations_ = TestStations();
    }
    std::vector<ref::Station> stations_;
};

TEST(DailyEvents, MinutesRoundHalfDown)
{
    struct Case {
        uint32_t seconds;
        uint32_t rounded;
    };
    const Case cases[] = {{3600 + 30, 3600}, {3600 + 31, 3660}, {3600 + 59, 3660}, {3600, 3600}, {86399, 86400}};
    for (const Case& c : cases) {
        // The base is a whole minute, 60 x 16666667, so the difference shows the rounding alone.
        // Exactly 30 s stays down and 31 s goes up.
        EXPECT_EQ(tc_RoundToMinute(1000000020u + c.seconds) - 1000000020u, c.rounded + 0u) << c.seconds;
    }
    // The day is half open. A time of 86399 s is on it, but once rounded to 86400 it belongs to
    // the next day.
    EXPECT_TRUE(tc_OnDay(0));
    EXPECT_TRUE(tc_OnDay(86399));
    EXPECT_FALSE(tc_OnDay(86400));
    EXPECT_FALSE(tc_OnDay(-60));
}

TEST_F(NoaaTest, DailyHighAndLowWatersOverFiftyDays)
{
    std::vector<BpDataRecordPlan> records;
    for (const ref::Station& s : stations_) {
        records.push_back(Record(0, TideRecordOf(s)));
    }
    BindStations(records, {});
    std::mt19937 random(3809);
    // Days stop at 28 so that every drawn month has the date, and years stop at 2037 so that
    // caller seconds stay below 2^31; later dates have a test of their own.
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> year(2001, 2037);
    int fifthEmpty = 0;
    int pastMidnight = 0;
    for (size_t i = 0; i < stations_.size(); ++i) {
        SCOPED_TRACE(stations_[i].name);
        static TideStation station;
        uint16_t type = 0;
        ASSERT_EQ(LoadTide(static_cast<int>(i), &station, &type), KTX_SUCCESS);
        const ref::Station loaded = AsLoaded(stations_[i]);
        for (int k = 0; k < 13; ++k) {
            const PackedDate date = dateOf(day(random), month(random), year(random));
            SCOPED_TRACE(date);
            TCSample events[TC_DAILY_TIDE_EVENTS];
            ASSERT_EQ(tc_NOAADailyTides(&station, date, events, true), KTX_SUCCESS);
            // The reference curve counts UTC seconds from 2000, the caller's clock runs an hour
            // ahead. The caller's midnight is therefore 23:00 UTC of the day before, and all event
            // times are measured from there.
            const double from = midnightOf(date) - kLocal - double{TC_EPOCH_2000};
            std::vector<std::pair<double, int>> expected;
            for (const auto& e :
                 referenceEvents([&](double t) { return ref::height(loaded, t); }, from - 600, from + 86400 + 600)) {
                // Only highs and lows are kept; a height crossing zero is no tide event.
                if (e.second <= 1) {
                    expected.push_back(e);
                }
            }
            // Every event found is one of the day's, within 2 minutes and
            // 1 cm, in time order; no slot after the events.
            size_t next = 0;
            int found = 0;
            for (const TCSample& e : events) {
                if (e.kind == TC_KIND_NO_TIDE_EVENT) {
                    continue;
                }
                ++found;
                const double t = from + daySeconds(e.time);
                // The index only moves forward, so an event out of time order, or two events for
                // one extreme, would fail to match.
                while (next < expected.size() && expected[next].first < t - 120) {
                    ++next;
                }
                ASSERT_LT(next, expected.size()) << e.time;
                EXPECT_NEAR(t, expected[next].first, 120.0) << e.time;
                // The two numberings coincide, 0 for high and 1 for low water, so the kinds can be
                // compared directly.
                EXPECT_EQ(e.kind, expected[next].second) << e.time;
                EXPECT_NEAR(e.height, ref::height(loaded, expected[next].first), 0.01);
                EXPECT_LT(e.time, 240000);
                ++next;
            }
            // The day's extremes more than 3 hours from their neighbours and
            // a few minutes inside the day are all found.
            int inside = 0;
            for (size_t n = 0; n < expected.size(); ++n) {
                const double t = expected[n].first;
                // An extreme at either end of the padded list has no neighbour on that side and
                // counts as apart there.
                const bool apart = (n == 0 || t - expected[n - 1].first > 3 * 3600) &&
                                   (n + 1 == expected.size() || expected[n + 1].first - t > 3 * 3600);
                // The 180-s margin keeps out extremes that the 2-minute tolerance or the rounding
                // to minutes could carry over midnight.
                inside += apart && t > from + 180 && t < from + 86400 - 180 ? 1 : 0;
            }
            // At least, not exactly: extremes closer together than 3 hours may also be found, but
            // the test does not demand them.
            EXPECT_GE(found, inside);
            fifthEmpty += events[4].kind == TC_KIND_NO_TIDE_EVENT ? 1 : 0;
            // An extreme found past the following midnight has no slot.
            TCSample raw[TC_DAILY_TIDE_EVENTS];
            const uint32_t midnight = midnightOf(date);
            // The same search without the day's filter, started 15 minutes before midnight. Slots
            // are then compared one by one, since a dropped event leaves its slot empty and the
            // later ones do not move up.
            TC_next_primary_tides(&station.set, midnight - 900, raw, TC_DAILY_TIDE_EVENTS, ctx()->tide.rateRatios);
            for (int n = 0; n < TC_DAILY_TIDE_EVENTS; ++n) {
                // The stored time is signed, so it is cast back to unsigned before the signed
                // distance from midnight is taken.
                const int64_t seconds = tc_SecondsFrom(static_cast<uint32_t>(raw[n].time), midnight);
                if (seconds >= 86400 - 30) {
                    EXPECT_EQ(events[n].kind, TC_KIND_NO_TIDE_EVENT) << n;
                    ++pastMidnight;
                } else if (raw[n].kind != TC_KIND_NO_TIDE_EVENT && seconds >= 30) {
                    // Extremes before midnight or less than 30 s after it are not checked here,
                    // because rounding decides their day.
                    EXPECT_EQ(events[n].kind, raw[n].kind) << n;
                }
            }
        }
    }
    // Semidiurnal days mostly hold four events: the fifth slot is empty.
    EXPECT_GT(fifthEmpty, 20);
    // Guards against an empty pass: enough searches must have run over the following midnight for
    // the slot check above to mean something.
    EXPECT_GT(pastMidnight, 20);
}

TEST_F(NoaaTest, SeriesSinglesAndDates)
{
    HarmonicTideStation below;
    below.mean = -3.0f;
    below.pairs = PairsByRow(stations_[0]);
    // Without any pairs the curve is the constant mean, which has no extremes.
    HarmonicTideStation flat;
    flat.mean = 1.25f;
    BindStations({Record(0, TideRecordOf(stations_[0])), Record(0, WriteHarmonicTide(below)),
                  Record(0, WriteHarmonicTide(flat))},
                 {});
    static TideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(0, &station, &type), KTX_SUCCESS);
    // 23:00 for 3 hours at step 20: 23:00:00, 24:00:00 and 25:00:00.
    TCSample samples[3];
    const PackedDate date = dateOf(14, 3, 2031);
    // A step counts 3 minutes, so 20 is one hour and 10 is half an hour.
    ASSERT_EQ(tc_NOAATides(&station, date, 230000, tc_SampleCount(3, 20), 20, samples, true), KTX_SUCCESS);
    // The direct calculation takes seconds on the station's clock, so the caller's time is
    // converted first.
    const uint32_t t0 = tc_CallerToStation(midnightOf(date) + 23 * 3600, station.set.localMinusStation);
    // Times after midnight run on past 24 hours instead of restarting at 0, so the samples keep
    // rising within one series.
    const PackedTime times[] = {230000, 240000, 250000};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(samples[k].time, static_cast<int32_t>(times[k]));
        EXPECT_EQ(samples[k].kind, TC_KIND_HEIGHT_POSITIVE);
        // The engine's millimetres become metres. The series may differ from the direct value by
        // about a millimetre, whereas the single value below must match it to double precision.
        EXPECT_NEAR(samples[k].height, compute_primary_tide(&station.set, t0 + 3600u * k) * 0.001, 0.0015);
    }
    TCSample one{};
    ASSERT_EQ(tc_NOAATide(&station, date, 230000, &one, true), KTX_SUCCESS);
    EXPECT_EQ(one.time, 230000);
    EXPECT_DOUBLE_EQ(one.height, compute_primary_tide(&station.set, t0) * 0.001);
    // Heights below datum have kind 3.
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    ASSERT_EQ(tc_NOAATide(&station, date, 120000, &one, true), KTX_SUCCESS);
    EXPECT_EQ(one.kind, TC_KIND_HEIGHT_NEGATIVE);
    EXPECT_LT(one.height, 0);
    // A flat station: no high or low water at all.
    ASSERT_EQ(LoadTide(2, &station, &type), KTX_SUCCESS);
    TCSample events[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_NOAADailyTides(&station, date, events, true), KTX_SUCCESS);
    for (const TCSample& e : events) {
        EXPECT_EQ(e.kind, TC_KIND_NO_TIDE_EVENT);
    }
    // Dates from 1 February 2000.
    EXPECT_EQ(tc_NOAATide(&station, dateOf(31, 1, 2000), 0, &one, true), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(tc_NOAATide(&station, dateOf(1, 2, 2000), 0, &one, true), KTX_SUCCESS);
    EXPECT_EQ(tc_NOAADailyTides(&station, dateOf(31, 1, 2000), events, true), TC_DATE_OUT_OF_RANGE);
}

TEST_F(NoaaTest, HeightsPast2038FollowTheDoubleSum)
{
    std::vector<BpDataRecordPlan> records;
    for (const ref::Station& s : stations_) {
        records.push_back(Record(0, TideRecordOf(s)));
    }
    BindStations(records, {});
    // Caller seconds of these days pass 2^31; the last is the tables' last
    // whole day.
    for (const PackedDate date : {dateOf(1, 3, 2040), dateOf(31, 12, 2050)}) {
        SCOPED_TRACE(date);
        const double from = midnightOf(date) - kLocal - double{TC_EPOCH_2000};
        // Makes sure that the date really lies beyond the signed 32-bit range, which ends in
        // January 2038; otherwise the test would prove nothing.
        ASSERT_GT(midnightOf(date), uint32_t{INT32_MAX});
        for (size_t i = 0; i < stations_.size(); ++i) {
            SCOPED_TRACE(stations_[i].name);
            static TideStation station;
            uint16_t type = 0;
            ASSERT_EQ(LoadTide(static_cast<int>(i), &station, &type), KTX_SUCCESS);
            const ref::Station loaded = AsLoaded(stations_[i]);
            // The same bound as for the bare engine: 5 mm plus 3e-4 of the amplitudes' sum, so 5.6
            // mm for a sum of 2 m.
            const double tolerance = 0.005 + 3e-4 * AmplitudeSum(loaded);
            // A day at step 10 (30 minutes).
            std::vector<TCSample> samples(static_cast<size_t>(tc_SampleCount(24, 10)));
            ASSERT_EQ(tc_NOAATides(&station, date, 0, tc_SampleCount(24, 10), 10, samples.data(), true),
                      KTX_SUCCESS);
            for (size_t k = 0; k < samples.size(); ++k) {
                // Sample k lies 1800 k seconds after midnight; k = 47 is 84600 s, or 23:30.
                EXPECT_EQ(samples[k].time, static_cast<int32_t>(ut_secstotimeofs(1800 * static_cast<int32_t>(k))));
                EXPECT_NEAR(samples[k].height, ref::height(loaded, from + 1800.0 * k), tolerance) << k;
            }
        }
    }
}

TEST_F(NoaaTest, SecondaryMissingALowWaterRatio)
{
    SecondaryTideStation partial;
    // High water first, then low water, each as minutes, ratio and added metres. NaN marks the
    // absent ratio of the low waters.
    const float values[6] = {30, 1.1f, 0.2f, -20, kNaN, -0.1f};
    std::copy(std::begin(values), std::end(values), partial.values);
    // Copied before the ratio is filled in, so the two stations differ in that one value only.
    SecondaryTideStation whole = partial;
    whole.values[4] = 0.9f;
    BindStations({Record(0, TideRecordOf(stations_[0])),
                  Record(0, WriteSecondaryTide(partial), BP_DATA_TIDES, Entry(0)),
                  Record(0, WriteSecondaryTide(whole), BP_DATA_TIDES, Entry(0))},
                 {});
    static TideStation reference;
    static TideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(0, &reference, &type), KTX_SUCCESS);
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    const PackedDate date = dateOf(2, 9, 2027);
    TCSample one{};
    // A height at a chosen time fails as soon as the low-water ratio is absent, while the daily
    // events below still give the high waters.
    EXPECT_EQ(tc_NOAATide(&station, date, 120000, &one, false), TC_MISSING_VALUE);
    TCSample samples[4];
    EXPECT_EQ(tc_NOAATides(&station, date, 120000, 4, 5, samples, false), TC_MISSING_VALUE);
    // Its high waters still come: the reference's, 30 minutes later, x 1.1
    // + 0.2 m; its low waters have no event.
    TCSample events[TC_DAILY_TIDE_EVENTS];
    ASSERT_EQ(tc_NOAADailyTides(&station, date, events, false), KTX_SUCCESS);
    TCSample expected[TC_DAILY_TIDE_EVENTS];
    const uint32_t midnight = midnightOf(date);
    // The station's highs come 1800 s after the reference's, so the reference is searched from
    // 1800 s earlier to cover the same events.
    TC_next_primary_tides(&reference.set, midnight - 900 - 1800, expected, TC_DAILY_TIDE_EVENTS,
                          ctx()->tide.rateRatios);
    int highs = 0;
    for (const TCSample& e : expected) {
        if (e.kind != TC_KIND_HIGH_WATER) {
            continue;
        }
        // The shift is added before rounding to the minute, which lets the match below ask for
        // equal seconds.
        const int64_t seconds = tc_SecondsFrom(tc_RoundToMinute(static_cast<uint32_t>(e.time) + 1800), midnight);
        if (!tc_OnDay(seconds)) {
            continue;
        }
        const auto match = std::find_if(std::begin(events), std::end(events), [&](const TCSample& s) {
            return s.kind == TC_KIND_HIGH_WATER && daySeconds(s.time) == seconds;
        });
        ASSERT_NE(match, std::end(events)) << seconds;
        // A reference high of 2.0 m must give 2.0 x 1.1 + 0.2 = 2.4 m. The small tolerance leaves
        // room for the ratio having been stored as a float.
        EXPECT_NEAR(match->height, e.height * 1.1 + 0.2, 1e-6);
        ++highs;
    }
    // Without at least one compared high water the loop above could pass without checking
    // anything.
    EXPECT_GE(highs, 1);
    for (const TCSample& e : events) {
        EXPECT_NE(e.kind, TC_KIND_LOW_WATER);
    }
    // With all six the corrected events: high and low waters.
    ASSERT_EQ(LoadTide(2, &station, &type), KTX_SUCCESS);
    ASSERT_EQ(tc_NOAADailyTides(&station, date, events, false), KTX_SUCCESS);
    EXPECT_TRUE(std::any_of(std::begin(events), std::end(events),
                            [](const TCSample& s) { return s.kind == TC_KIND_LOW_WATER; }));
    ASSERT_EQ(tc_NOAATide(&station, date, 120000, &one, false), KTX_SUCCESS);
}

// ---- Currents ----

TEST_F(NoaaTest, DailyCurrentsOfAReversingStation)
{
    const HarmonicCurrentStation current = ReversingOf(stations_[0]);
    BindStations({}, {Record(0, WriteHarmonicCurrent(current))});
    static CurrentStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &station, &type), KTX_SUCCESS);
    ref::Station loaded = AsLoaded(stations_[0]);
    // The mean is dropped from the reference because its zeros stand for slack water here; a
    // remaining mean would shift them against the current's.
    loaded.meanLevel = 0;
    std::mt19937 random(3810);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> year(2001, 2037);
    for (int k = 0; k < 12; ++k) {
        // The month is 1 + k, so the twelve rounds cover each month once.
        const PackedDate date = dateOf(day(random), 1 + k, year(random));
        SCOPED_TRACE(date);
        TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
        ASSERT_EQ(tc_NOAADailyCurrents(&station, type, date, events, true), KTX_SUCCESS);
        const double from = midnightOf(date) - kLocal - double{TC_EPOCH_2000};
        const auto expected =
            referenceEvents([&](double t) { return ref::height(loaded, t); }, from - 600, from + 86400 + 600);
        int found = 0;
        for (const TCCurrentSample& e : events) {
            if (e.kind == TC_KIND_NO_CURRENT) {
                continue;
            }
            ++found;
            const double t = from + daySeconds(e.time);
            // Takes the first reference event within 2 minutes, whatever its kind. The kind is
            // compared afterwards, with rising zeros as slack before flood and falling zeros as
            // slack before ebb.
            const auto match = std::find_if(expected.begin(), expected.end(),
                                            [&](const auto& r) { return std::abs(r.first - t) <= 120.0; });
            ASSERT_NE(match, expected.end()) << e.time;
            EXPECT_EQ(e.kind, match->second) << e.time;
            if (e.kind == TC_KIND_MAX_FLOOD || e.kind == TC_KIND_MAX_EBB) {
                // Only the size is compared; which way the stream runs is checked through the
                // direction, 45 degrees for flood and the opposite 225 for ebb.
                EXPECT_NEAR(std::abs(e.speed), std::abs(ref::height(loaded, match->first)), 0.01);
                EXPECT_DOUBLE_EQ(e.direction, e.kind == TC_KIND_MAX_FLOOD ? 45.0 : 225.0);
            }
        }
        // Semidiurnal: about eight events a day, slots 9 to 11 empty.
        EXPECT_GE(found, 7);
        EXPECT_EQ(events[10].kind, TC_KIND_NO_CURRENT);
    }
}

TEST_F(NoaaTest, CurrentsSinglesSeriesAndTypes)
{
    const HarmonicCurrentStation current = ReversingOf(stations_[0]);
    BindStations({}, {Record(0, WriteHarmonicCurrent(current))});
    static CurrentStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &station, &type), KTX_SUCCESS);
    const PackedDate date = dateOf(9, 10, 2035);
    std::vector<TCCurrentSample> samples(tc_SampleCount(24, 5));
    ASSERT_EQ(samples.size(), 96u);
    ASSERT_EQ(tc_NOAACurrents(&station, type, date, 0, 96, 5, samples.data(), true), KTX_SUCCESS);
    int ebbs = 0;
    for (size_t k = 0; k < samples.size(); ++k) {
        const TCCurrentSample& s = samples[k];
        EXPECT_EQ(daySeconds(s.time), static_cast<int32_t>(900 * k));
        // A series gives the speed without a sign and leaves the ebb to kind and direction, unlike
        // the single value compared below.
        EXPECT_GE(s.speed, 0.0);
        // Below 0.1 the direction is not checked, since the stream is close to turning.
        EXPECT_TRUE(s.direction == (s.kind == TC_KIND_EBB ? 225.0 : 45.0) || s.speed < 0.1) << k;
        ebbs += s.kind == TC_KIND_EBB ? 1 : 0;
        TCCurrentSample one{};
        ASSERT_EQ(tc_NOAACurrent(&station, type, date, s.time, &one, true), KTX_SUCCESS);
        EXPECT_EQ(one.time, s.time);
        EXPECT_EQ(one.kind, s.kind);
        EXPECT_NEAR(std::abs(one.speed), s.speed, 0.0015);
        EXPECT_EQ(one.speed < 0, s.kind == TC_KIND_EBB);  // the single value keeps its sign
    }
    EXPECT_GT(ebbs, 20);
    TCCurrentSample one{};
    // The same unsupported type gives different status codes: one for a single value, another for
    // a series.
    EXPECT_EQ(tc_NOAACurrent(&station, TC_CURRENT_UNSUPPORTED, date, 0, &one, true), TC_UNSUPPORTED_TYPE);
    EXPECT_EQ(tc_NOAACurrents(&station, TC_CURRENT_UNSUPPORTED, date, 0, 96, 5, samples.data(), true),
              TC_UNHANDLED_KIND);
    EXPECT_EQ(tc_NOAADailyCurrents(&station, type, dateOf(31, 1, 2000), samples.data(), true), TC_DATE_OUT_OF_RANGE);
    // After a refused date the first slot must read as no event, not keep an old sample.
    EXPECT_EQ(samples[0].kind, TC_KIND_NO_CURRENT);
}

TEST_F(NoaaTest, SecondaryDailyCurrents)
{
    const HarmonicCurrentStation current = ReversingOf(stations_[0]);
    SecondaryCurrentStation partial;
    // In order: minutes for slack before flood, maximum flood, slack before ebb and maximum ebb,
    // then the speed ratios of flood and ebb.
    const float values[6] = {-15, 30, 10, -20, 1.5f, kNaN};  // no ebb ratio
    std::copy(std::begin(values), std::end(values), partial.values);
    // The station's own flood and ebb directions, expected in the events in place of the
    // reference's 45 and 225.
    partial.directions = std::make_pair(12.0f, 190.0f);
    SecondaryCurrentStation whole = partial;
    whole.values[5] = 0.5f;
    BindStations({}, {Record(0, WriteHarmonicCurrent(current)),
                      Record(0, WriteSecondaryCurrent(partial), BP_DATA_CURRENTS, Entry(0)),
                      Record(0, WriteSecondaryCurrent(whole), BP_DATA_CURRENTS, Entry(0))});
    static CurrentStation reference;
    static CurrentStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &reference, &type), KTX_SUCCESS);
    ASSERT_EQ(LoadCurrent(1, &station, &type), KTX_SUCCESS);
    const PackedDate date = dateOf(21, 6, 2029);
    TCCurrentSample one{};
    EXPECT_EQ(tc_NOAACurrent(&station, type, date, 0, &one, false), TC_MISSING_VALUE);
    // The reference's events, each corrected by the values of its kind.
    TCCurrentSample expected[TC_DAILY_CURRENT_EVENTS];
    // The reference day starts 30 minutes before the date's midnight, so the times in these events
    // count from 23:30 of the evening before.
    ASSERT_EQ(tc_NOAADailySimpleCurrents(&reference, type, midnightOf(date) - 1800, expected, true), KTX_SUCCESS);
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    ASSERT_EQ(tc_NOAADailyCurrents(&station, type, date, events, false), KTX_SUCCESS);
    for (int k = 0; k < TC_DAILY_CURRENT_EVENTS; ++k) {
        SCOPED_TRACE(k);
        const TCCurrentSample& r = expected[k];
        const TCCurrentSample& e = events[k];
        const int32_t shift = r.kind == TC_KIND_MAX_FLOOD            ? 1800
                              : r.kind == TC_KIND_SLACK_BEFORE_FLOOD ? -900
                              : r.kind == TC_KIND_SLACK_BEFORE_EBB   ? 600
                                                                     : 0;
        if (r.kind == TC_KIND_NO_CURRENT) {
            continue;
        }
        // Takes off those 30 minutes. An event at 01:00 of the shifted day is at 00:30 of the
        // date, and a maximum flood then moves 1800 s on to 01:00.
        const int32_t own = daySeconds(r.time) - 1800;
        const int32_t seconds = own + shift;
        // Both times must be on the day. A flood at -600 s would move to 00:20, yet its slot stays
        // empty because the uncorrected time is on the day before. Ebb maxima drop out for want of
        // their ratio.
        if (r.kind == TC_KIND_MAX_EBB || !tc_OnDay(own) || !tc_OnDay(seconds)) {
            EXPECT_EQ(e.kind, TC_KIND_NO_CURRENT);
            continue;
        }
        EXPECT_EQ(e.kind, r.kind);
        EXPECT_EQ(daySeconds(e.time), seconds);
        if (r.kind == TC_KIND_MAX_FLOOD) {
            EXPECT_DOUBLE_EQ(e.speed, r.speed * 1.5);
            EXPECT_DOUBLE_EQ(e.direction, 12.0);
        } else {
            // Slacks have -1.0 in place of a speed, not 0.
            EXPECT_EQ(e.speed, -1.0);
        }
    }
    // With all six values: the corrected events.
    ASSERT_EQ(LoadCurrent(2, &station, &type), KTX_SUCCESS);
    ASSERT_EQ(tc_NOAADailyCurrents(&station, type, date, events, false), KTX_SUCCESS);
    // With the ebb ratio present, ebb maxima must come through as well. Semidiurnal streams have
    // about four maxima a day, and one may fall outside it.
    int maxima = 0;
    for (const TCCurrentSample& e : events) {
        if (e.kind == TC_KIND_MAX_FLOOD || e.kind == TC_KIND_MAX_EBB) {
            ++maxima;
            EXPECT_DOUBLE_EQ(e.direction, e.kind == TC_KIND_MAX_FLOOD ? 12.0 : 190.0);
        }
    }
    EXPECT_GE(maxima, 3);
    ASSERT_EQ(tc_NOAACurrent(&station, type, date, 0, &one, false), KTX_SUCCESS);
}

TEST_F(NoaaTest, RotaryCurrentsInDegrees)
{
    HarmonicCurrentStation current;
    current.flood = 20.0f;
    current.ebb = 200.0f;
    current.pairs = PairsByRow(stations_[0], 0.5);
    // Both components use the same station's pairs, at 0.5 and 0.1, so they rise and fall together
    // and the stream keeps to one line through its maxima.
    current.second = std::make_pair(0.0f, PairsByRow(stations_[0], 0.1));
    BindStations({}, {Record(kStationRotaryFloodAxis, WriteHarmonicCurrent(current))});
    static CurrentStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &station, &type), KTX_SUCCESS);
    const PackedDate date = dateOf(5, 5, 2033);
    std::vector<TCCurrentSample> samples(96);
    ASSERT_EQ(tc_NOAACurrents(&station, type, date, 0, 96, 5, samples.data(), true), KTX_SUCCESS);
    for (const TCCurrentSample& s : samples) {
        EXPECT_LT(s.direction, 360.0);
        EXPECT_TRUE(s.kind == TC_KIND_FLOOD || s.kind == TC_KIND_EBB);
        TCCurrentSample one{};
        ASSERT_EQ(tc_NOAACurrent(&station, type, date, s.time, &one, true), KTX_SUCCESS);
        EXPECT_NEAR(one.speed, s.speed, 0.0015);
        // The direct rotary call must agree with the general one, which picks its method by the
        // station's type.
        ASSERT_EQ(tc_NOAAPrimaryRotaryCurrent(&station, date, s.time, &one), KTX_SUCCESS);
        EXPECT_EQ(one.time, s.time);
        EXPECT_NEAR(one.speed, s.speed, 0.0015);
    }
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    ASSERT_EQ(tc_NOAADailyCurrents(&station, type, date, events, true), KTX_SUCCESS);
    // The second component a fifth of the first turns the maxima from the
    // axis by atan(0.2).
    const double kAcross = std::atan(0.2) * 180.0 / M_PI;
    int maxima = 0;
    for (const TCCurrentSample& e : events) {
        if (e.kind == TC_KIND_MAX_FLOOD) {
            EXPECT_NEAR(ref::angleDifference(e.direction, 20.0 + kAcross), 0.0, 1.0);
            ++maxima;
        }
        if (e.kind == TC_KIND_MAX_EBB) {
            EXPECT_NEAR(ref::angleDifference(e.direction, 200.0 + kAcross), 0.0, 1.0);
            ++maxima;
        }
    }
    EXPECT_GE(maxima, 3);
}

}  // namespace
