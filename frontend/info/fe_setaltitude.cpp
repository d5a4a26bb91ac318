// The set-altitude window (dialog 106): a numeric field in metres or feet
// whose value goes to the sensor board as its altitude reference.
#include "frontend/info/fe_setaltitude.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

#include "backend/ne_messages.h"
#include "platform/nv.h"
#include "platform/ut.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>

// Runs the dialog in which an altitude is typed in feet or metres and sent on in metres. Opening
// notes in the shared record where it came from, lays out the field for the unit, makes and fills
// the window, and shows it with its help window. Confirming sends the value and closes both
// windows; leaving closes them without sending. The earlier status returns on closing if the
// window was opened from outside a dialog, and the earlier dialog id returns once closing had no
// fatal status.
FeAltitudeReference fe_AltitudeReference{};
int32_t FromNavStatus = 0;

namespace {

constexpr int32_t kField = 0, kUnitLabel = 0;
constexpr int32_t kCodeFeet = 69, kCodeMetres = 15;
constexpr int32_t kWindowX = 45, kWindowY = 150;
constexpr int32_t kHelpX = 45, kHelpY = 115;
constexpr int32_t kAltitudeCommand = 11;
constexpr int32_t kAltitudeTrailer = 77;
constexpr int32_t kNoDialog = 1;
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

// Units 1 and 3 are entered in feet, every other unit in metres.
bool inFeet(FrontEndDBase* db)
{
    const int32_t unit = fe_GetCurrentDistUnit(db);
    return unit == 1 || unit == 3;
}

// The second argument of nv_FeetMeters sets the direction: 0 turns metres into feet, as here, and
// 1 turns feet into metres, as on confirming.
double limitOf(bool feet) { return feet ? nv_FeetMeters(FE_ALTITUDE_LIMIT_METRES, 0) : FE_ALTITUDE_LIMIT_METRES; }

// The field laid out for the unit before the window is made again.
void layField(bool feet)
{
    // This changes the data the window is created from, not the window on screen, so it has to run
    // before WN_WinCreate.
    TextFieldInit& field = wm_instruments::altitudeFieldInit();
    field.head.x = feet ? wm_instruments::kAltitudeFieldXFeet : wm_instruments::kAltitudeFieldXMetres;
    field.head.width = feet ? wm_instruments::kAltitudeFieldWidthFeet : wm_instruments::kAltitudeFieldWidthMetres;
    field.length = feet ? wm_instruments::kAltitudeDigitsFeet : wm_instruments::kAltitudeDigitsMetres;
}

// DialogId back to the one under the window, as after a select.
void restoreDialog(FrontEndDBase* db)
{
    // The order matters: previousId must be read before it is overwritten.
    FeOptEvent& option = db->optEvent;
    option.dialogId = option.previousId;
    option.previousId = FE_DIALOG_SET_ALTITUDE;
    option.itemKind = FE_ITEMS_LIST;
}

KtxStatus closeBoth(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseSetAltitudeWin(db); }, [db] { return fe_CloseSetAltitudeHelpWin(db); });
}

} // namespace

KtxStatus fe_OpenSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    FeOptEvent& option = db->optEvent;
    // From another dialog only its id is kept for the return. From any other status, that status
    // is saved as well and FromNavStatus tells the close to put it back.
    if (db->status == FE_ST_DIALOG) {
        option.previousId = option.dialogId;
    } else {
        FromNavStatus = 1;
        db->previousStatus = db->status;
        db->status = FE_ST_DIALOG;
        option.previousId = kNoDialog;
    }
    option.dialogId = FE_DIALOG_SET_ALTITUDE;
    option.itemIndex = 0;
    option.itemKind = FE_ITEMS_SETUP;
    const bool feet = inFeet(db);
    layField(feet);
    // The old window is hidden before it is created again, and value and unit label are set before
    // it opens, so it never appears with the previous unit's contents.
    return fe_Chain([] { return wm_instruments::hide(&SetAltitudeWD); },
                    [] { return WN_WinCreate(&SetAltitudeWD, &SetAltitudeWinInitInfo); },
                    [db] { return fe_UpdateSetAltitudeWin(db); },
                    [feet] {
                        return WN_TLSetTextCode(&SetAltitudeWD, kUnitLabel, feet ? kCodeFeet : kCodeMetres, &scrfull);
                    },
                    [] { return fe_WD_OpenWin(&SetAltitudeWD, kWindowX, kWindowY); },
                    [db] { return fe_OpenSetAltitudeHelpWin(db); });
}

