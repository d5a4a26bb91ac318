// The route speed window (dialog 74): the planning speed in the speed unit,
// edited and stored in knots, after which the fuel window (dialog 75)
// takes the fuel per hour and its unit. Both change the route information.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_settings.h"

#include "platform/nv.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <cstdlib>

// Runs two edit windows in sequence: confirming the speed stores it and opens the fuel window, and
// confirming the fuel stores number and unit and returns to the sub-menu with the speed window as
// a preview. Both windows share one help window, which each close leaves alone while the other
// window is still shown. Each number sits in field 0 of its window and goes through the same
// helpers for setting, reading and key handling. The fuel unit is edited in a working copy, and
// the variable here tells where the fuel focus is: 1 on the number, 0 on the unit label.
int32_t bglRouteFuelUnits = 1;

namespace {

using namespace fe_menuwin;

constexpr int32_t kField = 0;
constexpr int32_t kSpeedUnitLabel = 1;  // language label after "SPEED"
constexpr int32_t kFuelUnitLabel = 0;   // text label
constexpr int32_t kLastPlace = 4;       // "###.#"
constexpr int32_t kBackupSettings = 0;
constexpr KtxStatus kBadUnit = 0x04000012u;
constexpr int32_t kLitres = 1, kGallons = 2;
constexpr int32_t kCodeLitresPerHour = 48, kCodeGallonsPerHour = 47;
constexpr uint16_t kUnitFocusBack = 0x0000, kUnitFocusText = 0xFFE0, kUnitBack = 0xFFFF, kUnitText = 0x0010;

struct SpeedUnit {
    int32_t unit;
    int32_t label;  // language code
    double upper;
};
// Each upper limit is in the row's own unit and they mark nearly the same speed: 538.9 knots is
// about 620 statute miles or 998 kilometres per hour. A new unit needs a row here and a branch in
// both conversions below.
constexpr SpeedUnit kSpeedUnits[] = {{1, 64, 538.9}, {2, 67, 619.9}, {3, 66, 997.9}};
constexpr double kFuelUpper = 998.9;

// Gives a pointer into the constant table, or null when the setting matches no row; callers turn
// null into kBadUnit before they touch a window.
const SpeedUnit* speedUnit(FrontEndDBase* db)
{
    const int32_t unit = pc_GetInt(db->settings, PC_SPEED_UNIT);
    for (const SpeedUnit& u : kSpeedUnits) {
        if (u.unit == unit) {
            return &u;
        }
    }
    return nullptr;
}

// The last argument picks the direction, 0 from nautical and 1 back to it. A stored 10 knots
// becomes about 18.5 for unit 3, and unit 1 passes through unchanged.
double fromKnots(double knots, int32_t unit)
{
    return unit == 2 ? nv_NMilesTMiles(knots, 0) : unit == 3 ? nv_NMilesKilometers(knots, 0) : knots;
}
double toKnots(double value, int32_t unit)
{
    return unit == 2 ? nv_NMilesTMiles(value, 1) : unit == 3 ? nv_NMilesKilometers(value, 1) : value;
}

// The value is clamped to 0..upper before it reaches the field, so a stored setting beyond the
// range still gives a number the field accepts: 600 knots is shown as 538.9. The limits are set
// ahead of the value.
KtxStatus setNumber(WD* frame, double value, double upper)
{
    WinLimits limits{upper, 0.0};
    WinValue shown{};
    shown.number = value < 0.0 ? 0.0 : value > upper ? upper : value;
    return fe_Chain([&] { return WN_TFSetLimitValue(frame, kField, &limits, &scrfull); },
                    [&] { return WN_TFSetValue(frame, kField, &shown, &scrfull); });
}

// The number is written even when the confirm fails, and text without a number gives 0.0, so
// callers check the status before they use the value.
KtxStatus readNumber(WD* frame, double* value)
{
    char text[WIN_TF_TEXT_CHARS + 1] = {};
    const KtxStatus result = WN_TFKbdConfirm(frame, kField, text, sizeof text, &scrfull);
    *value = std::strtod(text, nullptr);
    return result;
}

KtxStatus editKey(WD* frame, int32_t direction)
{
    KeyAnswer answer{};
    switch (direction) {
    case kUp: return WN_TFKbdUp(frame, kField, &answer, &scrfull);
    case kDown: return WN_TFKbdDown(frame, kField, &answer, &scrfull);
    case kLeft: return WN_TFKbdLeft(frame, kField, &answer, &scrfull);
    case kRight: return WN_TFKbdRight(frame, kField, &answer, &scrfull);
    default: return KTX_SUCCESS;
    }
}

// Call this after the settings are written: it backs them up first, and the speed and fuel window
// it updates next reads its figures back from them.
KtxStatus refreshRoute(FrontEndDBase* db)
{
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); }, [db] { return fe_UpdateRouteSpeedFuelWin(db); },
                    [db] { return fd_UpdateRouteInfo(db); });
}

