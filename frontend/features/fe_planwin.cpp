// The plan windows: which one shows under the chart, opening and closing
// it, the room it leaves the chart, and the plan generic window's bearing,
// distance and time to go from its reference point to the cursor.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_tripdata.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "ui/cl_lang.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <string>

namespace {

// Keeps one plan window at a time under the chart, with currentWindowId in the front-end record as
// the shared state that opening, closing, resizing and updating all switch on. A swap closes the
// current window, opens the next and then gives the chart the height left beside the window and
// the status bar. The generic window's update picks a reference point, measures from it to the
// cursor and fills the fields; it does nothing while another window is current.
constexpr int32_t kWinSatellites = 16;
constexpr int32_t kWinGeneralInfo = 17;
constexpr int32_t kWinGenericSpot = 7;
constexpr int32_t kSpotPort = 7;
constexpr int32_t kSpotCurrent = 9;

constexpr int32_t kTextStart = 37;
constexpr int32_t kCodeWp = 22;
constexpr int32_t kCodeMagnetic = 25;
constexpr int32_t kCodeTrue = 26;
constexpr size_t kGpsChars = 7;
constexpr size_t kWpChars = 3;

// Fields and labels of the plan generic window.
constexpr int32_t kNameArea = 0;
constexpr int32_t kBearingField = 0, kDistanceField = 1, kTimeField = 2;
constexpr int32_t kBearingLabel = 0, kDistanceLabel = 1, kTimeLabel1 = 2, kTimeLabel2 = 3;
constexpr int32_t kNameFont = 3;
constexpr uint16_t kNameColour = 0x0010;

// Set when a plan window opens: the next update draws the name in full.
bool refreshPending = true;

int32_t statusBarRoom(const FrontEndDBase* db) { return db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0; }

// Without window data the height counts as 0, so the room can be worked out before the window has
// been set up.
int32_t genericHeight() { return ManShipCurInfo.windowInit ? ManShipCurInfo.windowInit->height : 0; }

// One step of history is kept. A swap passes through FE_PLAN_NONE on closing, so afterwards
// previousWindowId is FE_PLAN_NONE rather than the window that was replaced.
void becomes(FrontEndDBase* db, int32_t id)
{
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = id;
}

// The text carries its length in its first byte and its characters after it. A length of 9 with
// `most` 7 gives the first 7 characters; a null pointer gives an empty string.
std::string counted(const uint8_t* text, size_t most)
{
    if (!text) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], most));
}

KtxStatus closeIfShown(WD* window) { return fe_route::shown(*window) ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS; }

} // namespace

KtxStatus fe_ActivatePlanGenericWindow(FrontEndDBase* db)
{
    if (db->currentWindowId == FE_PLAN_GENERIC) {
        return KTX_SUCCESS;
    }
    // The id must change before the chain runs, because fe_UpdatePlanGenericWindow returns at once
    // unless the generic window is current, and the window would then open unfilled.
    becomes(db, FE_PLAN_GENERIC);
    const bool bar = db->statusBarOpen != 0;
    return fe_Chain([] { return WN_WinCreate(&ManShipCurWD, &ManShipCurInfo); },
                    [db] { return fe_UpdatePlanGenericWindow(db, 0); },
                    [bar] { return fe_WD_OpenWin(&ManShipCurWD, bar ? 0 : -1, bar ? FE_STATUS_BAR_HEIGHT : -1); },
                    [db] { return fe_ShuttleRescaling(db, genericHeight() + statusBarRoom(db), 0); });
}

