// Calls up of the chart view drawing (chart/cdt.h): what it uses of the
// front end, the navigation features and the point store. Those define
// these; a program links them, and the chart library's tests link small
// definitions of their own. The settings fields the view reads are those
// of the front end's settings page (its stored byte image).
#pragma once

#include "chart/bp_context.h"
#include "chart/cdt.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_status.h"
#include "ui/graphics.h"
#include "ui/win_drawarea.h"
#include "ui/win_types.h"

#include <cstddef>
#include <cstdint>

// ---- Front end: the settings page ----

// Fields: integers little-endian; doubles most significant word first.
int32_t pc_GetInt(const uint8_t* page, size_t offset);
uint16_t pc_GetU16(const uint8_t* page, size_t offset);
double pc_GetDouble(const uint8_t* page, size_t offset);

// The fields the request and the stages read. The first lie at the same
// place in every edition's page; the others at the running edition's
// offsets (its settings-page layout, linked with the front end).
constexpr size_t CDT_PC_TIME_OFFSET = 28;          // double, packed time
constexpr size_t CDT_PC_SHOW_MAPS = 80;            // 2: the map outlines are drawn
constexpr size_t CDT_PC_TIME_REFERENCE = 92;       // 2 local time
constexpr size_t CDT_PC_DEPTH_UNIT = 132;
extern const size_t PC_ROTATION_LIMIT;
extern const size_t PC_DISPLAY_MODE;
extern const size_t PC_OLD_EYES;
extern const size_t PC_PRESENTATION;
extern const size_t PC_SOUNDINGS;
extern const size_t PC_LIGHT_SECTORS;
extern const size_t PC_DEPTH_CONTOUR;
extern const size_t PC_SAFETY_CONTOUR;
extern const size_t PC_SEA_COLOR;
extern const size_t PC_MAP_CONTOUR_COLOR;
extern const size_t PC_PHOTO_OVERLAY;
extern const size_t PC_CHART_DETAILS_SELECTION;
extern const size_t PC_CHART_DETAILS;
extern const size_t PC_LIGHT_SECTOR_DETAIL;
extern const size_t PC_ELEVATION_CONTOURS;
inline const size_t& CDT_PC_ROTATION_LIMIT = PC_ROTATION_LIMIT;      // double
inline const size_t& CDT_PC_DISPLAY_MODE = PC_DISPLAY_MODE;          // 2 night: the dark palette
inline const size_t& CDT_PC_OLD_EYES = PC_OLD_EYES;                  // 2 large symbols
inline const size_t& CDT_PC_PRESENTATION = PC_PRESENTATION;
inline const size_t& CDT_PC_SOUNDINGS = PC_SOUNDINGS;
inline const size_t& CDT_PC_LIGHT_SECTORS = PC_LIGHT_SECTORS;
inline const size_t& CDT_PC_DEPTH_CONTOUR = PC_DEPTH_CONTOUR;        // byte
inline const size_t& CDT_PC_SAFETY_CONTOUR = PC_SAFETY_CONTOUR;      // byte
inline const size_t& CDT_PC_SEA_COLOR = PC_SEA_COLOR;                // 16-bit
inline const size_t& CDT_PC_MAP_CONTOUR_COLOR = PC_MAP_CONTOUR_COLOR;  // 16-bit
inline const size_t& CDT_PC_PHOTO_OVERLAY = PC_PHOTO_OVERLAY;        // 0 land, 1 full, 2 off
inline const size_t& CDT_PC_CHART_DETAILS = PC_CHART_DETAILS_SELECTION;  // 1 custom, 2 full
inline const size_t& CDT_PC_DETAIL_GROUPS = PC_CHART_DETAILS;        // 32 words
inline const size_t& CDT_PC_LIGHT_SECTOR_DETAIL = PC_LIGHT_SECTOR_DETAIL;
inline const size_t& CDT_PC_ELEVATION_CONTOURS = PC_ELEVATION_CONTOURS;