KtxStatus fe_UpdateSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const bool feet = inFeet(db);
    const double limit = limitOf(feet);
    // Below sea level (or without a number) the field shows 0, never a
    // wrapped unsigned value.
    double altitude = db->sensorData.altitude.value;
    // Converted first and truncated after: 100.7 m is 330.4 ft and shows as 330, where truncating
    // first would give 328.
    altitude = feet ? nv_FeetMeters(altitude, 0) : altitude;
    // The finite test comes first because a NaN would pass through the clamp into the integer
    // cast. The upper bound is the limit rounded down, about 29028 in feet, so the whole number
    // stays within the field's limit.
    altitude = std::isfinite(altitude) ? std::clamp(std::trunc(altitude), 0.0, std::floor(limit)) : 0.0;
    WinLimits limits{limit, 0.0};
    WinValue value{};
    value.integer = static_cast<int32_t>(altitude);
    // The limits go in before the value, so that it is set against the range of the present unit;
    // then the field is selected at its first element.
    return fe_Chain([&] { return WN_TFSetLimitValue(&SetAltitudeWD, kField, &limits, &scrfull); },
                    [&] { return WN_TFSetValue(&SetAltitudeWD, kField, &value, &scrfull); },
                    [] { return WN_TFSelect(&SetAltitudeWD, kField, 1, &scrfull); },
                    [] { return WN_TFSetElem(&SetAltitudeWD, kField, 0, &scrfull); });
}

KtxStatus fe_MoveOptOnSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KeyAnswer answer{};
    switch (db->optEvent.direction) {
    case kUp: return WN_TFKbdUp(&SetAltitudeWD, kField, &answer, &scrfull);
    case kDown: return WN_TFKbdDown(&SetAltitudeWD, kField, &answer, &scrfull);
    case kLeft: return WN_TFKbdLeft(&SetAltitudeWD, kField, &answer, &scrfull);
    case kRight: return WN_TFKbdRight(&SetAltitudeWD, kField, &answer, &scrfull);
    // Any other direction is ignored and counts as success.
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    char text[WIN_TF_TEXT_CHARS + 1] = {};
    KtxStatus result = WN_TFKbdConfirm(&SetAltitudeWD, kField, text, sizeof text, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    double altitude = ut_atof(text);
    // The text is in the unit shown, but the reference is kept and sent in metres: 330 ft becomes
    // 100.584 m, of which 100 is sent.
    if (inFeet(db)) {
        altitude = nv_FeetMeters(altitude, 1);
    }
    result = fe_Chain([&] { return fe_SendAltitudeRef(db, altitude); }, [db] { return closeBoth(db); });
    if (!ktx_IsFatal(result)) {
        restoreDialog(db);
    }
    return result;
}

KtxStatus fe_LeaveOptOnSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t dialog = db->optEvent.dialogId;
    // The closing id stands only while the windows close. The real id is put back before the
    // result is tested, so after a fatal status the dialog is still the current one.
    db->optEvent.dialogId = FE_DIALOG_SET_ALTITUDE_CLOSING;
    const KtxStatus result = fe_Chain([] { return WN_TFSelect(&SetAltitudeWD, kField, 0, &scrfull); },
                                      [db] { return closeBoth(db); });
    db->optEvent.dialogId = dialog;
    if (!ktx_IsFatal(result)) {
        restoreDialog(db);
    }
    return result;
}

KtxStatus fe_CloseSetAltitudeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Clearing the flag makes a second close leave the status alone; otherwise it would swap the
    // two statuses back again.
    if (FromNavStatus == 1) {
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
        FromNavStatus = 0;
    }
    // The navigation setup page has one choice list: the second one the
    // window would set on closing does not exist, so nothing is set there.
    return wm_instruments::hide(&SetAltitudeWD);
}

KtxStatus fe_SendAltitudeRef(FrontEndDBase* db, double metres)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The reference is stored before the command goes out, with its fraction, so it stays set
    // whatever the send returns.
    fe_AltitudeReference = {1, metres};
    // Truncation is towards zero, so -12.7 becomes -12. The clamp keeps the cast within int32_t,
    // and a value that is not finite is sent as 0.
    const double whole = std::isfinite(metres) ? std::clamp(std::trunc(metres), -2147483648.0, 2147483647.0) : 0.0;
    // Two 32-bit words: the metres at offset 0 and the fixed trailer at offset 4.
    uint8_t parameters[2 * sizeof(int32_t)];
    ne_Write<int32_t>(parameters, 0, static_cast<int32_t>(whole));
    ne_Write<int32_t>(parameters, sizeof(int32_t), kAltitudeTrailer);
    return fe_SendCommand(kAltitudeCommand, parameters, sizeof parameters);
}

KtxStatus fe_OpenSetAltitudeHelpWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_WD_OpenWin(&SetAltitudeHelpWD, kHelpX, kHelpY);
}

KtxStatus fe_CloseSetAltitudeHelpWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return wm_instruments::hide(&SetAltitudeHelpWD);
}
