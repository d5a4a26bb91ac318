#include "marine/tc_engine.h"
#include "tide_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

namespace ref = tide_reference;

constexpr double kRad = 3.14159265358979323846 / 180.0;

int32_t turns(double degrees) { return static_cast<int32_t>(std::lround(degrees / 360.0 * 65536.0)); }

// A standard port: M2 1.6 m, S2 0.55 m, K1 and O1, shallow-water terms of
// 30 mm per square metre and 8 mm per cube metre; one hour east of UTC.
AdmiraltyTideParams port()
{
    AdmiraltyTideParams p{};
    p.meanLevel = 3100;
    p.meanLevelCorrection = 50;
    p.groups[BA_GROUP_M2] = {turns(105.0), 1600};
    p.groups[BA_GROUP_S2] = {turns(150.0), 550};
    p.groups[BA_GROUP_K1] = {turns(80.0), 90};
    p.groups[BA_GROUP_O1] = {turns(320.0), 75};
    p.groups[BA_GROUP_QUARTER] = {turns(40.0), 30};
    p.groups[BA_GROUP_SIXTH] = {turns(200.0), 8};
    p.stationOffset = 3600;
    return p;
}

const ref::Constituent& constituentOfRow(int row)
{
    for (const ref::Constituent& c : ref::constituents()) {
        if (c.row == row) {
            return c;
        }
    }
    ADD_FAILURE() << "row " << row << " unknown";
    return ref::constituents().front();
}

// Step 7 again in double precision, with the published f, u, V0 and speeds:
// millimetres at t (station time; the nodal quantities at its UTC).
double referenceHeight(const AdmiraltyTideParams& p, const AdmiraltySets& sets, double t)
{
    double sum[BA_SETS][2] = {};
    for (int s = 0; s < BA_SETS; ++s) {
        const HarmonicSet& set = sets.sets[s];
        for (int i = 0; i < set.count; ++i) {
            const ConstituentRecord& e = set.table[i];
            const ref::Constituent& c = constituentOfRow(e.constituent);
            double f = 0;
            double u = 0;
            ref::nodal(c, t - p.stationOffset, &f, &u);
            const double angle = (ref::argument(c, 0.0) + ref::speed(c) * t / 3600.0 + u) * kRad -
                                 e.phase / 65536.0 * 360.0 * kRad;
            sum[s][0] += e.amplitude * f * std::cos(angle);
            sum[s][1] += e.amplitude * f * std::sin(angle);
        }
    }
    const double c = sum[BA_SET_M2][0] + sum[BA_SET_S2][0];
    const double s = sum[BA_SET_M2][1] + sum[BA_SET_S2][1];
    const double theta = std::atan2(-s, c);
    const double r = std::hypot(c, s) / 1000.0;
    const AdmiraltyTideGroup& q = p.groups[BA_GROUP_QUARTER];
    const AdmiraltyTideGroup& x = p.groups[BA_GROUP_SIXTH];
    const double quarter = r * r * q.amplitude * std::cos(q.phase / 65536.0 * 360.0 * kRad + 2.0 * theta);
    const double sixth = r * r * r * x.amplitude * std::cos(x.phase / 65536.0 * 360.0 * kRad + 3.0 * theta);
    return c + quarter + sixth + sum[BA_SET_SIMPLE][0] + sets.sets[BA_SET_SIMPLE].mean;
}

TEST(AdmiraltySum, BuildsTheDatesSets)
{
    const AdmiraltyTideParams p = port();
    AdmiraltySets sets;
    ba_build_sets(&p, &sets);
    EXPECT_EQ(sets.sets[BA_SET_M2].count, 7);
    EXPECT_EQ(sets.sets[BA_SET_S2].count, 3);
    EXPECT_EQ(sets.sets[BA_SET_SIMPLE].count, 10);
    EXPECT_EQ(sets.sets[BA_SET_M2].mean, 0);
    EXPECT_EQ(sets.sets[BA_SET_SIMPLE].mean, 3150);
    // N2 at 0.19147 of M2 and 345 degrees on; K2 at 0.27215 of S2.
    const ConstituentRecord& n2 = sets.elements[3];
    EXPECT_EQ(n2.constituent, 12);
    EXPECT_EQ(n2.amplitude, 306);  // rounded(12548 x 1600 / 65536) = rounded(306.35)
    EXPECT_EQ(n2.phase, 62805 + turns(105.0));
    EXPECT_EQ(sets.elements[BA_M2_ELEMENTS + 2].amplitude, 150);  // rounded(17836 x 550 / 65536) = 149.69
    EXPECT_EQ(sets.elements[BA_M2_ELEMENTS + BA_S2_ELEMENTS + 2].amplitude, 30);  // P1: 21688 x 90 / 65536 = 29.78
}

