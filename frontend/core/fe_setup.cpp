// The setup actions: what the setup windows change in the settings page and
// the record, the rotation-range and time-offset sub-windows, the calibration
// switch and the load-chart confirmation.
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/fe_status_edition.h"

#include "chart/cfa.h"
#include "chart/ch2_layer.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/xp/xp_mlang.h"
#include "marine/tc_records.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Settings fields of the road switches: road names can change only while
// one of them is on.
constexpr size_t kRoadSwitchA = 44;
constexpr size_t kRoadSwitchB = 48;

constexpr uint8_t kLayerNames = 16;
constexpr uint8_t kLayerDepthContours = 37;
constexpr uint8_t kLayerSoundings = 140;

constexpr int32_t kMapsShown = 1;
constexpr int32_t kMapsHidden = 2;
constexpr int32_t kScreenAmplifierEnabled = 1;
constexpr int32_t kScreenAmplifierDisabled = 4;
constexpr int32_t kOldEyesSettled = 1;
constexpr int32_t kOldEyesChanged = 2;
constexpr int32_t kPortDataPresent = 2;

constexpr int32_t kDepthMetres = 1;
constexpr int32_t kDepthFeet = 2;
constexpr int32_t kDepthFathoms = 3;
constexpr int32_t kDepthSystemMetric = 2;
constexpr int32_t kDepthSystemImperial = 1;
constexpr uint8_t kContourAll = 255;

constexpr int32_t kUnitNauticalMiles2 = 2;
constexpr int32_t kUnitStatuteMiles = 3;
constexpr int32_t kUnitKilometres = 4;

// Unit labels of the rotation-range window.
constexpr int32_t kLabelMetres = 15;
constexpr int32_t kLabelKilometres = 17;
constexpr int32_t kLabelNauticalMiles = 18;

constexpr double kRangeLowest = 0.03125;
constexpr double kRangeHighest = 64.0;
// Below this range the ladder answers in metres: 0.5 gives 1 (kilometre), while 0.25 gives 500
// (metres). The label has to switch at the same step as the table in fe_GetZoomRangeInKilometers,
// so change both together.
constexpr double kMetresFrom = 0.5;
// Packed times are the digits HHMMSS read as one number, so plain addition breaks at the minute
// carry: 3000 + 3000 is 6000, while one hour is 10000. That is why offsets are summed with
// fe_TD_AddTimeOffsets.
constexpr double kHalfHour = 3000.0;       // 00:30:00 packed
constexpr double kOffsetLimit = 120000.0;  // 12:00:00 packed
constexpr int32_t kSubWindowX = 30;
constexpr int32_t kSubWindowY = 109;
constexpr int32_t kMoveUp = 1;
constexpr int32_t kMoveDown = 2;

constexpr int32_t kDialogNone = 1;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kMenuItemFirst = 1;
constexpr int32_t kChartInfoItem = 2;
constexpr KtxStatus kChartWarningGone = 37;
constexpr int32_t kLoadChartActive = 1;
// Entries of the record's setup item table (a count and pairs in 16 words).
constexpr int32_t kSetupEntries = 7;

// The open sub-window of dialog 21.
enum class SubWindow { None, RotationRange, TimeOffset };
// Both sub-windows share one dialog number, so this variable is what tells them apart. It is set
// only after a window has opened without a fatal status, and cleared only after it has closed.
SubWindow openSubWindow = SubWindow::None;

// The argument is true for off, because the setup lists put "on" at position 0. Callers therefore
// pass value != 0.
int32_t flag(bool off) { return off ? PCONST_OFF : PCONST_ON; }

int32_t setting(const FrontEndDBase* db, size_t offset) { return pc_GetInt(db->settings, offset); }
void set(FrontEndDBase* db, size_t offset, int32_t value) { pc_SetInt(db->settings, offset, value); }

MapContext* chartContext()
{
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    return context;
}

// Here the flag has its plain sense, true for on, the reverse of flag(). A caller holding a list
// position passes value == 0.
KtxStatus layer(uint8_t code, bool on)
{
    MapContext* context = chartContext();
    return on ? ch2_SetLayerOn(context, code) : ch2_SetLayerOff(context, code);
}

// Records which dialog and item the following option events belong to. Callers do this only once
// the window involved is dealt with, except fe_LodiChartSet, which needs it earlier.
void setDialog(FrontEndDBase* db, int32_t id, int32_t kind, int32_t index, int32_t count)
{
    db->optEvent.dialogId = id;
    db->optEvent.itemKind = kind;
    db->optEvent.itemIndex = index;
    db->optEvent.itemCount = count;
}

