// The navigation data windows along the bottom of the chart view (9 the
// speed, altitude and time; 12 the speed, target waypoint and route end) and
// the trip page (13).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

KtxStatus wm_OpenNavGenericData(FrontEndDBase* db);
KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseNavGenericData(FrontEndDBase* db);
KtxStatus wm_OpenNavWptData(FrontEndDBase* db);
KtxStatus wm_UpdateNavWptData(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseNavWptData(FrontEndDBase* db);
KtxStatus wm_OpenTripData(FrontEndDBase* db);
// flag 0 or 1; other values 0x0400000F.
KtxStatus wm_UpdateTripData(FrontEndDBase* db, int32_t flag);
KtxStatus wm_CloseTripData(FrontEndDBase* db);
KtxStatus wm_ResetTripData(FrontEndDBase* db);
// The height of the bottom windows, the fix status bar's included, and the
// bar's (0 while it is not shown).
KtxStatus wm_GetBottomAreaHeight(FrontEndDBase* db, int32_t* total, int32_t* bar);
