// What the main menu and the goto and delete confirmation call in the
// windows they host: the sub-windows of the menu's items, the focus moved
// into them, and the actions of the list windows.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// ---- Sub-windows of the main menu's items ----
KtxStatus fe_OpenMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_OpenMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSetupMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupMainWin(FrontEndDBase* db);
KtxStatus fe_GetIntoSetupMainWin(FrontEndDBase* db);
KtxStatus wm_OpenDailyLogWindow(FrontEndDBase* db);
KtxStatus fe_OpenLogMenuWin(FrontEndDBase* db);
KtxStatus wm_CloseDailyLogWindow(FrontEndDBase* db);
KtxStatus fe_CloseLogMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoLogMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenFindMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseFindMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoFindMenuWin(FrontEndDBase* db);
// The goto-nearest window with its service icons; subItem is the event
// record's sub-item word, 7 while its list is showing.
KtxStatus fe_OpenGotoNearestWindow(FrontEndDBase* db, int32_t* subItem);
KtxStatus fe_CloseGotoNearestWindow(FrontEndDBase* db);
KtxStatus fe_GotoNearPlaceSelectBar(FrontEndDBase* db);
KtxStatus fe_OpenNameServiceWD(FrontEndDBase* db);
KtxStatus fe_OpenRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_OpenRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenTrackGraphWin(FrontEndDBase* db);
KtxStatus fe_OpenTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackGraphWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackMenuWin(FrontEndDBase* db);
// The distance-unit text of the units and language window.
KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db);

// ---- Actions of the list windows the confirmation performs ----
KtxStatus fe_GotoOnMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_GotoSelectedWP(FrontEndDBase* db);
KtxStatus fe_ClearOptOnRouteCurrenListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedMarkerGroup(FrontEndDBase* db);
KtxStatus fe_ClearOptOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedRoute(FrontEndDBase* db);
KtxStatus fe_ClearOptOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedTrack(FrontEndDBase* db);
KtxStatus fe_ClearOptOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallOldLog(FrontEndDBase* db);
KtxStatus fe_ClearOptOnLogOldListWin(FrontEndDBase* db);
