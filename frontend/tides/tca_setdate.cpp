// The set-date window: a date "DD MMM YY" edited in one text field, for the
// station of the tide and current windows (mode 0) or for the general
// information window (mode 1). The mode is the dialog's item word.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"
#include "frontend/info/wm_generalinfo.h"

#include "platform/ut_date.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace tca;

// Lets the user edit a date in a text field and hands the result to whoever opened the dialog.
// Opening fills the field from the GPS date or a default, and the move keys then step single
// elements of the text. Select parses the text and stores the date, while leaving skips that; both
// close the windows and return by the mode kept in the dialog's item word. The field itself holds
// the date being edited, so each year step reads it back, changes it and writes it again.
constexpr int32_t kField = 0;
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
// Character positions of the year digits in "DD MMM YY": the day is at 0 and 1, the month name at
// 3 to 5, and the blanks at 2 and 6.
constexpr int32_t kTens = 7, kUnits = 8;
// The twelve month names have consecutive language codes, 18 to 29.
constexpr int32_t kFirstMonthCode = 18;
constexpr int32_t kMonths = 12;
constexpr int32_t kMonthChars = 3;
// The years the steps of the year digits reach (2002-2050).
constexpr int32_t kFirstStepYear = 2;
// 1 January 2002, when no date is known.
constexpr int32_t kDefaultDate = 10102;
constexpr int32_t kRedrawAfterSetDate = 11;
constexpr int32_t kTextChars = 16;
constexpr int32_t kModeStation = 0;

// The month names of the language, copied before each parse.
char MonthsTable[kMonths][4];

int32_t& modeWord(FrontEndDBase* db) { return db->optEvent.itemKind; }

bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// A language string carries its length in its first byte and the characters after it. Three
// characters at most are copied into a cleared entry, so a shorter name ends in zeros and a null
// name leaves the entry empty.
void copyMonthNames()
{
    for (int32_t m = 0; m < kMonths; ++m) {
        std::memset(MonthsTable[m], 0, sizeof MonthsTable[m]);
        const uint8_t* name = cl_GetLangString(kFirstMonthCode + m);
        if (name) {
            std::memcpy(MonthsTable[m], name + 1, std::min<size_t>(name[0], kMonthChars));
        }
    }
}

// Anything but a digit counts as 0, so a blank before a single digit does no harm: " 5" gives 5.
int32_t number(const char* text, int32_t at)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return digit(text[at]) * 10 + digit(text[at + 1]);
}

// The field's text, confirmed.
KtxStatus confirmed(char (&text)[kTextChars])
{
    // The parameter is a reference to the array, so sizeof gives the full 16 bytes and not the
    // size of a pointer.
    std::memset(text, 0, sizeof text);
    return WN_TFKbdConfirm(&SetDateWD, kField, text, sizeof text, &scrfull);
}

// The date of the field's text.
KtxStatus parsed(int32_t* date, double* value)
{
    char text[kTextChars];
    const KtxStatus result = confirmed(text);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return tca_SUB_UnformatDate(text, date, value);
}

// A year step of the element under the cursor: the new two-digit year, or
// -1 when the step leaves 02-50.
int32_t steppedYear(int32_t year, int32_t element, bool up)
{
    // A digit wraps within its own place and never carries into the other. Tens: 45 down gives 135
    // % 100 = 35, while 45 up gives 55 and so -1. Units: 49 up gives 40 and 40 down gives 49,
    // while 02 down gives 01 and so -1.
    int32_t next = year;
    if (element == kTens) {
        next = (year + (up ? 10 : 90)) % 100;
    } else {
        const int32_t units = year % 10;
        next = year - units + (units + (up ? 1 : 9)) % 10;
    }
    return next >= kFirstStepYear && next <= kLastYear ? next : -1;
}

KtxStatus writeDate(int32_t date)
{
    WinValue value{.integer = date};
    return WN_TFSetValue(&SetDateWD, kField, &value, &scrfull);
}

