// The current route (page 8, line 1, at most 21 waypoints) and its editing
// on the chart in PLAN: the route manager, appending with a rubber band,
// inserting, moving and deleting waypoints, confirm and abort, the target
// waypoint the navigation engine steers to, the messages that mirror every
// change to the engine's copy, and the route information of the legs list.
// Every function takes the front-end record first unless it says otherwise.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_ROUTE_POINTS = 21;

// Route-edit phases.
constexpr int32_t FE_PHASE_NONE = 1;
constexpr int32_t FE_PHASE_APPEND = 2;          // the rubber band runs from the last waypoint to the cursor
constexpr int32_t FE_PHASE_INSERT = 3;          // a new waypoint in a leg follows the cursor
constexpr int32_t FE_PHASE_MOVE = 4;            // a waypoint follows the cursor
constexpr int32_t FE_PHASE_CONFIRM = 6;         // the previous phase holds the phase confirmed
constexpr int32_t FE_PHASE_ABORT_APPEND = 7;
constexpr int32_t FE_PHASE_ABORT = 8;           // the previous phase holds the phase aborted
constexpr int32_t FE_PHASE_DELETE_SELECTED = 10;
constexpr int32_t FE_PHASE_DELETE_LAST = 12;
constexpr int32_t FE_PHASE_MARKER_DELETED = 13;

// Target states (the record's navigation mode).
constexpr int32_t FE_TARGET_NONE = 1;
constexpr int32_t FE_TARGET_ACTIVE = 2;         // the engine navigates to it
constexpr int32_t FE_TARGET_CHOSEN = 3;         // chosen, navigation not active

// Kinds of the item the spot search selected.
constexpr int32_t FE_ITEM_NONE = 1;
constexpr int32_t FE_ITEM_LEG = 4;
constexpr int32_t FE_ITEM_WAYPOINT = 5;
constexpr int32_t FE_ITEM_MARKER = 6;

// Properties bytes of route points.
constexpr uint8_t FE_WPT_ORDINARY = 0;
constexpr uint8_t FE_WPT_ON_MARKER = 1;         // no number label: the marker's symbol shows
constexpr uint8_t FE_WPT_SERVICE = 2;           // a place of goto nearest: no icon, no trim at that end

// Route-manager operations and kinds.
constexpr int32_t FE_RM_TAKE_COPY = 0;
constexpr int32_t FE_RM_DELETE = 1;             // without telling the engine
constexpr int32_t FE_RM_DELETE_AND_TELL = 2;
constexpr int32_t FE_RM_RESTORE = 3;
constexpr int32_t FE_RM_FINISH_ADD = 4;
constexpr int32_t FE_RM_ADD = 5;
constexpr int32_t FE_RM_TAKE_BACK = 6;
constexpr int32_t FE_RM_KIND_EDIT = 1;
constexpr int32_t FE_RM_KIND_CURSOR = 2;
constexpr int32_t FE_RM_KIND_MARKER = 3;
constexpr int32_t FE_RM_KIND_OTHER = 4;
constexpr int32_t FE_RM_KIND_NEAREST = 5;
constexpr int32_t FE_RM_KIND_GOTO_WAYPOINT = 6;
// Route-manager states.
constexpr int32_t FE_RM_IDLE = 1;
constexpr int32_t FE_RM_PRESENT = 2;
constexpr int32_t FE_RM_APPENDED = 3;
constexpr int32_t FE_RM_REFUSED = 4;

// Message kinds of fe_CommunicateRouteEditToBackend.
constexpr int32_t FE_MSG_INSERT = 1;
constexpr int32_t FE_MSG_UPDATE = 2;
constexpr int32_t FE_MSG_REMOVE = 3;
constexpr int32_t FE_MSG_ACTIVATE = 4;
constexpr int32_t FE_MSG_ACTIVATE_REVERSED = 5;
constexpr int32_t FE_MSG_DEACTIVATE = 6;
constexpr int32_t FE_MSG_CLEAR = 7;
// A target index that asks the engine for the point after its current one.
constexpr int32_t FE_NEXT_TARGET = -1;

// Modal warnings of the route.
constexpr int FE_WARNING_DELETE_ROUTE_ASK = 5;  // "Delete Route?" / "ENT = Yes"
constexpr int FE_WARNING_NO_MORE_WP = 22;       // "No More WP" / "Available !"
constexpr int FE_WARNING_WP_PRESENT = 23;       // "WP Already" / "Present !"

// Results.
constexpr KtxStatus FE_WPT_SAME_POSITION = 0x14000096u;  // a neighbour lies at the position
constexpr KtxStatus FE_ROUTE_FULL = 0x14000093u;         // no room for an inserted waypoint
constexpr KtxStatus FE_ERR_ROUTE_OPERATION = 0x04000012u;
constexpr KtxStatus FE_ERR_NO_PREDECESSOR = 0x04000010u;
constexpr KtxStatus FE_ERR_BACKEND_KIND = 0x04000093u;
constexpr KtxStatus FE_ERR_NO_DATABASE = 0x04000010u;

// The properties of the points of the route copy, the properties byte of a
// waypoint set aside while it moves, and the flag that makes the next
// appended point the active target.
extern uint8_t WptPropArray[FE_ROUTE_POINTS];
extern uint8_t WptPropSaved;
extern int32_t ActivateRoute;

