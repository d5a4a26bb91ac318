// Days between local moments and the mean level by the days from springs.
#include "marine/tc_ba_days.h"

#include "marine/tc_moon.h"
#include "marine/tc_station.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns local dates and times into seconds to move and compare them by days, and uses that to
// choose a mean level. The level lookup finds the springs on both sides of the moment, counts the
// days to each, allows for the table's lag and takes the entry for the nearer one. Failed date
// conversions and moon phase searches are passed back as a status, before the result is written.
constexpr int64_t kDay = 86400;
// Days 0 to 7 sit at table indexes 2 to 9, so a table needs ten entries.
constexpr int kLevelDays = 8;

KtxStatus secondsOf(int32_t offset, PackedDate date, PackedTime time, int64_t* seconds)
{
    uint32_t t = 0;
    if (ut_date2time(offset, date, time, &t) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *seconds = t;
    return KTX_SUCCESS;
}

bool isSprings(uint32_t phase) { return phase == TC_NEW_MOON || phase == TC_FULL_MOON; }

// The springs before (direction -1) or after (1) the moment.
KtxStatus springs(int32_t offset, PackedDate date, PackedTime time, int direction, UtDateTime* out)
{
    *out = UtDateTime{date, time};
    // Two steps suffice because new and full moon alternate with the quarters: if the first phase
    // met is a quarter, the next is a springs.
    for (int i = 0; i < 2; ++i) {
        uint32_t phase = 0;
        const KtxStatus status = direction < 0 ? tc_GetPrevMoonPhase(offset, out, &phase)
                                               : tc_GetNextMoonPhase(offset, out, &phase);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (isSprings(phase)) {
            return KTX_SUCCESS;
        }
    }
    return KTX_SUCCESS;
}

// A double truncated to whole days, saturated.
int32_t wholeDays(double x)
{
    // Written as a negated comparison so that a NaN also lands here instead of reaching the cast.
    if (!(x > -1e6)) {
        return -1000000;
    }
    return x < 1e6 ? static_cast<int32_t>(x) : 1000000;
}

}  // namespace

KtxStatus subtract_days(int32_t offset, PackedDate* date, PackedTime* time, int32_t n)
{
    int64_t t = 0;
    const KtxStatus status = secondsOf(offset, *date, *time, &t);
    if (status != KTX_SUCCESS) {
        return status;
    }
    t -= int64_t{n} * kDay;
    // The range is tested in 64 bits before the narrowing, which would otherwise wrap a moment
    // before the epoch into a far later one.
    if (t < 0 || t > UINT32_MAX || ut_time2date(static_cast<uint32_t>(t), date, time, offset) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    return KTX_SUCCESS;
}

KtxStatus ddays(int32_t offset, PackedDate date1, PackedTime time1, PackedDate date2, PackedTime time2,
                int32_t* days)
{
    int64_t t1 = 0;
    int64_t t2 = 0;
    KtxStatus status = secondsOf(offset, date1, time1, &t1);
    if (status == KTX_SUCCESS) {
        status = secondsOf(offset, date2, time2, &t2);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Division truncates toward zero, so positive differences are rounded up by hand: 1 second
    // gives 1 day, 90000 give 2, -1 gives 0 and -86401 gives -1.
    const int64_t d = t1 - t2;
    *days = static_cast<int32_t>(d >= 0 ? (d + kDay - 1) / kDay : -((-d) / kDay));
    return KTX_SUCCESS;
}

KtxStatus tc_BA_Mean_Level(int32_t offset, PackedDate date, PackedTime time, const double* table, double* value)
{
    if (IsNaF(&table[0])) {
        return TC_MISSING_VALUE;
    }
    const int32_t lag = wholeDays(table[0]);
    UtDateTime previous{};
    UtDateTime next{};
    KtxStatus status = springs(offset, date, time, -1, &previous);
    if (status == KTX_SUCCESS) {
        status = springs(offset, date, time, 1, &next);
    }
    int32_t sincePrevious = 0;
    int32_t untilNext = 0;
    if (status == KTX_SUCCESS) {
        status = ddays(offset, date, time, previous.date, previous.time, &sincePrevious);
    }
    if (status == KTX_SUCCESS) {
        status = ddays(offset, next.date, next.time, date, time, &untilNext);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Distances are measured from springs plus lag. With lag 2, 3 days since the previous and 12
    // until the next springs, dp is 1 and dn is 14, so table[3] is used.
    const int64_t dp = std::llabs(int64_t{sincePrevious} - lag);
    const int64_t dn = std::llabs(int64_t{untilNext} + lag);
    const int64_t d = dp < dn ? dp : dn;
    // From 8 days on the default at table[1] applies.
    const double* chosen = d < kLevelDays ? &table[2 + d] : &table[1];
    if (IsNaF(chosen)) {
        return TC_MISSING_VALUE;
    }
    *value = *chosen;
    return KTX_SUCCESS;
}
