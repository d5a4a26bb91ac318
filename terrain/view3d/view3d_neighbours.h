// Calls up: what the 3D scene asks of the front end, which defines these
// (frontend/core/fe_3dscene.cpp); a program links both, and the terrain
// tests link definitions of their own. The front-end record itself,
// fe_GetFrontendDB and the chart engine's and port-services calls come
// through chart/chart_frontend.h and chart/chart_neighbours.h.
#pragma once

#include "platform/ktx_queue.h"
#include "platform/ktx_status.h"

#include <cstdint>

// The settings page's chart presentation mode, display mode and light
// sectors, with which the signs choose the chart symbols.
int32_t fe_GetPresentationModeFromConstDB();
int32_t fe_GetDispModeFromConstDB();
int32_t fe_GetLightSectorsFromConstDB();

// The settings page's depth unit (1 metres, 2 feet, 3 fathoms) and safety
// depth (a byte in that unit), from which the depth contour map is built.
int32_t fe_GetDepthUnitFromConstDB();
int32_t fe_GetSafetyDepthFromConstDB();

// The front end's coding of a message the view's loop received (the
// default event callback hands every message but a key to it).
struct FrontEndDBase;
KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase* db, int32_t suspended);

// What a 3D run asks of the front end: the settings page's 3D texture mode
// and display statuses, the track and trip data kept going while the view
// runs, the route target handed to the navigation engine, and the
// navigation-data windows below the picture with the fix status bar.
int32_t fe_PCONST_Get3DTextureMode(const uint8_t* page);
int32_t fe_PCONST_Get3DDisplayStatus(const uint8_t* page, int32_t which);
KtxStatus fe_GenerateTrack(FrontEndDBase* db);
KtxStatus fe_CalcsTripData(FrontEndDBase* db);
KtxStatus fe_UpdateBackendRoute(uint32_t handle, int32_t kind);
KtxStatus fe_FixStatusBarRefresh(FrontEndDBase* db);
KtxStatus wm_GetBottomAreaHeight(FrontEndDBase* db, int32_t* total, int32_t* bar);
KtxStatus wm_OpenNavWptData(FrontEndDBase* db);
KtxStatus wm_CloseNavWptData(FrontEndDBase* db);
KtxStatus wm_UpdateNavWptData(FrontEndDBase* db, int32_t force);
KtxStatus wm_OpenNavGenericData(FrontEndDBase* db);
KtxStatus wm_CloseNavGenericData(FrontEndDBase* db);
KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t force);

// The back end's route page reads the route alarms use.
KtxStatus rtm_SHPH_GetNext(void* page, uint32_t handle, uint32_t* next);
KtxStatus rtm_SHPH_GetSequentialIndex(void* page, uint32_t handle, int16_t* index);
