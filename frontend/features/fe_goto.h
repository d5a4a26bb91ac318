// The goto menu (the main menu the GOTO key opens), the dispatch of the
// move, select and leave events of every menu dialog to its window's
// handlers, the jumps of the view to a chosen point, goto cursor, goto
// waypoint (dialog 10) and goto latitude/longitude (dialog 8).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_GOTO_LATLON = 8;
constexpr int32_t FE_DIALOG_GOTO_WAYPOINT = 10;
constexpr int32_t FE_DIALOG_FIND_MENU = 113;
// Ticks of goto waypoint without a key before it ends.
constexpr uint32_t FE_GOTO_WPT_TICKS = 700;
// The latitudes a typed position is held to.
constexpr double FE_GOTO_LATITUDE_NORTH = 75.0;
constexpr double FE_GOTO_LATITUDE_SOUTH = -60.0;
// The goto entry of the main menu (fe_CheckGotoCursOrWpt).
constexpr uint32_t FE_GOTO_ENTRY_CURSOR = 0;
constexpr uint32_t FE_GOTO_ENTRY_WAYPOINT = 2;
constexpr uint32_t FE_GOTO_ENTRY_NONE = 3;
constexpr uint32_t FE_GOTO_ENTRY_PLAN_NO_FIX = 5;

extern WD GotoWptWD;
extern WD GotoLatLonObjWD;
extern WD HlpGotoLatLonObjWD;
extern const WinInitInfo GotoWptInfo;
extern const WinInitInfo GotoLatLonObjInfo;
extern const WinInitInfo HlpGotoLatLonObjInfo;

// ---- The goto menu ----
KtxStatus fe_OpenDialogGotoMenu(FrontEndDBase* db);
KtxStatus fe_CloseDialogGotoMenu(FrontEndDBase* db);
KtxStatus fe_GotoMenuMoveEvent(FrontEndDBase* db);
// Returns the event record to the main menu: dialog 3, control 7, position
// value.
void fe_DeactivateSubGoto(FeOptEvent* option, int32_t value);
KtxStatus fe_CheckGotoCursOrWpt(FrontEndDBase* db, uint32_t* kind);

// ---- The menu dispatch (dialogs 3-10, 21, 56-86, 105, 108-115; others
// 0x04000012) ----
KtxStatus fe_GotoProcessMoveOptEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_GotoProcessSelectEvent(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_GotoProcessLeaveEvent(FrontEndDBase* db, FeOptEvent* option, int32_t forced);

// ---- Jumps and goto cursor ----
KtxStatus fe_SettingForPlanStatus(FrontEndDBase* db);
KtxStatus fe_SUB_JumpToSelectedPoint(FrontEndDBase* db, int32_t x, int32_t y);
KtxStatus fe_LATLON_JumpToSelectedPoint(FrontEndDBase* db, int32_t x, int32_t y, int32_t search);
// kind is the route manager's (2 the cursor).
KtxStatus fe_GotoSelectedPoint(FrontEndDBase* db, int32_t kind, const NvMeterPos* point);
KtxStatus fe_ProcessGotoCurs(FrontEndDBase* db);

// ---- Goto waypoint ----
KtxStatus fe_ProcessGotoWpt(FrontEndDBase* db);
KtxStatus fe_ProcessGotoTargetWpt(FrontEndDBase* db, int32_t number);
KtxStatus fe_GotoWptAutozoom(FrontEndDBase* db);
KtxStatus fe_GotoWptMoveOptEvent(FrontEndDBase* db);
KtxStatus fe_GotoWptSelectEvent(FrontEndDBase* db);
KtxStatus fe_GotoWptLeaveEvent(FrontEndDBase* db);
KtxStatus fe_CheckGotoWptTimeout(FrontEndDBase* db);
KtxStatus fe_UpdateGotoWptWindow(FrontEndDBase* db);
KtxStatus fe_SUB_GotoWptRestoreStatus(FrontEndDBase* db);

// ---- Goto latitude/longitude ----
// *next is set to 7.
KtxStatus fe_OpenGotoLatLonWindow(FrontEndDBase* db, int32_t* next);
KtxStatus fe_GotoLatLonMoveOptEvent(FrontEndDBase* db);
KtxStatus fe_GotoLatLonSelectEvent(FrontEndDBase* db);
KtxStatus fe_GotoLatLonLeaveEvent(FrontEndDBase* db);
KtxStatus fe_CloseGotoLatLonWindow(FrontEndDBase* db);