// ---- Front end: the redraw state ----
void REDRAW_SetPending();
void REDRAW_SetFinished();
int32_t REDRAW_IsPending();
void REDRAW_SetStatus(int32_t phase);
// REDRAW_GetStatus: chart/chart_neighbours.h.
int32_t REDRAW_GetCursorMoving();
void REDRAW_SetLockRefreshFlag(int32_t flag);
int32_t REDRAW_IsRefreshLocked();
void fe_SetMergeRequired(int32_t flag);

// ---- Front end: events, keys, time ----
// The event of a received message in the low 16 bits of the result.
KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase* db, int32_t suspended);
// The demo's own decision whether a redraw stops.
KtxStatus fe_DemoSuspend(int32_t* event, FrontEndDBase* db);
// 1 once the zoom key was released.
int32_t KQ_IsZoomKeyReleased();
// Local date and time (packed doubles) of a UTC date and time.
double fe_TD_CalcLocalTimeAndDate(double date, double time, double offset, double* outDate, double* outTime);
// Records the clock ticks of the last tide and current display.
KtxStatus fe_SetTideCurrentCyclicTime(uint32_t clock);

// ---- Front end: the chart windows and colours ----
extern GrContext ChRotAreaGC;      // the rotated chart area
extern GrRotContext ChRotContext;  // its rotation
// Points of the view converted in place to rotated chart-area pixels.
KtxStatus fe_ManageVectorialData(WinPosition* points, int32_t count, int32_t direction);
KtxStatus fe_PlaceNorthArrow(FrontEndDBase* db);
KtxStatus fe_RefreshChartLayoutWin(Screen* screen);
uint16_t COL_ComposeXoredColors(uint32_t a, uint32_t b);
// COL_ChangeBitmapColor: chart/chart_neighbours.h.
// The tide and current station icons of the front end's lists.
KtxStatus Display_Dynamic_T_C(FrontEndDBase* db);

// ---- Front end: ship, cursor and statuses ----
KtxStatus fe_CancelShipCursor(FrontEndDBase* db);
KtxStatus fe_PlaceShipCursor(FrontEndDBase* db);
// *inside 1 when the ship lies in the view (and its view pixel set).
KtxStatus fe_CalcsShipPosition(FePointingDevice* ship, int32_t* inside);
KtxStatus fe_CreateManualCursor(FrontEndDBase* db);
KtxStatus fe_PlaceManualCursor(FrontEndDBase* db);
KtxStatus fe_DisableManualCursor(FrontEndDBase* db);
// *drawn 1 when the manual cursor is shown in the current status.
KtxStatus fe_SUB_DrawCursor(FrontEndDBase* db, int32_t* drawn);
KtxStatus fe_EnableCoordsWindows(FrontEndDBase* db);
// *jumped 0 when the front end stayed where it was.
KtxStatus fe_JumpToNavStatus(FrontEndDBase* db, int32_t* jumped);
KtxStatus fe_ActivatePlanGenericWindow(FrontEndDBase* db);

// ---- Navigation features ----
KtxStatus fe_DrawRoute(FrontEndDBase* db, int32_t first);
KtxStatus fe_DrawEditingConnections(FrontEndDBase* db);
KtxStatus fe_DrawTemporaryRoute(FrontEndDBase* db, int32_t index);
KtxStatus fe_RedrawMarkers(FrontEndDBase* db);
KtxStatus fe_DisplayTrack(FrontEndDBase* db);
KtxStatus fe_SearchingForItems(FrontEndDBase* db);
KtxStatus fe_ProcessRouteEditAbort(FrontEndDBase* db);
// The ports, stations and search results are the overlay icons' own
// (chart/dam_icons.h).

// ---- Point store ----
// The route page (page 8) of the front end.
extern uint8_t KTXPage_RTMRoutePageID[984];
// The sequential index of the route point with the handle.
KtxStatus rtm_SHPH_GetSequentialIndex(void* page, uint32_t handle, int16_t* index);
