/*
 * Answers questions about position, motion, time and magnetic variation from two stored records,
 * the last fix and the last satellite report, which the class's setters fill. The report's
 * fix-mode character decides whether speed counts as valid and whether date and time are written.
 * Times shown come from the system clock, not from the fix; the fix's time text only lets IsValid
 * set that clock. The variation is the receiver's own or else computed by the magnetic model,
 * whose last status is shared by all objects of the class.
 */
#include "road/navigator/CGpsFixInfo.h"

#include "platform/gp_wmm.h"
#include "platform/ktx_status.h"
#include "platform/ut_date.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapData.h"
#include "road/navigator/PositionConversion.h"
#include "road/navigator/NavigatorClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr size_t kDateDigits = 6;
constexpr size_t kTextBytes = 20;
// Compared as a character with >, so '2' and '3' pass while '0', '1' and a zero byte do not.
constexpr char kNoFix = '1';
constexpr int32_t kTextWmmExpired = 329;
constexpr int32_t kWmmBoxWidth = 200;

// The status the magnetic model answered last; an expired model stays so
// for the run.
KtxStatus g_modelStatus = 0;

// The local time now; false when it cannot be had.
bool localNow(std::tm* local)
{
    const std::time_t now = nav_Now();
    // localtime_r need not read the time zone itself, so tzset is called each time to pick up a
    // changed zone.
    tzset();
    return now != static_cast<std::time_t>(-1) && localtime_r(&now, local) != nullptr;
}

} // namespace

void CGpsFixInfo::GetFixData(float* latitude, float* longitude, float* speed, float* course, int32_t* altitude)
{
    // Signed, so that positions west and south come back where they are.
    if (m_signal.northing != 0.0f && m_signal.easting != 0.0f) {
        // Reached only when both map coordinates are nonzero; a single 0 already counts as no
        // position.
        double lat = 0.0;
        double lon = 0.0;
        ConvertToGeographic(&MapProjectionFlag, m_signal.northing, m_signal.easting, &lat, &lon);
        *latitude = static_cast<float>(lat);
        *longitude = static_cast<float>(lon);
    } else {
        *latitude = 0.0f;
        *longitude = 0.0f;
    }
    *speed = m_signal.speed;
    *course = m_signal.course;
    *altitude = m_signal.altitude;
}

uint8_t CGpsFixInfo::IsValid()
{
    // With the clock already set the answer is 1, even if the current fix carries no time text.
    if (wm_IsClockSet() != 0) {
        return 1;
    }
    if (m_signal.utcTime[0] == '\0') {
        return 0;
    }
    if (wm_Win6GetTimeSetting() != 0) {
        wm_SetClockToGmt();
    } else {
        wm_SetClockToLocal();
    }
    return 1;
}

void CGpsFixInfo::FormatTime(char* date, char* time)
{
    // IsValid runs first, so the clock may be set here even when the fix mode then ends the call.
    // Both buffers are still untouched at this point; after it, a failed clock reading leaves them
    // empty.
    if (IsValid() == 0 || m_satellites.fixMode <= kNoFix) {
        return;
    }
    date[0] = '\0';
    time[0] = '\0';
    std::tm local{};
    if (!localNow(&local)) {
        return;
    }
    std::strftime(time, kTextBytes, "%H %M %S", &local);
    // The calendar year: the week-based year shows the next one in the last
    // days of December.
    std::strftime(date, kTextBytes, "%d %b %y", &local);
}

