// Admiralty tidal streams: the rows between springs and neaps, the hour
// offsets of the stream's events, and the stream at an instant, as a
// series and as the day's events, from the reference port's high waters.
#include "marine/tc_ba_stream.h"

#include "marine/tc_ba_days.h"
#include "marine/tc_ba_tide.h"
#include "marine/tc_moon.h"
#include "marine/tc_status.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Row index i holds hour offset i - 6: row 0 is six hours before high water, row 6 high water
// itself, row 12 six hours after. The code below relies on thirteen rows when it converts between
// the two.
constexpr int kRows = TC_STREAM_ROWS;
constexpr int kLastOffset = 6;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// Five hours: nearer than this to a high water, tc_BACurrent reads the table from that one alone;
// farther out it can need two.
constexpr int64_t kInstantMargin = 18000;
constexpr int64_t kSeriesMargin = 21600;
constexpr int64_t kSameHighWater = 3600;
constexpr int kMaxDailySamples = 27;
constexpr uint32_t kHourUnits = 20;  // 3-minute units in an hour

int32_t localOffset(const AdmiraltyStreamStation* stream) { return stream->ctx->tide.localOffset; }

// Rounds towards minus infinity, where plain division rounds towards zero. Half an hour before
// high water, -1800 / 3600 gives 0 with a remainder, so the result is -1 and the instant belongs
// to row -1, not to the row of high water.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int32_t clampOffset(int64_t j) { return static_cast<int32_t>(std::clamp<int64_t>(j, -kLastOffset, kLastOffset)); }

// tc_BADayCurrent keeps the signed hour offset in the unsigned kind byte; the cast brings it back,
// 253 becoming -3. This holds until the sample is classified.
int8_t offsetOf(const TCCurrentSample& sample) { return static_cast<int8_t>(sample.kind); }

// The params of the date derived into storage of the call; the station's
// pointer comes back when it ends.
class DateParams {
public:
    explicit DateParams(AdmiraltyTideStation* tide) : tide_(tide), saved_(tide->params) {}
    // Runs on early returns too, so the station is not left pointing into params_, which dies with
    // this object.
    ~DateParams() { tide_->params = saved_; }
    DateParams(const DateParams&) = delete;
    DateParams& operator=(const DateParams&) = delete;

    // The date's high waters as seconds since 1970.
    KtxStatus highWaters(PackedDate date, int32_t* count, int64_t* hw)
    {
        KtxStatus status = tc_GetTideParamByDate(tide_, date, 0, &params_);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // Success implies a count of at least 1, because tc_GetHWTides reports TC_MISSING_VALUE
        // for none; callers lean on that when they read hw[count - 1]. Slots past the count stay
        // 0.
        uint32_t out[3] = {};
        status = tc_GetHWTides(tide_, date, count, &out[0], &out[1], &out[2]);
        for (int i = 0; i < 3; ++i) {
            hw[i] = out[i];
        }
        return status;
    }

private:
    AdmiraltyTideStation* tide_;
    AdmiraltyTideParams* saved_;
    AdmiraltyTideParams params_{};
};

KtxStatus shiftedDate(int32_t offset, PackedDate date, int32_t days, PackedDate* out)
{
    PackedTime time = 0;
    *out = date;
    return subtract_days(offset, out, &time, -days);
}

KtxStatus secondsOf(int32_t offset, PackedDate date, PackedTime time, int64_t* seconds)
{
    uint32_t t = 0;
    if (ut_dateisvalid(date) != 0 || ut_date2time(offset, date, time, &t) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *seconds = t;
    return KTX_SUCCESS;
}

// ratio is the share of the phase interval still to come. Before a quarter the interval began at
// springs, so ratio weighs the spring rate; otherwise it weighs the neap rate. Two days after full
// moon with five to go, ratio is 5/7, and rates of 2.8 and 1.4 give 2.0 + 0.4 = 2.4 knots.
double rowRate(const AdmiraltyStreamStation* stream, int row, uint32_t phaseKind, double ratio)
{
    const double spring = stream->rows[row][TC_STREAM_SPRING];
    const double neap = stream->rows[row][TC_STREAM_NEAP];
    if (phaseKind == TC_FIRST_QUARTER || phaseKind == TC_LAST_QUARTER) {
        return ratio * spring + (1.0 - ratio) * neap;
    }
    return (1.0 - ratio) * spring + ratio * neap;
}

// timeOfDay counts from the midnight of the first date, so it runs past 86400 on later days of a
// series and is negative for a row before that midnight.
void rowSample(const AdmiraltyStreamStation* stream, int64_t j, uint32_t phaseKind, double ratio, int64_t timeOfDay,
               TCCurrentSample* sample)
{
    tc_BADayCurrent(stream, clampOffset(j), phaseKind, ratio, sample);
    sample->time = ut_secstotimeofs(static_cast<int32_t>(timeOfDay));
}

struct Offsets {
    int32_t slack1;
    int32_t max1;
    int32_t slack2;
    int32_t max2;
};

// Call once per sample, after rowSample: it reads the hour offset from kind and replaces it with
// an event kind, which a second call would take for an offset.
void classify(TCCurrentSample* sample, TCCurrentSample* previous, const Offsets& o)
{
    tc_BACurrentType(sample, previous, o.slack1, o.max1, o.slack2, o.max2);
}

// The reference high water of an instant: the previous day's when it lies
// more than margin before the first, else the first it is not more than
// margin after, else the next day's.
int64_t referenceOf(int64_t t, int64_t previous, const int64_t* hw, int32_t count, int64_t next, int64_t margin)
{
    // With high waters at 08:00 and 20:30 and a six-hour margin, 02:00 still goes to the previous
    // day's, 14:00 to 08:00, and 14:01 to 20:30.
    if (t <= hw[0] - margin) {
        return previous;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (t <= hw[i] + margin) {
            return hw[i];
        }
    }
    return next;
}

int secondsOfDay(int32_t timeOfDay) { return ut_timeofstosecs(timeOfDay); }

}  // namespace

