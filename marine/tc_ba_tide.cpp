// Admiralty standard ports: heights, series, the day's high and low waters
// and the extremes bracketing an instant.
#include "marine/tc_ba_tide.h"

#include "marine/tc_ba_secondary.h"
#include "marine/tc_status.h"
#include "marine/tc_tide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kDay = 86400;
// The daily search starts two hours ahead of the day, so an extreme close to midnight is not
// missed; what falls outside the date is dropped later.
constexpr uint32_t kScanLead = 7200;
constexpr uint32_t kLookStep = 3600;
// One second under six hours, so a weaker extreme of the same kind six hours or more after the
// kept one counts as a tide of its own.
constexpr int64_t kMergeWindow = 21599;
constexpr int64_t kBracketLead = 43200;
constexpr int kMaxHighWaters = 3;

}  // namespace

void tc_KindBySign(TCSample* sample)
{
    sample->kind = sample->height < 0 ? TC_KIND_HEIGHT_NEGATIVE : TC_KIND_HEIGHT_POSITIVE;
}

KtxStatus tc_BAExtreme(const AdmiraltyTideStation* station, uint32_t from, BAExtreme* out, bool rounded)
{
    if (station->params == nullptr) {
        return TC_MISSING_VALUE;
    }
    TCSample found{};
    TC_ba_next_primary_tides(station->params, from, &found, 1, station->ctx->tide.rateRatios);
    if (found.kind == TC_NO_EXTREME) {
        return TC_MISSING_VALUE;
    }
    // Read as unsigned, so seconds from 2^31 up do not turn negative in the wider type.
    int64_t t = static_cast<uint32_t>(found.time);
    if (rounded) {
        // A remainder of 30 goes down; 31 becomes -29, and subtracting it moves the time up to the
        // next minute.
        int64_t r = t % 60;
        if (r > 30) {
            r -= 60;
        }
        t -= r;
    }
    *out = BAExtreme{t, found.kind, found.height};
    return KTX_SUCCESS;
}

