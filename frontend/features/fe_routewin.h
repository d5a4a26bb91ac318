// The route windows of the main menu's route branch below the route menu:
// the route sub-menu (dialog 70) with reverse and delete, the route legs
// list (71) with goto and delete of a waypoint, the saved routes (72) with
// recall and delete, the save window (73), and the speed (74) and fuel (75)
// windows of the route information. Each function takes the front-end
// record and returns a result code, a fatal one at once.
#pragma once

#include "frontend/core/fe_windows.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_ROUTE_SUB_MENU = 70;
constexpr int32_t FE_DIALOG_ROUTE_LEGS = 71;
constexpr int32_t FE_DIALOG_ROUTE_OLD = 72;
constexpr int32_t FE_DIALOG_ROUTE_SAVE = 73;
constexpr int32_t FE_DIALOG_ROUTE_SPEED = 74;
constexpr int32_t FE_DIALOG_ROUTE_FUEL = 75;

constexpr int32_t FE_WARNING_ROUTE_SAVED = 24;       // "Route Saved !"
constexpr int32_t FE_WARNING_NO_ROUTE_FILES = 25;    // "No Old" / "Routes Present!"
constexpr int32_t FE_QUESTION_REPLACE_ROUTE = 47;
constexpr int32_t FE_QUESTION_DELETE_ROUTE_FILE = 63;
constexpr int32_t FE_QUESTION_OVERWRITE_ROUTE = 66;

// ---- Route sub-menu: "Goto WP..." above "Save", "Reverse", "Delete" ----
KtxStatus fe_OpenRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_HideRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnRouteSubMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
// Closes every route window and the main menu and leaves the menu.
KtxStatus fe_CloseAllOnRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ProcessRouteReverse(FrontEndDBase* db);
// The highlighted row: 0 "Goto WP...", then the second list's rows from 1.
int32_t fe_RouteSubMenuRow();

// ---- Route legs list ----
KtxStatus fe_OpenRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_InitScrollBarOnRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_PrintHeaderOnRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_PrintPageOnRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_PrintPage01RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text);
KtxStatus fe_PrintPage02RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text);
// The third and fourth pages' rows (of an edition with four pages).
KtxStatus fe_PrintPage03RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text);
KtxStatus fe_PrintPage04RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text);
KtxStatus fe_PlaceHilightOnRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_RemoveHilightOnRouteCurrentListWin(FrontEndDBase* db);
KtxStatus fe_GotoSelectedWP(FrontEndDBase* db);
KtxStatus fe_ClearOptOnRouteCurrenListWin(FrontEndDBase* db);
// The highlighted leg and the page shown.
int32_t fe_RouteCurrentListLeg();
int32_t fe_RouteCurrentListPage();
// A leg or total distance as the list shows it (the value is held to 9999):
// "% 4.2f" below 10, "% 4.1f" below 100, "% 4.0f" from 100 on.
void fe_SUB_RouteDistanceText(double* value, char* text);
// A latitude or longitude: three-digit whole degrees, the degree character,
// minutes with three decimals and the hemisphere letter; minutes that round
// to 60.000 carry into the degrees.
void fe_SUB_RoutePositionText(double degrees, bool latitude, char* text);

// ---- Saved routes ----
KtxStatus fe_OpenRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedRoute(FrontEndDBase* db);
KtxStatus fe_RecallOnRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnRouteOldListWin(FrontEndDBase* db);
const char* fe_SelectedRouteFile();
// The saved routes' state: open, and the highlighted row.
bool bglRouteOldListWinOpen();
extern int32_t iglCurrRouteOldLisItem;

// ---- Save ----
KtxStatus fe_OpenRouteSaveWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteSaveWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteSaveWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnRouteSaveWin(FrontEndDBase* db);
KtxStatus fe_ProcessRouteStore(FrontEndDBase* db, const char* name);
const char* fe_RouteSaveName();
// The save window's state: open, and the first key still to come.
bool bglIsRouteSaveWinOpen();
extern bool bwkRouteSaveDownKey;
int32_t fe_RouteSaveCursor();

// ---- Speed and fuel ----
KtxStatus fe_OpenRouteSpeedWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteSpeedWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteSpeedWin(FrontEndDBase* db);
// Opens the fuel window and moves the focus into it (dialog 75).
KtxStatus fe_OpenRouteFuelWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteFuelWin(FrontEndDBase* db);
// 1 while the fuel window's number field has the focus, 0 while its unit.
extern int32_t bglRouteFuelUnits;
