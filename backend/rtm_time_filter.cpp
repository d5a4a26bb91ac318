// The time filter's steps: the distance filter's decisions with seconds
// between dates and times in place of metres. No program path uses them.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

namespace {

constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kSecondsPerDay = 86400;

// Two-digit years 70-99 are 1970-1999, 00-69 2000-2069.
int32_t fullYear(uint8_t year) { return year < 70 ? 2000 + year : 1900 + year; }

// Divisibility by 4 is enough here because fullYear only yields 1970 to 2069, and the one century
// year in that span, 2000, is a leap year.
bool leap(int32_t year) { return year % 4 == 0; }

// Days since 1 January of the date's year, or -1 for a month out of range.
int32_t dayOfYear(const uint8_t* date)
{
    const int32_t month = date[1];
    if (month < 1 || month > 12) {
        return -1;
    }
    // The day of the month counts from zero, so 1 January gives 0. For 1 March 2000 the loop adds
    // 31 for January and 28 + 1 for February, giving 60.
    int32_t days = date[0] - 1;
    for (int32_t m = 1; m < month; ++m) {
        days += kMonthDays[m - 1] + (m == 2 && leap(fullYear(date[2])) ? 1 : 0);
    }
    return days;
}

int32_t secondOfDay(const uint8_t* time) { return time[0] * 3600 + time[1] * 60 + time[2]; }

} // namespace

// Seconds from the first date and time to the second, negative when the second is earlier. Years
// may be equal or consecutive; other spans and bad months give -1. That limit also keeps the
// product well inside 32 bits.
int32_t rtm_SUB_GetIntervalOfTime(const uint8_t* fromDate, const uint8_t* fromTime, const uint8_t* toDate,
                                  const uint8_t* toTime)
{
    const int32_t fromYear = fullYear(fromDate[2]);
    const int32_t toYear = fullYear(toDate[2]);
    const int32_t fromDay = dayOfYear(fromDate);
    int32_t toDay = dayOfYear(toDate);
    if (toYear < fromYear || toYear > fromYear + 1 || fromDay < 0 || toDay < 0) {
        return -1;
    }
    if (toYear > fromYear) {
        // Both day numbers count from their own 1 January, so the length of the earlier year puts
        // them on one scale. From 31 December 1999 23:59:50 to 1 January 2000 00:00:10 the days
        // are 364 and 0 + 365, and the result is 86400 + 10 - 86390 = 20.
        toDay += leap(fromYear) ? 366 : 365;
    }
    return (toDay - fromDay) * kSecondsPerDay + secondOfDay(toTime) - secondOfDay(fromTime);
}

namespace {

// The step's checks and the header; the fix's time and date are needed.
KtxStatus timeStep(void* page, const uint8_t* time, const uint8_t* date, int32_t* released, RtmPageHeader* h,
                   TrackHeader* track)
{
    // Cleared ahead of the checks, so a caller reads 0 here even when the step is refused.
    if (released) {
        *released = 0;
    }
    if (!time || !date) {
        return KTX_ERR_NULL;
    }
    return trackWithHeader(page, h, track);
}

void setPendingTime(TrackHeader& track, const uint8_t* time, const uint8_t* date)
{
    copy3(track.pendingTime, time);
    copy3(track.pendingDate, date);
}

} // namespace

KtxStatus rtm_SUB_SmoothOnTwoPointsByTime(void* page, int32_t x, int32_t y, const uint8_t* time,
                                          const uint8_t* date, NvMeterPos*, int32_t* released)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = timeStep(page, time, date, released, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The interval takes date before time, the reverse of this function's own parameters. A
    // negative interval also falls below a non-negative minimumStep, and the return leaves the
    // page unwritten.
    if (rtm_SUB_GetIntervalOfTime(track.referenceDate, track.referenceTime, date, time) < track.minimumStep) {
        return RTM_NOT_STORED;
    }
    setPending(track, NvMeterPos{x, y});
    setPendingTime(track, time, date);
    // track is a local copy, so the new pending fix reaches the page only through this call.
    putTrackHeader(page, h, track);
    return RTM_PENDING;
}

KtxStatus rtm_SUB_SmoothOnThreePointsByTime(void* page, int32_t x, int32_t y, const uint8_t* time,
                                            const uint8_t* date, NvMeterPos* position, int32_t* released)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = timeStep(page, time, date, released, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    if (rtm_SUB_GetIntervalOfTime(track.pendingDate, track.pendingTime, date, time) < track.minimumStep) {
        return RTM_TOO_CLOSE;
    }
    // Despite its name, this is the time from the reference to the pending fix. It has to be taken
    // before setPendingTime overwrites the pending time with that of the new fix.
    const int32_t sincePending =
        rtm_SUB_GetIntervalOfTime(track.referenceDate, track.referenceTime, track.pendingDate, track.pendingTime);
    result = settlePending(track, sincePending, NvMeterPos{x, y}, position, released);
    setPendingTime(track, time, date);
    putTrackHeader(page, h, track);
    return result;
}