// ---- Fuel ----

int32_t fuelUnit = kLitres;

// Redraws the label from fuelUnit and the focus flag, so both must be set before the call.
KtxStatus showFuelUnit()
{
    const bool focused = bglRouteFuelUnits == 0;
    WinColorInput back{0, focused ? kUnitFocusBack : kUnitBack}, ink{1, focused ? kUnitFocusText : kUnitText};
    return fe_Chain([] {
                        return WN_TLSetTextCode(&RouteFuelWD, kFuelUnitLabel,
                                                fuelUnit == kGallons ? kCodeGallonsPerHour : kCodeLitresPerHour,
                                                &scrfull);
                    },
                    [&] { return WN_TLSetColor(&RouteFuelWD, kFuelUnitLabel, &back, &scrfull); },
                    [&] { return WN_TLSetColor(&RouteFuelWD, kFuelUnitLabel, &ink, &scrfull); },
                    [] { return WN_TLDraw(&RouteFuelWD, kFuelUnitLabel, &scrfull); });
}

// The focus into the number field at a place, or onto the unit label.
KtxStatus focusNumber(int32_t place)
{
    // The flag is set before showFuelUnit runs, which takes the label's colours from it; the label
    // then loses its focus colours as the field gains the selection.
    bglRouteFuelUnits = 1;
    return fe_Chain([] { return WN_TFSelect(&RouteFuelWD, kField, 1, &scrfull); },
                    [place] { return WN_TFSetElem(&RouteFuelWD, kField, place, &scrfull); },
                    [] { return showFuelUnit(); });
}
KtxStatus focusUnit()
{
    bglRouteFuelUnits = 0;
    return fe_Chain([] { return WN_TFSelect(&RouteFuelWD, kField, 0, &scrfull); }, [] { return showFuelUnit(); });
}

} // namespace

KtxStatus fe_OpenRouteSpeedWin(FrontEndDBase* db)
{
    const SpeedUnit* unit = speedUnit(db);
    if (!unit) {
        return kBadUnit;
    }
    // A window already on screen is left as it is, so entering it from its preview does not load
    // the stored speed over it again.
    if (shown(RouteSpeedWD)) {
        return KTX_SUCCESS;
    }
    const double speed = fromKnots(pc_GetDouble(db->settings, PC_ROUTE_SPEED), unit->unit);
    // Opened with the field unselected, since the window also serves as a preview beside the
    // sub-menu; fe_GetIntoRouteSpeedWin selects it.
    return fe_Chain([&] { return setNumber(&RouteSpeedWD, speed, unit->upper); },
                    [&] { return WN_LLSetLangCode(&RouteSpeedWD, kSpeedUnitLabel, unit->label, &scrfull); },
                    [] { return WN_TFSelect(&RouteSpeedWD, kField, 0, &scrfull); },
                    [] { return openAtItsPlace(&RouteSpeedWD, RouteSpeedInfo); },
                    [] { return openAtItsPlace(&RouteSpeedFuelHelpWD, RouteSpeedFuelHelpInfo); });
}

KtxStatus fe_CloseRouteSpeedWin(FrontEndDBase*)
{
    // The shared help window is tested first, while the fuel window may still need it.
    return fe_Chain([] { return shown(RouteFuelWD) ? KTX_SUCCESS : closeIfShown(&RouteSpeedFuelHelpWD); },
                    [] { return closeIfShown(&RouteSpeedWD); });
}