void CGpsFixInfo::FormatClockTime(char* text, uint8_t withSeconds)
{
    text[0] = '\0';
    std::tm local{};
    if (!localNow(&local)) {
        return;
    }
    // Only the value 1 adds the seconds; 2, for example, gives the short form.
    if (withSeconds == 1) {
        std::snprintf(text, kTextBytes, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    } else {
        std::snprintf(text, kTextBytes, "%02d:%02d", local.tm_hour, local.tm_min);
    }
}

int32_t CGpsFixInfo::GetMagneticVariation(float* variation)
{
    // This tests for a zero byte, as in a record not yet filled, not for the character '0'.
    if (g_modelStatus == WMM_EXPIRED || m_satellites.fixMode == 0) {
        return 0;
    }
    if (m_signal.variationValid != 0) {
        *variation = m_signal.variation;
        return 1;
    }
    if (m_signal.altitudeValid != 1) {
        return 0;
    }
    // The extra zero byte ends the string for strtol. Base 10 is explicit so that a leading zero
    // isn't read as octal: "010324" gives 10324.
    char digits[kDateDigits + 1] = {};
    std::memcpy(digits, m_satellites.date, kDateDigits);
    const long date = std::strtol(digits, nullptr, 10);
    float year = 0.0f;
    if (date == 0 || DateToDecimalYear(static_cast<int32_t>(date), &year) != 0) {
        return 0;
    }
    double declination = 0.0;
    g_modelStatus = wmm_GetMagVariation(m_signal.latitude, m_signal.longitude, static_cast<float>(m_signal.altitude),
                                        year, &declination);
    // The message appears once per run, because the stored status makes later calls return at the
    // top.
    if (g_modelStatus == WMM_EXPIRED) {
        const MSGBOXREQUEST box{1, {kTextWmmExpired, 0, 0, 0, 0}, kWmmBoxWidth};
        wm_MsgBoxShowRequest(&box, 1);
        return 0;
    }
    // Before the model's epoch the declination is not a number.
    if (g_modelStatus != KTX_SUCCESS || !std::isfinite(declination)) {
        return 0;
    }
    *variation = static_cast<float>(declination);
    return 1;
}

int32_t CGpsFixInfo::DateToDecimalYear(int32_t date, float* year)
{
    static constexpr uint32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date < 0) {
        return -1;
    }
    const PackedDate packed = static_cast<PackedDate>(date);
    uint32_t fullYear = 0;
    uint32_t day = 0;
    uint32_t month = 0;
    if (ut_getcompleteyear(packed, &fullYear) != 0 || ut_getday(packed, &day) != 0 ||
        ut_getmonth(packed, &month) != 0) {
        return -1;
    }
    const bool leap = ut_yearisleap(static_cast<int>(fullYear)) != 0;
    // A garbled date (month 0 or 13, day 40) is no date.
    if (month < 1 || month > 12) {
        return -1;
    }
    const uint32_t monthLength = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day < 1 || day > monthLength) {
        return -1;
    }
    // The day itself is counted. For 10324, with the year completed to 2024, that is 1 + 31 + 29 =
    // 61 days, and 61 / 366 gives about 2024.167; 31 December gives 2025.0.
    uint32_t days = day;
    for (uint32_t m = 1; m < month; ++m) {
        days += kMonthDays[m - 1] + (m == 2 && leap ? 1 : 0);
    }
    const uint32_t yearLength = leap ? 366 : 365;
    *year = static_cast<float>(fullYear) + static_cast<float>(days) / static_cast<float>(yearLength);
    return 0;
}

uint8_t CGpsFixInfo::GetSpeed(float* speed)
{
    *speed = m_signal.speed;
    return m_satellites.fixMode > kNoFix ? 1 : 0;
}

void CGpsFixInfo::Clear()
{
    std::memset(&m_signal, 0, sizeof m_signal);
    std::memset(&m_satellites, 0, sizeof m_satellites);
    m_satellites.fixMode = g_win24FirstOption != 0 ? '0' : kNoFix;
}

int32_t CGpsFixInfo::Reset()
{
    // Saved before the wipe, since the fix mode lies inside the record being zeroed; Clear picks a
    // new one instead.
    const char fixMode = m_satellites.fixMode;
    std::memset(&m_signal, 0, sizeof m_signal);
    std::memset(&m_satellites, 0, sizeof m_satellites);
    m_satellites.fixMode = fixMode;
    return 1;
}
