// Admiralty secondary ports: their events, heights and series from the
// standard port's events and the time and height differences.
#include "marine/tc_ba_secondary.h"

#include "marine/tc_ba_tide.h"
#include "marine/tc_status.h"

#include <cmath>
#include <cstdlib>

namespace {

// Converts the standard port's high and low waters into those of a secondary port and derives
// heights between them. An event first passes tc_SetBASecHeight, which checks the height
// differences, then tc_GetBABigSec, which shifts its time and height. Single heights and series
// take the standard extremes around an instant, convert both, and map the standard curve between
// them onto the converted pair. Data that is missing for an event often shows as kind
// TC_KIND_NO_TIDE_EVENT with a successful status, so the kind must be checked as well as the
// status.
constexpr int64_t kDay = 86400;
constexpr int64_t kHalfDay = 43200;
// Two hours beyond the last extreme, so that the search for the next one does not start on the one
// just used.
constexpr int64_t kNextSearch = 7200;
// Bit of ownType: when set, the time difference is interpolated by time of day; when clear, the
// first difference applies all day.
constexpr uint16_t kTimeDependent = 8;
constexpr int32_t kLastTimeOfDay = 235959;

// Secondary time points and differences: high water T1, D1, T2, D2, then
// the same for low water.
constexpr int kHighPoints = 0;
constexpr int kLowPoints = 4;
// Height differences and mean heights.
constexpr int kHWS = 0;
constexpr int kHWN = 1;
constexpr int kLWN = 2;
constexpr int kLWS = 3;

bool present(const double& value) { return IsNaF(&value) == 0; }

// A month's correction of the standard port (section 13).
const double& standardCorrection(const AdmiraltyTideStation* station, int month)
{
    // The loaders set this bit when the section holds several values; otherwise its one value is
    // at index 0.
    const bool monthly = (station->sectionFlags >> TC_SECTION_CORRECTION) & 1u;
    return station->sections[TC_SECTION_CORRECTION][monthly ? month : 0];
}

// Event times are packed as hours, minutes and seconds, so 13000 is 01:30:00 or 5400 seconds. They
// must pass through here before any arithmetic.
int64_t secondsOfDay(int32_t timeOfDay) { return ut_timeofstosecs(timeOfDay); }

// A converted pair of standard events around an instant.
struct BAPair {
    // The standard events are kept beside their conversions because heightAt needs both: the times
    // to map the instant, the heights to scale the result.
    TCSample before;
    TCSample after;
    TCSample beforeSecondary;
    TCSample afterSecondary;
};

KtxStatus convert(AdmiraltyTideStation* station, PackedDate date, const TCSample& standard, TCSample* secondary)
{
    *secondary = standard;
    // An event voided here makes tc_GetBABigSec return TC_MISSING_VALUE, so missing height
    // differences surface as an error on this path.
    KtxStatus status = tc_SetBASecHeight(station, secondary);
    if (status == KTX_SUCCESS) {
        status = tc_GetBABigSec(station, date, secondary);
    }
    return status;
}

// The secondary height at caller seconds t from the pair: the standard
// instant of the same phase, its height, scaled between the converted
// heights.
KtxStatus heightAt(AdmiraltyTideStation* station, const BAPair& pair, int64_t midnight, int64_t t, double* height)
{
    // The pair is taken as one high and one low water, so the kind of the first settles which is
    // which.
    const bool highFirst = pair.before.kind == TC_KIND_HIGH_WATER;
    const TCSample& sh = highFirst ? pair.beforeSecondary : pair.afterSecondary;
    const TCSample& ph = highFirst ? pair.before : pair.after;
    const TCSample& sl = highFirst ? pair.afterSecondary : pair.beforeSecondary;
    const TCSample& pl = highFirst ? pair.after : pair.before;
    // Event times count from midnight of the requested date and may lie outside that day, hence
    // the 64-bit sums.
    const int64_t tsH = midnight + secondsOfDay(sh.time);
    const int64_t tsL = midnight + secondsOfDay(sl.time);
    const int64_t tpH = midnight + secondsOfDay(ph.time);
    const int64_t tpL = midnight + secondsOfDay(pl.time);
    // Both cases would divide by zero below: the first in k, the second in the height ratio.
    if (tsH == tsL || pair.after.height == pair.before.height) {
        return TC_UNHANDLED_KIND;
    }
    // Stretches secondary time to standard time, measured from high water. With standard extremes
    // 21600 s apart and secondary ones 18000 s, k is 1.2, so 3600 s after the secondary high is
    // 4320 s after the standard high.
    const double k = static_cast<double>(std::llabs(tpH - tpL)) / static_cast<double>(std::llabs(tsH - tsL));
    const int64_t standardInstant = tpH + static_cast<int64_t>(k * static_cast<double>(t - tsH));
    if (standardInstant < 0 || standardInstant > UINT32_MAX) {
        return TC_ERR_DATE_CONVERSION;
    }
    PackedDate date = 0;
    PackedTime time = 0;
    if (ut_time2date(static_cast<uint32_t>(standardInstant), &date, &time, 0) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    TCSample standard{};
    const KtxStatus status = tc_BATide(station, true, date, time, &standard);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The ratio is 1 at the earlier extreme and 0 at the later. Standard heights 5.0 and 1.0 with
    // 4.0 now give 0.75; between secondary heights 4.0 and 0.8 that makes 3.2. The denominator
    // runs the other way, which fabs evens out.
    const double a = pair.after.height;
    *height = pair.afterSecondary.height + (pair.beforeSecondary.height - pair.afterSecondary.height) *
                                               std::fabs((standard.height - a) / (a - pair.before.height));
    return KTX_SUCCESS;
}

KtxStatus pairAt(AdmiraltyTideStation* station, PackedDate date, PackedTime time, BAPair* pair)
{
    KtxStatus status = tc_GetBABigEvents(station, date, time, &pair->before, &pair->after);
    if (status == KTX_SUCCESS) {
        status = convert(station, date, pair->before, &pair->beforeSecondary);
    }
    if (status == KTX_SUCCESS) {
        status = convert(station, date, pair->after, &pair->afterSecondary);
    }
    return status;
}

bool unconverted(const BAPair& pair)
{
    return pair.beforeSecondary.kind == TC_KIND_NO_TIDE_EVENT || pair.afterSecondary.kind == TC_KIND_NO_TIDE_EVENT;
}

}  // namespace

int64_t tc_BALargestTimeDifference(const AdmiraltyTideStation* station)
{
    // The differences are at the odd indexes, the time points at the even ones. Missing
    // differences are skipped, so a port with none gives 0.
    double largest = 0.0;
    for (int i = 1; i < 8; i += 2) {
        if (present(station->times[i])) {
            largest = std::fmax(largest, std::fabs(station->times[i]));
        }
    }
    // The cap keeps the cast within range.
    return largest < 1e9 ? static_cast<int64_t>(largest) : int64_t{1000000000};
}

KtxStatus tc_SetBASecHeight(AdmiraltyTideStation* station, TCSample* event)
{
    // Changes the event's kind but not its height, and may rewrite the station's differences and
    // levels. It must run before tc_GetBABigSec, which interpolates with them.
    double* d = station->heightDifferences;
    if (present(d[kHWS]) && !present(d[kHWN])) {
        if (present(d[kLWS]) && !present(d[kLWN])) {
            // One straight line through both spring points.
            d[kHWN] = d[kLWS];
            d[kLWN] = d[kHWS];
            // The levels move along with the differences, so both kinds use the same line. With
            // 0.4 at level 5.0 and 0.1 at level 1.0, a height of 3.0 gets 0.25. The change stays
            // in the station; later calls find all four differences present and skip this branch.
            station->springs[1] = station->neaps[1];
            station->neaps[0] = station->springs[0];
        } else if (!present(d[kLWN]) || !present(d[kLWS])) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
        } else if (event->kind == TC_KIND_HIGH_WATER) {
            // Both low-water differences are known here, so low waters can still be converted and
            // only high waters are dropped.
            event->kind = TC_KIND_NO_TIDE_EVENT;
        }
    }
    if (!present(d[kHWS])) {
        if (event->kind == TC_KIND_HIGH_WATER) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
        }
        // Without either spring difference there is no line to draw for high or low water.
        if (!present(d[kLWS])) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
            return KTX_SUCCESS;
        }
        if (present(d[kLWN])) {
            return KTX_SUCCESS;
        }
    } else if (present(d[kLWN]) && present(d[kLWS])) {
        return KTX_SUCCESS;
    }
    // Reached when at least one low-water difference is missing, so low waters cannot be
    // converted.
    if (event->kind == TC_KIND_LOW_WATER) {
        event->kind = TC_KIND_NO_TIDE_EVENT;
    }
    return KTX_SUCCESS;
}

