// What the answers to the modal warnings call in the front end's other
// modules: the route, track, marker and log windows, the navigation
// windows and the setup's answers to setting conflicts.
#pragma once

#include "frontend/core/fe_navplan.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

struct FeKeyEvent;

// ---- Route, track, marker and log windows ----
KtxStatus fe_CloseAllOnRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_DeleteTrack(FrontEndDBase* db);
KtxStatus fe_CloseAllOnTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_DeleteAllMarkersOnCurrentListWin(FrontEndDBase* db);
KtxStatus fe_CloseAllOnMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_RecallOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnRouteSaveWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnTrackSaveWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnMarkerSaveAllWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnLogSaveWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnLogOldListWin(FrontEndDBase* db);
KtxStatus fe_ProcessLogDelete(FrontEndDBase* db);
KtxStatus fe_RecallOnLogOldListWin(FrontEndDBase* db);
KtxStatus fe_OpenTrackAutoSaveNameWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackAutoSaveNameWin(FrontEndDBase* db);

// ---- Setting conflicts (key event, record, event out) ----
KtxStatus fe_HandleChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleSafetyContOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleAerialPhotosOnChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleAPOnSafetyContOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleAPOnBothOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleElevContoursOnChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
