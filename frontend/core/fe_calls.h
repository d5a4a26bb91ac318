// What the front-end core calls in the front end's other modules, the
// information windows, the chart engine's drawing side and the 3D view.
#pragma once

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/fe_navplan.h"

#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/chart_frontend.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/gp_places.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"
#include "chart/dam_icons.h"
#include "chart/drch.h"
#include "frontend/core/fe_view.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

struct MapContext;

// ---- Status processors (event, record); VOID, ENTRY, STARTUP, DEMO and
// CALIB are in fe_status.h ----
KtxStatus fe_ProcessOnPlanStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_ProcessOnNavStatus(int32_t event, FrontEndDBase* db);

// ---- The back-end data handlers (fe_bedata.h): given the received message
// (its type word, the answer kind, then the data), they answer the event in
// *event ----
KtxStatus fe_FixDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SignalQualDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SatellitesDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SensorDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_TimeDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_UsualNavDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SpecialNavDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SpecialSensorDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);
KtxStatus fe_BarometerLogDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event);

// ---- Start-up and the loop ----
// The image toolkit's end: frees its work buffer and tile caches.
void iitShutdown();
KtxStatus wi_BatSvParameters(FrontEndDBase* db);
KtxStatus gp_sortPortLists();

// ---- Periodic work ----
KtxStatus fe_GNBlinkSelectedIcon(FrontEndDBase* db);
KtxStatus fe_CheckTCCyclicInfoCaliculations(FrontEndDBase* db);

// ---- Icons on the chart ----
// The station and search-result icons: chart/dam_icons.h.
KtxStatus fe_SearchingForItems(FrontEndDBase* db);
KtxStatus fe_DrawSpotTCIcons(FrontEndDBase* db, int32_t kind);

// ---- Overlays, view placing and the full draw ----
KtxStatus fe_DisableTrackRubberBand(FrontEndDBase* db);
KtxStatus fe_DisableItemSelection(FrontEndDBase* db);
void fe_SetSpotNavaidCount(int32_t count);
KtxStatus cdt_DrawAll(FrontEndDBase* db, int32_t* event, int32_t newView, char command);
// The battery icon (bitmap table 36) and the key-lock notice: the icon
// window closed, the table registered, icon `level` drawn with the window
// opened when it is not shown; the notice opened and closed (in3D 1 over the
// 3D view).
KtxStatus Battery_Icons_WinClose(FrontEndDBase* db);
KtxStatus Battery_Icons_Install();
KtxStatus Battery_Icons_Refresh(FrontEndDBase* db, int32_t level);
KtxStatus KBLOCK_WinOpen(FrontEndDBase* db, int32_t in3D);
KtxStatus KBLOCK_WinClose(FrontEndDBase* db, int32_t in3D);

// ---- Range and over-zoom windows ----
// The range and over-zoom windows refreshed.
KtxStatus fe_RefreshRangeOvzEasyViewWin(FrontEndDBase* db);
KtxStatus fe_UpdateOverZoomWin(FrontEndDBase* db);

// ---- Chart engine ----
// The chart-draw task's public chart area (1024 x 1024 RGB565, under
// PCAS_FL) and its aerial-photo search: chart/drch.h.

// ---- Settings-page blocks of other modules ----
void fe_MarkerInfoInit(uint8_t* markerInfo);
// The home and recently visited handles again from their stored positions.
void fe_MarkerInfoRebuild(uint8_t* markerInfo);
// The legs' pick tolerance of the spot search, pixels.
constexpr int32_t FE_LEG_PICK_TOLERANCE = 6;
void fe_SUB_InitLogData(uint8_t* log);
KtxStatus fe_RTMInitializeTrack(void* page);

// ---- Start-up: the modules the front end's start-up calls ----
KtxStatus fd_HardwareInitialize();
KtxStatus fd_ConfigureKeyboard();
KtxStatus fe_InitializeKeyboardInfo(FeKeyInfo* keys);
KtxStatus fe_InitializeTrackVolatile(FrontEndDBase* db);
KtxStatus tca_InitGraph();
KtxStatus bkm_FlashRestore(int32_t items);
KtxStatus fe_InitializeTrack();
KtxStatus AutoLog_Init(int32_t first, int32_t second);
KtxStatus AutoLog_Start();
KtxStatus AutoLog_Stop();
KtxStatus fe_InitESGraph();
KtxStatus fe_SetTideCurrentCyclicTime(uint32_t clock);
KtxStatus psg_InitHTMLToolkit();
KtxStatus InitializeIIToolkit();
KtxStatus gp_resetPortInfo();
// The chart area's size in pixels (the plan cursor's lines).
extern int32_t fe_chartarea_width;
extern int32_t fe_chartarea_height;

// ---- Windows built by other modules at start-up ----
KtxStatus ObjInfo_Init();
KtxStatus Details_Init();
// The object details text box's state (3 and 4 while it is shown).
int32_t Details_GetState();
KtxStatus fe_InitWinESGraph();
KtxStatus tca_InitAllObjects();

// ---- Windows over the chart moved by a layout change ----
KtxStatus fe_CloseGotoNearestWindow(FrontEndDBase* db);
KtxStatus fe_OpenGotoNearWindows(FrontEndDBase* db);
KtxStatus fe_OpenNameServiceWD(FrontEndDBase* db);
KtxStatus fe_OpenMarkerWindow(FrontEndDBase* db);
KtxStatus wm_LDCHA_Hide(FrontEndDBase* db);
KtxStatus wm_LDCHA_Show(FrontEndDBase* db);

// ---- Place lists: frontend/features/gp_places.h ----
KtxStatus GN_LoadServicesList(FrontEndDBase* db);