KtxStatus tc_GetBASecWaterTime(AdmiraltyTideStation* station, TCSample* event, bool highWater)
{
    const double* p = &station->times[highWater ? kHighPoints : kLowPoints];
    if (!present(p[0]) || !present(p[1]) || !present(p[2]) || !present(p[3])) {
        event->kind = TC_KIND_NO_TIDE_EVENT;
        return KTX_SUCCESS;
    }
    int64_t v = secondsOfDay(event->time);
    int64_t shift = 0;
    // Folds a time from a neighbouring day into 0 to 86400 seconds and remembers the days in
    // shift. -10000 is -3600 s and becomes 82800 with shift -86400; 250000 is 90000 s and becomes
    // 3600 with shift 86400.
    if (event->time < 0) {
        v += kDay;
        shift = -kDay;
    } else if (event->time > 240000) {
        shift = v / kDay * kDay;
        v %= kDay;
    }
    const double t1 = p[0];
    const double d1 = p[1];
    const double t2 = p[2];
    const double d2 = p[3];
    // T1 and T2 recur every twelve hours, which covers the day with five intervals. T1 at 0 h and
    // T2 at 6 h give -6, 0, 6, 12, 18 and 24 h. The points ascend as long as T2 lies after T1 by
    // less than twelve hours.
    const double x[6] = {t2 - kHalfDay, t1, t2, t1 + kHalfDay, t2 + kHalfDay, t1 + kDay};
    const double y[6] = {d2, d1, d2, d1, d2, d1};
    const double value = static_cast<double>(v);
    int pair = -1;
    // Times before T1 use the first interval, even if they lie before its start.
    if (value < x[1]) {
        pair = 0;
    } else if (value >= x[4] && value <= kDay) {
        pair = 4;
    } else {
        for (int i = 0; i < 5; ++i) {
            if (x[i] <= value && value < x[i + 1]) {
                pair = i;
                break;
            }
        }
    }
    // An interval of no width, as when T1 equals T2, is refused because its width is the divisor
    // below.
    if (pair < 0 || !(x[pair + 1] > x[pair])) {
        return TC_NO_TIME_INTERVAL;
    }
    // With 600 s at 0 h and 1200 s at 6 h, an event at 03:00 gets 900 s and moves to 03:15.
    const double difference = y[pair] + (y[pair + 1] - y[pair]) / (x[pair + 1] - x[pair]) * (value - x[pair]);
    const double moved = std::trunc(value + difference) + static_cast<double>(shift);
    // The negated test also refuses a NaN and bounds the value before the cast to 32 bits.
    if (!(std::fabs(moved) < 1e9)) {
        return TC_NO_TIME_INTERVAL;
    }
    // The result may be negative or beyond 240000 when the event belongs to a neighbouring day.
    event->time = ut_secstotimeofs(static_cast<int32_t>(moved));
    return KTX_SUCCESS;
}