// ---- Route manager ----
// Operations 0-6 (FE_RM_*); point is a Mercator position (only operation 5
// reads it). Any other operation: FE_ERR_ROUTE_OPERATION.
KtxStatus fe_RouteManagement(FrontEndDBase* db, int32_t operation, int32_t kind, const NvMeterPos* point);

// ---- Edit operations ----
KtxStatus fd_StartRoutePlanningMode(FrontEndDBase* db);
KtxStatus fe_ProcessNewWPEvent(FrontEndDBase* db);
// What a new waypoint event does: FE_NEW_WPT_*.
constexpr int32_t FE_NEW_WPT_NOTHING = 0;
constexpr int32_t FE_NEW_WPT_CURSOR = 1;
constexpr int32_t FE_NEW_WPT_WAYPOINT = 2;
constexpr int32_t FE_NEW_WPT_AUTOZOOM = 3;
KtxStatus fe_CheckNewWpt(FrontEndDBase* db, int32_t* kind);
KtxStatus fe_ActivateEditLegRubberBand(FrontEndDBase* db);
KtxStatus fe_ActivateEditWpRubberBand(FrontEndDBase* db);
KtxStatus fe_SetMiddleWaypointPosition(FrontEndDBase* db, int32_t x, int32_t y);
KtxStatus fe_PrepareForRouteEditAbort(FrontEndDBase* db, int32_t phase);
KtxStatus fe_ProcessRouteEditAbort(FrontEndDBase* db);
KtxStatus fe_ProcessRouteEditConfirm(FrontEndDBase* db);
KtxStatus fe_ProcessRouteEditClear(FrontEndDBase* db);
KtxStatus fe_ClearSelectedWaypoint(FrontEndDBase* db, int32_t index);
// The point being inserted or moved (the selected item).
uint32_t fe_GetEditedWaypoint(FrontEndDBase* db);
// The pop-ups' actions: the waypoint pop-up (dialog 102) and the leg pop-up
// (dialog 103).
KtxStatus fe_SelectOptOnWpHlpWn(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnWpHlpWn(FrontEndDBase* db);
KtxStatus fe_SelectOptOnLegHlpWn(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnLegHlpWn(FrontEndDBase* db);

// The steps the edit operations share.
// The target from the route copy, the next point when an insert came before it.
KtxStatus fe_SUB_SetTargetWpFromPrevRoute(FrontEndDBase* db, int32_t insertedIndex);
// The previous phase takes the current one; the new phase is 2 when the
// former previous phase was 2 and abort is 0, else 1.
void fe_SUB_ResetEditingPhase(FrontEndDBase* db, int32_t abort);
KtxStatus fe_SUB_ClearSelectedWaypoint(FrontEndDBase* db);
KtxStatus fe_SUB_RemoveMiddleWaypoint(FrontEndDBase* db, int32_t index);
KtxStatus fe_SUB_ClearLastWaypointInView(FrontEndDBase* db, int32_t rubberBand);
KtxStatus fd_AbortRoutePlanning(FrontEndDBase* db);

// ---- Target and the engine ----
// change: 1 no target, 2 active, 3 navigation off, 4 next point, 5 previous
// point; *changed is 1 when something changed.
KtxStatus fe_ChangeTargetWaypoint(FrontEndDBase* db, int32_t change, int32_t* changed);
KtxStatus fe_ChangeTargetWpInPrevRoute(FrontEndDBase* db, int32_t change);
// Mirrors one change (FE_MSG_*) to the engine on COMMAND; without a handle
// position 0, 0, an empty name and index 0 are sent.
KtxStatus fe_CommunicateRouteEditToBackend(uint32_t handle, int32_t index, int32_t kind);
// For the 3D view: kinds 1 and 3 ask for the next target without
// activation, kind 2 activates the point's index.
KtxStatus fe_UpdateBackendRoute(uint32_t handle, int32_t kind);

// ---- Services ----
KtxStatus fe_IsRouteEmpty(int32_t* empty);
KtxStatus fe_GetWaypointPos(uint32_t handle, WinPosition* pixel);
// A Mercator position as a displayed chart-area pixel; a position the chart
// cannot convert (beyond its limits) answers 0x10008104, outside the map.
KtxStatus fe_MercMeterToViewPixel(int32_t x, int32_t y, WinPosition* pixel);
// "START", "WAYPNT" and two digits, or "WP " and the number in the short
// form, cut to size - 1 characters.
KtxStatus fe_GetWaypointName(void* routePage, uint32_t handle, char* text, int32_t size, int32_t shortForm);
// Three bytes each: the local time and date with a fix and a GPS date, else
// all 'N'.
KtxStatus fe_GetDateTime(FrontEndDBase* db, uint8_t* time, uint8_t* date);
// FE_WPT_SAME_POSITION when the point before or after handle lies at (x, y).
KtxStatus fe_CheckNewWaypointPosition(void* routePage, uint32_t handle, int32_t x, int32_t y);
KtxStatus fe_ModifyTemporaryRoute(FrontEndDBase* db, int32_t index);
KtxStatus fe_StartNewRouteFromSelItem(FrontEndDBase* db, int32_t index);

// ---- Route information and the store/recall warnings ----
KtxStatus fd_GetRouteInfo(FrontEndDBase* db, FeRouteInfo* table);
KtxStatus fd_UpdateRouteInfo(FrontEndDBase* db);
// The modal warning of a user-file store, recall or delete result; success
// for a missing card and for 0x18001116 (with *flag 1), the result
// otherwise.
KtxStatus fe_StoreRecallWarningManager(KtxStatus result, int32_t* warning, int32_t* flag);
