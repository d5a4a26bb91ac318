// The menu windows of markers, routes and tracks that the main menu opens:
// the marker menu (dialog 76), its sub-menu (77), the current markers list
// with goto and delete (78), the saved marker groups with recall and delete
// (79), save all (80), the route menu (69) and the track menu (81). Every
// window is a static frame opened at its fixed place; each function takes
// the front-end record and returns a result code, a fatal one at once.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_MARKER_MENU = 76;
constexpr int32_t FE_DIALOG_MARKER_SUB_MENU = 77;
constexpr int32_t FE_DIALOG_MARKER_CURRENT = 78;
constexpr int32_t FE_DIALOG_MARKER_OLD = 79;
constexpr int32_t FE_DIALOG_MARKER_SAVE_ALL = 80;
constexpr int32_t FE_DIALOG_ROUTE_MENU = 69;
constexpr int32_t FE_DIALOG_TRACK_MENU = 81;

constexpr int32_t FE_SAVE_ALL_NAME_CHARS = 8;
constexpr int32_t FE_MARKER_LIST_ROWS = 10;
constexpr int32_t FE_MARKER_OLD_ROWS = 12;

// Warnings of these windows.
constexpr int32_t FE_WARNING_GROUP_SAVED = 17;     // "Markers Group" / "Saved!"
constexpr int32_t FE_WARNING_NO_GROUPS = 18;       // "No Old" / "Marks Present!"
constexpr int32_t FE_WARNING_NO_ROUTE = 21;        // "No Current" / "Route Present!"
constexpr int32_t FE_WARNING_NO_TRACK = 27;        // "No User" / "Track Present!"
constexpr int32_t FE_WARNING_NO_CARD = 39;         // "Secure Digital" / "Not Present"
constexpr int32_t FE_QUESTION_REPLACE_MARKERS = 49;
constexpr int32_t FE_QUESTION_DELETE_GROUP = 65;
constexpr int32_t FE_QUESTION_OVERWRITE_GROUP = 68;

// The row colours: focused, focus in a window opened from the list, and
// without focus (pinned rows of the current list on the light grey).
constexpr uint16_t FE_ROW_FOCUS_BACK = 0x0010, FE_ROW_FOCUS_TEXT = 0xFFE0;
constexpr uint16_t FE_ROW_PARENT_BACK = 0x8410, FE_ROW_PARENT_TEXT = 0xFFFF;
constexpr uint16_t FE_ROW_BACK = 0xFFFF, FE_ROW_PINNED_BACK = 0xBDF7, FE_ROW_TEXT = 0x0010;

// The character set of the group's name, as first-and-last pairs (the
// store and recall windows' set).
extern const char* const FileNameCharSet;
// The next (up) or previous character of the set, with wrap; a character
// outside it steps to the first or the last.
char fe_SUB_RotateNameChar(char c, bool up);
// The save-all window's name as edited and its cursor.
const char* fe_MarkerSaveAllName();
int32_t fe_MarkerSaveAllCursor();

// ---- Marker menu ----
KtxStatus fe_OpenMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_HideMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnMarkerMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnMarkerMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);

// ---- Markers sub-menu ----
KtxStatus fe_OpenMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnMarkerSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnMarkerSubMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
// Closes the sub-menu, the current list and the main menu and leaves the
// menu (after Delete All).
KtxStatus fe_CloseAllOnMarkerSubMenuWin(FrontEndDBase* db);
// Route points lose their marker links: kind and property word 0.
KtxStatus fe_RedrawRouteOnMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_DeleteAllMarkersOnCurrentListWin(FrontEndDBase* db);

// ---- Current markers list ----
KtxStatus fe_OpenMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_PrintPageOnMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnMarkerCurrenListWin(FrontEndDBase* db);
KtxStatus fe_GotoOnMarkerCurrentListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnMarkerCurrentListWin(FrontEndDBase* db);
// The marker of list row i (page x 10 + row): the home marker, a recently
// visited one or the marker at a line position; RTM_NO_HANDLE outside.
uint32_t fe_MarkerOfCurrentListRow(FrontEndDBase* db, int32_t row);
// The page, the number of pages and the row on the page.
int32_t fe_MarkerCurrentListPage();
int32_t fe_MarkerCurrentListPages();
int32_t fe_MarkerCurrentListRow();
constexpr int32_t FE_DATE_TIME_TEXT_BYTES = 24;
// A row's text: name, date and time ("dd Mmm yy hh:mm:ss", dashes when
// missing), local by the settings page's offset when it is not 0; out has
// FE_DATE_TIME_TEXT_BYTES.
void fe_SUB_MarkerDateTimeText(FrontEndDBase* db, const uint8_t* date, const uint8_t* time, char* out);
void fe_SUB_FileDateTimeText(uint32_t seconds, char* out);

// ---- Saved marker groups ----
KtxStatus fe_OpenMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedMarkerGroup(FrontEndDBase* db);
KtxStatus fe_RecallOnMarkerOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnMarkerOldListWin(FrontEndDBase* db);
// The highlighted group's name ("" when none).
const char* fe_SelectedMarkerGroup();

// ---- Save all ----
KtxStatus fe_OpenMarkerSaveAllWin(FrontEndDBase* db);
KtxStatus fe_CloseMarkerSaveAllWin(FrontEndDBase* db);
KtxStatus fe_GetIntoMarkerSaveAllWin(FrontEndDBase* db);
KtxStatus fe_StoreMarkersOnSaveAllWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnMarkerSaveAllWin(FrontEndDBase* db);

// ---- Route menu ----
KtxStatus fe_OpenRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_HideRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnRouteMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnRouteMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);

// ---- Track menu ----
KtxStatus fe_OpenTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_HideTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnTrackMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnTrackMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
KtxStatus fe_PrintStingOnTrackMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
KtxStatus fe_UpdatePercentOnTrackMenuWin(FrontEndDBase* db);

// ---- What the route and track menus open: the route and track windows ----
KtxStatus fe_OpenRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoRouteOldListWin(FrontEndDBase* db);
KtxStatus fe_OpenTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_ToggleTracking(FrontEndDBase* db);

extern WD MarkerMenuWD, MarkerSubMenuWD, MarkerCurrentListWD, MarkerCurrentHelpWD, MarkersUsedAvailableWD,
    MarkerOldListWD, MarkerSaveAllWD, MarkerSaveAllHelpWD, RTMOldListHelpWD, RouteMenuWD, TrackMenuWD;
