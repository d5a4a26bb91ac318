// What the DIALOG status, the setup actions and the chart mode call in the
// windows of other modules: the goto module's dispatchers, markers, port
// services, tides, the load-chart and setup windows, the port guide, the
// help and information windows. Each takes the front-end record and answers
// a result code unless it says otherwise.
#pragma once

#include "frontend/core/fe_navplan.h"

#include "chart/chart_frontend.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"
#include "platform/ktx_status.h"

#include <cstdint>

// The goto module's dispatchers, the plan windows and the route pop-ups:
// the features' headers above.

// ---- Markers ----
KtxStatus fe_ProcessMarkerMoveOptEvent(FrontEndDBase* db);
KtxStatus fe_NewMarkerSelectOptEvent(FrontEndDBase* db);
KtxStatus fe_EditMarkerSelectOptEvent(FrontEndDBase* db);
KtxStatus fe_ProcessMarkerLeaveEvent(FrontEndDBase* db);
KtxStatus fe_MoveOptOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_SelectOptOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnMarkSpotWindow(FrontEndDBase* db);

// ---- Port services, nearest places and other services: the features'
// headers ----

// ---- Tide and current windows ----
KtxStatus tca_OperateOnTidePrediction(FrontEndDBase* db);
KtxStatus tca_ProcessDialogEvent(FrontEndDBase* db);
KtxStatus tca_ProcessLeaveTideCurrentEvent(FrontEndDBase* db);
KtxStatus tca_ProcessSetDateMoveOptEvent(FrontEndDBase* db);
KtxStatus tca_ProcessSetDateSelectOptEvent(FrontEndDBase* db);
KtxStatus tca_ProcessLeaveSetDateEvent(FrontEndDBase* db);
KtxStatus tca_NewData(FrontEndDBase* db);

// ---- Port guide and pilot book ----
KtxStatus psg_RIDUDAMenuMove(FrontEndDBase* db);
KtxStatus psg_ProcessLeaveRIDUDAMenu(FrontEndDBase* db);
KtxStatus psg_RIDUDAPortMoveOptEvent(FrontEndDBase* db);
KtxStatus psg_GotoRIDUDAPort(FrontEndDBase* db);
KtxStatus psg_CloseRIDUDAMenu(FrontEndDBase* db);
KtxStatus psg_PPhIdxsMoveEvent(FrontEndDBase* db);
KtxStatus psg_RIDUDAPilotMoveEvt(FrontEndDBase* db);
KtxStatus psg_RIDUDAPilotMenuSelect(FrontEndDBase* db);
KtxStatus psg_EventsOnServiceBmps(FrontEndDBase* db);
KtxStatus psg_ProcessEventOnPhotoWin(FrontEndDBase* db);
KtxStatus psg_ProcLeaveEvOnPhoto(FrontEndDBase* db);
KtxStatus psg_GotoRIDUDAMainMenu(FrontEndDBase* db);
KtxStatus psg_RIDUDAPilotBookMoveEvt(FrontEndDBase* db);
KtxStatus psg_PilotIndexItemSelect(FrontEndDBase* db);
KtxStatus psg_PilotIndexLeave(FrontEndDBase* db);
KtxStatus psg_GotoSelectedHyperLink(FrontEndDBase* db);
KtxStatus psg_PilotBookProcessLeaveEvt(FrontEndDBase* db);
// A chart event while the pilot page or index is shown: left, and the guide closed.
KtxStatus psg_PilotSubDlgProcessLeave(FrontEndDBase* db);
KtxStatus psg_EventsOnServiceTypes(FrontEndDBase* db);
KtxStatus psg_CheckService(FrontEndDBase* db);
KtxStatus psg_EventsOnDetail(FrontEndDBase* db);
KtxStatus psg_GotoRIDUDASelectedService(FrontEndDBase* db);
KtxStatus psg_CloseDetail(FrontEndDBase* db, int32_t refresh);
// The previous window id of the port guide (2 returns to the photo list).
extern int32_t psg_PreviousWindowId;

// ---- Load-chart windows ----
KtxStatus wm_LDCHA_Open(FrontEndDBase* db);
KtxStatus wm_LDCHA_Confirm(FrontEndDBase* db);
KtxStatus wm_LDCHA_ProcessLeaveEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_GotoOptEvent(FrontEndDBase* db);
int32_t wm_LDCHA_GetStatus();
void wm_LDCHA_SetStatus(int32_t value);
void wm_LDCHA_SetAutoConfirm(int32_t value);
KtxStatus fe_CloseLoadChartInfo(FrontEndDBase* db);

// ---- Setup, battery saving, wait time, altitude and compass windows ----
KtxStatus Battery_Saving_WinOpen(FrontEndDBase* db);
KtxStatus Battery_Saving_WinMenuMove(FrontEndDBase* db);
KtxStatus Battery_Saving_WinClose(FrontEndDBase* db);
KtxStatus wait_MoveOptEvent(FrontEndDBase* db);
KtxStatus wait_WinClose(FrontEndDBase* db);
KtxStatus fe_MoveOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_SelectOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnSetAltitudeWin(FrontEndDBase* db);
KtxStatus fe_SelectOptOnCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_UpdateCompassCalibWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupNavigationMainWin();
KtxStatus fe_HilightChartInfoOnSetupOthersWin();
KtxStatus wm_ResetStartDate(int32_t value);

// ---- Port search and the lists with a clear key ----
KtxStatus fe_ClearOptEventOnPortsWin(FrontEndDBase* db);
KtxStatus fe_ChangeNewPortsWin(FrontEndDBase* db, int32_t value);
KtxStatus fe_ClearOptOnRouteCurrenListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnMarkerCurrenListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnLogOldListWin(FrontEndDBase* db);

// ---- Main menu, navigation and information windows ----
KtxStatus fe_CloseMainMenuWin(FrontEndDBase* db);
KtxStatus fe_UpdateMainMenuList(FrontEndDBase* db);
int32_t fe_GetCurrMainMenuItem();
void fe_SetSubWinOnMainMenuNdx(int32_t item);
int32_t fe_ES_GetShowFlag();
KtxStatus fe_OpenWinESGraph(FrontEndDBase* db);
KtxStatus fe_UpdateWinESGraph(FrontEndDBase* db, int32_t full);
KtxStatus wm_OpenTripData(FrontEndDBase* db);
KtxStatus wm_CloseGeneralInfo(FrontEndDBase* db);
KtxStatus wm_UpdateDailyLogWindow(FrontEndDBase* db, int32_t full);
KtxStatus fe_UpdateTrackGraph(FrontEndDBase* db);
KtxStatus fe_UpdateOverZoomWin(FrontEndDBase* db);
// Clears the restart flags of the waypoint and marker searches.
void fe_ClearSearchRestartFlags(FrontEndDBase* db);
// Blanks the position fields of the general-information and
// latitude/longitude windows.
KtxStatus fe_BlankPositionFields(FrontEndDBase* db);

// ---- Chart pop-ups and the LCD popup ----
