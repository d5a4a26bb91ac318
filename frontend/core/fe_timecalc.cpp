// Arithmetic on packed times (hhmmss) and dates (ddmmyy) held in doubles:
// building, time zones, offsets with carries, days added to dates, local
// date and time, and the date text.
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"

#include <algorithm>
#include "ui/cl_lang.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Does clock and calendar arithmetic on packed doubles by splitting them into whole fields,
// working on those and joining them again. An offset added to a time yields the time of day and a
// carry in days, and that carry is what fe_ApplyDaysToDate moves the date by;
// fe_TD_CalcLocalTimeAndDate joins the two steps. fe_LocalDateTime feeds it the GPS date and time
// with the offset from the settings. Offsets may be negative, and years are two digits that wrap
// at 100.
const int32_t DaysTable[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The bounds are upper limits in degrees of longitude plus 180 and must stay in rising order for
// the search. Zone 0 covers 172.5 to 187.5, which is 7.5 degrees either side of Greenwich.
const FeTimeZone TimeZones[25] = {
    {-12, 7.5},   {-11, 22.5},  {-10, 37.5},  {-9, 52.5},   {-8, 67.5},   {-7, 82.5},   {-6, 97.5},
    {-5, 112.5},  {-4, 127.5},  {-3, 142.5},  {-2, 157.5},  {-1, 172.5},  {0, 187.5},   {1, 202.5},
    {2, 217.5},   {3, 232.5},   {4, 247.5},   {5, 262.5},   {6, 277.5},   {7, 292.5},   {8, 307.5},
    {9, 322.5},   {10, 337.5},  {11, 352.5},  {12, 367.5},
};

namespace {

constexpr int32_t kFirstMonthCode = 18;
constexpr int32_t kMonthChars = 3;
constexpr double kDateEpsilon = 0.0005;

// Components by truncating integer arithmetic on the whole part: each
// carries the sign of the value.
struct Parts {
    int32_t high;
    int32_t middle;
    int32_t low;
};

// -13000 splits into -1, -30 and 0, so an offset of minus one and a half hours can be added field
// by field.
Parts split(double packed)
{
    const auto whole = static_cast<int32_t>(std::trunc(packed));
    return {whole / 10000, whole % 10000 / 100, whole % 100};
}

double join(int32_t high, int32_t middle, int32_t low) { return high * 10000.0 + middle * 100.0 + low; }

int32_t totalSeconds(double packed)
{
    const Parts p = split(packed);
    return p.high * 3600 + p.middle * 60 + p.low;
}

// The fields are taken from the magnitude and the sign is put on the joined value: -5400 seconds
// give -13000.
double packSeconds(int32_t seconds)
{
    const int32_t sign = seconds < 0 ? -1 : 1;
    const int32_t magnitude = seconds < 0 ? -seconds : seconds;
    return sign * join(magnitude / 3600, magnitude % 3600 / 60, magnitude % 60);
}

// The floor division of a sum by its base: the remainder in 0..base-1 and
// the carry.
int32_t reduce(int32_t sum, int32_t base, int32_t* carry)
{
    // C++ division truncates towards zero, so a negative remainder is lifted by one base: -10 over
    // 60 becomes 50 with a carry of -1.
    int32_t quotient = sum / base;
    int32_t remainder = sum % base;
    if (remainder < 0) {
        remainder += base;
        --quotient;
    }
    *carry = quotient;
    return remainder;
}

int32_t monthLength(int32_t month, int32_t year)
{
    // Years have two digits here, and year 0 counts as a leap year, as 2000 was.
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return DaysTable[month];
}

struct Date {
    int32_t day;
    int32_t month;
    int32_t year;
};

Date readDate(double packed)
{
    const Parts p = split(packed);
    Date d{p.high, p.middle, p.low};
    // The month is repaired before the day, because the day's check uses the month as an index
    // into DaysTable.
    if (d.month < 1 || d.month > 12) {
        d.month = 1;
    }
    if (d.day < 0 || d.day > monthLength(d.month, d.year)) {
        d.day = 1;
    }
    return d;
}

} // namespace

double fe_TD_BuildTime(double hours, double minutes, double seconds) { return hours * 10000.0 + minutes * 100.0 + seconds; }

double fe_TD_BuildDate(double day, double month, double year) { return day * 10000.0 + month * 100.0 + year; }

double fe_TD_GetTimeZoneOffset(double longitudePlus180)
{
    int32_t zone = 0;
    // The first zone whose bound reaches the longitude wins, and zone 24 remains if none does. 9
    // degrees east is 189, the first bound to reach it is 202.5, and the result is 10000, one
    // hour.
    if (longitudePlus180 > TimeZones[0].bound) {
        zone = 24;
        for (int32_t k = 0; k < 25; ++k) {
            if (TimeZones[k].bound >= longitudePlus180) {
                zone = k;
                break;
            }
        }
    }
    return fe_TD_BuildTime(TimeZones[zone].hours, 0.0, 0.0);
}

double fe_TD_AddTimeOffsets(double a, double b) { return packSeconds(totalSeconds(a) + totalSeconds(b)); }

// Each field is reduced with the carry of the one below, and the carry out of the hours is the day
// change. 233000 plus 10000 gives 3000 and a carry of 1; 3000 plus -10000 gives 233000 and -1.
double fe_TD_AddTimeOffsetToTime(double time, double offset, double* outTime, int32_t* dayCarry)
{
    const Parts t = split(time);
    const Parts o = split(offset);
    int32_t carry = 0;
    const int32_t seconds = reduce(t.low + o.low, 60, &carry);
    const int32_t minutes = reduce(t.middle + o.middle + carry, 60, &carry);
    const int32_t hours = reduce(t.high + o.high + carry, 24, &carry);
    *outTime = join(hours, minutes, seconds);
    *dayCarry = carry;
    return *outTime;
}

double fe_TD_ClockCounter(double time, double a, double b, double* outTime, int32_t* dayCarry)
{
    return fe_TD_AddTimeOffsetToTime(time, fe_TD_AddTimeOffsets(a, b), outTime, dayCarry);
}

double fe_ApplyDaysToDate(double* date, int32_t days)
{
    // No days means no change at all: the date is not read, so even an invalid one comes back as
    // it was.
    if (days == 0) {
        return *date;
    }
    Date d = readDate(*date);
    if (days > 0) {
        while (d.day + days > monthLength(d.month, d.year)) {
            // Going to the first of the next month uses up the rest of this one: 30 January plus 5
            // spends 2 days to reach 1 February, and the other 3 give 4 February.
            days -= monthLength(d.month, d.year) - d.day + 1;
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                d.year = (d.year + 1) % 100;
            }
        }
        d.day += days;
    } else {
        int32_t remove = -days;
        // Equality goes on to the previous month too, since there is no day 0. 3 March 2023 less 5
        // spends 3 days to reach 28 February, then 2 more to reach 26 February.
        while (remove >= d.day) {
            remove -= d.day;
            if (--d.month < 1) {
                d.month = 12;
                d.year = (d.year + 99) % 100;
            }
            d.day = monthLength(d.month, d.year);
        }
        d.day -= remove;
    }
    *date = join(d.day, d.month, d.year);
    return *date;
}