KtxStatus fe_OpenCurrentPlanWindow(FrontEndDBase* db, int32_t kind)
{
    switch (kind) {
    case FE_PLAN_GENERIC:
    // Both kinds open the same window and leave FE_PLAN_GENERIC as the current id; appending is
    // told apart later by routeEditPhase.
    case FE_PLAN_GENERIC_APPEND: {
        // Set before activation so that the update made there draws the name in full. If the
        // window was already current, the flag waits for the next update.
        refreshPending = true;
        const KtxStatus result = fe_ActivatePlanGenericWindow(db);
        const int32_t spotted = db->spotSearchKind;
        if (ktx_IsFatal(result) || spotted < kSpotPort || spotted > kSpotCurrent) {
            return result;
        }
        // Spot kinds 7 to 9 become window kinds 2 to 4.
        return fe_OpenHlpPortServWindow(db, spotted - kSpotPort + 2);
    }
    case FE_PLAN_HELP_INSERT:
    case FE_PLAN_HELP_MOVE: {
        // Both help kinds share HelpWpWD, and the id alone records which one is meant.
        if (db->currentWindowId == kind) {
            return KTX_SUCCESS;
        }
        refreshPending = true;
        const bool bar = db->statusBarOpen != 0;
        const KtxStatus result =
            fe_Chain([bar] { return fe_WD_OpenWin(&HelpWpWD, 0, bar ? FE_STATUS_BAR_HEIGHT : 0); },
                     [db, bar] { return fe_ShuttleRescaling(db, bar ? FE_PLAN_HELP_ROOM_WITH_BAR : FE_PLAN_HELP_HEIGHT, 0); });
        if (!ktx_IsFatal(result)) {
            // The id changes only once the window is open and the chart rescaled, so a fatal
            // status leaves the earlier id.
            becomes(db, kind);
        }
        return result;
    }
    default:
        becomes(db, FE_PLAN_NONE);
        return KTX_SUCCESS;
    }
}

// Any id without a case here closes no window but is still replaced by FE_PLAN_NONE. After a fatal
// status the id is kept.
KtxStatus fe_CloseCurrentPlanWindow(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (db->currentWindowId) {
    case FE_PLAN_GENERIC:
    case FE_PLAN_GENERIC_APPEND:
        result = fe_Chain([db] { return fe_CloseHlpPortServWindow(db, 1); }, [] { return closeIfShown(&ManShipCurWD); });
        break;
    case FE_PLAN_HELP_INSERT:
    case FE_PLAN_HELP_MOVE: result = closeIfShown(&HelpWpWD); break;
    default: break;
    }
    if (!ktx_IsFatal(result)) {
        becomes(db, FE_PLAN_NONE);
    }
    return result;
}

KtxStatus fe_SUB_SwapToPlanWindow(FrontEndDBase* db, int32_t kind)
{
    return fe_Chain([db] { return fe_CloseCurrentPlanWindow(db); }, [db, kind] { return fe_OpenCurrentPlanWindow(db, kind); });
}

KtxStatus fe_SUB_AdjustImageAfterWindow(FrontEndDBase* db)
{
    int32_t height = 0;
    switch (db->currentWindowId) {
    case FE_PLAN_GENERIC:
    case FE_PLAN_GENERIC_APPEND:
    case kWinGenericSpot: height = genericHeight(); break;
    case FE_PLAN_HELP_INSERT:
    case FE_PLAN_HELP_MOVE: height = FE_PLAN_HELP_HEIGHT; break;
    default: break;
    }
    height += statusBarRoom(db);
    // A port spot search takes 20 more pixels. The activation of the generic window does not count
    // them, so fe_SUB_ChooseWhichWindowToSwap runs this after the swap to set the final room.
    if (db->spotSearchKind == kSpotPort) {
        height += 20;
    }
    return fe_ShuttleRescaling(db, height, 0);
}

KtxStatus fe_SUB_ChooseWhichWindowToSwap(FrontEndDBase* db)
{
    const int32_t kind = db->routeEditPhase == FE_PHASE_APPEND ? FE_PLAN_GENERIC_APPEND : FE_PLAN_GENERIC;
    return fe_Chain([db, kind] { return fe_SUB_SwapToPlanWindow(db, kind); },
                    [db] { return fe_SUB_AdjustImageAfterWindow(db); });
}

