// The harmonic method's current operations on the caller's clock.
#include "marine/tc_noaa.h"

#include "marine/tc_current.h"
#include "marine/tc_secondary.h"
#include "marine/tc_status.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Taken off midnight before kDailyStart is added back, so together the two begin a day's search
// 900 seconds, or 15 minutes, before midnight.
constexpr uint32_t kDailyLead = 1800;
constexpr uint32_t kDailyStart = 900;
// Sampled directions arrive in minutes of arc, so 5400 becomes 90.0 degrees; a direction must go
// through this division once only.
constexpr double kArcMinutes = 60.0;

bool allSix(const double* raw)
{
    // One missing value makes this false. The single and series requests then fail for a secondary
    // station, while the daily request falls back to correcting the reference's events one by one.
    return std::none_of(raw, raw + TC_RAW_VALUES, [](const double& v) { return IsNaF(&v) != 0; });
}

bool isRotary(uint16_t type)
{
    const uint16_t kind = tc_CurrentKind(type);
    return kind == TC_CURRENT_ROTARY_NORTH_EAST || kind == TC_CURRENT_ROTARY_FLOOD_AXIS;
}

// The largest magnitude of the secondary's time differences (0 for those
// missing).
uint32_t largestDifference(const SecondaryCurrentCorrections& c)
{
    // llabs widens before it negates, so even INT32_MIN has a magnitude here. Differences of -600,
    // 300, 1200 and 0 give 1200.
    return static_cast<uint32_t>(std::max(
        {std::llabs(c.slackFloodTime), std::llabs(c.floodTime), std::llabs(c.slackEbbTime), std::llabs(c.ebbTime)}));
}

// Works in the context's shared scratch arrays, so anything kept in them may be overwritten.
// Directions stay in minutes of arc, and the callers convert them.
void rotarySamples(CurrentStation* station, uint32_t caller, uint32_t step, int32_t count, TCCurrentSample* out,
                   bool primary)
{
    BPTideFields& scratch = station->ctx->tide;
    if (primary) {
        TC_compute_primary_rotary_array(&station->rotary, caller, step, count, out, scratch.samples,
                                        scratch.sampleKinds, scratch.rateRatios);
    } else {
        TC_compute_secondary_rotary_array(&station->secondary, caller, step, count, out, scratch.samples,
                                          scratch.sampleKinds, scratch.rateRatios);
    }
}

// Event times from midnight, rounded to the minute; directions in degrees.
void dailyTimes(TCCurrentSample* out, uint32_t midnight)
{
    for (int i = 0; i < TC_DAILY_CURRENT_EVENTS; ++i) {
        out[i].direction /= kArcMinutes;
        // Rounding comes before the day test and can decide it: with midnight on a whole minute,
        // an event 20 seconds before it rounds to 0 and stays, while one at 86395 seconds rounds
        // to 86400 and is dropped.
        const int64_t seconds = tc_SecondsFrom(tc_RoundToMinute(static_cast<uint32_t>(out[i].time)), midnight);
        if (!tc_OnDay(seconds)) {
            out[i].kind = TC_KIND_NO_CURRENT;
        }
        // The difference of two unsigned times can exceed a signed 32-bit value, so it is clamped
        // before the narrowing cast. Dropped slots get a time too; their kind alone marks them as
        // empty.
        out[i].time =
            ut_secstotimeofs(static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN / 2, INT32_MAX / 2)));
    }
}

}  // namespace

