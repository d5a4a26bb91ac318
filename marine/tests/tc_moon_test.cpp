/*
 * Tests the lookup of moon phases from a table that starts at the new moon of 6 January 2000 and
 * ends in January 2051. Phases are numbered k = 0, 1, 2 and so on, and k % 4 is the kind: new,
 * first quarter, full, last quarter. Expected answers mostly come from the phase times themselves,
 * offset by a second or a minute to probe each side of a phase. The same lookups are then checked
 * through Unix seconds and through local DDMMYY dates, which have a later lower limit of their
 * own.
 */
#include "marine/tc_moon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kDay = 86400;

// Seconds from 2000-01-01 00:00 UTC, cast to the unsigned type that the lookups take and return.
uint32_t phaseTime(int k) { return static_cast<uint32_t>(tc_MoonPhaseTime(k)); }

TEST(MoonPhases, CorrectionTableAgreesWithTheListedEntries)
{
    // The listed quarters agree within 3 s; the listed new and full moons
    // lie 26 to 40 s from the accurate times the table follows.
    const int16_t listed[] = {-2430, 11090, 10792, -2047, 3049, 13566, 20868, 7790, 5732, 13530, 25051, 15942};
    for (int k = 0; k < 12; ++k) {
        // Odd k are the quarters and get the tight bound of 3 s; even k are new and full moons and
        // get 45 s.
        EXPECT_NEAR(moon_phase_correction[k], listed[k], k % 2 == 1 ? 3 : 45) << k;
    }
    // The extremes of the whole table catch an outlier beyond the twelve entries compared above.
    const auto [low, high] = std::minmax_element(moon_phase_correction, moon_phase_correction + TC_MOON_PHASES);
    EXPECT_NEAR(*low, -25818, 100);
    EXPECT_NEAR(*high, 25353, 100);
}