TEST(AdmiraltySum, FollowsStepSevenInDoublePrecision)
{
    const AdmiraltyTideParams p = port();
    AdmiraltySets sets;
    ba_build_sets(&p, &sets);
    std::mt19937 random(116);
    std::uniform_int_distribution<uint32_t> span(7200, 1609459199u);
    double worst = 0;
    for (int i = 0; i < 3000; ++i) {
        const uint32_t t = span(random);
        const double want = referenceHeight(p, sets, t);
        const double got = ba_compute_primary_tide(&p, t);
        worst = std::max(worst, std::fabs(got - want));
        ASSERT_NEAR(got, want, 5.0) << t;
    }
    std::printf("admiralty heights: worst %.2f mm\n", worst);
}

TEST(AdmiraltySum, SeriesRefreshesAfter1800Seconds)
{
    const AdmiraltyTideParams p = port();
    // A start where the astronomical data of the start and of 1800 s later
    // give different heights at start + 1800 s.
    for (uint32_t t = 500000000; t < 500000000 + 4000 * 977; t += 977) {
        AdmiraltySets sets;
        ba_build_sets(&p, &sets);
        int32_t values[TC_ASTRO_WORDS];
        compute_global_tide_data(values, t - 3600);
        ba_set_tide_data(&sets, values);
        const int32_t stale = static_cast<int32_t>(std::lround(compute_ba_tide(&p, &sets, t + 1800) / 65536.0));
        if (stale == ba_compute_primary_tide(&p, t + 1800)) {
            continue;
        }
        int32_t series[4];
        ba_compute_primary_tide_array(&p, t, 900, 4, series);
        EXPECT_EQ(series[0], ba_compute_primary_tide(&p, t));
        EXPECT_EQ(series[2], stale);  // 1800 s on: still the start's data
        EXPECT_EQ(series[3], ba_compute_primary_tide(&p, t + 2700));  // refreshed
        return;
    }
    FAIL() << "no start found where the refresh shows";
}

TEST(AdmiraltySum, MidpointTestRefreshesByTheRule)
{
    const AdmiraltyTideParams p = port();
    AdmiraltySets sets;
    ba_build_sets(&p, &sets);
    uint32_t refresh = 0;  // far away: the midpoint refreshes
    uint32_t mid = 0;
    int32_t height = 0;
    const uint32_t a = 600000000;
    (void)has_extreme(&p, &sets, &refresh, a, a + 3601, 0, 0, &mid, &height, TC_HIGH_WATER);
    EXPECT_EQ(mid, a + 1800);
    EXPECT_EQ(refresh, a + 1800);
    EXPECT_EQ(static_cast<int32_t>(std::lround(height / 65536.0)), ba_compute_primary_tide(&p, mid));
    // Within 1800 s of the last refresh: no refresh.
    (void)has_extreme(&p, &sets, &refresh, a + 1000, a + 6000, 0, 0, &mid, &height, TC_HIGH_WATER);
    EXPECT_EQ(refresh, a + 1800);
    // The midpoint holds a high water when it is at least both ends, a low
    // water when it is at most both.
    EXPECT_TRUE(has_extreme(&p, &sets, &refresh, a, a + 600, height, height, &mid, &height, TC_HIGH_WATER) ||
                has_extreme(&p, &sets, &refresh, a, a + 600, height, height, &mid, &height, TC_LOW_WATER));
    EXPECT_TRUE(has_extreme(&p, &sets, &refresh, a, a + 600, INT32_MIN, INT32_MIN, &mid, &height, TC_HIGH_WATER));
    EXPECT_FALSE(has_extreme(&p, &sets, &refresh, a, a + 600, INT32_MIN, INT32_MIN, &mid, &height, TC_LOW_WATER));
    EXPECT_TRUE(has_extreme(&p, &sets, &refresh, a, a + 600, INT32_MAX, INT32_MAX, &mid, &height, TC_LOW_WATER));
}