// Drops any fraction towards zero, so -3000.5 becomes -3000 and not -3001. The digits stay packed;
// nothing is converted to seconds.
TimeOffset tideOffset(double packed) { return static_cast<TimeOffset>(std::trunc(packed)); }

// Port services and tidal currents hold separate contexts, so a new time reference has to reach
// both.
void setTideOffsets(FrontEndDBase* db, double packed)
{
    tc_SetLocalTimeOffset(&db->portServicesContext, tideOffset(packed));
    tc_SetLocalTimeOffset(&db->tideCurrentContext, tideOffset(packed));
}

// The limit as the window shows it: halved for old eyes.
double shownLimit(const FrontEndDBase* db)
{
    // The stored limit is always the full value and the halving happens only here. With old eyes
    // on, a stored 64 shows as 32; writing the shown value back would halve the limit again.
    const double limit = pc_GetDouble(db->settings, PC_ROTATION_LIMIT_EDIT);
    return setting(db, PC_OLD_EYES) == PCONST_ON ? limit / 2.0 : limit;
}

KtxStatus showValue(double value)
{
    WinValue shown{};
    shown.number = value;
    return WN_UFUpdate(&SetZoomWD, 0, &shown, &scrfull);
}

KtxStatus showRange(double value, int32_t label)
{
    const KtxStatus result = showValue(value);
    return ktx_IsFatal(result) ? result : WN_TLSetTextCode(&SetZoomWD, 0, label, &scrfull);
}

// A range through the ladder; the halved smallest limit shows as the
// smallest step.
KtxStatus ladder(double range, double* value)
{
    // With old eyes on, a limit of 0.03125 is halved to 0.015625, which lies below the last table
    // step and would return FE_ERR_RANGE_TOO_SMALL. Raising it to 0.03125 gives 60 instead.
    return fe_GetZoomRangeInKilometers(range < kRangeLowest ? kRangeLowest : range, value);
}

WD* frameOf(SubWindow which) { return which == SubWindow::RotationRange ? &SetZoomWD : &LocTimeWD; }

// Opens a filled sub-window as dialog 21.
KtxStatus openSubWindowAs(FrontEndDBase* db, SubWindow which)
{
    const KtxStatus result = fe_WD_OpenWin(frameOf(which), kSubWindowX, kSubWindowY);
    // The state changes only when the window really opened. After a fatal status the previous
    // dialog stays current, and openSubWindow still names whatever was open before.
    if (!ktx_IsFatal(result)) {
        openSubWindow = which;
        setDialog(db, FE_DIALOG_SETUP_SUBWINDOW, FE_ITEMS_SETUP, 0, 0);
    }
    return result;
}

KtxStatus openRotationRange(FrontEndDBase* db, double value)
{
    const int32_t unit = fe_GetCurrentDistUnit(db);
    double shown = value;
    int32_t label = kLabelNauticalMiles;
    KtxStatus result = KTX_SUCCESS;
    // Without ranges in units, only the number is written and the unit label of the window is left
    // alone.
    if (!fe_ZoomRangeInUnits) {
        result = showValue(value);
    } else {
        if (unit == kUnitNauticalMiles2 || unit == kUnitKilometres) {
            result = ladder(value, &shown);
            label = kLabelKilometres;
        }
        if (!ktx_IsFatal(result)) {
            result = showRange(shown, label);
        }
    }
    // The fields are filled before the window is opened, and a fatal status while filling them
    // keeps it closed.
    return ktx_IsFatal(result) ? result : openSubWindowAs(db, SubWindow::RotationRange);
}

KtxStatus openTimeOffset(FrontEndDBase* db, double value)
{
    WinValue shown{};
    shown.number = value;
    const KtxStatus result = WN_TFSetValue(&LocTimeWD, 0, &shown, &scrfull);
    return ktx_IsFatal(result) ? result : openSubWindowAs(db, SubWindow::TimeOffset);
}

// A contour of the depth unit's table for list positions 1-3.
struct ContourTable {
    // Each row runs from list position 1 to 3, so position n reads entry n - 1. Entries left out
    // of an initialiser are zero.
    uint8_t metres[3];
    uint8_t feet[3];
    uint8_t fathoms[3];
};

// Returns null when the stored unit is none of the three. fe_SetDepthContour then takes the value
// itself as the contour, while fe_SetSafetyContour refuses it, so callers must test before
// indexing.
const uint8_t* contours(const ContourTable& table, int32_t unit)
{
    switch (unit) {
    case kDepthMetres:
        return table.metres;
    case kDepthFeet:
        return table.feet;
    case kDepthFathoms:
        return table.fathoms;
    default:
        return nullptr;
    }
}

