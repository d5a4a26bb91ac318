// Time base of the tide and current methods.
#include "marine/tc_records.h"

#include "marine/tc_status.h"

// Turns dates and times on the caller's clock into unsigned station seconds and back, and spaces
// the samples of an array. Dates pass through the date utilities as UTC, then the offset and the
// 2000 epoch are applied. The forward conversions write their result only on success.
int32_t tc_SampleCount(int32_t hours, int32_t step)
{
    // The division drops a part step: 24 hours at step 7 give 480 / 7 = 68 samples.
    return step <= 0 ? 0 : hours * 20 / step;
}

void tc_SetLocalTimeOffset(BPContext* ctx, TimeOffset offset)
{
    ctx->tide.localOffset = ut_timeofstosecs(offset);
}

uint32_t tc_CallerToStation(uint32_t callerSeconds, int32_t localMinusStation)
{
    return callerSeconds - static_cast<uint32_t>(localMinusStation) - TC_EPOCH_2000;
}

uint32_t tc_StationToCaller(uint32_t stationSeconds, int32_t localMinusStation)
{
    return stationSeconds + TC_EPOCH_2000 + static_cast<uint32_t>(localMinusStation);
}

KtxStatus tc_DateToStation(PackedDate date, PackedTime time, int32_t localMinusStation, uint32_t* seconds)
{
    int32_t midnight = 0;
    if (ut_date2time(0, date, 0, &midnight) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    // Midnight is tested rather than the full time, so a date is accepted or refused whole,
    // whatever the hour.
    if (static_cast<uint32_t>(midnight) <= TC_FIRST_MIDNIGHT_LIMIT) {
        return TC_DATE_OUT_OF_RANGE;
    }
    int32_t caller = 0;
    if (ut_date2time(0, date, time, &caller) != 0) {
        return TC_ERR_DATE_CONVERSION;
    }
    *seconds = tc_CallerToStation(static_cast<uint32_t>(caller), localMinusStation);
    return KTX_SUCCESS;
}

KtxStatus tc_CallerSeconds(PackedDate date, PackedTime time, uint32_t* seconds)
{
    uint32_t station = 0;
    // With offset 0 the round trip cancels out and leaves only the date checks.
    const KtxStatus status = tc_DateToStation(date, time, 0, &station);
    if (status == KTX_SUCCESS) {
        *seconds = tc_StationToCaller(station, 0);
    }
    return status;
}

KtxStatus tc_StationToDate(uint32_t seconds, int32_t localMinusStation, PackedDate* date, PackedTime* time)
{
    const uint32_t caller = tc_StationToCaller(seconds, localMinusStation);
    // The date utility takes signed seconds, so larger values are refused before the cast.
    if (caller > static_cast<uint32_t>(INT32_MAX)) {
        return TC_ERR_DATE_CONVERSION;
    }
    return ut_time2date(static_cast<int32_t>(caller), date, time, 0) == 0 ? KTX_SUCCESS : TC_ERR_DATE_CONVERSION;
}

PackedTime tc_SampleTime(PackedTime start, uint32_t stepSeconds, int32_t index)
{
    // Widening first keeps a negative index negative, which unsigned arithmetic would not.
    const int64_t total = int64_t{stepSeconds} * index;
    return static_cast<PackedTime>(
        ut_addtimeofs(static_cast<TimeOffset>(start), ut_secstotimeofs(static_cast<int32_t>(total))));
}