KtxStatus tc_GetBABigSec(AdmiraltyTideStation* station, PackedDate date, TCSample* event)
{
    // The kind selects the time points and levels, so an event already voided is an error here,
    // and callers that tolerate one must test the kind first.
    if (event->kind == TC_KIND_NO_TIDE_EVENT) {
        return TC_MISSING_VALUE;
    }
    if (event->kind != TC_KIND_HIGH_WATER && event->kind != TC_KIND_LOW_WATER) {
        return TC_UNHANDLED_KIND;
    }
    const bool high = event->kind == TC_KIND_HIGH_WATER;
    const double* p = &station->times[high ? kHighPoints : kLowPoints];
    if (station->ownType & kTimeDependent) {
        if (!present(p[1]) || !present(p[3])) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
            return KTX_SUCCESS;
        }
        // The time points p[0] and p[2] are tested inside this call. The event's time is shifted
        // before its height, since the month of the secondary correction depends on the new time.
        const KtxStatus status = tc_GetBASecWaterTime(station, event, high);
        if (status != KTX_SUCCESS || event->kind == TC_KIND_NO_TIDE_EVENT) {
            return status;
        }
    } else {
        if (!present(p[1]) || !(std::fabs(p[1]) < 1e9)) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
            return KTX_SUCCESS;
        }
        event->time = ut_secstotimeofs(
            static_cast<int32_t>(secondsOfDay(event->time) + static_cast<int64_t>(std::trunc(p[1]))));
    }

    const double* d = station->heightDifferences;
    double upper = 0.0;
    double lower = 0.0;
    double dUpper = 0.0;
    double dLower = 0.0;
    // Each kind has its own pair of levels and differences, upper level first, which keeps range
    // positive for ordinary data.
    if (high) {
        upper = station->springs[0];
        lower = station->springs[1];
        dUpper = d[kHWS];
        dLower = d[kHWN];
    } else {
        upper = station->neaps[0];
        lower = station->neaps[1];
        dUpper = d[kLWN];
        dLower = d[kLWS];
    }
    if (!present(upper) || !present(lower) || !present(dUpper) || !present(dLower)) {
        event->kind = TC_KIND_NO_TIDE_EVENT;
        return KTX_SUCCESS;
    }
    const double range = upper - lower;
    // Equal levels leave no slope to interpolate with.
    if (range == 0.0) {
        return TC_UNHANDLED_KIND;
    }
    // With levels 5.0 and 4.0 and differences 0.4 and 0.2, a high water of 4.5 gets 0.3. Heights
    // outside the two levels are extrapolated along the same line.
    const double difference = dLower + (dUpper - dLower) / range * (event->height - lower);

    // The standard correction by the date's month, the secondary's by the
    // month of the event's own date.
    uint32_t midnight = 0;
    if (ut_dateisvalid(date) != 0 || ut_date2time(0, date, 0, &midnight) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    const int64_t own = int64_t{midnight} + secondsOfDay(event->time);
    PackedDate ownDate = 0;
    PackedTime ownTime = 0;
    if (own < 0 || own > UINT32_MAX || ut_time2date(static_cast<uint32_t>(own), &ownDate, &ownTime, 0) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    // The packed date is year, month, day in decimal: 20240331 gives month 3, index 2. If the
    // shift carries that event past midnight, the secondary's correction is April's, index 3.
    const double& standard = standardCorrection(station, static_cast<int>(date / 100 % 100) - 1);
    const double& secondary = station->corrections[ownDate / 100 % 100 - 1];
    if (!present(standard) || !present(secondary)) {
        event->kind = TC_KIND_NO_TIDE_EVENT;
        return KTX_SUCCESS;
    }
    // The standard port's correction is taken out and the secondary's put in: 4.5 + 0.3 - 0.1 +
    // 0.05 gives 4.75.
    event->height = event->height + difference - standard + secondary;
    return KTX_SUCCESS;
}

KtxStatus tc_BASecondaryDailyTides(AdmiraltyTideStation* station, PackedDate date, TCSample* events)
{
    // Converts the standard port's events in place. Slots that hold no event are skipped, as
    // tc_GetBABigSec would turn them into an error.
    for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
        TCSample* event = &events[i];
        KtxStatus status = tc_SetBASecHeight(station, event);
        if (status == KTX_SUCCESS && event->kind != TC_KIND_NO_TIDE_EVENT) {
            status = tc_GetBABigSec(station, date, event);
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        // An event shifted out of the day is voided but keeps its slot, so the array is not
        // compacted.
        if (event->time < 0 || event->time > kLastTimeOfDay) {
            event->kind = TC_KIND_NO_TIDE_EVENT;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus tc_BASecondaryTide(AdmiraltyTideStation* station, PackedDate date, PackedTime time, TCSample* event)
{
    uint32_t midnight = 0;
    uint32_t instant = 0;
    KtxStatus status = tc_CallerSeconds(date, 0, &midnight);
    if (status == KTX_SUCCESS) {
        status = tc_CallerSeconds(date, time, &instant);
    }
    BAPair pair{};
    if (status == KTX_SUCCESS) {
        status = pairAt(station, date, time, &pair);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Both ends are needed to scale between, so one voided event is enough to give up.
    if (unconverted(pair)) {
        return TC_MISSING_VALUE;
    }
    double height = 0.0;
    status = heightAt(station, pair, midnight, instant, &height);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The kind is derived from the height just stored, so the height must be set first.
    event->height = height;
    tc_KindBySign(event);
    event->time = static_cast<int32_t>(time);
    return KTX_SUCCESS;
}

KtxStatus tc_BASecondaryTides(AdmiraltyTideStation* station, PackedDate date, PackedTime time, int32_t hours,
                              uint32_t step, TCSample* samples)
{
    if (step == 0 || hours < 0) {
        return TC_BAD_STEP;
    }
    // samples needs room for this many entries; the loops below also stop at it.
    const int32_t count = tc_SampleCount(hours, static_cast<int32_t>(step));
    uint32_t midnight = 0;
    uint32_t start = 0;
    KtxStatus status = tc_CallerSeconds(date, 0, &midnight);
    if (status == KTX_SUCCESS) {
        status = tc_CallerSeconds(date, time, &start);
    }
    BAPair pair{};
    if (status == KTX_SUCCESS) {
        status = pairAt(station, date, time, &pair);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    const int64_t d0 = midnight;
    // The end is exclusive, so zero hours give no samples and still succeed.
    const int64_t end = int64_t{start} + int64_t{hours} * 3600;
    const int64_t stepSeconds = int64_t{step} * TC_STEP_SECONDS;
    int64_t t = start;
    int32_t i = 0;
    while (t < end && i < count) {
        if (unconverted(pair)) {
            return TC_MISSING_VALUE;
        }
        const int64_t tpB = d0 + secondsOfDay(pair.before.time);
        const int64_t tpA = d0 + secondsOfDay(pair.after.time);
        // A pair serves samples up to its later standard time, not the secondary one, because the
        // next pair is also searched from the standard extremes.
        const int64_t later = tpA > tpB ? tpA : tpB;
        // Equal secondary times of the pair give no samples for it.
        const bool apart = pair.beforeSecondary.time != pair.afterSecondary.time;
        while (apart && t < later && t < end && i < count) {
            double height = 0.0;
            status = heightAt(station, pair, d0, t, &height);
            if (status != KTX_SUCCESS) {
                return status;
            }
            samples[i].height = height;
            tc_KindBySign(&samples[i]);
            // Counted from midnight of the start date, so a sample at one o'clock the next day
            // reads 250000.
            samples[i].time = ut_secstotimeofs(static_cast<int32_t>(t - d0));
            ++i;
            t += stepSeconds;
        }
        // The pair moves on to the next standard extreme.
        pair.before = pair.after;
        pair.beforeSecondary = pair.afterSecondary;
        // Starts from the later of the next sample and the last extreme, as a long step may
        // already have carried t past that extreme.
        int64_t from = (t > tpA ? t : tpA) + kNextSearch;
        BAExtreme next{};
        status = tc_BAExtreme(station, static_cast<uint32_t>(from), &next, false);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // An extreme that is not later would bring no progress and could repeat the loop without
        // end.
        if (next.time <= tpA) {
            return TC_MISSING_VALUE;
        }
        // t does not advance for such pairs, so the loop condition alone would not end the search.
        if (tpA > end + kDay) {
            break;  // pairs of equal secondary times to the end
        }
        // Times of day of the date, whole days added for later dates.
        pair.after = TCSample{static_cast<uint8_t>(next.kind), ut_secstotimeofs(static_cast<int32_t>(next.time - d0)),
                              next.height};
        status = convert(station, date, pair.after, &pair.afterSecondary);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    return KTX_SUCCESS;
}