KtxStatus tc_CheckBACurrent(const AdmiraltyStreamStation* stream)
{
    // The verdict on the rates waits for the whole table, so a missing direction in a late row
    // outweighs equal rates.
    bool equal = true;
    for (int r = 0; r < kRows; ++r) {
        const double direction = stream->rows[r][TC_STREAM_DIRECTION];
        // The negated comparison makes a NaN direction count as missing too.
        if (!(direction >= 0.0)) {
            return TC_MISSING_VALUE;
        }
        equal = equal && stream->rows[r][TC_STREAM_SPRING] == stream->rows[0][TC_STREAM_SPRING];
    }
    return equal ? TC_STREAM_RATES_EQUAL : KTX_SUCCESS;
}

KtxStatus tc_DaySpringNeapRatio(const AdmiraltyStreamStation* stream, PackedDate date, PackedTime time,
                                uint32_t* phaseKind, double* ratio)
{
    const int32_t offset = localOffset(stream);
    UtDateTime previous{date, time};
    UtDateTime next{date, time};
    uint32_t previousKind = 0;
    KtxStatus status = tc_GetPrevMoonPhase(offset, &previous, &previousKind);
    if (status == KTX_SUCCESS) {
        status = tc_GetNextMoonPhase(offset, &next, phaseKind);
    }
    int32_t dp = 0;
    int32_t dn = 0;
    if (status == KTX_SUCCESS) {
        status = ddays(offset, date, time, previous.date, previous.time, &dp);
    }
    if (status == KTX_SUCCESS) {
        status = ddays(offset, next.date, next.time, date, time, &dn);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Counting less than a day as one keeps the divisor at 2 or more and the ratio strictly
    // between 0 and 1: on the day of a phase, with seven days to the next, it is 7/8 rather than
    // 1.
    dp = std::max(dp, 1);
    dn = std::max(dn, 1);
    *ratio = static_cast<double>(dn) / static_cast<double>(dn + dp);
    return KTX_SUCCESS;
}

void tc_BADayCurrent(const AdmiraltyStreamStation* stream, int32_t offset, uint32_t phaseKind, double ratio,
                     TCCurrentSample* sample)
{
    const int row = clampOffset(offset) + kLastOffset;
    sample->kind = static_cast<uint8_t>(static_cast<int8_t>(row - kLastOffset));
    sample->direction = stream->rows[row][TC_STREAM_DIRECTION];
    sample->speed = rowRate(stream, row, phaseKind, ratio);
}

// Finds slack, maximum, slack, maximum in cycle order, a search starting from the row the one
// before it settled on. Rates 1.0 0.4 0.9 1.6 2.0 1.5 0.8 0.3 0.7 1.4 1.8 1.2 0.9 in rows 0 to 12
// have minima in rows 1 and 7 and maxima in rows 4 and 10, giving offsets -5, -2, 1 and 4.
KtxStatus tc_FindBACurrentOffsets(const AdmiraltyStreamStation* stream, uint32_t phaseKind, double ratio,
                                  int32_t* slack1, int32_t* max1, int32_t* slack2, int32_t* max2)
{
    double s[kRows];
    for (int i = 0; i < kRows; ++i) {
        s[i] = rowRate(stream, i, phaseKind, ratio);
    }
    // The last three rows supply a provisional slack: the first whose rate does not exceed the
    // next one's. Its rate m is the bar that the early rows must equal or undercut; in the example
    // above it is 0.9, at offset 6.
    double m = 0.0;
    // First slack: from the last rows, then among the first six.
    if (s[10] <= s[11]) {
        m = s[10];
        *slack1 = 4;
    } else if (s[11] <= s[12]) {
        m = s[11];
        *slack1 = 5;
    } else {
        m = s[12];
        *slack1 = 6;
    }
    int n = 0;
    for (int i = 0; i <= 5; ++i) {
        if (s[i] <= m) {
            // As i is at most 5, this is met only at i = 5 with n still 0. A low rate in row 5 is
            // then passed over, and the provisional slack or the one in row 0 stands.
            if (i - n > 4) {
                break;
            }
            *slack1 = i - 6;
            m = s[i];
            n = i;
        }
    }
    // First maximum.
    *max1 = n - 6;
    m = s[n];
    // After an early slack the window reaches up to six rows on, ending at row 9 at the latest. If
    // the slack is still the provisional one, n is 0 and the search stops at row slack1 - 1: for
    // slack1 = 5 it covers rows 1 to 4.
    const int e = std::min(*slack1 > 0 ? *slack1 - 1 : std::min(n, 3) + 6, kRows - 1);
    for (int i = n + 1; i <= e; ++i) {
        if (s[i] > m) {
            *max1 = i - 6;
            m = s[i];
            n = i;
        }
    }
    if (n == e) {
        // A highest rate on the window's last row may still be rising, so the climb goes on while
        // the rates do not fall.
        while (n + 1 < kRows && s[n + 1] >= m) {
            ++n;
            *max1 = n - 6;
            m = s[n];
        }
    }
    // Six rows on, but not past row 12. A positive slack1 pulls the end back by 6 - slack1 rows,
    // so a search cannot run beyond that slack's own row: slack1 = 4 makes row 10 the latest end.
    const auto windowEnd = [&](int from) {
        const int end = (from > 6 ? 12 : from + 6) + (*slack1 > 0 ? *slack1 - 6 : 0);
        return std::min(end, kRows - 1);
    };
    // Second slack.
    *slack2 = n - 6;
    m = s[n];
    const int e2 = windowEnd(n);
    for (int i = n + 1; i <= e2; ++i) {
        if (s[i] < m) {
            *slack2 = i - 6;
            m = s[i];
            n = i;
        }
    }
    // Second maximum, on past the table's end into its start.
    *max2 = n - 6;
    m = s[n];
    const int e3 = windowEnd(n);
    for (int i = n + 1; i <= e3; ++i) {
        if (s[i] > m) {
            *max2 = i - 6;
            m = s[i];
        }
    }
    // The rows before an early first slack still belong to the ebb that closes the cycle, so a
    // higher rate there takes over max2; for slack1 = -2, rows 0 to 3 are tried. Once max2 is
    // negative, the rows ahead of it may in turn hold a lower second slack.
    if (*slack1 < 0) {
        for (int i = 0; i <= *slack1 + 5; ++i) {
            if (s[i] > m) {
                *max2 = i - 6;
                m = s[i];
            }
        }
        if (*max2 < 0) {
            m = s[*slack2 + 6];
            for (int i = 0; i <= *max2 + 5; ++i) {
                if (s[i] < m) {
                    *slack2 = i - 6;
                    m = s[i];
                }
            }
        }
    }
    // Neighbours can share an offset when a search finds nothing better than its starting row. The
    // outputs are set by now, for callers that accept this status.
    if (*slack1 == *max1 || *max1 == *slack2 || *slack2 == *max2 || *slack1 == *max2) {
        return TC_STREAM_OFFSETS_SHARED;
    }
    return KTX_SUCCESS;
}

void tc_BACurrentType(TCCurrentSample* sample, TCCurrentSample* previous, int32_t slack1, int32_t max1,
                      int32_t slack2, int32_t max2)
{
    const int32_t e = offsetOf(*sample);
    uint8_t kind = TC_KIND_NO_TIDE_EVENT;
    // Inner rows need no look at the previous sample. The order of the tests settles shared
    // offsets: with slack1 and max1 both -2, the sample becomes a slack before flood.
    if (std::abs(e) != kLastOffset) {
        kind = e == slack1  ? TC_KIND_SLACK_BEFORE_FLOOD
               : e == max1  ? TC_KIND_MAX_FLOOD
               : e == slack2 ? TC_KIND_SLACK_BEFORE_EBB
               : e == max2  ? TC_KIND_MAX_EBB
                            : TC_KIND_NO_TIDE_EVENT;
        sample->kind = kind;
        return;
    }
    // The first and last rows are one moment of the cycle.
    kind = std::abs(slack1) == kLastOffset  ? TC_KIND_SLACK_BEFORE_FLOOD
           : std::abs(max1) == kLastOffset  ? TC_KIND_MAX_FLOOD
           : std::abs(slack2) == kLastOffset ? TC_KIND_SLACK_BEFORE_EBB
           : std::abs(max2) == kLastOffset  ? TC_KIND_MAX_EBB
                                            : TC_KIND_NO_TIDE_EVENT;
    sample->kind = kind;
    // Rows 6 and -6 can follow each other where the walk changes high water, and both earn the
    // same kind. The slower sample keeps a slack, the faster a maximum, and on equal speeds the
    // later one keeps it. A slack at 0.3 knots followed by one at 0.5 clears the later sample.
    if (previous == nullptr || kind == TC_KIND_NO_TIDE_EVENT || previous->kind != kind) {
        return;
    }
    const bool slack = kind == TC_KIND_SLACK_BEFORE_FLOOD || kind == TC_KIND_SLACK_BEFORE_EBB;
    const bool previousKeeps = slack ? previous->speed < sample->speed : previous->speed > sample->speed;
    (previousKeeps ? sample : previous)->kind = TC_KIND_NO_TIDE_EVENT;
}

KtxStatus tc_BACurrent(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date, PackedTime time,
                       TCCurrentSample* sample)
{
    // Equal spring rates do not stop the calculation: the sample is filled and
    // TC_STREAM_RATES_EQUAL is returned at the end. An error leaves the sample untouched.
    const KtxStatus checked = tc_CheckBACurrent(stream);
    if (checked == TC_MISSING_VALUE) {
        return checked;
    }
    const int32_t offset = localOffset(stream);
    uint32_t phaseKind = 0;
    double ratio = 0.0;
    KtxStatus status = tc_DaySpringNeapRatio(stream, date, time, &phaseKind, &ratio);
    int64_t t = 0;
    if (status == KTX_SUCCESS) {
        status = secondsOf(offset, date, time, &t);
    }
    DateParams params(tide);
    int32_t n = 0;
    int64_t h[3] = {};
    if (status == KTX_SUCCESS) {
        status = params.highWaters(date, &n, h);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The adjacent days' high waters when the instant lies beyond the
    // date's first or last one.
    const auto adjacent = [&](int32_t days, int64_t* out) {
        PackedDate other = 0;
        KtxStatus s = shiftedDate(offset, date, days, &other);
        int32_t count = 0;
        int64_t hw[3] = {};
        if (s == KTX_SUCCESS) {
            s = params.highWaters(other, &count, hw);
        }
        if (s == KTX_SUCCESS) {
            *out = days < 0 ? hw[count - 1] : hw[0];
        }
        return s;
    };
    // q alone serves an instant within five hours of it; second asks for q2 as well. With high
    // waters at 03:00 and 15:30, instants before 08:00 use the first, those after 10:30 the
    // second, and those between use both. For a date with one high water these defaults stand
    // inside the margin.
    int64_t q = h[0];
    int64_t q2 = 0;
    bool second = false;
    const int64_t last = h[n - 1];
    if (t < h[0] - kInstantMargin) {
        status = adjacent(-1, &q2);
        second = true;
    } else if (t > last + kInstantMargin) {
        q = last;
        status = adjacent(1, &q2);
        second = true;
    } else if (n == 2) {
        if (t < h[0] + kInstantMargin) {
            q = h[0];
        } else if (t > h[1] - kInstantMargin) {
            q = h[1];
        } else {
            q2 = h[1];
            second = true;
        }
    } else if (n == 3) {
        if (t < h[0] + kInstantMargin) {
            q = h[0];
        } else if (t <= h[1] - kInstantMargin) {
            q2 = h[1];
            second = true;
        } else if (t <= h[1] + kInstantMargin) {
            q = h[1];
        } else if (t > h[2] - kInstantMargin) {
            q = h[2];
        } else {
            q = h[1];
            q2 = h[2];
            second = true;
        }
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    double x = 0.0;
    int64_t i0 = 0;
    int64_t i1 = 0;
    if (!second) {
        x = static_cast<double>(t - q) / kHour;
        i0 = static_cast<int64_t>(std::floor(x));
        i1 = static_cast<int64_t>(std::floor(x + 1));
    } else {
        // Counts from the earlier high water until its rows run out, then from the later. At 09:15
        // between 03:00 and 15:30, x is 6.25 and i0 is 6, while i1 would be 7 and becomes
        // floor(-6.25 + 1) = -6, so the blend runs from row 6 to row -6.
        const int64_t lo = std::min(q, q2);
        const int64_t hi = std::max(q, q2);
        x = static_cast<double>(t - lo) / kHour;
        i0 = static_cast<int64_t>(std::floor(x));
        i1 = static_cast<int64_t>(std::floor(x + 1));
        if (i0 > kLastOffset) {
            // x must change along with i0, because the blend fraction is taken from it: at 10:15
            // in that example x becomes -5.25, the rows -6 and -5, and the fraction 0.75.
            x = static_cast<double>(t - hi) / kHour;
            i0 = static_cast<int64_t>(std::floor(x));
        }
        if (i1 > kLastOffset) {
            i1 = static_cast<int64_t>(std::floor(static_cast<double>(t - hi) / kHour + 1));
        }
    }
    // Beyond six hours from both high waters: the nearest row.
    TCCurrentSample a{};
    TCCurrentSample b{};
    tc_BADayCurrent(stream, clampOffset(i0), phaseKind, ratio, &a);
    tc_BADayCurrent(stream, clampOffset(i1), phaseKind, ratio, &b);
    const double f = x - std::floor(x);
    sample->kind = TC_KIND_NO_TIDE_EVENT;
    sample->time = static_cast<int32_t>(time);
    sample->direction = (1.0 - f) * a.direction + f * b.direction;
    sample->speed = (1.0 - f) * a.speed + f * b.speed;
    return checked;
}

namespace {

// The flood and ebb pass over a series: slacks open their half of the
// cycle, other samples follow the last slack (the before sample's kind
// while none was met).
void floodAndEbb(TCCurrentSample* samples, int32_t filled, TCCurrentSample* before, TCCurrentSample* after)
{
    // An unclassified before sample takes its half of the cycle from the first slack ahead: a
    // slack before flood means the ebb ran until then. With no slack in the series it stays
    // unclassified, and the filled samples follow it.
    const TCCurrentSample* first = nullptr;
    for (int32_t i = 0; i < filled && first == nullptr; ++i) {
        if (samples[i].kind == TC_KIND_SLACK_BEFORE_FLOOD || samples[i].kind == TC_KIND_SLACK_BEFORE_EBB) {
            first = &samples[i];
        }
    }
    if (before->kind == TC_KIND_NO_TIDE_EVENT) {
        if (first != nullptr) {
            before->kind = first->kind == TC_KIND_SLACK_BEFORE_FLOOD ? TC_KIND_EBB : TC_KIND_FLOOD;
        }
    } else {
        before->kind = (before->kind == TC_KIND_MAX_FLOOD || before->kind == TC_KIND_SLACK_BEFORE_FLOOD)
                           ? TC_KIND_FLOOD
                           : TC_KIND_EBB;
    }
    uint8_t remembered = before->kind;
    for (int32_t i = 0; i < filled; ++i) {
        uint8_t& kind = samples[i].kind;
        // Empty slots must keep their kind, because fillGaps recognises the gaps by it.
        if (kind == TC_KIND_NO_CURRENT) {
            continue;
        }
        if (kind == TC_KIND_SLACK_BEFORE_FLOOD || kind == TC_KIND_SLACK_BEFORE_EBB) {
            kind = kind == TC_KIND_SLACK_BEFORE_FLOOD ? TC_KIND_FLOOD : TC_KIND_EBB;
            remembered = kind;
        } else {
            kind = remembered;
        }
    }
    if (after->kind == TC_KIND_NO_TIDE_EVENT) {
        after->kind = remembered;
    } else {
        after->kind = (after->kind == TC_KIND_MAX_FLOOD || after->kind == TC_KIND_SLACK_BEFORE_FLOOD)
                          ? TC_KIND_FLOOD
                          : TC_KIND_EBB;
    }
}

void blend(TCCurrentSample* out, const TCCurrentSample& a, const TCCurrentSample& b, double w, int64_t timeOfDay,
           uint8_t kind)
{
    out->direction = (1.0 - w) * a.direction + w * b.direction;
    out->speed = (1.0 - w) * a.speed + w * b.speed;
    out->time = ut_secstotimeofs(static_cast<int32_t>(timeOfDay));
    out->kind = kind;
}

// Linear values in the gaps: before the first filled sample from the
// before sample, between filled samples, after the last towards the after
// sample. start: the first sample's seconds after midnight.
void fillGaps(TCCurrentSample* samples, int32_t n, int64_t stepSeconds, int64_t start, const TCCurrentSample& before,
              const TCCurrentSample& after)
{
    // Collected before any blending, since a blended slot takes a neighbour's kind and would then
    // pass for a filled one.
    std::vector<int32_t> filled;
    for (int32_t i = 0; i < n; ++i) {
        if (samples[i].kind != TC_KIND_NO_CURRENT) {
            filled.push_back(i);
        }
    }
    if (filled.empty()) {
        return;
    }
    const int32_t f0 = filled.front();
    // The slot number the before sample would have. At 1200 s before the start, with 360 s steps,
    // it is floor(-3.33) = -4; if the first filled slot is 3, slot 0 lies 3 of the 7 steps away
    // from it and takes 3/7 of the before sample.
    const int64_t x = floorDiv(secondsOfDay(before.time) - start, stepSeconds);
    if (f0 > 0 && f0 != x) {
        const TCCurrentSample target = samples[f0];
        for (int32_t s = 0; s < f0; ++s) {
            const double w = static_cast<double>(f0 - s) / static_cast<double>(f0 - x);
            blend(&samples[s], target, before, w, start + s * stepSeconds, before.kind);
        }
    }
    for (size_t k = 0; k + 1 < filled.size(); ++k) {
        const int32_t a = filled[k];
        const int32_t b = filled[k + 1];
        for (int32_t s = a + 1; s < b; ++s) {
            const double w = static_cast<double>(s - a) / static_cast<double>(b - a);
            blend(&samples[s], samples[a], samples[b], w, secondsOfDay(samples[a].time) + (s - a) * stepSeconds,
                  samples[a].kind);
        }
    }
    const int32_t a = filled.back();
    // Steps from the last filled slot to the after sample. Zero means both share a slot; the tail
    // then stays as it is, as there is nothing to divide by.
    const int64_t m = floorDiv(secondsOfDay(after.time) - start, stepSeconds) - a;
    if (m != 0) {
        const TCCurrentSample last = samples[a];
        for (int32_t s = a + 1; s < n; ++s) {
            const double w = static_cast<double>(s - a) / static_cast<double>(m);
            blend(&samples[s], last, after, w, secondsOfDay(last.time) + (s - a) * stepSeconds, after.kind);
        }
    }
}

// The place between springs and neaps and the event offsets at the
// instant; *found: success or TC_STREAM_OFFSETS_SHARED.
KtxStatus dayOffsets(const AdmiraltyStreamStation* stream, PackedDate date, PackedTime time, uint32_t* phaseKind,
                     double* ratio, Offsets* o, KtxStatus* found)
{
    const KtxStatus status = tc_DaySpringNeapRatio(stream, date, time, phaseKind, ratio);
    if (status != KTX_SUCCESS) {
        return status;
    }
    *found = tc_FindBACurrentOffsets(stream, *phaseKind, *ratio, &o->slack1, &o->max1, &o->slack2, &o->max2);
    return *found == KTX_SUCCESS || *found == TC_STREAM_OFFSETS_SHARED ? KTX_SUCCESS : *found;
}

// High waters of the date and its neighbours, moved on a day at a time.
struct HighWaterDays {
    int64_t previous = 0;
    int64_t today[3] = {};
    int32_t count = 0;
    int64_t next[3] = {};
    int32_t nextCount = 0;
};

}  // namespace

// Works in two layers: the walk from high water to high water puts hourly table rows into slots,
// then fillGaps interpolates the slots between them.
KtxStatus tc_BACurrents(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date,
                        PackedTime time, int32_t hours, uint32_t step, TCCurrentSample* samples)
{
    const uint32_t units = step & 0xFFFFu;
    // A step that divides the hour sets the rows a whole number k of slots apart: step 4 gives k =
    // 5.
    if (units == 0 || kHourUnits % units != 0 || hours < 0) {
        return TC_BAD_STEP;
    }
    const int64_t k = kHourUnits / units;
    const int64_t stepSeconds = int64_t{units} * TC_STEP_SECONDS;
    const int32_t n = tc_SampleCount(hours, static_cast<int32_t>(units));
    const int32_t offset = localOffset(stream);
    int64_t midnight = 0;
    int64_t start = 0;
    KtxStatus status = secondsOf(offset, date, 0, &midnight);
    if (status == KTX_SUCCESS) {
        status = secondsOf(offset, date, time, &start);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    const int64_t end = start + int64_t{hours} * kHour;
    for (int32_t i = 0; i < n; ++i) {
        samples[i] = TCCurrentSample{TC_KIND_NO_CURRENT, 0, 0.0, 0.0};
    }
    const KtxStatus checked = tc_CheckBACurrent(stream);
    if (checked == TC_MISSING_VALUE) {
        return checked;
    }
    uint32_t phaseKind = 0;
    double ratio = 0.0;
    Offsets o{};
    KtxStatus found = KTX_SUCCESS;
    status = dayOffsets(stream, date, time, &phaseKind, &ratio, &o, &found);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Equal rates outrank shared offsets as the status; either one turns off the flood and ebb
    // pass.
    const KtxStatus overall = checked == TC_STREAM_RATES_EQUAL ? checked : found;

    DateParams params(tide);
    HighWaterDays days;
    PackedDate day = date;
    PackedDate other = 0;
    int32_t count = 0;
    int64_t hw[3] = {};
    status = params.highWaters(date, &days.count, days.today);
    if (status == KTX_SUCCESS) {
        status = shiftedDate(offset, date, -1, &other);
    }
    if (status == KTX_SUCCESS) {
        status = params.highWaters(other, &count, hw);
    }
    if (status == KTX_SUCCESS) {
        days.previous = hw[count - 1];
        status = shiftedDate(offset, date, 1, &other);
    }
    if (status == KTX_SUCCESS) {
        status = params.highWaters(other, &days.nextCount, days.next);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Reads days by reference, so once the walk has passed midnight it answers for the new date.
    const auto ref = [&](int64_t t) {
        return referenceOf(t, days.previous, days.today, days.count, days.next[0], kSeriesMargin);
    };

    TCCurrentSample before{};
    // The row at or before the start: for a start at 10:20 and high water at 08:00, row 2 at
    // 10:00. The walk then begins with row 3 at 11:00, which in 360 s steps goes into slot
    // floor(2400 / 360) = 6 and keeps 11:00 as its time.
    int64_t reference = ref(start);
    int64_t j = std::clamp<int64_t>(floorDiv(start - reference, kHour), -kLastOffset, kLastOffset);
    rowSample(stream, j, phaseKind, ratio, reference + j * kHour - midnight, &before);
    classify(&before, nullptr, o);

    int64_t tau = reference + (j + 1) * kHour;
    int64_t i = floorDiv(tau - start, stepSeconds);
    ++j;
    int64_t dayEnd = midnight + kDay;
    TCCurrentSample* previous = &before;
    // guard bounds the number of passes, so the loop ends even if tau and i stop advancing.
    for (int guard = 0; tau < end && i < n && guard < 4 * n + 64; ++guard) {
        while (j <= kLastOffset && i < n) {
            if (i >= 0) {
                rowSample(stream, j, phaseKind, ratio, tau - midnight, &samples[i]);
                classify(&samples[i], previous, o);
                previous = &samples[i];
            }
            tau += kHour;
            ++j;
            i += k;
        }
        if (tau >= dayEnd) {
            // The next date: its high waters and its place between springs
            // and neaps; the offsets stay.
            days.previous = days.today[days.count - 1];
            days.count = days.nextCount;
            std::copy(std::begin(days.next), std::end(days.next), std::begin(days.today));
            status = shiftedDate(offset, day, 1, &day);
            if (status == KTX_SUCCESS) {
                status = shiftedDate(offset, day, 1, &other);
            }
            if (status == KTX_SUCCESS) {
                status = params.highWaters(other, &days.nextCount, days.next);
            }
            if (status == KTX_SUCCESS) {
                status = tc_DaySpringNeapRatio(stream, day, 0, &phaseKind, &ratio);
            }
            if (status != KTX_SUCCESS) {
                return status;
            }
            dayEnd += kDay;
        }
        // The next row's hour from the reference of the instant; the index
        // follows the instant itself, so that no rounding accumulates.
        reference = ref(tau);
        // Restarts the rows from the new reference. With high waters at 08:00 and 20:25, tau
        // stands at 15:00 after row 6; seen from 20:25 that is floor(-5.42) = -6, so tau goes back
        // to 14:25 and row -6 follows.
        j = floorDiv(tau - reference, kHour);
        tau = reference + j * kHour;
        // High waters more than thirteen hours apart can leave tau ahead of the table: between
        // 08:00 and 22:00, 15:00 gives j = -7, which becomes -6 with tau at 16:00. fillGaps
        // bridges the slots between.
        if (std::llabs(j) > kLastOffset) {
            const int64_t m = std::llabs(j) - kLastOffset;
            j += j > 0 ? -m : m;
            tau += m * kHour;
        }
        i = floorDiv(tau - start, stepSeconds);
        // A restart between slack1 and max1 does not sample the slack's own row, so the last
        // sample takes its place and the flood pass still finds where the flood opens.
        if (o.slack1 < j && j < o.max1) {
            previous->kind = TC_KIND_SLACK_BEFORE_FLOOD;
        }
    }
    TCCurrentSample after{};
    reference = ref(tau);
    j = std::clamp<int64_t>(floorDiv(tau - reference, kHour), -kLastOffset, kLastOffset);
    rowSample(stream, j, phaseKind, ratio, reference + j * kHour - midnight, &after);
    classify(&after, previous, o);
    const int32_t filled = static_cast<int32_t>(std::clamp<int64_t>(i, 0, n));

    // Without distinct events the filled samples get the neutral kind. Either way the kinds must
    // be final before fillGaps, which copies them into the gaps.
    if (overall == KTX_SUCCESS) {
        floodAndEbb(samples, filled, &before, &after);
    } else {
        for (int32_t s = 0; s < filled; ++s) {
            if (samples[s].kind != TC_KIND_NO_CURRENT) {
                samples[s].kind = TC_KIND_NO_TIDE_EVENT;
            }
        }
        before.kind = TC_KIND_NO_TIDE_EVENT;
        after.kind = TC_KIND_NO_TIDE_EVENT;
    }
    fillGaps(samples, n, stepSeconds, start - midnight, before, after);
    return overall;
}

KtxStatus tc_BADailyCurrents(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date,
                             TCCurrentSample* events)
{
    // Here equal rates end the call, unlike for the instant and the series, and events stays
    // untouched.
    KtxStatus status = tc_CheckBACurrent(stream);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t phaseKind = 0;
    double ratio = 0.0;
    Offsets o{};
    KtxStatus found = KTX_SUCCESS;
    status = dayOffsets(stream, date, 0, &phaseKind, &ratio, &o, &found);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const bool distinct = found == KTX_SUCCESS;
    const int32_t offset = localOffset(stream);
    int64_t midnight = 0;
    status = secondsOf(offset, date, 0, &midnight);
    if (status != KTX_SUCCESS) {
        return status;
    }
    DateParams params(tide);
    int32_t count = 0;
    int64_t h[3] = {};
    status = params.highWaters(date, &count, h);
    PackedDate other = 0;
    int32_t before = 0;
    int64_t hb[3] = {};
    int32_t after = 0;
    int64_t ha[3] = {};
    if (status == KTX_SUCCESS) {
        status = shiftedDate(offset, date, -1, &other);
    }
    if (status == KTX_SUCCESS) {
        status = params.highWaters(other, &before, hb);
    }
    if (status == KTX_SUCCESS) {
        status = shiftedDate(offset, date, 1, &other);
    }
    if (status == KTX_SUCCESS) {
        status = params.highWaters(other, &after, ha);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (before < 1 || before > 3 || after < 1 || after > 3) {
        return TC_MISSING_VALUE;
    }
    // The neighbours' high waters, passing over one that is the date's own
    // first or last seen again.
    int64_t previous = hb[before - 1];
    // A high water near midnight can be listed under both dates. With 11:30 and 23:58 on the day
    // before and 00:02 as the date's first, 23:58 is four minutes away, so 11:30 becomes the
    // previous one.
    if (before > 1 && std::llabs(hb[before - 1] - h[0]) <= kSameHighWater) {
        previous = hb[before - 2];
    }
    int64_t next = ha[0];
    if (after > 1 && std::llabs(ha[1] - h[count - 1]) <= kSameHighWater) {
        next = ha[1];
    }

    TCCurrentSample produced[kMaxDailySamples];
    int produced_count = 0;
    TCCurrentSample* last = nullptr;
    int64_t tau = midnight;
    const int64_t dayEnd = midnight + kDay;
    while (produced_count < kMaxDailySamples && tau < dayEnd) {
        const int64_t reference = referenceOf(tau, previous, h, count, next, kSeriesMargin);
        // Snaps tau down to an hourly row and tries an hour later if that row falls outside the
        // date. With the first high water at 05:20, midnight gives row -6 at 23:20 the day before,
        // so the first sample is row -5 at 00:20.
        int64_t j = floorDiv(tau - reference, kHour);
        tau = reference + j * kHour;
        if (tau < midnight || tau >= dayEnd || std::llabs(j) > kLastOffset) {
            tau += kHour;
            continue;
        }
        while (j >= -kLastOffset && j <= kLastOffset && tau < dayEnd && produced_count < kMaxDailySamples) {
            TCCurrentSample* sample = &produced[produced_count++];
            rowSample(stream, j, phaseKind, ratio, tau - midnight, sample);
            // last carries over a change of high water, so that one of two equal kinds at rows 6
            // and -6 can be cleared. The listing waits for the walk to end because an earlier
            // sample may still lose its kind here.
            classify(sample, last, o);
            last = sample;
            tau += kHour;
            ++j;
        }
    }

    int listed = 0;
    uint8_t lastKind = TC_KIND_NO_CURRENT;
    for (int s = 0; s < produced_count && listed < TC_DAILY_CURRENT_EVENTS; ++s) {
        const uint8_t kind = produced[s].kind;
        if (kind == TC_KIND_NO_TIDE_EVENT || kind == lastKind) {
            continue;
        }
        // With shared offsets the list is cut down to the flood's slack and maximum.
        if (!distinct && kind != TC_KIND_MAX_FLOOD && kind != TC_KIND_SLACK_BEFORE_FLOOD) {
            continue;
        }
        events[listed++] = produced[s];
        lastKind = kind;
    }
    for (int s = listed; s < TC_DAILY_CURRENT_EVENTS; ++s) {
        events[s].kind = TC_KIND_NO_CURRENT;
    }
    return KTX_SUCCESS;
}