KtxStatus fe_UpdatePlanWindows(FrontEndDBase* db, int32_t full)
{
    switch (db->currentWindowId) {
    case kWinSatellites: return fe_UpdateSatellitesWindow(&SatellitesWD, db, full);
    case kWinGeneralInfo: return wm_UpdateGeneralInfo(db, full);
    // During route editing the regular update leaves the generic window alone; its append handling
    // below is reached by direct calls, such as the one on activation.
    default: return db->routeEditPhase == FE_PHASE_NONE ? fe_UpdatePlanGenericWindow(db, full) : KTX_SUCCESS;
    }
}

KtxStatus fe_UpdatePlanGenericWindow(FrontEndDBase* db, int32_t full)
{
    if (db->currentWindowId != FE_PLAN_GENERIC) {
        return KTX_SUCCESS;
    }
    const bool fix = fe_HasFix(db);
    const bool appending = db->routeEditPhase == FE_PHASE_APPEND;
    // Appending can go on without a usable ship position, since the distance is then measured from
    // the route's last point.
    const bool appendingBlind = appending && (db->fixStatus == FE_FIX_NONE || db->inputStatus == FE_INPUT_LOST);
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The reference point: the ship, or the route's start or last point.
    NvMeterPos from{db->ship.x, db->ship.y};
    std::string name = counted(cl_GetLangString(fe_ShipNameCode), kGpsChars);
    bool fromRoute = false;
    // With a fix and a single route point, that point is the reference. With more points the ship
    // is, unless appending, when the last point is: 5 points give index 4. An empty route leaves
    // the ship.
    if ((fix || appendingBlind) && count > 0 && (count == 1 || appending)) {
        const int32_t index = count == 1 ? 0 : count - 1;
        result = rtm_SHSI_GetPosition(fe_route::page(), index, &from);
        if (ktx_IsFatal(result)) {
            return result;
        }
        fromRoute = true;
        if (count == 1) {
            name = counted(cl_GetLangString(kTextStart), 255);
        } else {
            // Indexes below 10 get a space in front so that the number keeps two places, as in "
            // 4" and "12".
            name = counted(cl_GetCodeString(kCodeWp), kWpChars) + (index < 10 ? " " : "") + std::to_string(index);
        }
    }
    // Without a fix, a distance is worked out only from a route point while appending; the ship's
    // position is not used then.
    const bool measured = fix || (appending && fromRoute);
    double range = 0.0, bearing = 0.0, time = 0.0, speed = 0.0;
    if (measured) {
        speed = db->speedOverGround;
        result = fe_CalcsDistAndTimeToGo(from.x, from.y, db->cursor.x, db->cursor.y, speed, &range, &bearing, &time);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Also written when nothing was measured, so the record then holds 0 and not an old distance.
    db->cursorDistance = range;
    const int32_t redraw = full || refreshPending ? 1 : 0;
    // Cleared only after the early returns above, so an update that fails there leaves the full
    // redraw of the name pending.
    refreshPending = false;
    const int32_t mode = pc_GetInt(db->settings, PC_MAGVAR);
    const WuAngle angle{&ManShipCurWD, bearing, db->magVariation.value, mode, kBearingField, kCodeMagnetic, kCodeTrue,
                        kBearingLabel, WK_TEXT_LABEL};
    const WuFont font{kNameFont, 0, kNameColour};
    return fe_Chain(
        [&] { return wu_UpdateTimeToGo(time, speed, &ManShipCurWD, kTimeField, kTimeLabel1, kTimeLabel2); },
        [&] {
            return wu_UpdateDistance(range, fe_GetCurrentDistUnit(db), 1, &ManShipCurWD, kDistanceField, kDistanceLabel,
                                     WK_TEXT_LABEL, measured ? 0 : 1);
        },
        [&] { return wu_UpdateAngle(&angle, fix ? 0 : 1); },
        [&] { return wu_UpdateWptName(&ManShipCurWD, kNameArea, name.c_str(), &font, redraw); });
}