KtxStatus stepYear(int32_t date, int32_t element, bool up)
{
    // A step out of range leaves the field as it is and still counts as success.
    const int32_t year = steppedYear(YearOf(date), element, up);
    if (year < 0) {
        return KTX_SUCCESS;
    }
    // 29 February of a year that has none becomes the 28th.
    int32_t day = date / 10000;
    // The date is DDMMYY: 290248 splits into day 29, month 2 and year 48. A units step up makes
    // the year 49, which has no 29 February, so 280249 is written. Testing for a multiple of 4 is
    // enough for the years 2002 to 2050.
    const int32_t month = date / 100 % 100;
    if (month == 2 && day == 29 && year % 4 != 0) {
        day = 28;
    }
    return writeDate(day * 10000 + month * 100 + year);
}

// Editing off and both windows closed in place (those that are shown).
KtxStatus close()
{
    auto hide = [](WD* window) { return shown(*window) ? WN_WinClose(window, -1, -1, &scrfull) : KTX_SUCCESS; };
    return fe_Chain([] { return WN_TFSelect(&SetDateWD, kField, 0, &scrfull); },
                    [&] { return hide(&SetDateWD); }, [&] { return hide(&hlpSetDateWD); });
}

// Mode 1: the general information window's date; the front end goes back to
// the status that opened the dialog and redraws.
KtxStatus backToGeneralInfo(FrontEndDBase* db)
{
    KtxStatus result = close();
    // Requested even when the close failed, since this stands before the check.
    db->fullRedrawRequest = kRedrawAfterSetDate;
    if (ktx_IsFatal(result) || db->status != FE_ST_DIALOG) {
        return result;
    }
    const int32_t back = db->previousStatus;
    // The status is restored whatever this call answers; its result goes to the caller.
    result = fe_SelectBackEndDataMessages(FE_ST_DIALOG, back);
    db->status = back;
    db->previousStatus = FE_ST_DIALOG;
    db->optEvent.dialogId = kDialogNone;
    return result;
}

// Mode 0: back to the tide or current window, opened when it was not yet,
// and refreshed.
KtxStatus backToStation(FrontEndDBase* db)
{
    const int32_t qualifier = tca_STATION_GetSiteQual();
    if (qualifier != TCA_TIDE_STATION && qualifier != TCA_CURRENT_STATION) {
        return TCA_ERR_NOT_TIDE_OR_CURRENT;
    }
    // Filled by the second step of the chain and used by the third, hence the captures by
    // reference.
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    return fe_Chain([] { return close(); },
                    [&] {
                        db->optEvent.dialogId = qualifier == TCA_TIDE_STATION ? kDialogTide : kDialogCurrent;
                        return tca_GetCurrGraphStructs(&window, &graph);
                    },
                    [&] { return tca_ShowTideCurrentWindow(window); }, [db] { return tca_UpdateTideOrCurrent(db); });
}

} // namespace

// Reads fixed positions: day at 0, month name at 3, year at 7. The text is cut to 15 characters
// and padded with zeros, so a short text is never read past its end. The name must match exactly,
// with a blank standing for each character a short name lacks; the first match wins, and with none
// the month stays 1. Both outputs are written only on success.
KtxStatus tca_SUB_UnformatDate(const char* text, int32_t* date, double* value)
{
    copyMonthNames();
    char padded[kTextChars] = {};
    std::memcpy(padded, text, strnlen(text, kTextChars - 1));
    int32_t month = 1;
    for (int32_t m = 0; m < kMonths; ++m) {
        bool same = true;
        for (int32_t c = 0; c < kMonthChars && same; ++c) {
            const char want = MonthsTable[m][c] ? MonthsTable[m][c] : ' ';
            same = padded[3 + c] == want;
        }
        if (same) {
            month = m + 1;
            break;
        }
    }
    const double built = fe_TD_BuildDate(number(padded, 0), month, number(padded, 7));
    PackedDate packed = 0;
    if (ut_ftodate(built, &packed) != 1) {
        return TCA_DATE_UNCONVERTED;
    }
    *value = built;
    *date = static_cast<int32_t>(packed);
    return KTX_SUCCESS;
}