KtxStatus tc_BATimeOfDay(int64_t t, int64_t midnight, int64_t reference, int32_t* timeOfDay)
{
    // The range is checked first, because the narrowing cast below would wrap without notice.
    if (t < 0 || t > UINT32_MAX) {
        return TC_ERR_DATE_CONVERSION;
    }
    PackedDate date = 0;
    PackedTime time = 0;
    if (ut_time2date(static_cast<uint32_t>(t), &date, &time, 0) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    int64_t seconds = ut_timeofstosecs(static_cast<TimeOffset>(time));
    // Keeps a neighbouring date's extreme in order on this date's scale. With midnight as
    // reference, 23:50 the day before is 85800 - 86400 = -600 s, and 00:10 the day after is 600 +
    // 86400 = 87000 s.
    if (t < midnight || t >= midnight + kDay) {
        seconds += t > reference ? kDay : -kDay;
    }
    *timeOfDay = ut_secstotimeofs(static_cast<int32_t>(seconds));
    return KTX_SUCCESS;
}

KtxStatus tc_BATide(AdmiraltyTideStation* station, bool primary, PackedDate date, PackedTime time, TCSample* event)
{
    if (!primary) {
        return tc_BASecondaryTide(station, date, time, event);
    }
    if (station->params == nullptr) {
        return TC_MISSING_VALUE;
    }
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    int32_t values[BP_SAMPLE_SLOTS];
    TCSample sample{};
    TC_ba_compute_primary_tide_array(station->params, caller, 0, 1, &sample, values, station->ctx->tide.rateRatios);
    // The height must be stored before tc_KindBySign, which reads it from event.
    event->height = sample.height;
    tc_KindBySign(event);
    event->time = static_cast<int32_t>(time);
    return KTX_SUCCESS;
}

namespace {

KtxStatus primarySeries(AdmiraltyTideStation* station, PackedDate date, PackedTime time, int32_t count,
                        uint32_t units, TCSample* samples)
{
    uint32_t caller = 0;
    const KtxStatus status = tc_CallerSeconds(date, time, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const uint32_t seconds = units * TC_STEP_SECONDS;
    int32_t values[BP_SAMPLE_SLOTS];
    TC_ba_compute_primary_tide_array(station->params, caller, seconds, count, samples, values,
                                     station->ctx->tide.rateRatios);
    for (int32_t i = 0; i < count; ++i) {
        tc_KindBySign(&samples[i]);
        samples[i].time = static_cast<int32_t>(tc_SampleTime(time, seconds, i));
    }
    return KTX_SUCCESS;
}

}  // namespace

KtxStatus tc_BATides(AdmiraltyTideStation* station, bool primary, PackedDate date, PackedTime time, int32_t hours,
                     uint32_t step, TCSample* samples)
{
    const uint32_t units = step & 0xFFFFu;
    if (units == 0 || hours < 0) {
        return TC_BAD_STEP;
    }
    // The date's params go into the station's own storage if it has some, else into this local
    // block. The pointer is cleared again below, since own ends with the call.
    AdmiraltyTideParams own{};
    AdmiraltyTideParams* params = station->params != nullptr ? station->params : &own;
    KtxStatus status = tc_GetTideParamByDate(station, date, time, params);
    if (status == KTX_SUCCESS) {
        const int32_t count = tc_SampleCount(hours, static_cast<int32_t>(units));
        status = primary ? primarySeries(station, date, time, count, units, samples)
                         : tc_BASecondaryTides(station, date, time, hours, units, samples);
    }
    if (params == &own) {
        station->params = nullptr;
    }
    return status;
}

KtxStatus tc_BADailyTides(AdmiraltyTideStation* station, bool primary, PackedDate date, TCSample* events)
{
    // Blanked first, so that a failure part-way leaves the slots not yet reached reading as no
    // event.
    std::fill(events, events + TC_DAILY_TIDE_EVENTS, TCSample{TC_KIND_NO_TIDE_EVENT, 0, 0.0});
    uint32_t caller = 0;
    KtxStatus status = tc_CallerSeconds(date, 0, &caller);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const int64_t d0 = caller;
    // A secondary port's tides are shifted from the standard port's by its time differences, so
    // the search window moves earlier by the largest of them.
    const int64_t lead = primary ? 0 : tc_BALargestTimeDifference(station);
    const int64_t end = d0 - lead + kDay;
    const int64_t last = d0 + 2 * kDay;
    const auto fetch = [&](int64_t from, BAExtreme* out) {
        return tc_BAExtreme(station, static_cast<uint32_t>(from), out, true);
    };
    const auto store = [&](TCSample* slot, const BAExtreme& x) {
        slot->kind = static_cast<uint8_t>(x.kind);
        slot->height = x.height;
        return tc_BATimeOfDay(x.time, d0, d0, &slot->time);
    };
    BAExtreme candidate{};
    status = fetch(d0 - kScanLead - lead, &candidate);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // One slot takes one tide. The inner loop looks past the kept extreme for the next of the
    // other kind and merges repeats of the same kind on the way.
    for (int slot = 0; slot < TC_DAILY_TIDE_EVENTS && candidate.time < end; ++slot) {
        TCSample* entry = &events[slot];
        BAExtreme kept = candidate;
        status = store(entry, kept);
        if (status != KTX_SUCCESS) {
            return status;
        }
        int64_t probe = kept.time;
        for (;;) {
            BAExtreme next{};
            status = fetch(probe + kLookStep, &next);
            if (status != KTX_SUCCESS) {
                return status;
            }
            // No progress, or an extreme beyond two days, ends the search: the new candidate's
            // time lies past the limit, which for a standard port fails the outer loop's test.
            if (next.time <= probe || next.time > last) {
                candidate = BAExtreme{last + 1, TC_NO_EXTREME, 0.0};
                break;
            }
            if (next.kind != kept.kind) {
                candidate = next;
                break;
            }
            // A double high water at 10:00 with 4.1 m and 11:30 with 4.3 m fills one slot, the
            // second overwriting the first.
            const bool better = (next.kind == TC_HIGH_WATER && next.height > kept.height) ||
                                (next.kind == TC_LOW_WATER && next.height < kept.height);
            if (better) {
                kept = next;
                status = store(entry, kept);
                if (status != KTX_SUCCESS) {
                    return status;
                }
            } else if (next.time - kept.time > kMergeWindow) {
                candidate = next;
                break;
            }
            // The probe moves on even when the kept extreme stays, otherwise the same weaker one
            // would be found again.
            probe = next.time;
        }
    }
    if (!primary) {
        return tc_BASecondaryDailyTides(station, date, events);
    }
    // The early start can pick up extremes of the day before, whose times are negative here. They
    // are blanked in place, not closed up, so empty slots can precede the date's tides.
    for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
        const int32_t seconds = ut_timeofstosecs(events[i].time);
        if (events[i].kind != TC_KIND_NO_TIDE_EVENT && (events[i].time < 0 || seconds >= kDay)) {
            events[i].kind = TC_KIND_NO_TIDE_EVENT;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus tc_GetHWTides(AdmiraltyTideStation* station, PackedDate date, int32_t* count, uint32_t* hw1,
                        uint32_t* hw2, uint32_t* hw3)
{
    *hw1 = 0;
    *hw2 = 0;
    *hw3 = 0;
    *count = 0;
    TCSample events[TC_DAILY_TIDE_EVENTS];
    KtxStatus status = tc_BADailyTides(station, true, date, events);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t midnight = 0;
    // Converted with the station's local offset, unlike the caller seconds used for the daily
    // list, so the results can be compared with the stream code's instants.
    if (ut_date2time(station->ctx->tide.localOffset, date, 0, &midnight) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    uint32_t* outputs[kMaxHighWaters] = {hw1, hw2, hw3};
    for (const TCSample& event : events) {
        if (event.kind == TC_KIND_HIGH_WATER && *count < kMaxHighWaters) {
            *outputs[*count] = static_cast<uint32_t>(midnight + ut_timeofstosecs(event.time));
            ++*count;
        }
    }
    // Callers index the last high water with count - 1, so an empty list has to be an error.
    return *count == 0 ? TC_MISSING_VALUE : KTX_SUCCESS;
}

KtxStatus tc_GetBABigEvents(AdmiraltyTideStation* station, PackedDate date, PackedTime time, TCSample* before,
                            TCSample* after)
{
    uint32_t midnight = 0;
    uint32_t instant = 0;
    KtxStatus status = tc_CallerSeconds(date, 0, &midnight);
    if (status == KTX_SUCCESS) {
        status = tc_CallerSeconds(date, time, &instant);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    const int64_t t = instant;
    *before = TCSample{TC_KIND_NO_TIDE_EVENT, 0, 0.0};
    int64_t from = t - kBracketLead;
    // Extremes lie at most 40 hours apart: a dozen searches pass the instant.
    for (int i = 0; i < 16; ++i) {
        BAExtreme x{};
        // Left unrounded, so an extreme a few seconds from the instant still falls on its true
        // side.
        status = tc_BAExtreme(station, static_cast<uint32_t>(from), &x, false);
        if (status != KTX_SUCCESS) {
            return status;
        }
        TCSample sample{static_cast<uint8_t>(x.kind), 0, x.height};
        status = tc_BATimeOfDay(x.time, midnight, t, &sample.time);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // An extreme exactly at the instant counts as the one after. If the first one found
        // already qualifies, before keeps its empty kind.
        if (x.time >= t) {
            *after = sample;
            return KTX_SUCCESS;
        }
        *before = sample;
        // Starting an hour past the extreme just found keeps the search from returning it again.
        from = x.time + kLookStep;
    }
    return TC_MISSING_VALUE;
}
