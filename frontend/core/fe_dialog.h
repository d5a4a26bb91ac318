// The DIALOG status: the dispatch of move, select, clear and leave events to
// the window that owns the open dialog, the return from menus, the setup
// actions that write the settings page, the rotation-range and time-offset
// sub-windows and the load-chart confirmation; the chart mode and the
// new-chart event.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// An id the goto module's dispatchers do not know; a setup value outside its
// list.
constexpr KtxStatus FE_ERR_DIALOG_ID = 0x04000012u;
// A range below the kilometre ladder.
constexpr KtxStatus FE_ERR_RANGE_TOO_SMALL = 0x0400000Fu;
// No more charts can be loaded.
constexpr KtxStatus FE_LDCHA_NO_MORE_CHARTS = 0x1400009Du;

// Dialog ids.
constexpr int32_t FE_DIALOG_SETUP_SUBWINDOW = 21;
constexpr int32_t FE_DIALOG_NEW_MARKER = 22;
constexpr int32_t FE_DIALOG_EDIT_MARKER = 23;
constexpr int32_t FE_DIALOG_LOAD_CONFIRM = 51;
constexpr int32_t FE_DIALOG_BATTERY_SAVING = 52;
constexpr int32_t FE_DIALOG_SETUP_DISPLAY = 58;
constexpr int32_t FE_DIALOG_SETUP_UNITS = 61;
constexpr int32_t FE_DIALOG_SETUP_OTHERS = 63;

// Item kinds set with a dialog id.
constexpr int32_t FE_ITEMS_LIST = 2;
constexpr int32_t FE_ITEMS_CHART_MODE = 3;
constexpr int32_t FE_ITEMS_SETUP = 6;

// Warnings raised here.
constexpr int FE_WARNING_NO_FIX = 33;
constexpr int FE_WARNING_ROAD_PROGRAM = 60;

// An ENTER pressed longer ago than this (ticks) opened the new marker.
constexpr uint32_t FE_NEW_MARKER_PRESS_TICKS = 74;

// ---- Dispatch by dialog id ----
using FeDialogHandler = KtxStatus (*)(FrontEndDBase* db);
struct FeDialogEntry {
    int32_t id;
    bool gotoSet;            // dispatched by the goto module's dispatchers
    bool menu;               // a goto-set id whose leave goes back from the menu
    FeDialogHandler move;    // null: nothing
    FeDialogHandler select;
    FeDialogHandler leave;
    FeDialogHandler clear;
};
// The entry of a dialog id, null for an id without handlers.
const FeDialogEntry* fe_DialogEntryOf(int32_t id);

KtxStatus fe_ProcessOnDialogStatus(int32_t event, FrontEndDBase* db);
KtxStatus fe_DIALOG_ProcessLeaveEvent(FrontEndDBase* db);
KtxStatus fe_ProcessLeaveMenuEvent(FrontEndDBase* db);
KtxStatus fe_CheckForNoFixReceived(FrontEndDBase* db);

