// What the PLAN and NAV statuses and the fix status call in the front end's
// other modules beyond fe_calls.h and fe_status_calls.h: the navigation and
// information windows, the plan window, route editing, markers, goto,
// tracking, the tide windows, the port services, the 3D view and the chart
// view's shuttle.
#pragma once

#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_view.h"

#include "chart/chart_frontend.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Navigation and information windows ----
KtxStatus wm_OpenNavGenericData(FrontEndDBase* db);
KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseNavGenericData(FrontEndDBase* db);
KtxStatus wm_OpenNavWptData(FrontEndDBase* db);
KtxStatus wm_UpdateNavWptData(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseNavWptData(FrontEndDBase* db);
KtxStatus wm_OpenTripData(FrontEndDBase* db);
KtxStatus wm_UpdateTripData(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseTripData(FrontEndDBase* db);
KtxStatus fe_OpenWinESGraph(FrontEndDBase* db);
KtxStatus fe_UpdateWinESGraph(FrontEndDBase* db, int32_t full);
KtxStatus fe_CloseWinESGraph(FrontEndDBase* db);
void fe_ES_SetShowFlag(int32_t flag);
KtxStatus wm_OpenGeneralInfo(FrontEndDBase* db);
KtxStatus wm_UpdateGeneralInfo(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseGeneralInfo(FrontEndDBase* db);
KtxStatus wm_OpenLATInfo(FrontEndDBase* db);
KtxStatus wm_UpdateLATInfo(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseLATInfo(FrontEndDBase* db);
KtxStatus wm_UpdateRunway(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseRunway(FrontEndDBase* db);
KtxStatus wm_UpdateAltitudeInfo(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseAltitudeInfo(FrontEndDBase* db);
KtxStatus wm_UpdateCompassWindow(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseCompassWindow(FrontEndDBase* db);
KtxStatus wm_UpdateBarometerWindow(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseBarometerWindow(FrontEndDBase* db);
KtxStatus wm_LDCHA_CloseTemp(FrontEndDBase* db);
KtxStatus wm_LDCHA_ReOpenTemp(FrontEndDBase* db);
extern WD WaterTempWD;
extern WD GotoNearObjWD;
extern WD GotoWptWD;
extern WD LATInfoWD;

// ---- Route editing, markers, goto, spot search and tracking ----
KtxStatus fe_SUB_CloseMarkerWindow(FrontEndDBase* db);
KtxStatus fe_ProcessEditMarkerEvent(FrontEndDBase* db);
KtxStatus fe_SetFocusOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_ActivateTrackPending(FrontEndDBase* db);

// ---- Tide and current windows, port services, port guide, photos ----
KtxStatus tca_ManageFix(FrontEndDBase* db);
KtxStatus tca_ManageNoFix();
KtxStatus tca_OpenSetDateWindow(FrontEndDBase* db, int32_t kind);
// *opened: 1 when the tide or current window (or the set-date window before
// it) opened, 0 when the station has no data.
KtxStatus tca_OpenFirstTideCurrentWindow(FrontEndDBase* db, int32_t window, int32_t* opened);
KtxStatus fe_SetPortServices(FrontEndDBase* db);
KtxStatus fe_OpenPortServWindow(FrontEndDBase* db);
KtxStatus psg_OpenRIDUDAMenu(FrontEndDBase* db, FeOptEvent* option);
KtxStatus psg_OpenPhotoInMode(FrontEndDBase* db, FeOptEvent* option, int32_t mode);