double fe_TD_CalcLocalTimeAndDate(double date, double time, double offset, double* outDate, double* outTime)
{
    double local = std::trunc(date);
    int32_t carry = 0;
    fe_TD_AddTimeOffsetToTime(time, offset, outTime, &carry);
    *outDate = fe_ApplyDaysToDate(&local, carry);
    return *outDate;
}

KtxStatus fe_LocalDateTime(FrontEndDBase* db, double* date, double* time)
{
    if (pc_GetInt(db->settings, PC_TIME_REFERENCE) != PCONST_ON) {
        *date = db->gpsDate;
        *time = db->gpsTime;
        return KTX_SUCCESS;
    }
    fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), date, time);
    // A GPS date of 0 stands for no date and must not raise the shift flag, which is only set here
    // and not cleared.
    if (*date != db->gpsDate && std::fabs(db->gpsDate) > kDateEpsilon) {
        db->dateShift = 1;
    }
    return KTX_SUCCESS;
}

int32_t fe_FETimeMins(double time)
{
    const Parts p = split(time);
    return p.high * 60 + p.middle;
}

double fe_MinsFETime(int32_t minutes) { return join(minutes / 60, minutes % 60, 0); }

KtxStatus fe_DateToString(double date, char* text)
{
    if (std::trunc(date) == 0.0) {
        std::strcpy(text, "-- --- --");
        return FE_NO_DATE;
    }
    const Date d = readDate(date);
    char month[kMonthChars + 1] = "";
    // The month names are twelve consecutive language strings: March is 18 + 3 - 1 = 20. Without a
    // string the month stays empty.
    const uint8_t* name = cl_GetLangString(kFirstMonthCode + d.month - 1);
    if (name) {
        const size_t n = std::min<size_t>(cl_LangStringLen(name), kMonthChars);
        std::memcpy(month, name + 1, n);
        month[n] = '\0';
    }
    // The caller's buffer must hold 16 characters.
    std::snprintf(text, 16, "%d %s %02d", d.day, month, d.year);
    return KTX_SUCCESS;
}