// The first extreme after t of the double-precision tide, by a dense scan
// refined by a parabola: kind and time.
TideExtreme denseExtreme(const AdmiraltyTideParams& p, const AdmiraltySets& sets, uint32_t t)
{
    constexpr double kStep = 30.0;
    double h0 = referenceHeight(p, sets, t);
    double h1 = referenceHeight(p, sets, t + kStep);
    for (double x = t + kStep; x < t + 144000.0; x += kStep) {
        const double h2 = referenceHeight(p, sets, x + kStep);
        if ((h1 - h0) * (h2 - h1) <= 0 && h1 != h0) {
            const double vertex = x + kStep / 2.0 * (h0 - h2) / (h0 + h2 - 2.0 * h1);
            return {h1 > h0 ? TC_HIGH_WATER : TC_LOW_WATER, static_cast<uint32_t>(std::lround(vertex))};
        }
        h0 = h1;
        h1 = h2;
    }
    return {TC_NO_EXTREME, 0};
}

TEST(AdmiraltySearch, FindsTheNextHighOrLowWater)
{
    const AdmiraltyTideParams p = port();
    AdmiraltySets sets;
    ba_build_sets(&p, &sets);
    std::mt19937 random(9117);
    std::uniform_int_distribution<uint32_t> span(7200, 1609300000u);
    int checked = 0;
    int64_t worst = 0;
    while (checked < 60) {
        const uint32_t t = span(random);
        const TideExtreme want = denseExtreme(p, sets, t);
        if (want.kind == TC_NO_EXTREME || want.time < t + 900) {
            continue;  // an extreme right at the start is the probe's to skip
        }
        TideExtreme got{};
        ba_next_primary_tide(&got, &p, t);
        ASSERT_EQ(got.kind, want.kind) << t;
        const int64_t error = std::llabs(int64_t{got.time} - want.time);
        worst = std::max(worst, error);
        ASSERT_LE(error, 120) << t;
        // A falling tide gives a low water next, a rising one a high water.
        const bool falling = ba_compute_primary_tide(&p, t + 600) < ba_compute_primary_tide(&p, t);
        EXPECT_EQ(got.kind, falling ? TC_LOW_WATER : TC_HIGH_WATER) << t;
        ++checked;
    }
    std::printf("next extreme: worst %lld s\n", static_cast<long long>(worst));
}

TEST(AdmiraltySearch, AFlatTideHasNoExtreme)
{
    AdmiraltyTideParams flat{};
    flat.meanLevel = 1000;
    TideExtreme got{};
    ba_next_primary_tide(&got, &flat, 86400);
    EXPECT_EQ(got.kind, TC_NO_EXTREME);
    EXPECT_EQ(got.time, 86400u + 144000u);
    EXPECT_EQ(ba_compute_primary_tide(&flat, 86400), 1000);
}

TEST(AdmiraltySearch, ADamagedRecordStaysDefined)
{
    AdmiraltyTideParams p{};
    p.meanLevel = INT16_MAX;
    p.meanLevelCorrection = INT16_MAX;
    for (AdmiraltyTideGroup& g : p.groups) {
        g = {INT32_MIN, 65535};
    }
    p.stationOffset = INT32_MIN;
    // Sums past 32 bits wrap (the sanitizers trap anything else) and the
    // search still ends with a kind.
    for (uint32_t t : {100000u, 0xFFFFFFF0u}) {
        TideExtreme got{-1, 0};
        ba_next_primary_tide(&got, &p, t);
        EXPECT_TRUE(got.kind == TC_HIGH_WATER || got.kind == TC_LOW_WATER || got.kind == TC_NO_EXTREME) << t;
    }
    int32_t values[3] = {7, 7, 7};
    ba_compute_primary_tide_array(&p, 5, 600, 0, values);
    EXPECT_EQ(values[0], 7);  // no samples asked, none written
    ba_compute_primary_tide_array(&p, 0xFFFFFF00u, 0xFFFFFFFFu, 3, values);
    EXPECT_EQ(values[0], ba_compute_primary_tide(&p, 0xFFFFFF00u));
}

}  // namespace
