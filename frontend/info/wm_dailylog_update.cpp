// The daily-log window's redraw: the title with the first and last times in
// local time, the edition's rows, the elevation range and the standing and
// no-fix times.
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "platform/ut_date.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace wm_dailylog;

// Redraws the daily-log window from the log record held inside the settings.
// wm_UpdateDailyLogWindow runs the title, then one fe_DailyLogUpdateTrailInfo per entry of
// wm_DailyLogRowClasses, then the elevation and standing fields, and does so only when the record
// is marked changed or the caller forces it. The record may come from a recalled file, so dates,
// times, distances and speeds are checked or clamped before use. A log without a usable start date
// counts as not started, and its fields are shown as invalid.
constexpr double kNauticalMilesPerMetre = 0.000539956803;
constexpr int32_t kTextFrom = 371, kTextTo = 372;
constexpr int32_t kTitleFont = 4;
constexpr uint16_t kHighlight = 0x0010, kPlain = 0xBDF7, kHighlightInk = 0xFFE0, kPlainInk = 0x0000;
constexpr int32_t kDateX = 60, kTimeX = 150;
constexpr int32_t kNoLabel = -1, kTextLabel = 0;
constexpr double kValid = 1.0, kInvalid = 0.0;
// 356400 + 3540 + 59 = 359999 seconds; longer durations are held at this value.
constexpr int32_t kLongestShown = 99 * 3600 + 59 * 60 + 59;   // the duration fields' "99 59"

// A packed date or time as a recalled file may hold it: usable when it is
// a whole number a date or time can be.
bool packedValue(double value, double highest) { return value > 0.0 && value <= highest && value == std::trunc(value); }
// The bounds are the 31st of the 12th of year 99 as DDMMYY and 23:59:59 as HHMMSS. A NaN fails the
// comparisons and is refused too.
constexpr double kHighestDate = 311299, kHighestTime = 235959;

bool started(const uint8_t* log) { return packedValue(pc_GetDouble(log, DLOG_START_DATE), kHighestDate); }
bool ended(const uint8_t* log) { return packedValue(pc_GetDouble(log, DLOG_LAST_DATE), kHighestDate); }