TEST(MoonPhases, FirstPhasesOf2000)
{
    // The new moon of 2000-01-06 18:14 UTC, the first quarter of 14 January.
    const uint32_t newMoon = phaseTime(0);
    EXPECT_NEAR(static_cast<double>(newMoon), 5 * kDay + 18 * 3600 + 14 * 60, 60);
    uint32_t time = 0;
    // 9 is no phase kind, so a call that succeeds without writing the phase would show.
    uint32_t phase = 9;
    ASSERT_EQ(next_moon_phase(newMoon + 60, &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_FIRST_QUARTER);
    EXPECT_EQ(time / kDay, 13u);  // 14 January
    ASSERT_EQ(next_moon_phase(newMoon - 60, &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_NEW_MOON);
    EXPECT_EQ(time, newMoon);
    ASSERT_EQ(next_moon_phase(0, &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(time, newMoon);
}

TEST(MoonPhases, ATimeOnAPhaseGivesTheNeighbours)
{
    // Both searches are strict: at phase k they give k + 1 and k - 1, and one second later the
    // previous phase is k itself. The list stays within 1 to 2522 because both neighbours must
    // exist; 2523 is the last phase.
    for (int k : {1, 2, 3, 100, 1001, 2000, 2522}) {
        uint32_t time = 0;
        uint32_t phase = 9;
        ASSERT_EQ(next_moon_phase(phaseTime(k), &time, &phase), KTX_SUCCESS) << k;
        EXPECT_EQ(time, phaseTime(k + 1));
        EXPECT_EQ(phase, static_cast<uint32_t>(k + 1) % 4);
        ASSERT_EQ(previous_moon_phase(phaseTime(k), &time, &phase), KTX_SUCCESS) << k;
        EXPECT_EQ(time, phaseTime(k - 1));
        EXPECT_EQ(phase, static_cast<uint32_t>(k - 1) % 4);
        ASSERT_EQ(previous_moon_phase(phaseTime(k) + 1, &time, &phase), KTX_SUCCESS) << k;
        EXPECT_EQ(time, phaseTime(k));
    }
    // Consecutive phases are between 6 and 9 days apart.
    for (int k = 1; k < TC_MOON_PHASES; ++k) {
        const int64_t gap = tc_MoonPhaseTime(k) - tc_MoonPhaseTime(k - 1);
        ASSERT_GT(gap, 6 * int64_t{kDay}) << k;
        ASSERT_LT(gap, 9 * int64_t{kDay}) << k;
    }
}

// The result is in 1/65536 lunation counted from phase 0. Each quarter counts 16384 whatever its
// real length, so phase 4 gives 65536.
TEST(MoonPhases, LunationFraction)
{
    int32_t lunations = -1;
    ASSERT_EQ(moon_phase_fraction(phaseTime(0), &lunations), KTX_SUCCESS);
    EXPECT_EQ(lunations, 0);
    ASSERT_EQ(moon_phase_fraction(phaseTime(4), &lunations), KTX_SUCCESS);
    EXPECT_EQ(lunations, 65536);
    ASSERT_EQ(moon_phase_fraction(phaseTime(2), &lunations), KTX_SUCCESS);
    EXPECT_EQ(lunations, 32768);  // full moon: half a lunation
    // Halfway in time between phases 401 and 402 must read 401.5 quarters, or 100.375 lunations,
    // which shows linear interpolation within a quarter.
    const uint32_t between = phaseTime(401) + (phaseTime(402) - phaseTime(401)) / 2;
    ASSERT_EQ(moon_phase_fraction(between, &lunations), KTX_SUCCESS);
    EXPECT_NEAR(lunations / 65536.0, 401.5 / 4.0, 1.0 / 65536.0);
    int32_t previous = -1;
    // Steps of 3 hours over ten lunations must never go back, also where one quarter's
    // interpolation hands over to the next.
    for (uint32_t t = phaseTime(0); t < phaseTime(40); t += 3 * 3600) {
        ASSERT_EQ(moon_phase_fraction(t, &lunations), KTX_SUCCESS);
        ASSERT_GE(lunations, previous) << t;
        previous = lunations;
    }
}

TEST(MoonPhases, EndsOfTheTable)
{
    uint32_t time = 0;
    uint32_t phase = 0;
    int32_t lunations = 0;
    const uint32_t last = phaseTime(TC_MOON_PHASES - 1);
    EXPECT_EQ(last / kDay, 18632u);  // 5 January 2051
    EXPECT_EQ(static_cast<uint32_t>(TC_MOON_PHASES - 1) % 4, TC_LAST_QUARTER);
    // 31 December 2050 still finds the coming phases.
    ASSERT_EQ(next_moon_phase(18627 * kDay, &time, &phase), KTX_SUCCESS);
    EXPECT_LE(time, last);
    ASSERT_EQ(next_moon_phase(phaseTime(TC_MOON_PHASES - 2), &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(time, last);
    EXPECT_EQ(next_moon_phase(last, &time, &phase), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(next_moon_phase(0xFFFFFFFFu, &time, &phase), TC_DATE_OUT_OF_RANGE);
    ASSERT_EQ(previous_moon_phase(last, &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(time, phaseTime(TC_MOON_PHASES - 2));
    ASSERT_EQ(previous_moon_phase(last - 1, &time, &phase), KTX_SUCCESS);
    // A time past the last phase is refused, although a phase does precede it; the last phase's
    // own second is still accepted.
    EXPECT_EQ(previous_moon_phase(last + 1, &time, &phase), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(previous_moon_phase(phaseTime(0), &time, &phase), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(previous_moon_phase(0, &time, &phase), TC_DATE_OUT_OF_RANGE);
    ASSERT_EQ(moon_phase_fraction(last, &lunations), KTX_SUCCESS);
    // This is 41336832, well inside 32 signed bits. The accepted range includes both end phases,
    // and one second outside either is refused.
    EXPECT_EQ(lunations, 2523 * 16384);  // 2523 quarters
    EXPECT_EQ(moon_phase_fraction(last + 1, &lunations), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(moon_phase_fraction(phaseTime(0) - 1, &lunations), TC_DATE_OUT_OF_RANGE);
}

TEST(MoonPhases, UnixSecondsAndLocalDates)
{
    uint32_t time = 0;
    uint32_t phase = 0;
    ASSERT_EQ(TC_next_moon_phase(TC_EPOCH_2000, &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(time, phaseTime(0) + TC_EPOCH_2000);
    ASSERT_EQ(TC_previous_moon_phase(TC_EPOCH_2000 + phaseTime(5), &time, &phase), KTX_SUCCESS);
    EXPECT_EQ(time, phaseTime(4) + TC_EPOCH_2000);
    int32_t lunations = 0;
    ASSERT_EQ(TC_moon_phase_fraction(TC_EPOCH_2000 + phaseTime(8), &lunations), KTX_SUCCESS);
    EXPECT_EQ(lunations, 2 * 65536);
    // One second before 2000 must be refused, not wrapped to a huge unsigned time.
    EXPECT_EQ(TC_next_moon_phase(TC_EPOCH_2000 - 1, &time, &phase), TC_DATE_OUT_OF_RANGE);

    // 1 February 2000 finds the last quarter of 28 January 2000.
    UtDateTime pair{10200, 0};
    // The pair is both input and output: it goes in as the local date and time and comes back as
    // those of the phase found.
    ASSERT_EQ(tc_GetPrevMoonPhase(0, &pair, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_LAST_QUARTER);
    EXPECT_EQ(pair.date, 280100u);
    pair = {10200, 120000};
    ASSERT_EQ(tc_GetNextMoonPhase(-3600, &pair, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_NEW_MOON);
    EXPECT_EQ(pair.date, 50200u);
    EXPECT_EQ(pair.time / 10000, 12u);  // 13:03 UTC, 12:03 at one hour west
    // This call gives the phase last reached: at midnight on 6 February that is still the new moon
    // of the day before.
    ASSERT_EQ(tc_GetMoonPhase(0, 60200, 0, &phase), KTX_SUCCESS);
    EXPECT_EQ(phase, TC_NEW_MOON);  // of 5 February
}

TEST(MoonPhases, LocalDatesOutsideTheTableAreRefused)
{
    uint32_t phase = 0;
    // One second before 1 February 2000, the first local date accepted, even though the table
    // already has phases in January.
    UtDateTime pair{310100, 235959};
    EXPECT_EQ(tc_GetNextMoonPhase(0, &pair, &phase), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(pair.date, 310100u);  // left as it was
    EXPECT_EQ(tc_GetPrevMoonPhase(0, &pair, &phase), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(tc_GetMoonPhase(0, 10199, 0, &phase), TC_DATE_OUT_OF_RANGE);
    // Day 32, and below hour 25, are no valid date or time and give the conversion error, distinct
    // from the range error.
    pair = {320100, 0};
    EXPECT_EQ(tc_GetNextMoonPhase(0, &pair, &phase), TC_ERR_DATE_CONVERSION);
    pair = {10200, 250000};
    EXPECT_EQ(tc_GetNextMoonPhase(0, &pair, &phase), TC_ERR_DATE_CONVERSION);
}

}  // namespace
