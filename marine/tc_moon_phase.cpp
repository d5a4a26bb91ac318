// The principal phases of the Moon from the quarter model and its
// correction table.
#include "marine/tc_fixed.h"
#include "marine/tc_moon.h"

namespace {

// Computes phase times as evenly spaced quarters plus a sine term and a table correction. Searches
// estimate a quarter by division, start to one side of it and step through computed times until
// they pass the given moment. The searches count seconds from 2000; the TC_ forms shift from 1970
// and the tc_Get forms convert local dates.
constexpr uint32_t kFirstQuarterStart = 483638;  // s after the epoch
constexpr uint32_t kQuarterPeriod = 637861;      // s, a quarter of the mean synodic month
constexpr int32_t kLastQuarter = TC_MOON_PHASES - 1;
// Dates from 1 February 2000: midnight read as UTC after this second.
constexpr uint32_t kLastRefusedSecond = 949363199;

// Before the first mean time the unsigned difference would wrap, so the answer is 0, the same as
// within the first quarter period.
uint32_t quartersBefore(uint32_t t) { return t < kFirstQuarterStart ? 0 : (t - kFirstQuarterStart) / kQuarterPeriod; }

// The UTC seconds since 2000 of a local date and time, checked.
KtxStatus momentOf(int32_t offset, PackedDate date, PackedTime time, uint32_t* t)
{
    // Offset 0 makes the earliest accepted date the same for every caller; the second conversion
    // applies the real offset.
    uint32_t midnight = 0;
    if (ut_date2time(0, date, 0, &midnight) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    if (midnight <= kLastRefusedSecond) {
        return TC_DATE_OUT_OF_RANGE;
    }
    uint32_t seconds = 0;
    if (ut_date2time(offset, date, time, &seconds) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *t = seconds - TC_EPOCH_2000;
    // From the last phase on the next one is not known.
    if (int64_t{*t} >= tc_MoonPhaseTime(kLastQuarter)) {
        return TC_DATE_OUT_OF_RANGE;
    }
    return KTX_SUCCESS;
}

}  // namespace

int64_t tc_MoonPhaseTime(int32_t quarter)
{
    // Unsigned wrapping is harmless here, as 2^32 is a whole number of turns.
    const uint32_t angle = (36694u + 17559u * static_cast<uint32_t>(quarter)) & 0xFFFFu;
    // The product is rounded to whole units of 24 s: at a sine of 1.0 it is 1862, moving the phase
    // 44688 s earlier, about 12.4 hours.
    const int64_t periodic = -24 * fixed_round_shift(fixed_multiply(122055819, fixed_positive_sin(angle)), 16);
    return kFirstQuarterStart + int64_t{kQuarterPeriod} * quarter + periodic + moon_phase_correction[quarter];
}

KtxStatus next_moon_phase(uint32_t t, uint32_t* time, uint32_t* phase)
{
    uint32_t k = quartersBefore(t);
    // The search starts a quarter early because the sine term and correction move phases off the
    // even spacing assumed by the estimate.
    if (k != 0) {
        k -= 1;
    }
    for (; k <= static_cast<uint32_t>(kLastQuarter); ++k) {
        const int64_t at = tc_MoonPhaseTime(static_cast<int32_t>(k));
        if (at > t) {
            *time = static_cast<uint32_t>(at);
            *phase = k % 4;
            return KTX_SUCCESS;
        }
    }
    return TC_DATE_OUT_OF_RANGE;
}

KtxStatus previous_moon_phase(uint32_t t, uint32_t* time, uint32_t* phase)
{
    // After the last phase a later one may have come.
    if (int64_t{t} > tc_MoonPhaseTime(kLastQuarter)) {
        return TC_DATE_OUT_OF_RANGE;
    }
    const uint32_t q = quartersBefore(t);
    // Starting two quarters past the estimate, capped at the table's end, lets the downward walk
    // meet the latest phase before t first; q = 2521 already starts at 2523.
    int32_t k = t < kFirstQuarterStart ? 2 : q >= static_cast<uint32_t>(kLastQuarter - 1) ? kLastQuarter
                                                                                              : static_cast<int32_t>(q) + 2;
    for (; k >= 0; --k) {
        const int64_t at = tc_MoonPhaseTime(k);
        if (at < t) {
            *time = static_cast<uint32_t>(at);
            *phase = static_cast<uint32_t>(k) % 4;
            return KTX_SUCCESS;
        }
    }
    return TC_DATE_OUT_OF_RANGE;
}

KtxStatus moon_phase_fraction(uint32_t t, int32_t* lunations)
{
    if (int64_t{t} < tc_MoonPhaseTime(0)) {
        return TC_DATE_OUT_OF_RANGE;
    }
    const uint32_t q = quartersBefore(t);
    int32_t k = q >= 2 ? static_cast<int32_t>(q) - 2 : 0;
    if (k > kLastQuarter) {
        return TC_DATE_OUT_OF_RANGE;
    }
    int64_t previous = tc_MoonPhaseTime(k);
    for (++k; k <= kLastQuarter; ++k) {
        const int64_t at = tc_MoonPhaseTime(k);
        // A moment exactly on a phase ends here with fraction 65536, a whole quarter.
        if (at >= t) {
            const int32_t fraction =
                fixed_long_ratio(static_cast<uint32_t>(t - previous), static_cast<uint32_t>(at - previous));
            // Halfway between quarters 5 and 6 this is 5 * 65536 + 32768 = 360448, and a quarter
            // of it is 90112, or 1.375 lunations.
            const int64_t quarters = int64_t{k - 1} * TC_FIXED_ONE + fraction;
            *lunations = static_cast<int32_t>(fixed_round_shift(quarters, 2));
            return KTX_SUCCESS;
        }
        previous = at;
    }
    return TC_DATE_OUT_OF_RANGE;
}

KtxStatus TC_next_moon_phase(uint32_t unixTime, uint32_t* time, uint32_t* phase)
{
    // A time before 2000 wraps to a value beyond the last phase, so the search answers
    // TC_DATE_OUT_OF_RANGE.
    const KtxStatus status = next_moon_phase(unixTime - TC_EPOCH_2000, time, phase);
    if (status == KTX_SUCCESS) {
        *time += TC_EPOCH_2000;
    }
    return status;
}

KtxStatus TC_previous_moon_phase(uint32_t unixTime, uint32_t* time, uint32_t* phase)
{
    const KtxStatus status = previous_moon_phase(unixTime - TC_EPOCH_2000, time, phase);
    if (status == KTX_SUCCESS) {
        *time += TC_EPOCH_2000;
    }
    return status;
}

KtxStatus TC_moon_phase_fraction(uint32_t unixTime, int32_t* lunations)
{
    return moon_phase_fraction(unixTime - TC_EPOCH_2000, lunations);
}

KtxStatus tc_GetNextPrevMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase, int direction)
{
    uint32_t t = 0;
    KtxStatus status = momentOf(offset, dateTime->date, dateTime->time, &t);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t found = 0;
    status = direction > 0 ? next_moon_phase(t, &found, phase) : previous_moon_phase(t, &found, phase);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Converting into a local keeps the caller's dateTime unchanged on failure, though phase has
    // already been written.
    UtDateTime local{};
    if (ut_time2date(found + TC_EPOCH_2000, &local.date, &local.time, offset) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *dateTime = local;
    return KTX_SUCCESS;
}

KtxStatus tc_GetNextMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase)
{
    return tc_GetNextPrevMoonPhase(offset, dateTime, phase, 1);
}

KtxStatus tc_GetPrevMoonPhase(int32_t offset, UtDateTime* dateTime, uint32_t* phase)
{
    return tc_GetNextPrevMoonPhase(offset, dateTime, phase, -1);
}

KtxStatus tc_GetMoonPhase(int32_t offset, PackedDate date, PackedTime time, uint32_t* phase)
{
    UtDateTime dateTime{date, time};
    // Only the copy receives the date found. At the exact second of a phase the preceding one is
    // reported.
    return tc_GetNextPrevMoonPhase(offset, &dateTime, phase, -1);
}