KtxStatus tca_OpenSetDateWindow(FrontEndDBase* db, int32_t mode)
{
    // Stored first, because select and leave later read it to decide where to return.
    modeWord(db) = mode;
    int32_t date = static_cast<int32_t>(std::trunc(db->gpsDate));
    if (date != 0 && DataYear(date)) {
        // The date of a known day is shown on the local clock.
        if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON) {
            double local = 0.0, time = 0.0;
            fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET),
                                       &local, &time);
            date = static_cast<int32_t>(std::trunc(local));
        }
    } else {
        date = kDefaultDate;
        // The station gets the default as well, so that leaving without a confirmation still finds
        // a date to show.
        if (mode == kModeStation) {
            tca_STATION_SetDate(date);
        }
    }
    // Mirrors the cursor element set to 0 in the chain; the left and right keys refresh it.
    db->optEvent.itemIndex = 0;
    return fe_Chain([date] { return writeDate(date); }, [] { return WN_TFSetElem(&SetDateWD, kField, 0, &scrfull); },
                    [] { return WN_TFSelect(&SetDateWD, kField, 1, &scrfull); },
                    [] { return fe_WD_OpenWin(&SetDateWD, 35, 145); },
                    [] { return fe_WD_OpenWin(&hlpSetDateWD, 35, 108); });
}

KtxStatus tca_ProcessSetDateMoveOptEvent(FrontEndDBase* db)
{
    if (!shown(SetDateWD)) {
        return KTX_SUCCESS;
    }
    const int32_t direction = db->optEvent.direction;
    int32_t element = 0;
    int32_t date = 0;
    double value = 0.0;
    KtxStatus read = KTX_SUCCESS;
    // The parse status is also kept in read, so that a text that is no date, though not fatal,
    // blocks a year step further down.
    KtxStatus result = fe_Chain([&] { return WN_TFGetElem(&SetDateWD, kField, &element, &scrfull); },
                                [&] { return read = parsed(&date, &value); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    KeyAnswer answer{};
    switch (direction) {
    case kUp:
    case kDown:
        // Year digits are stepped here to hold the year within 02-50 and mend 29 February; day and
        // month elements go to the field's own key handling.
        if (element == kTens || element == kUnits) {
            return read == KTX_SUCCESS ? stepYear(date, element, direction == kUp) : KTX_SUCCESS;
        }
        if (element == 0 || element == 1 || element == 3) {
            return direction == kUp ? WN_TFKbdUp(&SetDateWD, kField, &answer, &scrfull)
                                    : WN_TFKbdDown(&SetDateWD, kField, &answer, &scrfull);
        }
        // The blanks and the later letters of the month name have nothing to step.
        return KTX_SUCCESS;
    case kLeft:
    case kRight:
        result = direction == kLeft ? WN_TFKbdLeft(&SetDateWD, kField, &answer, &scrfull)
                                    : WN_TFKbdRight(&SetDateWD, kField, &answer, &scrfull);
        if (!ktx_IsFatal(result)) {
            result = WN_TFGetElem(&SetDateWD, kField, &db->optEvent.itemIndex, &scrfull);
        }
        return result;
    default:
        return TCA_ERR_UNIT;
    }
}

KtxStatus tca_ProcessSetDateSelectOptEvent(FrontEndDBase* db)
{
    if (!shown(SetDateWD)) {
        return KTX_SUCCESS;
    }
    int32_t date = 0;
    double value = 0.0;
    KtxStatus result = WN_TFSelect(&SetDateWD, kField, 0, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = parsed(&date, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A text that does not convert changes neither the station's date nor the shared date and
    // time, yet the dialog still closes.
    if (result == KTX_SUCCESS) {
        if (modeWord(db) == kModeStation) {
            tca_STATION_SetDate(date);
        }
        feDateValue = value;
        feTimeValue = 0.0;
    }
    return modeWord(db) == kModeStation ? backToStation(db) : backToGeneralInfo(db);
}

// Takes the same way back as select but without reading the field, so the edited text is dropped.
KtxStatus tca_ProcessLeaveSetDateEvent(FrontEndDBase* db)
{
    return modeWord(db) == kModeStation ? backToStation(db) : backToGeneralInfo(db);
}