KtxStatus tc_NOAACurrent(CurrentStation* station, uint16_t type, PackedDate date, PackedTime time, TCCurrentSample* out,
                         bool primary)
{
    // A secondary station needs all its raw corrections for a reading, whichever the moment would
    // use. On this and the other early returns out is left unwritten.
    if (!primary && !allSix(station->raw)) {
        return TC_MISSING_VALUE;
    }
    const uint16_t kind = tc_CurrentKind(type);
    if (kind == TC_CURRENT_UNSUPPORTED) {
        return TC_UNSUPPORTED_TYPE;
    }
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (isRotary(type)) {
        rotarySamples(station, caller, 0, 1, out, primary);
        out->direction /= kArcMinutes;
        out->time = static_cast<int32_t>(time);
        return KTX_SUCCESS;
    }
    // The value is signed and in thousandths: -1500 gives an ebb with speed -1.5, and 0 counts as
    // flood.
    int32_t v = 0;
    uint16_t flood = station->sets[0].flood;
    uint16_t ebb = station->sets[0].ebb;
    if (primary) {
        // This call takes the station's clock, so the caller's seconds are converted here; the TC_
        // array calls in tc_NOAACurrents are handed the caller's seconds as they are.
        v = compute_primary_current(&station->sets[0],
                                    tc_CallerToStation(caller, station->sets[0].set.localMinusStation));
    } else {
        const SecondaryCurrentCorrections* c = &station->secondary;
        compute_secondary_current_array(c, tc_CallerToStation(caller, c->localMinusStation), 0, 1, &v,
                                        station->ctx->tide.rateRatios);
        flood = c->flood;
        ebb = c->ebb;
    }
    out->kind = v < 0 ? TC_KIND_EBB : TC_KIND_FLOOD;
    out->time = static_cast<int32_t>(time);
    out->direction = tc_CurrentDirection(v, flood, ebb) / kArcMinutes;
    out->speed = v * 0.001;
    return KTX_SUCCESS;
}

