#include "marine/tc_engine.h"
#include "marine/tc_fixed.h"
#include "tide_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ref = tide_reference;

constexpr double kSecondsTo2051 = 768.0 * 2097152.0;

double rowSpeed(const TideConstituent& row)
{
    return std::ldexp(1.0, static_cast<int>(row.k)) / row.d * 360.0 * 3600.0;
}

// The published speeds of the rows the table names, in degrees an hour.
TEST(Constituents, SpeedsFollowThePublishedValues)
{
    const struct {
        const char* name;
        double speed;
    } published[] = {{"M2", 28.9841042}, {"S2", 30.0}, {"K1", 15.0410686}, {"O1", 13.9430356}};
    for (const auto& p : published) {
        const ref::Constituent* c = ref::findConstituent(p.name);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(rowSpeed(constituent_table[c->row]), p.speed, 1e-7) << p.name;
    }
    // Every row the tests know, against its Doodson numbers.
    for (const ref::Constituent& c : ref::constituents()) {
        EXPECT_NEAR(rowSpeed(constituent_table[c.row]), ref::speed(c), 2e-7) << c.name;
    }
}

TEST(Constituents, EquilibriumArgumentsAtTheEpoch)
{
    // M2's V0 at 2000-01-01 00:00 is 136.49 degrees.
    EXPECT_NEAR(constituent_table[0].v0 * ref::kUnit, 136.49, 0.01);
    for (const ref::Constituent& c : ref::constituents()) {
        EXPECT_NEAR(ref::angleDifference(constituent_table[c.row].v0 * ref::kUnit, ref::argument(c, 0.0)), 0.0,
                    0.003)
            << c.name;
    }
}

// f and u of the known rows through the astronomical array and a prepared
// pair, against each constituent's own expression, at the sampling instants
// of both grids and at random instants between them.
TEST(Constituents, NodeFactorsAndNodalAnglesFollowSchureman)
{
    std::vector<uint32_t> instants;
    for (uint32_t i = 0; i < TC_SAMPLES; i += 3) {
        instants.push_back(i << TC_SAMPLE_SHIFT);
    }
    for (uint32_t i = 1; i < TC_FINE_SAMPLES; i += 5) {
        instants.push_back(i << TC_FINE_SAMPLE_SHIFT);
    }
    std::mt19937 random(37);
    std::uniform_real_distribution<double> span(0.0, kSecondsTo2051);
    for (int i = 0; i < 1500; ++i) {
        instants.push_back(static_cast<uint32_t>(span(random)));
    }

    double worstF = 0;
    double worstU = 0;
    for (uint32_t t : instants) {
        int32_t values[TC_ASTRO_WORDS];
        compute_global_tide_data(values, t);
        for (const ref::Constituent& c : ref::constituents()) {
            const ConstituentRecord element{0, 10000, static_cast<uint16_t>(c.row)};
            const HarmonicSet set{0, 1, &element, 0, 0};
            TidePair pair{};
            set_tide_data(&set, values, &pair);
            double f = 0;
            double u = 0;
            ref::nodal(c, t, &f, &u);
            const double engineF = pair.x / 10000.0 / 65536.0;
            const double engineU = (static_cast<uint32_t>(pair.y) - constituent_table[c.row].v0) * ref::kUnit;
            worstF = std::max(worstF, std::fabs(engineF - f));
            worstU = std::max(worstU, std::fabs(ref::angleDifference(engineU, u)));
            ASSERT_NEAR(engineF, f, 0.0005) << c.name << " at " << t;
            // M8's 8 xi - 8 nu carries four times the rounding of M2's angles.
            const double uTolerance = std::string(c.name) == "M8" ? 0.07 : 0.05;
            ASSERT_NEAR(ref::angleDifference(engineU, u), 0.0, uTolerance) << c.name << " at " << t;
        }
    }
    RecordProperty("worst_f", std::to_string(worstF));
    RecordProperty("worst_u_degrees", std::to_string(worstU));
    std::printf("worst f %.6f, worst u %.4f degrees\n", worstF, worstU);
}

TEST(Constituents, ArrayInterpolatesTheSamples)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, 0);
    EXPECT_EQ(values[0], 65536);
    for (const TideCoefficient& c : coefficient_table) {
        EXPECT_EQ(values[c.slot], c.table[0]) << c.slot;
    }
    for (const TideCoefficient& c : coefficient_large_table) {
        EXPECT_EQ(values[c.slot], c.table[0]) << c.slot;
    }
    EXPECT_EQ(values[43], 0);
    EXPECT_EQ(values[44], 65536 - 2 * xi_table[0]);
    EXPECT_EQ(values[56], 2 * (xi_table[0] - ni_table[0]) + 2 * 65536);  // M2's 2 xi - 2 nu
    EXPECT_NEAR(f78_table[0] / 65536.0, 1.0217, 0.0001);                   // M2's factor at the epoch

    // Half-way: the rounded mean of the two samples, halves away from zero.
    const auto mean = [](int32_t a, int32_t b) {
        const int32_t d = b - a;
        return a + (d >= 0 ? (d + 1) / 2 : -((1 - d) / 2));
    };
    compute_global_tide_data(values, 1u << (TC_SAMPLE_SHIFT - 1));
    for (const TideCoefficient& c : coefficient_table) {
        EXPECT_EQ(values[c.slot], mean(c.table[0], c.table[1])) << c.slot;
    }
    compute_global_tide_data(values, 5u << (TC_FINE_SAMPLE_SHIFT - 1));
    for (const TideCoefficient& c : coefficient_large_table) {
        EXPECT_EQ(values[c.slot], mean(c.table[2], c.table[3])) << c.slot;
    }

    // From the last sample on (14 January 2051) the last sample holds.
    for (uint32_t t : {768u << TC_SAMPLE_SHIFT, (768u << TC_SAMPLE_SHIFT) + 12345u, 0xFFFFFFFFu}) {
        compute_global_tide_data(values, t);
        for (const TideCoefficient& c : coefficient_table) {
            EXPECT_EQ(values[c.slot], c.table[TC_SAMPLES - 1]) << c.slot;
        }
        for (const TideCoefficient& c : coefficient_large_table) {
            EXPECT_EQ(values[c.slot], c.table[TC_FINE_SAMPLES - 1]) << c.slot;
        }
    }
}