// Hands the status on unchanged and raises the mark unless it is fatal. fe_SetCalibration reads
// this mark to decide whether a flash backup is due, and clears it afterwards.
KtxStatus chartSettingsChanged(FrontEndDBase* db, KtxStatus result)
{
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

} // namespace

// ---- Sub-windows ----

KtxStatus fe_GetZoomRangeInKilometers(double range, double* value)
{
    static constexpr double kRanges[] = {4096, 2048, 1024, 512, 256, 128, 64, 32, 16,
                                         8,    4,    2,    1,   0.5, 0.25, 0.125, 0.0625, 0.03125};
    // Kilometres, then metres from the 0.25 NM step on.
    static constexpr double kShown[] = {8194, 4096, 2048, 1024, 512, 256, 128, 64, 32,
                                        16,   8,    4,    2,    1,   500, 250, 125, 60};
    // Both tables are read with the same index, so a step added to one needs its partner in the
    // other.
    static_assert(std::size(kRanges) == std::size(kShown));
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        // The table falls from large to small, so the first entry not above the range is the
        // nearest step below it. A range of 3.0 stops at 2 and gives 4; anything above 4096 gives
        // 8194. Reordering the table would break this search.
        if (kRanges[i] <= range) {
            *value = kShown[i];
            return KTX_SUCCESS;
        }
    }
    // Reached for ranges below 0.03125, with *value left untouched.
    return FE_ERR_RANGE_TOO_SMALL;
}

// The choice rests on the dialog that is current at the time of the call: the units window leads
// to the time offset, any other to the rotation range. It must therefore run before the dialog
// number is changed.
KtxStatus fe_OpenSubWindowSetup(FrontEndDBase* db, double value)
{
    return db->optEvent.dialogId == FE_DIALOG_SETUP_UNITS ? openTimeOffset(db, value)
                                                           : openRotationRange(db, value);
}

// Doubles or halves the limit being edited between 0.03125 and 64. Both ends are powers of two, so
// each step from such a value lands exactly on an entry of the range table. At an end, or for
// another direction, nothing is stored or redrawn.
KtxStatus fe_SetZoomMoveOptEvent(FrontEndDBase* db, FeOptEvent* option)
{
    double limit = pc_GetDouble(db->settings, PC_ROTATION_LIMIT_EDIT);
    if (option->direction == kMoveDown && limit > kRangeLowest) {
        limit /= 2.0;
    } else if (option->direction == kMoveUp && limit < kRangeHighest) {
        limit *= 2.0;
    } else {
        return KTX_SUCCESS;
    }
    // Only the edit copy changes here. The limit in force, PC_ROTATION_LIMIT, takes it over when
    // fe_CloseSubWindowSetup is called with commit 1.
    pc_SetDouble(db->settings, PC_ROTATION_LIMIT_EDIT, limit);
    const double shown = shownLimit(db);
    if (!fe_ZoomRangeInUnits || fe_GetCurrentDistUnit(db) != kUnitKilometres) {
        return showValue(shown);
    }
    double kilometres = 0.0;
    const KtxStatus result = ladder(shown, &kilometres);
    // The label follows the shown range, not the stored one. With old eyes on, moving down from 1
    // stores 0.5 and shows 0.25, which becomes 500 with the metres label.
    return ktx_IsFatal(result) ? result : showRange(kilometres, shown < kMetresFrom ? kLabelMetres : kLabelKilometres);
}

// Moves the time offset by half an hour per step. The window displays the local time and not the
// offset, so the field is moved by a simulated key while the offset is kept separately in the
// settings. The limit is tested before the step: at 120000 an upward move does nothing.
KtxStatus fe_TimeRefMoveOptEvent(FrontEndDBase* db, FeOptEvent* option)
{
    double offset = pc_GetDouble(db->settings, PC_TIME_OFFSET);
    KeyAnswer answer{};
    KtxStatus result = KTX_SUCCESS;
    if (option->direction == kMoveDown && offset > -kOffsetLimit) {
        offset = fe_TD_AddTimeOffsets(offset, -kHalfHour);
        result = WN_TFKbdDown(&LocTimeWD, 0, &answer, &scrfull);
    } else if (option->direction == kMoveUp && offset < kOffsetLimit) {
        offset = fe_TD_AddTimeOffsets(offset, kHalfHour);
        result = WN_TFKbdUp(&LocTimeWD, 0, &answer, &scrfull);
    } else {
        return KTX_SUCCESS;
    }
    // The offset is stored only after the field accepted the key, so a fatal status leaves the
    // setting as it was.
    if (ktx_IsFatal(result)) {
        return result;
    }
    pc_SetDouble(db->settings, PC_TIME_OFFSET, offset);
    tc_SetLocalTimeOffset(&db->tideCurrentContext, tideOffset(offset));
    return result;
}

