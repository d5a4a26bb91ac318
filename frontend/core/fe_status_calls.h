// What the start-up, demo and calibration statuses and the key coding call
// in the front end's other modules: windows, chart mode, route, markers,
// goto, alarms, the chart view, the information windows and the shutdown.
#pragma once

#include "frontend/info/wu_fields.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/fe_navplan.h"

#include "chart/chart_frontend.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/core/fe_view.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

struct FeKeyEvent;

// ---- Windows of the start-up screens, the demo and the calibration ----
extern WD WarningWD;
extern WD DemoWD;
extern WD CalibDataWD;
extern WD SatellitesWD;
KtxStatus fd_DrawLandMainWarningWin(WD* window);
KtxStatus fd_UpdateDistance(FrontEndDBase* db, double distance, int32_t force);

// ---- Chart mode and new chart ----
KtxStatus fe_CheckChartType(FrontEndDBase* db, int32_t* ask);
KtxStatus fe_GetChartModeStatus(FrontEndDBase* db, int32_t* status);
KtxStatus fe_ChangeChartModeFlag(FrontEndDBase* db);
KtxStatus fe_SetChartModeStatus(FrontEndDBase* db);
KtxStatus fe_OpenSetChartModeWindow(FrontEndDBase* db);
extern int32_t ChartModeWinCreated;  // 1 while the chart-mode window is open
KtxStatus fe_CloseSetChartModeWindow(FrontEndDBase* db);
KtxStatus fe_ProcessSetChartModeMovOptEvent(FrontEndDBase* db);
KtxStatus fe_ProcessNewChartEvent(FrontEndDBase* db);

// ---- Load-chart window ----
KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase* db);
KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase* db);
KtxStatus wm_LDCHA_Close(FrontEndDBase* db);

// ---- Information windows ----
KtxStatus fe_OpenSatellitesWindow(FrontEndDBase* db);
KtxStatus fe_CloseSatellitesWindow(FrontEndDBase* db);
KtxStatus fe_UpdateSatellitesWindow(WD* window, FrontEndDBase* db, int32_t full);
KtxStatus fe_OpenRangeOvzEasyViewWin(FrontEndDBase* db);
KtxStatus wm_ResetTripData(FrontEndDBase* db);
KtxStatus KBLOCK_WinOpen(FrontEndDBase* db, int32_t in3D);
KtxStatus KBLOCK_WinClose(FrontEndDBase* db, int32_t in3D);

// ---- Alarms and warnings ----
KtxStatus cdt_GOI_KeyProcess(FrontEndDBase* db, const FeKeyEvent* key);

// ---- Plan windows, route editing and goto: the features' headers above ----

// ---- Chart view ----
// Closes the chart's abbreviation window and ports popup.
KtxStatus fe_CloseAbbrvAndPortPopups(FrontEndDBase* db);

// ---- Route, markers, goto and services ----
KtxStatus fe_CheckInsertMark(FrontEndDBase* db, int32_t* allowed);
KtxStatus fe_ProcessNewMarkerEvent(FrontEndDBase* db);
KtxStatus fe_EditMarkerChanged(FrontEndDBase* db, const uint8_t* markerInfo, int32_t* state);
int32_t fe_HomeMarkerChosen(FrontEndDBase* db);
KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase* db, FeOptEvent* option);
int32_t fe_GNFirstServiceOfKind(int32_t kind);
int32_t fe_GNServicesListed(FrontEndDBase* db);
KtxStatus fe_CloseSpotWindow(FrontEndDBase* db);
KtxStatus fe_ContinueTracking(FrontEndDBase* db);
KtxStatus fe_CalcsTripData(FrontEndDBase* db);
KtxStatus fe_CalcsDistAndTimeToGo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed,
                                  double* range, double* bearing, double* timeToGo);

// ---- Place lists and port services (demo) ----
int32_t gp_getNumberOfPorts(int32_t kind);
KtxStatus gp_getPortCoordAtIndex(int32_t kind, int32_t index, int32_t point[2]);
KtxStatus gp_getPortNameAtIndex(int32_t kind, int32_t index, char* text);
int32_t fe_Chk_PortIdx(int32_t kind, int32_t index);
extern char GPortName[64];
KtxStatus fe_PS_MoveRightSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_CancelSelectBar(FrontEndDBase* db);
KtxStatus fe_SetSubPortServices(FrontEndDBase* db);
KtxStatus fe_OpenServObjWin(FrontEndDBase* db);
KtxStatus fe_CloseServObjWin(FrontEndDBase* db);
KtxStatus fe_ClosePortServObjWin(FrontEndDBase* db);
extern int32_t OldChartId;
