// The general information page's state, the date and time it shows and
// their texts.
#include "frontend/info/wm_generalinfo_internal.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"

#include "ui/cl_lang.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Holds the state the page's modules share and turns the receiver's packed date and time into what
// is shown. wm_FETimeDate picks UTC or local time and blanks a date outside the shown years;
// TimeText and DateText then format such packed doubles into fixed columns.
double feDateValue = 0.0;
double feTimeValue = 0.0;

namespace wm_ginfo {

PackedDate utDateValue = 0;
PackedTime utTimeValue = 0;
int32_t FirstTime = 0;
int32_t BeginDate = 0;
int32_t GraphPresent = 0;
double StartDate = 0.0;
double StartTime = 0.0;
ClosestTideEntry ClosestTide[kStations];
TideSlot TideSlots[kStations];
bool Shown = false;

namespace {

constexpr int32_t kFirstMonthCode = 18;
constexpr size_t kMonthBytes = 4;
constexpr size_t kYearColumn = 5;

// A part of a time or a year in two places, "0" in place of the blank.
void twoDigits(int32_t value, char* out)
{
    char part[8];
    std::snprintf(part, sizeof part, "%2d", std::clamp(value, 0, 99));
    if (part[0] == ' ') {
        part[0] = '0';
    }
    std::memcpy(out, part, 2);
}

} // namespace

void TimeText(double time, char (&text)[16])
{
    // NaN, negative values and anything of seven digits become 0, which also keeps the cast within
    // range.
    const int32_t packed = std::isfinite(time) && time >= 0.0 && time < 1e6 ? static_cast<int32_t>(time) : 0;
    // Copies the colons and the terminator; only the digit pairs are then overwritten. 90507
    // splits into 9, 5 and 7 and gives "09:05:07".
    std::memcpy(text, "00:00:00", 9);
    twoDigits(packed / 10000, text);
    twoDigits(packed / 100 % 100, text + 3);
    twoDigits(packed % 100, text + 6);
}

void DateText(double date, char (&text)[16])
{
    const int32_t packed = std::isfinite(date) && date >= 0.0 && date < 1e7 ? static_cast<int32_t>(date) : 0;
    const int32_t day = packed / 10000;
    const int32_t month = packed / 100 % 100;
    std::memset(text, 0, sizeof text);
    // A one-digit day gets a blank after it, so the month starts at the third character either
    // way.
    std::snprintf(text, sizeof text, day < 10 ? "%d " : "%d", std::clamp(day, 0, 99));
    // Month names have consecutive codes, 18 for month 1 up to 29 for month 12. Any other month
    // leaves the columns blank.
    const uint8_t* name = month >= 1 && month <= 12 ? cl_GetLangString(month + kFirstMonthCode - 1) : nullptr;
    if (name) {
        const size_t at = std::strlen(text);
        // The first byte of the name is its length; at most four bytes are taken.
        std::memcpy(text + at, name + 1, std::min<size_t>(name[0], kMonthBytes));
    }
    // The year goes at the sixth character whatever the month's length.
    std::memset(text + kYearColumn, 0, sizeof text - kYearColumn);
    const size_t filled = std::strlen(text);
    // Fills a short month up to the year's column: day 14 without a name gives "14", three blanks
    // and the year.
    std::memset(text + filled, ' ', kYearColumn - std::min(filled, kYearColumn));
    twoDigits(packed % 100, text + kYearColumn);
}

int32_t OffsetSeconds(const FrontEndDBase* db)
{
    return ut_timeofstosecs(static_cast<TimeOffset>(std::trunc(pc_GetDouble(db->settings, PC_TIME_OFFSET))));
}

} // namespace wm_ginfo

KtxStatus wm_FETimeDate(FrontEndDBase* db, double* date, double* time)
{
    *date = db->gpsDate;
    *time = db->gpsTime;
    if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON) {
        fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), date, time);
    }
    const int32_t year = wm_ginfo::YearOf(*date);
    // Only the date is zeroed; the time is still handed back.
    if (year < wm_ginfo::kFirstYear || year > wm_ginfo::kLastShownYear) {
        *date = 0.0;
    }
    return KTX_SUCCESS;
}

KtxStatus wm_ResetStartDate(int32_t)
{
    wm_ginfo::StartDate = 0.0;
    return KTX_SUCCESS;
}