TEST(Constituents, AnglesAdvanceByTheRowSpeed)
{
    // S2 turns once every 43200 s.
    EXPECT_EQ(compute_angle(1, 1234, 43200) & 0xFFFF, 1234);
    EXPECT_EQ(compute_angle(1, 1234, 21600) & 0xFFFF, 1234 + 32768);
    // t 2^k mod d, exactly, for every row at random times.
    std::mt19937 random(5);
    for (uint32_t c = 0; c < TC_CONSTITUENTS; ++c) {
        const TideConstituent& row = constituent_table[c];
        for (int i = 0; i < 50; ++i) {
            const uint32_t t = random();
            uint64_t e = t % row.d;
            for (uint32_t j = 0; j < row.k; ++j)
                e = (e << 1) % row.d;
            const double want = std::round(65536.0 * static_cast<double>(e) / row.d);
            EXPECT_EQ(static_cast<uint32_t>(compute_angle(c, 7, t)), static_cast<uint32_t>(want) + 7u) << c << " " << t;
        }
    }
    // A constituent number past the table acts as an empty row.
    EXPECT_EQ(compute_angle(500, 99, 123456789), 99);
}

// The angle by the reduction that keeps every step in 32 bits: t mod d,
// doubled k times modulo d, then the 16.16 ratio to d.
int32_t DoublingAngle(const TideConstituent& row, int32_t offset, uint32_t t)
{
    uint32_t e = t % row.d;
    for (uint32_t k = 0; k < row.k; ++k) {
        const uint64_t twice = uint64_t{e} << 1;
        e = static_cast<uint32_t>(twice >= row.d ? twice - row.d : twice);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(fixed_long_ratio(e, row.d)));
}

TEST(Constituents, AnglesMatchTheDoublingReductionBitForBit)
{
    std::mt19937 random(117);
    for (uint32_t c = 0; c <= TC_CONSTITUENTS; ++c) {
        const TideConstituent& row = tc_ConstituentRow(c);  // the last: a number past the table
        // The ends of the time range, whole multiples of d and a second
        // either side (a ratio that rounds up to a full turn), random times.
        std::vector<uint32_t> times = {0, 1, 2, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
        for (uint32_t n : {1u, 2u, 1000u, 0xFFFFFFFFu / row.d}) {
            const uint64_t whole = uint64_t{n} * row.d;
            for (int64_t delta : {-1, 0, 1}) {
                if (whole + delta <= 0xFFFFFFFFu) {
                    times.push_back(static_cast<uint32_t>(whole + delta));
                }
            }
        }
        for (int i = 0; i < 3000; ++i) {
            times.push_back(random());
        }
        for (uint32_t t : times) {
            const auto offset = static_cast<int32_t>(random());
            ASSERT_EQ(compute_angle(c, offset, t), DoublingAngle(row, offset, t)) << "row " << c << " at " << t;
        }
    }
}

TEST(Constituents, ShortestPeriodAndRatios)
{
    // S2 (43200 s) is shorter than M2; M4 than both; equal periods take b
    // when k(a) <= k(b) (rows 34 and 51 are the same period).
    EXPECT_EQ(min_period_index(0, 1), 1u);
    EXPECT_EQ(min_period_index(1, 0), 1u);
    EXPECT_EQ(min_period_index(19, 0), 19u);
    EXPECT_EQ(min_period_index(2, 3), 2u);
    EXPECT_EQ(min_period_index(21, 55), 21u);  // 2MS6 is faster
    EXPECT_EQ(min_period_index(4, 4), 4u);
    EXPECT_EQ(min_period_index(76, 51), 51u);   // same d and k: b

    const ConstituentRecord elements[] = {{0, 100, 2}, {0, 100, 0}, {0, 100, 19}, {0, 100, 4}, {0, 100, 1}};
    const HarmonicSet set{0, 5, elements, 0, 0};
    EXPECT_EQ(search_min_period(&set), 19u);
    int32_t ratios[5];
    compute_component_ratios(&set, 19, ratios);
    const double m4 = rowSpeed(constituent_table[19]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(ratios[i] / 65536.0, rowSpeed(constituent_table[elements[i].constituent]) / m4, 1.0 / 65536.0)
            << i;
    }
    EXPECT_EQ(ratios[2], 65536);
    const HarmonicSet empty{0, 0, elements, 0, 0};
    EXPECT_EQ(search_min_period(&empty), 0u);
}

TEST(Constituents, PairsOfADamagedRecordStayDefined)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, 1000000);
    const ConstituentRecord elements[] = {{INT32_MIN, 65535, 0}, {INT32_MAX, 65535, 140}, {-5, 65535, 65535}};
    const HarmonicSet set{0, 3, elements, 0, 0};
    TidePair pairs[3];
    set_tide_data(&set, values, pairs);
    EXPECT_EQ(static_cast<uint32_t>(pairs[1].x), 65535u * 65536u);  // an empty row: factor 1
    (void)sum_variable_components(&set, pairs, 0xFFFFFFFFu);
    (void)compute_primary_derivative(&set, pairs, 12345);
    int32_t ratios[3];
    compute_component_ratios(&set, search_min_period(&set), ratios);
}

}  // namespace