KtxStatus tc_NOAACurrents(CurrentStation* station, uint16_t type, PackedDate date, PackedTime time, int32_t count,
                          uint16_t step, TCCurrentSample* out, bool primary)
{
    if (tc_CurrentKind(type) == TC_CURRENT_UNSUPPORTED) {
        return TC_UNHANDLED_KIND;
    }
    if (!primary && !allSix(station->raw)) {
        return TC_MISSING_VALUE;
    }
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const uint32_t seconds = uint32_t{step} * TC_STEP_SECONDS;
    BPTideFields& scratch = station->ctx->tide;
    if (isRotary(type)) {
        rotarySamples(station, caller, seconds, count, out, primary);
    } else {
        int32_t values[BP_SAMPLE_SLOTS];
        if (primary) {
            TC_compute_primary_current_array(&station->sets[0], caller, seconds, count, out, values,
                                             scratch.rateRatios);
        } else {
            TC_compute_secondary_current_array(&station->secondary, caller, seconds, count, out, values,
                                               scratch.rateRatios);
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        out[i].direction /= kArcMinutes;
        out[i].time = static_cast<int32_t>(tc_SampleTime(time, seconds, i));
    }
    return KTX_SUCCESS;
}

KtxStatus tc_NOAADailyCurrents(CurrentStation* station, uint16_t type, PackedDate date, TCCurrentSample* out,
                               bool primary)
{
    // The slots are emptied before the date is converted, so a bad date still leaves a list with
    // no events in it.
    std::fill(out, out + TC_DAILY_CURRENT_EVENTS, TCCurrentSample{TC_KIND_NO_CURRENT, 0, 0.0, 0.0});
    uint32_t midnight = 0;
    const KtxStatus status = tc_CallerSeconds(date, 0, &midnight);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (primary || !allSix(station->raw)) {
        return tc_NOAADailySimpleCurrents(station, type, midnight, out, primary);
    }
    // With a largest difference of 3600 seconds the search starts 1800 + 3600 - 900 = 4500 seconds
    // before midnight.
    const uint32_t start = midnight - kDailyLead - largestDifference(station->secondary) + kDailyStart;
    int32_t* ratios = station->ctx->tide.rateRatios;
    if (isRotary(type)) {
        TC_next_secondary_rotaries(&station->secondary, start, out, TC_DAILY_CURRENT_EVENTS, ratios);
    } else {
        TC_next_secondary_currents(&station->secondary, start, out, TC_DAILY_CURRENT_EVENTS, ratios);
    }
    dailyTimes(out, midnight);
    return KTX_SUCCESS;
}

KtxStatus tc_NOAADailySimpleCurrents(CurrentStation* station, uint16_t type, uint32_t midnight, TCCurrentSample* out,
                                     bool primary)
{
    uint32_t start = midnight - kDailyLead;
    if (!primary) {
        start -= largestDifference(station->secondary);
    }
    start += kDailyStart;
    int32_t* ratios = station->ctx->tide.rateRatios;
    if (isRotary(type)) {
        TC_next_primary_rotaries(&station->rotary, start, out, TC_DAILY_CURRENT_EVENTS, ratios);
    } else {
        TC_next_primary_currents(&station->sets[0], start, out, TC_DAILY_CURRENT_EVENTS, ratios);
    }
    dailyTimes(out, midnight);
    // The correction step reads times as offsets from midnight and directions in degrees, so it
    // has to follow dailyTimes.
    return primary ? KTX_SUCCESS : tc_NOAADailySecondaryCurrents(station, out);
}

KtxStatus tc_NOAADailySecondaryCurrents(const CurrentStation* station, TCCurrentSample* out)
{
    const double* raw = station->raw;
    const SecondaryCurrentCorrections& c = station->secondary;
    for (int i = 0; i < TC_DAILY_CURRENT_EVENTS; ++i) {
        TCCurrentSample& event = out[i];
        if (event.kind == TC_KIND_NO_CURRENT) {
            continue;
        }
        int difference = 0;
        int32_t seconds = 0;
        // Stays -1 for the slack kinds, which have a time difference but no speed ratio.
        int ratio = -1;
        uint16_t direction = 0;
        switch (event.kind) {
        case TC_KIND_MAX_FLOOD:
            difference = TC_RAW_MAX_FLOOD;
            seconds = c.floodTime;
            ratio = TC_RAW_FLOOD_RATIO;
            direction = c.flood;
            break;
        case TC_KIND_MAX_EBB:
            difference = TC_RAW_MAX_EBB;
            seconds = c.ebbTime;
            ratio = TC_RAW_EBB_RATIO;
            direction = c.ebb;
            break;
        case TC_KIND_SLACK_BEFORE_FLOOD:
            difference = TC_RAW_SLACK_FLOOD;
            seconds = c.slackFloodTime;
            break;
        case TC_KIND_SLACK_BEFORE_EBB:
            difference = TC_RAW_SLACK_EBB;
            seconds = c.slackEbbTime;
            break;
        default:
            return TC_UNHANDLED_KIND;
        }
        // The raw difference is read only to see that it is present; the correction itself comes
        // from seconds. A missing flood ratio drops the maximum floods and leaves slacks and ebbs
        // alone.
        if (IsNaF(&raw[difference]) || (ratio >= 0 && IsNaF(&raw[ratio]))) {
            event.kind = TC_KIND_NO_CURRENT;
            continue;
        }
        if (ratio >= 0) {
            // With a ratio of 0.8 a reference speed of 2.5 becomes 2.0. The direction is the
            // secondary's own, not a corrected reference direction.
            event.speed *= raw[ratio];
            event.direction = direction / kArcMinutes;
        } else {
            event.speed = -1.0;
        }
        // The sum is 64-bit, so a large correction cannot overflow it. An event at 23:50 with
        // +1200 seconds gives 85800 + 1200 = 87000, past the day's 86400, and is dropped.
        const int64_t corrected = int64_t{ut_timeofstosecs(static_cast<TimeOffset>(event.time))} + seconds;
        if (!tc_OnDay(corrected)) {
            event.kind = TC_KIND_NO_CURRENT;
        }
        event.time =
            ut_secstotimeofs(static_cast<int32_t>(std::clamp<int64_t>(corrected, INT32_MIN / 2, INT32_MAX / 2)));
    }
    return KTX_SUCCESS;
}

// No type word is passed, so the caller must already know that the station is rotary. The
// secondary corrections are not consulted.
KtxStatus tc_NOAAPrimaryRotaryCurrent(CurrentStation* station, PackedDate date, PackedTime time, TCCurrentSample* out)
{
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    rotarySamples(station, caller, 0, 1, out, true);
    out->direction /= kArcMinutes;
    out->time = static_cast<int32_t>(time);
    return KTX_SUCCESS;
}
