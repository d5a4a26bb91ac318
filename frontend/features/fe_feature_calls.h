// What the route, plan-window and goto code calls in the front end's other
// modules: the spot search, the port-services hint and the window
// utilities (the menu windows: fe_goto_windows.h).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Spot search ----
// Closes the pop-up of a spotted leg (kind 4) or waypoint (kind 5).
KtxStatus fe_CloseEditSpotWindow(FrontEndDBase* db);
KtxStatus fe_CloseSpotWindow(FrontEndDBase* db);
KtxStatus fe_DisableItemSelection(FrontEndDBase* db);
KtxStatus fe_SearchingForItems(FrontEndDBase* db);

// ---- Port-services hint under the plan generic window (kinds 2-4) ----
KtxStatus fe_OpenHlpPortServWindow(FrontEndDBase* db, int32_t kind);
KtxStatus fe_CloseHlpPortServWindow(FrontEndDBase* db, int32_t refresh);

// ---- Window utilities: the field updaters ----
#include "frontend/info/wu_fields.h"

// ---- Tide module: the station the spot search selected ----
// Kind 5 a tide station, 6 a current station, and its code.
KtxStatus tca_STATION_SetSiteQual(int32_t kind);
KtxStatus tca_STATION_SetSiteCode(int32_t code);