// A field that shows its bad value is a normal outcome here, so that status must not come back as
// the result of the redraw.
KtxStatus shown(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

std::string langText(int32_t code)
{
    // Language strings carry their length in the first byte and the characters after it. A null
    // string gives an empty text.
    const uint8_t* text = cl_GetLangString(code);
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// A date and time of the record as the local date and "hh:mm".
void local(FrontEndDBase* db, double date, double time, std::string* dateText, std::string* timeText)
{
    // Written as a negated range test so that a NaN also becomes midnight.
    if (!(time >= 0.0 && time <= kHighestTime)) {
        time = 0.0;
    }
    PackedTime localTime = 0;
    int32_t days = 0;
    const TimeOffset offset = static_cast<TimeOffset>(pc_GetDouble(db->settings, PC_TIME_OFFSET));
    // If the conversion fails, the record's own time is shown with no day shift, so date and time
    // still belong together.
    if (ut_calclocaltime(static_cast<PackedTime>(time), offset, &localTime, &days) != 1) {
        localTime = static_cast<PackedTime>(time);
        days = 0;
    }
    // The offset can carry the time past midnight, so the date moves by the same days. The
    // parameter is a copy and the record keeps its own date.
    fe_ApplyDaysToDate(&date, days);
    char text[32] = {};
    fe_DateToString(date, text);
    *dateText = text;
    fe_DailyLogFormatTime(static_cast<int32_t>(localTime), text);
    *timeText = text;
}

KtxStatus title(FrontEndDBase* db, const uint8_t* log)
{
    const bool focused = db->optEvent.dialogId == FE_DIALOG_DAILY_LOG;
    // These placeholders stay in the title for a start or last date that is not usable.
    std::string fromDate = "-- --- -- ", fromTime = "--:--", toDate = "-- ----- ", toTime = "--:--";
    if (started(log)) {
        local(db, pc_GetDouble(log, DLOG_START_DATE), pc_GetDouble(log, DLOG_START_TIME), &fromDate, &fromTime);
    }
    if (ended(log)) {
        local(db, pc_GetDouble(log, DLOG_LAST_DATE), pc_GetDouble(log, DLOG_LAST_TIME), &toDate, &toTime);
    }
    WglRect box{2, 2, 227, 32};
    // The title bar takes the highlight colours while the daily-log dialog is the one named in
    // optEvent.
    WinColorInput background{10, focused ? kHighlight : kPlain};
    WinColorInput ink{10, focused ? kHighlightInk : kPlainInk};
    FontSpec font{kTitleFont, 1, 1, {0, 0}, 0};
    const std::string from = langText(kTextFrom), to = langText(kTextTo);
    auto print = [&font](int32_t x, int32_t y, const std::string& text) {
        return WN_DAPrintString(&DailyLogWD, kTitleArea, &font, x, y, text.c_str(), &scrfull);
    };
    // The order matters: the background colour is set for the rectangle, then replaced by the ink
    // before the texts are printed over it. The start goes on the line at y = 16 and the last time
    // on the line at y = 1.
    return fe_Chain([&] { return WN_DAClearAll(&DailyLogWD, kTitleArea, &scrfull); },
                    [&] { return WN_DASetColor(&DailyLogWD, kTitleArea, &background, &scrfull); },
                    [&] { return WN_DADrawRectangle(&DailyLogWD, kTitleArea, &box, &scrfull); },
                    [&] { return WN_DASetColor(&DailyLogWD, kTitleArea, &ink, &scrfull); },
                    [&] { return print(3, 16, from); }, [&] { return print(kDateX, 16, fromDate); },
                    [&] { return print(kTimeX, 16, fromTime); }, [&] { return print(3, 1, to); },
                    [&] { return print(kDateX, 1, toDate); }, [&] { return print(kTimeX, 1, toTime); });
}

// Seconds as a packed time for the duration fields.
double packed(int32_t seconds) { return static_cast<double>(ut_secstotimeofs(seconds)); }

KtxStatus rest(FrontEndDBase* db, const uint8_t* log)
{
    const bool on = started(log);
    const int32_t unit = fe_GetCurrentDistUnit(db);
    // A highest elevation of 0, or a lowest at or above DLOG_NO_MIN_ELEVATION, stands for no
    // reading and is shown as a bad value.
    const uint16_t highest = pc_GetU16(log, DLOG_MAX_ELEVATION);
    const uint16_t lowest = pc_GetU16(log, DLOG_MIN_ELEVATION);
    // The clamp turns a negative count into 0, which is then shown as invalid, and keeps a long
    // one within the field.
    const int32_t standing = std::clamp(al_RowSeconds(log, AL_STOP), 0, kLongestShown);
    const int32_t noFix = std::clamp(al_RowSeconds(log, AL_NOFIX), 0, kLongestShown);
    return fe_Chain(
        [&] {
            return shown(wu_UpdateHeight(&DailyLogWD, unit, kMaximumField, kNoLabel, highest, kTextLabel,
                                         highest == 0 || !on));
        },
        [&] {
            return shown(wu_UpdateHeight(&DailyLogWD, unit, kMinimumField, kNoLabel, lowest, kTextLabel,
                                         lowest >= DLOG_NO_MIN_ELEVATION || !on));
        },
        [&] {
            return shown(wu_UpdateTimeToGo(packed(standing), standing != 0 && on ? kValid : kInvalid, &DailyLogWD,
                                           kStopField, kStopLabel, kStopLabel + 1));
        },
        [&] {
            return shown(wu_UpdateTimeToGo(packed(noFix), noFix != 0 && on ? kValid : kInvalid, &DailyLogWD,
                                           kNoFixField, kNoFixLabel, kNoFixLabel + 1));
        });
}

} // namespace

// Takes a packed HHMMSS and writes six characters including the terminator, so text needs room for
// them. 93507 gives hours 9 and minutes 35, "09:35"; the seconds are dropped.
void fe_DailyLogFormatTime(int32_t time, char* text)
{
    // Unsigned arithmetic keeps the remainders from going negative, so each character written is a
    // digit whatever the input.
    const uint32_t t = static_cast<uint32_t>(time);
    const unsigned hours = t / 10000 % 100, minutes = t / 100 % 100;
    text[0] = static_cast<char>('0' + hours / 10);
    text[1] = static_cast<char>('0' + hours % 10);
    text[2] = ':';
    text[3] = static_cast<char>('0' + minutes / 10);
    text[4] = static_cast<char>('0' + minutes % 10);
    text[5] = '\0';
}

// Bit k of rows selects class k of the log, and the selected classes are merged into one window
// row. windowRow is the offset added to the first field of each column, and it also picks the
// label pair 2 * windowRow and 2 * windowRow + 1.
KtxStatus fe_DailyLogUpdateTrailInfo(FrontEndDBase* db, uint32_t rows, int32_t windowRow)
{
    const uint8_t* log = db->settings + PC_DAILY_LOG;
    const bool on = started(log);
    // A recalled file may hold anything: what is not a distance, a time or
    // a speed counts as none.
    const auto usable = [](double v) { return std::isfinite(v) && v > 0.0 && v < 1e9 ? v : 0.0; };
    double metres = 0.0;
    // Summed in 64 bits, since several 32-bit class times together could overflow before the cap
    // below.
    int64_t total = 0;
    double top = 0.0;
    for (int32_t k = 0; k < AL_CLASSES; ++k) {
        if ((rows & (1u << k)) != 0) {
            // Each class is cut to whole metres before adding, so a row that merges several
            // classes equals the sum of those classes shown on their own.
            metres += std::trunc(usable(al_RowDistance(log, k)));
            total += std::max(al_RowSeconds(log, k), 0);
            top = std::max(top, usable(al_RowTopSpeed(log, k)));
        }
    }
    const int32_t seconds = static_cast<int32_t>(std::min<int64_t>(total, kLongestShown));
    const double distance = metres * kNauticalMilesPerMetre;
    // Nautical miles over hours give knots: 1852 m is 1 nautical mile, and in 600 s that is 6
    // knots. Under one second the average stays 0, which avoids the division by zero.
    double average = seconds >= 1 ? distance / (seconds / 3600.0) : 0.0;
    // The average is never shown above the top speed; with no usable top speed it becomes 0 and is
    // shown as bad.
    average = std::min(average, top);
    const int32_t unit = fe_GetCurrentDistUnit(db);
    // Units 3 and 4 are passed on as they are, and any other setting uses unit 1 for the distance.
    const int32_t distanceUnit = unit == 3 || unit == 4 ? unit : 1;
    const int32_t speedUnit = pc_GetInt(db->settings, PC_SPEED_UNIT);
    const WuSpeed averageSpeed{&DailyLogWD, average, speedUnit, kAverageField + windowRow, WU_CODE_KNOTS, WU_CODE_MPH,
                               WU_CODE_KMH, kNoLabel, kTextLabel};
    const WuSpeed topSpeed{&DailyLogWD, top, speedUnit, kTopField + windowRow, WU_CODE_KNOTS, WU_CODE_MPH, WU_CODE_KMH,
                           kNoLabel, kTextLabel};
    return fe_Chain(
        [&] {
            return shown(wu_UpdateDistance(distance, distanceUnit, 1, &DailyLogWD, kDistanceField + windowRow, kNoLabel,
                                           kTextLabel, distance == 0.0 || !on));
        },
        [&] {
            return shown(wu_UpdateTimeToGo(packed(seconds), seconds != 0 && on ? kValid : kInvalid, &DailyLogWD,
                                           kTimeField + windowRow, 2 * windowRow, 2 * windowRow + 1));
        },
        [&] { return shown(wu_UpdateSpeed(&averageSpeed, seconds < 1 || average == 0.0 || !on)); },
        [&] { return shown(wu_UpdateSpeed(&topSpeed, top == 0.0 || !on)); });
}

KtxStatus wm_UpdateDailyLogWindow(FrontEndDBase* db, int32_t force)
{
    uint8_t* log = db->settings + PC_DAILY_LOG;
    KtxStatus result = WN_WinRefresh(&DailyLogWD, 0, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (pc_GetInt(log, DLOG_CHANGED) == 1 || force == 1) {
        result = title(db, log);
        // The index r serves twice: it picks the class mask and the window row that shows it.
        for (int32_t r = 0; r < kRows && !ktx_IsFatal(result); ++r) {
            result = fe_DailyLogUpdateTrailInfo(db, wm_DailyLogRowClasses[r], r);
        }
        if (!ktx_IsFatal(result)) {
            result = rest(db, log);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Cleared only after the whole redraw went through. A fatal status returns earlier and
        // leaves the mark set, so the next update draws again.
        pc_SetInt(log, DLOG_CHANGED, 0);
    }
    return WN_WinRefresh(&DailyLogWD, 1, &scrfull);
}
