// The two chart statuses, PLAN (the user moves the cursor over the chart)
// and NAV (the view follows the ship), the transitions between them, the
// navigation windows under the page key, the small value updaters, and the
// fix, GPS input, depth and water-temperature states and what their changes
// mean.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// Window ids of the current window in PLAN and NAV.
constexpr int32_t FE_WIN_PLAN_GENERIC = 2;
constexpr int32_t FE_WIN_NAV_GENERIC = 9;
constexpr int32_t FE_WIN_NAV_WAYPOINT = 12;
constexpr int32_t FE_WIN_TRIP = 13;
constexpr int32_t FE_WIN_ELEVATION = 15;
constexpr int32_t FE_WIN_GENERAL_INFO = 17;
constexpr int32_t FE_WIN_LATLON = 18;
constexpr int32_t FE_WIN_RUNWAY = 19;
constexpr int32_t FE_WIN_GOTO_NEAREST = 23;
constexpr int32_t FE_WIN_ALTITUDE = 26;
constexpr int32_t FE_WIN_ALTITUDE_2 = 27;
constexpr int32_t FE_WIN_COMPASS = 28;
constexpr int32_t FE_WIN_BAROMETER = 29;

// Clock ticks without a key after which PLAN goes back to NAV.
constexpr uint32_t FE_PLAN_TIMEOUT_TICKS = 30000;

// The north reference of the settings page has no meaning.
constexpr KtxStatus FE_ERR_NORTH_REFERENCE = 0x04000012u;
// The antenna altitude is not known (no 3D fix or no valid altitude).
constexpr KtxStatus FE_NO_ALTITUDE = 0x140000ABu;
// The bearing-update bit of the record's bearing-update byte.
constexpr uint8_t FE_BEARING_UPDATE_BIT = 0x04;

// Runs the steps in order up to the first fatal result; the last result.
template <class... Steps>
KtxStatus fe_Chain(Steps... steps)
{
    KtxStatus result = KTX_SUCCESS;
    ((ktx_IsFatal(result) ? void() : void(result = steps())), ...);
    return result;
}

// A position fix (its time usable or not).
inline bool fe_HasFix(const FrontEndDBase* db)
{
    return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME;
}

// The points of the route (shared page 8); 0 when the page cannot be read.
int16_t fe_RoutePointCount();

// When set, the jump to NAV opens no navigation window; the jump clears it.
extern int32_t SatJumGInfo;

// ---- PLAN and NAV ----
KtxStatus fe_PlanStatusTransition(FrontEndDBase* db);
KtxStatus fe_JumpToNavStatus(FrontEndDBase* db, int32_t* jumped);
KtxStatus fe_TimeoutOnPlanStatus(FrontEndDBase* db);

// ---- Navigation windows ----
KtxStatus fe_OpenFirstNavWindow(FrontEndDBase* db);
KtxStatus fe_OpenCurrentNavWindow(FrontEndDBase* db, int32_t id);
KtxStatus fe_UpdateNavWindows(FrontEndDBase* db, int32_t full);
KtxStatus fe_CloseCurrentNavWindow(FrontEndDBase* db);

// ---- Value updaters ----
KtxStatus fe_UpdateBearing(FrontEndDBase* db, double bearing, int32_t force);
KtxStatus fe_UpdateCOG(FrontEndDBase* db, int32_t force);
struct FeTimeToGo {
    int32_t days;
    int32_t hours;
    int32_t minutes;
};
KtxStatus fe_UpdateTimeToGo_OLD(FrontEndDBase* db, const FeTimeToGo* timeToGo, int32_t valid);

// ---- Fix, GPS input, depth and temperature ----
KtxStatus fe_InitInputAndFixStatus(FrontEndDBase* db);
KtxStatus fe_GpsStatusVarMgm(FrontEndDBase* db);
KtxStatus fe_NoFixTransition(FrontEndDBase* db);
KtxStatus fe_FixOkTransition(FrontEndDBase* db);
KtxStatus fe_SUB_FixToNoFixTransition(FrontEndDBase* db);
KtxStatus fe_SUB_NoFixToFixTransition(FrontEndDBase* db);
KtxStatus fe_DepthStatusVarMgm(FrontEndDBase* db);
KtxStatus fe_TemperStatusVarMgm(FrontEndDBase* db);
KtxStatus fe_GetAntAltitudeValue(FrontEndDBase* db, double* altitude);
