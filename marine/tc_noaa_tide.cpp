// The harmonic method's tide operations on the caller's clock.
#include "marine/tc_noaa.h"

#include "marine/tc_secondary.h"
#include "marine/tc_status.h"
#include "marine/tc_tide.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kDailyLead = 900;  // the day's search starts 15 minutes before midnight
constexpr int64_t kDay = 86400;

bool allPresent(const double* raw, std::initializer_list<int> slots)
{
    return std::none_of(slots.begin(), slots.end(), [raw](int i) { return IsNaF(&raw[i]) != 0; });
}

bool allSix(const double* raw)
{
    return allPresent(raw, {0, 1, 2, 3, 4, 5});
}

void kindBySign(TCSample* sample)
{
    // A height of exactly 0 counts as positive.
    sample->kind = sample->height >= 0 ? TC_KIND_HEIGHT_POSITIVE : TC_KIND_HEIGHT_NEGATIVE;
}

// A reference extreme with the corrections of its kind, when all three are
// present.
KtxStatus correctReferenceExtreme(const TideStation* station, TCSample* event)
{
    const double* raw = station->raw;
    const SecondaryTideCorrections& c = station->secondary;
    int difference = 0;
    int ratio = 0;
    int height = 0;
    int32_t seconds = 0;
    // The kind selects one matching set: the raw slots for the presence test, ratio and height,
    // and the decoded time correction in seconds.
    if (event->kind == TC_KIND_HIGH_WATER) {
        difference = TC_RAW_HIGH_TIME;
        ratio = TC_RAW_HIGH_RATIO;
        height = TC_RAW_HIGH_HEIGHT;
        seconds = c.highTime;
    } else if (event->kind == TC_KIND_LOW_WATER) {
        difference = TC_RAW_LOW_TIME;
        ratio = TC_RAW_LOW_RATIO;
        height = TC_RAW_LOW_HEIGHT;
        seconds = c.lowTime;
    } else {
        return TC_UNHANDLED_KIND;
    }
    // One missing value drops this extreme alone and is not an error, so the rest of the day is
    // still corrected.
    if (!allPresent(raw, {difference, ratio, height})) {
        event->kind = TC_KIND_NO_TIDE_EVENT;
        return KTX_SUCCESS;
    }
    // The time is still absolute seconds kept in a signed field. Adding as unsigned lets a
    // negative correction wrap to the right result: 1000 and -600 give 400.
    event->time = static_cast<int32_t>(static_cast<uint32_t>(event->time) + static_cast<uint32_t>(seconds));
    // The raw height correction is in thousandths: a height of 2.0 with ratio 0.9 and correction
    // 300 gives 1.8 + 0.3 = 2.1.
    event->height = event->height * raw[ratio] + raw[height] * 0.001;
    return KTX_SUCCESS;
}

}  // namespace

uint32_t tc_RoundToMinute(uint32_t callerSeconds)
{
    // A half minute goes down: 90 gives 60, while 91 gives 120.
    const uint32_t remainder = callerSeconds % 60;
    return remainder <= 30 ? callerSeconds - remainder : callerSeconds - remainder + 60;
}

int64_t tc_SecondsFrom(uint32_t callerSeconds, uint32_t midnight)
{
    // Widening first lets a time before midnight come out negative instead of wrapping to a huge
    // value.
    return int64_t{callerSeconds} - int64_t{midnight};
}

bool tc_OnDay(int64_t seconds)
{
    // The end is exclusive: 86399 is on the day, 86400 belongs to the next.
    return seconds >= 0 && seconds < kDay;
}

KtxStatus tc_NOAATide(TideStation* station, PackedDate date, PackedTime time, TCSample* out, bool primary)
{
    return tc_NOAATides(station, date, time, 1, 0, out, primary);
}

KtxStatus tc_NOAATides(TideStation* station, PackedDate date, PackedTime time, int32_t count, uint16_t step,
                       TCSample* out, bool primary)
{
    if (!primary && !allSix(station->raw)) {
        return TC_MISSING_VALUE;
    }
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const uint32_t seconds = uint32_t{step} * TC_STEP_SECONDS;
    int32_t* ratios = station->ctx->tide.rateRatios;
    if (count == 1) {
        // One height needs no trend.
        int32_t value = 0;
        if (primary) {
            // The single-value calls work on the station's clock, so the caller's seconds are
            // converted first; the array calls below get them unconverted.
            value = compute_primary_tide(&station->set, tc_CallerToStation(caller, station->set.localMinusStation));
        } else {
            const SecondaryTideCorrections* c = &station->secondary;
            compute_secondary_tide_array(c, tc_CallerToStation(caller, c->localMinusStation), 0, 1, &value, ratios);
        }
        out->height = value * 0.001;
    } else {
        int32_t values[BP_SAMPLE_SLOTS];
        if (primary) {
            TC_compute_primary_tide_array(&station->set, caller, seconds, count, out, values, ratios);
        } else {
            TC_compute_secondary_tide_array(&station->secondary, caller, seconds, count, out, values, ratios);
        }
    }
    // Kind and time are set here for both branches, replacing what the array calls may have put
    // there.
    for (int32_t i = 0; i < count; ++i) {
        kindBySign(&out[i]);
        out[i].time = static_cast<int32_t>(tc_SampleTime(time, seconds, i));
    }
    return KTX_SUCCESS;
}

KtxStatus tc_NOAADailyTides(TideStation* station, PackedDate date, TCSample* out, bool primary)
{
    std::fill(out, out + TC_DAILY_TIDE_EVENTS, TCSample{TC_KIND_NO_TIDE_EVENT, 0, 0.0});
    uint32_t midnight = 0;
    KtxStatus status = tc_CallerSeconds(date, 0, &midnight);
    if (status != KTX_SUCCESS) {
        return status;
    }
    int32_t* ratios = station->ctx->tide.rateRatios;
    uint32_t start = midnight - kDailyLead;
    if (primary) {
        TC_next_primary_tides(&station->set, start, out, TC_DAILY_TIDE_EVENTS, ratios);
    } else {
        const SecondaryTideCorrections& c = station->secondary;
        // A reference extreme 2000 seconds before midnight, corrected by +2400, falls 400 seconds
        // into the day, so the search must begin earlier by the larger correction.
        start -= static_cast<uint32_t>(std::max(std::llabs(c.highTime), std::llabs(c.lowTime)));
        if (allSix(station->raw)) {
            TC_next_secondary_tides(&c, start, out, TC_DAILY_TIDE_EVENTS, ratios);
        } else {
            start += static_cast<uint32_t>(station->harmonicOffset - station->stationOffset);
            TC_next_primary_tides(&station->set, start, out, TC_DAILY_TIDE_EVENTS, ratios);
            for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
                // This has to run before the loop below, because it adds seconds to absolute
                // times, which that loop turns into offsets from midnight.
                status = correctReferenceExtreme(station, &out[i]);
                if (status != KTX_SUCCESS) {
                    return status;
                }
            }
        }
    }
    for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
        const int64_t seconds = tc_SecondsFrom(tc_RoundToMinute(static_cast<uint32_t>(out[i].time)), midnight);
        if (!tc_OnDay(seconds)) {
            out[i].kind = TC_KIND_NO_TIDE_EVENT;
        }
        // The double remainder brings a negative difference into the day: -300 becomes 86100, or
        // 23:55. It changes only slots already marked as empty, and it keeps the value small
        // enough for the cast.
        out[i].time = static_cast<int32_t>(ut_secstotimeofs(static_cast<int32_t>(((seconds % kDay) + kDay) % kDay)));
    }
    return KTX_SUCCESS;
}
