// The handlers of the windows the goto menu's dispatch reaches, built with
// those windows: the main menu, the goto-nearest column and results, the
// other services, the setup windows, the port lists, the route, marker,
// track and log windows, the goto confirmation, the daily log and the find,
// goto-UTM and range menus.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// The menu windows W whose handlers fe_MoveOptOnWWin, fe_SelectOptOnWWin
// and fe_LeaveOptOnWWin take the record and the event record.
#define FE_GOTO_MENU_WINDOWS(X)                                                                                     \
    X(SetupMain) X(CarNavigMenuItem) X(LVXSetupDisplayMain) X(SetupDisplayMain) X(Setup_3D_DisplayMain)             \
    X(SetupNavigationMain) X(SetupUnitsLangMain) X(SetupWindowsMain) X(SetupOthersMain) X(LVXChartDetails)         \
    X(DistanceUnits) X(SetupMode) X(NewPorts) X(PortNames) X(RouteMenu) X(RouteSubMenu) X(RouteCurrentList)        \
    X(RouteOldList) X(RouteSave) X(RouteSpeed) X(RouteFuel) X(MarkerMenu) X(MarkerSubMenu) X(MarkerCurrentList)   \
    X(MarkerOldList) X(MarkerSaveAll) X(TrackMenu) X(TrackSubMenu) X(TrackOldList) X(TrackSave)                   \
    X(TrackAutoSaveName) X(TrackGraph) X(GotoConfirm) X(LogMenu) X(LogSave) X(LogOldList) X(LogSubMenu)           \
    X(FindMenu) X(GotoUTM) X(RangeMenu)

#define FE_DECLARE_MENU_HANDLERS(W)                                                                                 \
    KtxStatus fe_MoveOptOn##W##Win(FrontEndDBase* db, FeOptEvent* option);                                          \
    KtxStatus fe_SelectOptOn##W##Win(FrontEndDBase* db, FeOptEvent* option);                                        \
    KtxStatus fe_LeaveOptOn##W##Win(FrontEndDBase* db, FeOptEvent* option);
FE_GOTO_MENU_WINDOWS(FE_DECLARE_MENU_HANDLERS)
#undef FE_DECLARE_MENU_HANDLERS

// ---- The main menu ----
KtxStatus fe_OpenMainMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseMainMenuWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnMenuWin(FrontEndDBase* db, FeOptEvent* option);

// ---- The daily log dialog ----
KtxStatus fe_MoveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent* option);

// ---- Goto nearest and the other services ----
KtxStatus fe_GotoNearestMoveOptEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase* db, FeOptEvent* option);
// *found is 1 (and the event's dialog 100) when the highlighted service is
// the entry of the other services.
KtxStatus fe_CheckforOtherServ(FrontEndDBase* unused, FeOptEvent* option, int32_t* found);
KtxStatus fe_OpenOtherService(FrontEndDBase* db);
KtxStatus fe_GNChangeSelectedIcon(FrontEndDBase* db);
KtxStatus fe_GNSelectIconEvent(FrontEndDBase* db);
KtxStatus fe_GNProcessLeaveEvent(FrontEndDBase* db);
// Reloads the names of the goto-nearest services in the current language.
KtxStatus GN_LoadAllServiceNames(FrontEndDBase* db);
