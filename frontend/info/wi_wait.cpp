// The wait-time window (dialog 53) of the battery-saving item being
// switched on: minutes and seconds in one field, edited a character at a
// time; leaving stores minutes x 60 + seconds.
#include "frontend/info/wi_battery.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"

#include "ui/win_textfield.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using namespace fe_setup;

constexpr int32_t kX = 50, kY = 85;
constexpr int32_t kHelpX = 50, kHelpY = 50;
constexpr int32_t kField = 0;
constexpr int32_t kHour = 3600;
// The field's cells: MM at 0-1, SS at 3-4.
constexpr int32_t kMinutesAt = 0, kSecondsAt = 3;
// 99:59, or 5999 seconds, the most that two digits of minutes and two of seconds can hold.
constexpr int32_t kLongest = 99 * 60 + 59;
// A digit turns back to its value within ten steps.
constexpr int32_t kMostSteps = 10;

WD* window() { return &Wait_WD; }

// A character that is no digit counts as 0, so a blank before a 5 reads as 5.
int32_t twoDigits(const char* text)
{
    int32_t value = 0;
    for (int i = 0; i < 2; ++i) {
        const char c = text[i];
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

// The field's text, and its value in seconds.
KtxStatus readField(char text[WIN_TF_TEXT_CHARS + 1], int32_t* seconds)
{
    // The seconds are worked out from the text even when this call fails, so callers pass a zeroed
    // buffer and check the status if they need to trust the value.
    const KtxStatus read = WN_TFKbdConfirm(window(), kField, text, WIN_TF_TEXT_CHARS + 1, &scrfull);
    *seconds = twoDigits(text + kMinutesAt) * 60 + twoDigits(text + kSecondsAt);
    return read;
}

int32_t fieldSeconds()
{
    char text[WIN_TF_TEXT_CHARS + 1] = "";
    int32_t seconds = 0;
    readField(text, &seconds);
    return seconds;
}

KtxStatus step(bool up)
{
    KeyAnswer answer{};
    return up ? WN_TFKbdUp(window(), kField, &answer, &scrfull) : WN_TFKbdDown(window(), kField, &answer, &scrfull);
}

bool in(int32_t value, std::initializer_list<int32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Steps the character at the cursor, with a second step when the field held 00:50, 00:09 or 09:00
// beforehand. The old value has to be read first, since the step changes it.
KtxStatus up()
{
    const int32_t before = fieldSeconds();
    KtxStatus result = step(true);
    if (!ktx_IsFatal(result) && in(before, {50, 9, 540})) {
        result = step(true);
    }
    // The limit is under an hour: a step that ends on 69:00, for example, is 4140 seconds and is
    // answered by one step down.
    if (!ktx_IsFatal(result) && fieldSeconds() >= kHour) {
        result = step(false);
    }
    return result;
}

// Counterpart of up(), with the second step taken from 00:10, 00:01, 10:00 and 01:00.
KtxStatus down()
{
    const int32_t before = fieldSeconds();
    KtxStatus result = step(false);
    if (!ktx_IsFatal(result) && in(before, {10, 1, 600, 60})) {
        result = step(false);
    }
    // Bounded: a cursor on the seconds of an hour or more stored before
    // never brings the value under an hour.
    for (int32_t n = 0; n < kMostSteps && !ktx_IsFatal(result) && fieldSeconds() >= kHour; ++n) {
        result = step(false);
    }
    return result;
}

} // namespace

KtxStatus wait_WinOpen(FrontEndDBase* db, double seconds)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Limited before the cast, as a double too large for int32_t has no defined conversion.
    // Negative and NaN values fail the comparison and become 0.
    const int32_t whole = seconds > 0.0 ? static_cast<int32_t>(std::trunc(std::min(seconds, double{kLongest}))) : 0;
    WinValue shown{};
    // The field takes its digits as one decimal number, MMSS: 754 seconds is 12 minutes 34, passed
    // as 1234.
    shown.number = whole >= 60 ? (whole / 60) * 100 + whole % 60 : whole;
    const KtxStatus result = fe_Chain([&] { return WN_TFSetValue(window(), kField, &shown, &scrfull); },
                                      [] { return WN_TFSetElem(window(), kField, 0, &scrfull); },
                                      [] { return WN_TFSelect(window(), kField, 1, &scrfull); },
                                      [] { return openAt(window(), kX, kY); },
                                      [] { return openAt(&Wait_HelpWD, kHelpX, kHelpY); });
    // The dialog id moves on only when the window opened; after a fatal result it stays as it was.
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_WAIT_TIME;
    }
    return result;
}

KtxStatus wait_MoveOptEvent(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KeyAnswer answer{};
    switch (db->optEvent.direction) {
    case kUp: return up();
    case kDown: return down();
    case kLeft: return WN_TFKbdLeft(window(), kField, &answer, &scrfull);
    case kRight: return WN_TFKbdRight(window(), kField, &answer, &scrfull);
    default: return KTX_SUCCESS;
    }
}

KtxStatus wait_WinClose(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    char text[WIN_TF_TEXT_CHARS + 1] = "";
    int32_t seconds = 0;
    // Read before anything closes. A fatal result leaves the stored time and the window untouched.
    KtxStatus result = readField(text, &seconds);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The item comes from the row highlighted in the battery-saving list, so that highlight must
    // not move while this window is open.
    pc_SetDouble(db->settings, wi_BatterySavingTime(wi_BatterySavingItem()), seconds);
    result = fe_Chain([] { return WN_TFSelect(window(), kField, 0, &scrfull); },
                      [] { return closeIfShown(&Wait_HelpWD); }, [] { return closeIfShown(window()); });
    // Back to the list this window was opened from. The power manager hears of the new time only
    // when Battery_Saving_WinClose runs wi_BatSvParameters.
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_BATTERY_SAVING;
    }
    return result;
}