// ---- Rotation-range and time-offset sub-windows (dialog 21) ----
// Opened from the units setup (dialog 61) the time offset with the local
// time, from the display setup the rotation range with a range.
KtxStatus fe_OpenSubWindowSetup(FrontEndDBase* db, double value);
KtxStatus fe_CloseSubWindowSetup(FrontEndDBase* db, int32_t commit);
KtxStatus fe_ManageSubWindowSetup(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SetZoomMoveOptEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_TimeRefMoveOptEvent(FrontEndDBase* db, FeOptEvent* option);
// The range in kilometres (metres below 1 km) of the first ladder step not
// above range (nautical miles).
KtxStatus fe_GetZoomRangeInKilometers(double range, double* value);

// ---- Setup actions ----
KtxStatus fe_SetChartRot(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetDisplMaps(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetRoadNames(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetNames(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetCityNames(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetOverZoom(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetScrAmp(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetMode(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetOldEyes(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetPresentation(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetSpotSounding(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetTimeRef(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetMagVar(uint8_t* settings, int32_t value);
KtxStatus fe_SetDepthUnit(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetGpsMode(FrontEndDBase* db, int32_t value);
// The GPS-mode byte (0-2) fe_SetGpsMode applied last; 0, the first-boot
// byte, until then.
extern int32_t iglPrevGPSTag;
KtxStatus fe_SetDistUnit(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetSpeedUnit(FrontEndDBase* db);
KtxStatus fe_SetCurrentDistUnit(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetLightSectors(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetLanguage(uint8_t* settings, int32_t value);
KtxStatus fe_SetCalibration(FrontEndDBase* db, int32_t* value);
KtxStatus fe_SetDepthContour(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetSafetyContour(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetCarNavigator(FrontEndDBase* db, int32_t value);
KtxStatus fe_SetBatterySaving(FrontEndDBase* db, int32_t value);
KtxStatus fe_LanguageChangeOnWindows(FrontEndDBase* db, int32_t language);
int32_t fe_GetCurrentDistUnit(FrontEndDBase* db);

// ---- Load-chart confirmation (dialog 51) ----
KtxStatus fe_LodiChartSet(FrontEndDBase* db);
KtxStatus fe_LodiChartConfirm(FrontEndDBase* db);
KtxStatus fe_LodiChartAbort(FrontEndDBase* db);
// The confirmation's answer to the load-chart window's open result: a
// failure other than a full chart set aborts it and shows its warning.
KtxStatus fe_LodiChartOpened(FrontEndDBase* db, KtxStatus opened);

// ---- The setup item table: a count, then (identifier, index) pairs ----
int32_t fe_SetupGetTXIndexByID(const int32_t* table, int32_t identifier);
int32_t fe_SetupGetTXItemByID(const int32_t* table, int32_t identifier);
// The identifier of the chart-loading item of the others setup.
constexpr int32_t FE_SETUP_ITEM_LOAD_CHART = 4;

// ---- Small helpers of the setup windows ----
void fe_GetNextBackLightLevel(uint8_t* level);
void fe_GetPrevBackLightLevel(uint8_t* level);
KtxStatus fe_ManageSetGpsWindow();
int32_t fe_HandleUSBOper(int32_t value);

// ---- Chart mode (the chart-mode status and the fit decision) ----
constexpr int32_t FE_CHART_MODE_SEA = 1;
constexpr int32_t FE_CHART_MODE_LAND = 2;
// A chart mode other than these two.
constexpr KtxStatus FE_ERR_CHART_MODE = 0x04000012u;
constexpr int32_t FE_CHART_MODE_FITS = 1;
constexpr int32_t FE_CHART_MODE_MISFITS = 2;
constexpr int32_t FE_CHART_MODE_ASK = 3;
// The chart type of the first chart: 1 when none is loaded, 0 for a chart
// whose type cannot be read.
KtxStatus fe_ReadFirstChartType(int32_t* type);
// The mode a type sets (0 when the user is to choose) and the status of a
// mode against a type.
int32_t fe_ChartModeForType(int32_t type);
int32_t fe_ChartModeStatusFor(int32_t mode, int32_t type);

// What a new chart set does by the chart-mode status: a misfit flips the
// mode, both kinds open the chart-mode window, a fit leaves the dialogs that
// show chart data.
KtxStatus fe_ApplyNewChartModeStatus(FrontEndDBase* db, int32_t status);

KtxStatus fe_ProcessLeaveSetChartModeEvent(FrontEndDBase* db);
KtxStatus fe_CloseDialogForChartEvent(FrontEndDBase* db);
KtxStatus fe_ChooseCorrectView(FrontEndDBase* db, int32_t flag);
// The chart-draw task's zoom level of the chart range a chart change chose.
extern int32_t fe_ChartZoomLevel;
