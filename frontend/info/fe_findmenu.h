// The find menu of the main menu's find item (dialog 113): the place lists,
// the chart object searches by range, latitude and longitude, and the
// goto-UTM window (dialog 114) with its help strip.
#pragma once

#include "frontend/core/fe_windows.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_GOTO_UTM = 114;
constexpr int32_t FE_DIALOG_RANGE_MENU = 115;
constexpr int32_t FE_DIALOG_NEW_PORTS = 67;

// The find menu's items.
constexpr int32_t FE_FIND_RESORT = 0;
constexpr int32_t FE_FIND_HUT = 1;
constexpr int32_t FE_FIND_PARK = 2;
constexpr int32_t FE_FIND_STARTING_POINT = 3;
constexpr int32_t FE_FIND_PEAKS = 4;
constexpr int32_t FE_FIND_TOWNS = 5;
constexpr int32_t FE_FIND_LATLON = 6;
constexpr int32_t FE_FIND_UTM = 7;
constexpr int32_t FE_FIND_ITEMS = 8;

constexpr int32_t FE_FIND_MENU_X = 0, FE_FIND_MENU_Y = 103;
// The range menu opens beside the find menu's row r at y 193 - 18 r.
constexpr int32_t FE_RANGE_MENU_X = 140, FE_RANGE_MENU_TOP = 193, FE_RANGE_MENU_STEP = 18;
constexpr int32_t FE_RANGE_IN_VIEW = 0, FE_RANGE_10_KM = 1, FE_RANGE_100_KM = 2;
// "In View" is refused above this chart range.
constexpr double FE_RANGE_IN_VIEW_LIMIT = 16.0;
constexpr int32_t FE_GOTO_UTM_X = 0, FE_GOTO_UTM_Y = 143;
constexpr int32_t FE_GOTO_UTM_HELP_X = 0, FE_GOTO_UTM_HELP_Y = 109;

// The goto-UTM window's fields.
constexpr int32_t FE_UTM_ZONE = 0;
constexpr int32_t FE_UTM_HEMISPHERE = 1;
constexpr int32_t FE_UTM_EASTING = 2;
constexpr int32_t FE_UTM_NORTHING = 3;

// ---- The find menu ----
KtxStatus fe_OpenFindMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseFindMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoFindMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnFindMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnFindMenuWin(FrontEndDBase* db);
KtxStatus fe_ChangeHilightOnFindMenuWin(uint16_t background, uint16_t text);
KtxStatus fe_MoveOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnFindMenuWin(FrontEndDBase* db, FeOptEvent* option);
// The item now current.
int32_t fe_FindMenuItem();

// ---- The goto-UTM window ----
KtxStatus fe_OpenUTMWindow(FrontEndDBase* db);
KtxStatus fe_CloseUTMWindow(FrontEndDBase* db);
KtxStatus fe_MoveOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent* option);

// ---- The range menu (dialog 115) of items 3-5 ----
KtxStatus fe_OpenRangeMenuWin(FrontEndDBase* db, int32_t row);
KtxStatus fe_CloseRangeMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRangeMenuWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnRangeMenuWin(FrontEndDBase* db, FeOptEvent* option);
// The row now current; the place list (the find item) the last get-into
// chose.
int32_t fe_RangeMenuRow();
int32_t fe_FindListId();

// ---- The object search and the place-name search ----
// Fills the find results with the named point features of an object code
// around the reference position: range 0 the chart view, 1 and 2 squares of
// about 10 and 100 km. 0x10008132 and 0x10008133: too many to list.
KtxStatus gp_SearchObjFillPortInfoList(FrontEndDBase* db, int32_t objectCode, int32_t nameAttribute,
                                       int32_t filterAttribute, int32_t filterValue, int32_t range);
// The place-name search over a place list (0-2 the ready lists, 3-5 the
// find results): warning 37 for an empty list, else the keyboard over the
// name list (dialog 67). The marine edition searches its port list (0)
// from the main menu, "No Ports Present !" when it is empty.
KtxStatus fe_OpenCompletePortsWin(FrontEndDBase* db, int32_t listType);
KtxStatus fe_CloseCompletePortsWin(FrontEndDBase* db, int32_t listType);
// "No Ports Present !" in the shared message window.
KtxStatus fe_OpenNoPortsMesgWin();
KtxStatus fe_CloseNoPortsMesgWin();
// The keyboard at the crossroad, titled by the list (the marine keyboard
// has no title and takes no argument).
KtxStatus fe_OpenNewPortsWin(FrontEndDBase* db, int32_t listType);
KtxStatus fe_OpenNewPortsWin();
// The list with the recent places; refilled for the typed text; refilled
// with the recent places.
KtxStatus fe_OpenPortNamesWin(FrontEndDBase* db);
KtxStatus fe_UpdateNewPortsWin(FrontEndDBase* db);
KtxStatus fe_ResetNamesWin(FrontEndDBase* db);
// A row (0-9) of the list with its text, its box first filled when clear
// is 1; a row highlighted, after the previous one is drawn plain when
// unhighlight is 1.
KtxStatus fe_PrintRowOnPortNamesWin(int32_t row, const char* text, int32_t clear);
KtxStatus fe_HilightRowOnPortNamesWin(int32_t row, const char* text, int32_t unhighlight, int32_t previousRow,
                                      const char* previousText);
// The typed characters: six bytes, NUL-filled.
void fe_GetPatternSelected(char* pattern);
// First letters of words (after a space, hyphen or apostrophe) upper case,
// the others lower case; before an apostrophe from the third character on
// lower case.
void fe_CapitalizePortStrOnNewPortsWin(char* text);
