// The plan windows under the chart in PLAN (the plan generic window with
// the cursor's bearing, distance and time to go, the waypoint help bar) and
// the two route pop-ups (the waypoint pop-up and the leg pop-up). They share
// their place with the navigation windows through the record's current
// window id.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// The language string naming the ship as the reference point in the cursor
// information window: the edition's (fe_shipname.cpp holds the ski and
// hiking "GPS").
extern const int32_t fe_ShipNameCode;

// Window ids of the plan windows.
constexpr int32_t FE_PLAN_NONE = 1;
constexpr int32_t FE_PLAN_GENERIC = 2;
constexpr int32_t FE_PLAN_GENERIC_APPEND = 3;   // opened as FE_PLAN_GENERIC
constexpr int32_t FE_PLAN_HELP_INSERT = 4;
constexpr int32_t FE_PLAN_HELP_MOVE = 6;

// The help bar's height, and the room the help bar takes with the status bar.
constexpr int32_t FE_PLAN_HELP_HEIGHT = 45;
constexpr int32_t FE_PLAN_HELP_ROOM_WITH_BAR = 70;

extern WD ManShipCurWD;
extern WD HelpWpWD;
extern WD HelpDelMoveWpWD;
extern WD HelpInsertWpWD;
extern const WinInitInfo ManShipCurInfo;
extern const WinInitInfo HelpWpInfo;
extern const WinInitInfo HelpDelMoveWpInfo;
extern const WinInitInfo HelpInsertWpInfo;

KtxStatus fe_OpenCurrentPlanWindow(FrontEndDBase* db, int32_t kind);
KtxStatus fe_CloseCurrentPlanWindow(FrontEndDBase* db);
KtxStatus fe_ActivatePlanGenericWindow(FrontEndDBase* db);
// Closes the plan window, then opens the one of kind.
KtxStatus fe_SUB_SwapToPlanWindow(FrontEndDBase* db, int32_t kind);
// The plan window of the edit phase (kind 3 while appending, else 2), then
// the chart rescaled to the room left.
KtxStatus fe_SUB_ChooseWhichWindowToSwap(FrontEndDBase* db);
KtxStatus fe_SUB_AdjustImageAfterWindow(FrontEndDBase* db);
KtxStatus fe_UpdatePlanWindows(FrontEndDBase* db, int32_t full);
KtxStatus fe_UpdatePlanGenericWindow(FrontEndDBase* db, int32_t full);

// ---- The route pop-ups ----
KtxStatus fe_SetFocusToWpHlpWn(FrontEndDBase* db);
KtxStatus fe_MoveOptOnWpHlpWn(FrontEndDBase* db);
KtxStatus fe_DrawLinesOnWpHlpWn(FrontEndDBase* db);
KtxStatus fe_SetFocusToLegHlpWn(FrontEndDBase* db);
KtxStatus fe_MoveOptOnLegHlpWn(FrontEndDBase* db);
KtxStatus fe_DrawLinesOnLegHlpWn(FrontEndDBase* db);