// Sends a move to whichever sub-window is open. With none open the event is ignored and counts as
// success.
KtxStatus fe_ManageSubWindowSetup(FrontEndDBase* db, FeOptEvent* option)
{
    switch (openSubWindow) {
    case SubWindow::RotationRange:
        return fe_SetZoomMoveOptEvent(db, option);
    case SubWindow::TimeOffset:
        return fe_TimeRefMoveOptEvent(db, option);
    default:
        return KTX_SUCCESS;
    }
}

// Closes the open sub-window and returns to the setup dialog it came from. With none open it does
// nothing, so a repeated call is harmless.
KtxStatus fe_CloseSubWindowSetup(FrontEndDBase* db, int32_t commit)
{
    const SubWindow open = openSubWindow;
    if (open == SubWindow::None) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_WD_CloseWin(frameOf(open), -1, -1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Cleared only after the window has closed; after a fatal close the state still names it and
    // the call can be repeated.
    openSubWindow = SubWindow::None;
    // The commit argument plays no part for the time offset, since each move has already stored
    // its result.
    if (open == SubWindow::TimeOffset) {
        db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS;
        return result;
    }
    // Committing switches rotation on and makes the edited limit the one in force. Any other value
    // switches rotation off and leaves PC_ROTATION_LIMIT as it was, though the edit copy keeps its
    // last step.
    if (commit == 1) {
        set(db, PC_CHART_ROTATION, PCONST_ON);
        pc_SetDouble(db->settings, PC_ROTATION_LIMIT, pc_GetDouble(db->settings, PC_ROTATION_LIMIT_EDIT));
    } else {
        set(db, PC_CHART_ROTATION, PCONST_OFF);
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    return result;
}

// ---- Setup actions ----

KtxStatus fe_SetChartRot(FrontEndDBase* db, int32_t value)
{
    // Position 1 is off and takes effect at once. Any other value only opens the range window; the
    // setting turns on later, when fe_CloseSubWindowSetup commits.
    if (value == 1) {
        set(db, PC_CHART_ROTATION, PCONST_OFF);
        return fe_StopChartRotation(db);
    }
    return openRotationRange(db, shownLimit(db));
}

// The same code, 1 or 2, goes into the record and the settings page, and the two must stay equal.
KtxStatus fe_SetDisplMaps(FrontEndDBase* db, int32_t value)
{
    if (value != 0) {
        db->displayMaps = kMapsShown;
        set(db, PC_SHOW_MAPS, kMapsShown);
        db->chartSettingsChanged = 1;
        return KTX_SUCCESS;
    }
    db->displayMaps = kMapsHidden;
    set(db, PC_SHOW_MAPS, kMapsHidden);
    // Asks for the chart outline only if it is not already displayed; otherwise a pending request
    // is cleared.
    db->chartOutlineRequest = db->chartOutlineShown ? 0 : 1;
    return KTX_SUCCESS;
}

KtxStatus fe_SetRoadNames(FrontEndDBase* db, int32_t value)
{
    // With both road switches off the request is dropped without an error, so the caller cannot
    // tell from the status that nothing was stored.
    if (setting(db, kRoadSwitchA) == PCONST_ON || setting(db, kRoadSwitchB) == PCONST_ON) {
        set(db, PC_ROAD_NAMES, flag(value != 0));
    }
    return KTX_SUCCESS;
}

// The setting and the chart layer describe the same thing and are changed together: position 0
// stores on and switches the layer on.
KtxStatus fe_SetNames(FrontEndDBase* db, int32_t value)
{
    set(db, PC_NAMES, flag(value != 0));
    return chartSettingsChanged(db, layer(kLayerNames, value == 0));
}

KtxStatus fe_SetCityNames(FrontEndDBase* db, int32_t value)
{
    set(db, PC_CITY_NAMES, flag(value != 0));
    return KTX_SUCCESS;
}

KtxStatus fe_SetOverZoom(FrontEndDBase* db, int32_t value)
{
    set(db, PC_OVER_ZOOM, flag(value != 0));
    return KTX_SUCCESS;
}

KtxStatus fe_SetScrAmp(FrontEndDBase* db, int32_t value)
{
    set(db, PC_SCREEN_AMPLIFIER, flag(value != 0));
    // The record uses its own codes, 1 and 4, and not the on and off values of the settings page.
    db->screenAmplifierState = value != 0 ? kScreenAmplifierDisabled : kScreenAmplifierEnabled;
    return KTX_SUCCESS;
}

KtxStatus fe_SetMode(FrontEndDBase* db, int32_t value)
{
    // List order differs from the stored codes: position 0 stores 3, position 1 stores 1 and
    // position 2 stores 2.
    static constexpr int32_t kModes[] = {3, 1, 2};
    if (value < 0 || value >= static_cast<int32_t>(std::size(kModes))) {
        return FE_ERR_DIALOG_ID;
    }
    set(db, PC_DISPLAY_MODE, kModes[value]);
    // The colours are configured from the settings page, so the new mode has to be stored before
    // this call. The port icons are set again only when port data is present.
    KtxStatus result = COL_SetObjectsColorConfig(db->settings);
    if (!ktx_IsFatal(result) && db->portData == kPortDataPresent) {
        result = fe_SetIconForChartMode(db, db->chartMode);
    }
    return chartSettingsChanged(db, result);
}

KtxStatus fe_SetOldEyes(FrontEndDBase* db, int32_t value)
{
    set(db, PC_OLD_EYES, flag(value != 0));
    const KtxStatus result = fe_ReverseOvzOldStatus(db, value);
    // Flips on every call, so two changes cancel out: from 1 to 2 and back to 1. Any value other
    // than 2 becomes 2. The flip happens even when the status returned is fatal.
    db->oldEyesChange = db->oldEyesChange == kOldEyesChanged ? kOldEyesSettled : kOldEyesChanged;
    return result;
}

KtxStatus fe_SetPresentation(FrontEndDBase* db, int32_t value)
{
    set(db, PC_PRESENTATION, flag(value != 0));
    // Reads the settings page, so the presentation must already be stored.
    return chartSettingsChanged(db, COL_SetObjectsColorConfig(db->settings));
}

KtxStatus fe_SetSpotSounding(FrontEndDBase* db, int32_t value)
{
    set(db, PC_SOUNDINGS, flag(value != 0));
    return chartSettingsChanged(db, layer(kLayerSoundings, value == 0));
}

// Position 1 returns to the reference without an offset: zero goes into the settings and both tide
// contexts, and the start date is reset. Any other value derives an offset from the ship's
// longitude and opens the time window for adjusting it.
KtxStatus fe_SetTimeRef(FrontEndDBase* db, int32_t value)
{
    if (value == 1) {
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
        set(db, PC_TIME_REFERENCE, PCONST_OFF);
        setTideOffsets(db, 0.0);
        return wm_ResetStartDate(0);
    }
    // The longitude is shifted by 180 first, so a range of -180 to 180 arrives as 0 to 360.
    const double offset = fe_TD_GetTimeZoneOffset(db->ship.longitude + 180.0);
    pc_SetDouble(db->settings, PC_TIME_OFFSET, offset);
    set(db, PC_TIME_REFERENCE, PCONST_ON);
    setTideOffsets(db, offset);
    double date = 0.0;
    double time = 0.0;
    KtxStatus result = fe_LocalDateTime(db, &date, &time);
    if (!ktx_IsFatal(result)) {
        result = fe_SetFocus(&LocTimeWD, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
    }
    // The window receives the local time, while the offset stays in PC_TIME_OFFSET.
    // fe_TimeRefMoveOptEvent relies on this split.
    return ktx_IsFatal(result) ? result : openTimeOffset(db, time);
}

KtxStatus fe_SetMagVar(uint8_t* settings, int32_t value)
{
    // Switching on also sets PC_MAGVAR_SWITCHED. Switching off leaves that field alone, so it
    // continues to show that the variation was once switched on.
    if (value != 0) {
        pc_SetInt(settings, PC_MAGVAR_SWITCHED, 1);
        pc_SetInt(settings, PC_MAGVAR, 1);
    } else {
        pc_SetInt(settings, PC_MAGVAR, 2);
    }
    return KTX_SUCCESS;
}

// Positions 0 to 2 store units 1 to 3. For any other position the stored unit is kept and its
// system is written again, but the call still answers with an error.
KtxStatus fe_SetDepthUnit(FrontEndDBase* db, int32_t value)
{
    const bool listed = value >= 0 && value <= 2;
    if (listed) {
        set(db, PC_DEPTH_UNIT, value + 1);
    }
    // The system is derived from the stored unit, not from the argument, so the two fields agree:
    // metres give metric, feet and fathoms imperial.
    switch (setting(db, PC_DEPTH_UNIT)) {
    case kDepthMetres:
        set(db, PC_DEPTH_SYSTEM, kDepthSystemMetric);
        break;
    case kDepthFeet:
    case kDepthFathoms:
        set(db, PC_DEPTH_SYSTEM, kDepthSystemImperial);
        break;
    default:
        return FE_ERR_DIALOG_ID;
    }
    return listed ? KTX_SUCCESS : FE_ERR_DIALOG_ID;
}

// Holds the last accepted list position, not the stored mode: position 0 is kept here as 0, while
// the settings page receives 2.
int32_t iglPrevGPSTag = 0;

KtxStatus fe_SetGpsMode(FrontEndDBase* db, int32_t value)
{
    static constexpr int32_t kModes[] = {2, 1, 3};
    if (value < 0 || value >= static_cast<int32_t>(std::size(kModes))) {
        return FE_ERR_DIALOG_ID;
    }
    iglPrevGPSTag = value;
    set(db, PC_GPS_MODE, kModes[value]);
    return fd_SetGpsSource(kModes[value]);
}

KtxStatus fe_SetDistUnit(FrontEndDBase* db, int32_t value)
{
    // Position 0 stores 1, position 1 stores 4 and position 2 stores 3. Unit 2 is not offered
    // here, though the readers of the unit still handle it.
    static constexpr int32_t kUnits[] = {1, kUnitKilometres, kUnitStatuteMiles};
    if (value < 0 || value >= static_cast<int32_t>(std::size(kUnits))) {
        return FE_ERR_DIALOG_ID;
    }
    set(db, db->chartMode == FE_CHART_MODE_SEA ? PC_DISTANCE_UNIT_A : PC_DISTANCE_UNIT_B, kUnits[value]);
    return KTX_SUCCESS;
}


// Takes no choice of its own but follows the current distance unit: 1 and 2 give speed unit 1, 3
// gives 2 and 4 gives 3. After a change of distance unit it has to run again to keep the pair
// matched.
KtxStatus fe_SetSpeedUnit(FrontEndDBase* db)
{
    switch (fe_GetCurrentDistUnit(db)) {
    case 1:
    case kUnitNauticalMiles2:
        set(db, PC_SPEED_UNIT, 1);
        return KTX_SUCCESS;
    case kUnitStatuteMiles:
        set(db, PC_SPEED_UNIT, 2);
        return KTX_SUCCESS;
    case kUnitKilometres:
        set(db, PC_SPEED_UNIT, 3);
        return KTX_SUCCESS;
    default:
        return FE_ERR_DIALOG_ID;
    }
}

KtxStatus fe_SetLightSectors(FrontEndDBase* db, int32_t value)
{
    set(db, PC_LIGHT_SECTORS, flag(value != 0));
    db->chartSettingsChanged = 1;
    return KTX_SUCCESS;
}

KtxStatus fe_SetLanguage(uint8_t* settings, int32_t value)
{
    // The first six positions equal their codes, but the later ones are shuffled: 6 stores 9, 7
    // stores 6, 8 stores 8 and 9 stores 7. Adding a language means placing its code at its list
    // position.
    static constexpr int32_t kCodes[] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 7, 10};
    if (value < 0 || value >= static_cast<int32_t>(std::size(kCodes))) {
        return FE_ERR_DIALOG_ID;
    }
    pc_SetInt(settings, PC_LANGUAGE, kCodes[value]);
    return xp_SetLanguage(kCodes[value]);
}

KtxStatus fe_LanguageChangeOnWindows(FrontEndDBase* db, int32_t language)
{
    uint8_t code = static_cast<uint8_t>(language);
    GN_SetMenuLanguage(code);
    // The event carries the address of a local byte, so a receiver may use it only during the call
    // and must copy the code to keep it.
    KtxStatus result = wfr_ProcessEvent(nullptr, WEV_LangChange, &code, nullptr, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateMainMenuList(db);
    }
    if (!ktx_IsFatal(result) && db->portData == kPortDataPresent) {
        result = fe_InitBPLanguage(db);
    }
    return result;
}

// A non-zero value switches calibration off. Zero leaves the setup windows and starts it, provided
// there is a position fix. The value is also an output: without a fix it is set back to 1 so that
// the caller's list shows off again.
KtxStatus fe_SetCalibration(FrontEndDBase* db, int32_t* value)
{
    if (*value != 0) {
        return fe_SetCalibrationOff(db);
    }
    KtxStatus result = fe_CloseSetupNavigationMainWin();
    if (!ktx_IsFatal(result)) {
        result = fe_CloseMainMenuWin(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_SetSubWinOnMainMenuNdx(kMenuItemFirst);
    // The order matters: the status from before the dialog is restored first, and only then is the
    // dialog noted as the previous one. Swapped, the earlier status would be lost.
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    // Chart settings changed during setup are saved before leaving. The mark is cleared only after
    // the backup went through, so a fatal backup leaves it raised for the next attempt.
    if (db->chartSettingsChanged == 1) {
        result = fd_FlashBackup(0);
        if (ktx_IsFatal(result)) {
            return result;
        }
        db->chartSettingsChanged = 0;
    }
    if (db->fixStatus == FE_FIX_NONE) {
        *value = 1;
        result = fe_CancelShipCursor(db);
        if (!ktx_IsFatal(result)) {
            result = fe_SetAlarmToShow(FE_WARNING_NO_FIX);
        }
        if (!ktx_IsFatal(result)) {
            // This is the status restored above. From navigation the regular transition to
            // planning is used; from any other state planning is entered directly by opening its
            // window.
            if (db->status == FE_ST_NAV) {
                result = fe_PlanStatusTransition(db);
            } else {
                db->status = FE_ST_PLAN;
                result = fe_OpenCurrentPlanWindow(db, kPlanWindowKind);
            }
        }
    } else {
        result = fe_CalibStatusTransition(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_EnableCoordsWindows(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t fix = db->fixStatus;
    // The fix is hidden for the length of this call so that the position fields are blanked as if
    // there were none. The true state is put back before the status is returned, so it is restored
    // even when blanking fails.
    db->fixStatus = FE_FIX_NONE;
    result = fe_BlankPositionFields(db);
    db->fixStatus = fix;
    return result;
}

// Positions 1 to 3 pick a contour in the current depth unit: with feet, position 2 gives 30.
// Position 4 stores 0 and switches the layer off. Any other position stores 255 with the layer on.
KtxStatus fe_SetDepthContour(FrontEndDBase* db, int32_t value)
{
    static constexpr ContourTable kTable = {{20, 10, 5}, {60, 30, 18}, {10, 5, 2}};
    const uint8_t* table = contours(kTable, setting(db, PC_DEPTH_UNIT));
    uint8_t contour = kContourAll;
    bool on = true;
    // With an unknown unit there is no table, so the value itself becomes the contour, cut to one
    // byte, and zero switches the layer off.
    if (!table) {
        contour = static_cast<uint8_t>(value);
        on = value != 0;
    } else if (value >= 1 && value <= 3) {
        contour = table[value - 1];
    } else if (value == 4) {
        contour = 0;
        on = false;
    }
    // The contour takes a single byte of the settings page, so it is written directly and not
    // through set(), which stores an integer.
    db->settings[PC_DEPTH_CONTOUR] = contour;
    return layer(kLayerDepthContours, on);
}

KtxStatus fe_SetSafetyContour(FrontEndDBase* db, int32_t value)
{
    static constexpr ContourTable kTable = {{10, 5, 2}, {30, 18, 6}, {5, 2, 1}};
    // Used for positions outside 1 to 4, such as 0: 20 metres, 60 feet or 10 fathoms. Only the
    // first entry of each row is filled and read.
    static constexpr ContourTable kOther = {{20}, {60}, {10}};
    const int32_t unit = setting(db, PC_DEPTH_UNIT);
    const uint8_t* table = contours(kTable, unit);
    if (!table) {
        return FE_ERR_DIALOG_ID;
    }
    uint8_t contour = contours(kOther, unit)[0];
    if (value >= 1 && value <= 3) {
        contour = table[value - 1];
    } else if (value == 4) {
        contour = 0;
    }
    db->settings[PC_SAFETY_CONTOUR] = contour;
    // The record keeps a copy of the contour, which has to change together with the settings byte.
    db->safetyContour = contour;
    return KTX_SUCCESS;
}

KtxStatus fe_SetCarNavigator(FrontEndDBase* db, int32_t value)
{
    // The setting stays off: switching on is the hand-over to the road
    // program.
    set(db, PC_ROAD_NAVIGATION, PCONST_OFF);
    return value != 0 ? KTX_SUCCESS : fe_SetAlarmToShow(FE_WARNING_ROAD_PROGRAM);
}

KtxStatus fe_SetBatterySaving(FrontEndDBase* db, int32_t value)
{
    if (value == 1) {
        set(db, PC_BATTERY_SAVING, PCONST_OFF);
        return wi_BatSvParameters(db);
    }
    set(db, PC_BATTERY_SAVING, PCONST_ON);
    const KtxStatus result = Battery_Saving_WinOpen(db);
    // The dialog becomes current only if its window opened. The setting was already switched on
    // before that.
    if (!ktx_IsFatal(result)) {
        setDialog(db, FE_DIALOG_BATTERY_SAVING, FE_ITEMS_SETUP, 0, 0);
    }
    return result;
}

// ---- Load-chart confirmation ----

KtxStatus fe_LodiChartOpened(FrontEndDBase* db, KtxStatus opened)
{
    if (opened == KTX_SUCCESS || opened == FE_LDCHA_NO_MORE_CHARTS || ktx_IsFatal(opened)) {
        return opened;
    }
    const KtxStatus result = fe_LodiChartAbort(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return cfa_WarningManager(opened == FE_CHART_FILE_ABSENT ? kChartWarningGone : opened);
}

KtxStatus fe_LodiChartSet(FrontEndDBase* db)
{
    // Works as a switch: a call while the confirmation is active only clears its status, without
    // opening a chart or changing the dialog.
    if (wm_LDCHA_GetStatus() != 0) {
        wm_LDCHA_SetStatus(0);
        return KTX_SUCCESS;
    }
    // Status and dialog are set before the chart is opened, because a warning makes
    // fe_LodiChartOpened abort, which resets both. Set afterwards, they would overwrite that
    // reset.
    wm_LDCHA_SetStatus(kLoadChartActive);
    setDialog(db, FE_DIALOG_LOAD_CONFIRM, FE_ITEMS_LIST, 0, 0);
    return fe_LodiChartOpened(db, wm_LDCHA_Open(db));
}

KtxStatus fe_LodiChartConfirm(FrontEndDBase* db)
{
    wm_LDCHA_SetStatus(0);
    wm_LDCHA_SetAutoConfirm(0);
    // The confirmation is closed before the load is confirmed, and a fatal close stops the load.
    // The dialog returns to the setup list only when both succeeded.
    KtxStatus result = wm_LDCHA_Close(db);
    if (!ktx_IsFatal(result)) {
        result = wm_LDCHA_Confirm(db);
    }
    if (!ktx_IsFatal(result)) {
        setDialog(db, FE_DIALOG_SETUP_OTHERS, FE_ITEMS_LIST,
                  fe_SetupGetTXIndexByID(db->setupItems, FE_SETUP_ITEM_LOAD_CHART), db->optEvent.itemCount);
    }
    return result;
}

// Ends the confirmation without loading. The highlight moves to the chart information entry, and
// the item count is carried over unchanged.
KtxStatus fe_LodiChartAbort(FrontEndDBase* db)
{
    wm_LDCHA_SetStatus(0);
    KtxStatus result = wm_LDCHA_Close(db);
    if (!ktx_IsFatal(result)) {
        result = fe_HilightChartInfoOnSetupOthersWin();
    }
    if (!ktx_IsFatal(result)) {
        setDialog(db, FE_DIALOG_SETUP_OTHERS, FE_ITEMS_LIST, kChartInfoItem, db->optEvent.itemCount);
    }
    return result;
}

// ---- Setup item table and small helpers ----

int32_t fe_SetupGetTXIndexByID(const int32_t* table, int32_t identifier)
{
    // Word 0 is the count and pairs follow from word 1, so entry i has its identifier at 1 + 2i
    // and its index at 2 + 2i. Capping the count at 7 makes word 14 the last one read, within the
    // 16 of the table.
    const int32_t count = std::min(table[0], kSetupEntries);
    for (int32_t i = 0; i < count; ++i) {
        if (table[1 + 2 * i] == identifier) {
            return table[2 + 2 * i];
        }
    }
    return -1;
}

// Returns the identifier of the entry after the one searched for, since 3 + 2i is the first word
// of the next pair. The last entry has no successor, so the loop stops one short and it gives -1,
// just as an unknown identifier does.
int32_t fe_SetupGetTXItemByID(const int32_t* table, int32_t identifier)
{
    const int32_t count = std::min(table[0], kSetupEntries);
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (table[1 + 2 * i] == identifier) {
            return table[3 + 2 * i];
        }
    }
    return -1;
}

// Adding 3 modulo 4 steps down by one without going negative: 2 becomes 1 and 0 wraps to 3.
void fe_GetNextBackLightLevel(uint8_t* level) { *level = static_cast<uint8_t>((*level + 3) % 4); }

// Adding 5 modulo 4 steps up by one: 2 becomes 3 and 3 wraps to 0.
void fe_GetPrevBackLightLevel(uint8_t* level) { *level = static_cast<uint8_t>((*level + 5) % 4); }

KtxStatus fe_ManageSetGpsWindow()
{
    int32_t element = 0;
    const KtxStatus result = WN_TXGetElem(&SetGpsWD, 0, &element, &scrfull);
    // Toggles between the two elements: 1 becomes 0, and anything else becomes 1.
    return ktx_IsFatal(result) ? result : WN_TXSetElem(&SetGpsWD, 0, element == 1 ? 0 : 1, &scrfull);
}

int32_t fe_HandleUSBOper(int32_t value) { return value; }