KtxStatus fe_GetIntoRouteSpeedWin(FrontEndDBase* db)
{
    // Tested here as well as in the open, so that an unknown unit returns before the dialog id and
    // the highlight change.
    if (!speedUnit(db)) {
        return kBadUnit;
    }
    KtxStatus result = fe_OpenRouteSpeedWin(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SPEED;
    return fe_Chain([db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return WN_TFSelect(&RouteSpeedWD, kField, 1, &scrfull); },
                    [] { return WN_TFSetElem(&RouteSpeedWD, kField, 0, &scrfull); });
}

KtxStatus fe_MoveOptOnRouteSpeedWin(FrontEndDBase*, FeOptEvent* option)
{
    return editKey(&RouteSpeedWD, option->direction);
}

KtxStatus fe_SelectOptOnRouteSpeedWin(FrontEndDBase* db, FeOptEvent*)
{
    const SpeedUnit* unit = speedUnit(db);
    if (!unit) {
        return kBadUnit;
    }
    double value = 0.0;
    const KtxStatus read = readNumber(&RouteSpeedWD, &value);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // Stored in knots whatever unit is shown, so a later change of the speed unit needs no change
    // to the stored speed.
    pc_SetDouble(db->settings, PC_ROUTE_SPEED, toKnots(value, unit->unit));
    return fe_Chain([db] { return refreshRoute(db); }, [db] { return fe_CloseRouteSpeedWin(db); },
                    [db] { return fe_OpenRouteFuelWin(db); });
}

KtxStatus fe_LeaveOptOnRouteSpeedWin(FrontEndDBase* db, FeOptEvent*)
{
    // The window stays open without its selection, as a preview again, and the typed number is not
    // stored.
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SUB_MENU;
    return fe_Chain([] { return shown(RouteSpeedWD) ? WN_TFSelect(&RouteSpeedWD, kField, 0, &scrfull) : KTX_SUCCESS; },
                    [db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_OpenRouteFuelWin(FrontEndDBase* db)
{
    // A stored unit other than gallons counts as litres. Loading the working copy on each open
    // also drops a unit change that was left unconfirmed.
    fuelUnit = pc_GetInt(db->settings, PC_FUEL_UNIT) == kGallons ? kGallons : kLitres;
    db->optEvent.dialogId = FE_DIALOG_ROUTE_FUEL;
    // A window still shown is closed and opened again with the stored value, and the focus comes
    // last, on the first place of the number.
    return fe_Chain([db] { return setNumber(&RouteFuelWD, pc_GetDouble(db->settings, PC_FUEL_PER_HOUR), kFuelUpper); },
                    [] { return closeIfShown(&RouteFuelWD); },
                    [] { return openAtItsPlace(&RouteFuelWD, RouteFuelInfo); },
                    [] { return shown(RouteSpeedFuelHelpWD) ? KTX_SUCCESS
                                                            : openAtItsPlace(&RouteSpeedFuelHelpWD, RouteSpeedFuelHelpInfo); },
                    [] { return focusNumber(0); });
}

KtxStatus fe_CloseRouteFuelWin(FrontEndDBase*)
{
    // Mirrors the close of the speed window: whichever of the two closes last takes the help
    // window with it.
    return fe_Chain([] { return shown(RouteSpeedWD) ? KTX_SUCCESS : closeIfShown(&RouteSpeedFuelHelpWD); },
                    [] { return closeIfShown(&RouteFuelWD); });
}

// Left and right run in a ring through places 0 to 4 and the unit label: right from place 4
// reaches the label, right again place 0, and left from the label place 4. On the label, up and
// down both swap the two units.
KtxStatus fe_MoveOptOnRouteFuelWin(FrontEndDBase*, FeOptEvent* option)
{
    const int32_t direction = option->direction;
    if (bglRouteFuelUnits == 0) {
        switch (direction) {
        case kUp:
        case kDown:
            fuelUnit = fuelUnit == kGallons ? kLitres : kGallons;
            return showFuelUnit();
        case kLeft: return focusNumber(kLastPlace);
        case kRight: return focusNumber(0);
        default: return KTX_SUCCESS;
        }
    }
    int32_t place = 0;
    // The field is asked for its cursor place on each key, since editKey moves it there and no
    // copy is kept here.
    const KtxStatus read = WN_TFGetElem(&RouteFuelWD, kField, &place, &scrfull);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // Only the two outer edges leave the field; other keys go on to the field itself.
    if ((direction == kLeft && place == 0) || (direction == kRight && place >= kLastPlace)) {
        return focusUnit();
    }
    return editKey(&RouteFuelWD, direction);
}

KtxStatus fe_SelectOptOnRouteFuelWin(FrontEndDBase* db, FeOptEvent*)
{
    double value = 0.0;
    const KtxStatus read = readNumber(&RouteFuelWD, &value);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // Number and unit are stored together, without converting the number when the unit was
    // swapped: 20 litres switched to gallons is stored as 20 gallons.
    pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, value);
    pc_SetInt(db->settings, PC_FUEL_UNIT, fuelUnit);
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SUB_MENU;
    // The fuel window closes before the speed window opens, and the highlight then returns to the
    // sub-menu, whose dialog id was set above.
    return fe_Chain([db] { return refreshRoute(db); }, [db] { return fe_CloseRouteFuelWin(db); },
                    [db] { return fe_OpenRouteSpeedWin(db); },
                    [db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

// Goes one step back rather than out: the fuel edit is dropped, while the speed confirmed earlier
// stays stored.
KtxStatus fe_LeaveOptOnRouteFuelWin(FrontEndDBase* db, FeOptEvent*)
{
    return fe_Chain([db] { return fe_CloseRouteFuelWin(db); }, [db] { return fe_GetIntoRouteSpeedWin(db); });
}
