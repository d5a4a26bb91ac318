// The port services of a spotted place: the one-line hint over the chart
// area, and on ENTER in PLAN the grid of the place's principal services (7
// icons a row across the top of the screen, dialog 40) with the box of the
// highlighted service's sub-services below it. Every function takes the
// front-end record first.
#pragma once

#include "chart/chart_frontend.h"
#include "marine/bp.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t PS_COLUMNS = 7;
constexpr int32_t PS_CELL = 32;
constexpr int32_t PS_CELL_STEP = 33;
constexpr int32_t PS_SERVICES = 40;          // the grid: six rows at most
constexpr int32_t PS_SUB_SERVICES = 20;
constexpr int32_t PS_SUB_SERVICE_CHARS = 37;
constexpr int32_t PS_TREE_NODES = 200;
constexpr int32_t PS_HINT_HEIGHT = 20;

// The selection bar's state.
struct SelBarInfo {
    int32_t count;
    int32_t columns;
    int32_t rows;
    int32_t selected;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t drawn;
};
extern SelBarInfo PortServSelBar;
// The displayed services' tokens, and the place's service tree.
extern int32_t PortServTokens[PS_SERVICES][2];
extern BPTreeNode PortServTree[PS_TREE_NODES];
// Where the sub-services box opens.
extern WinPosition tPos;

// ---- Hint line ----
KtxStatus fe_OpenHlpPortServWindow(FrontEndDBase* db, int32_t kind);
KtxStatus fe_CloseHlpPortServWindow(FrontEndDBase* db, int32_t refresh);
int32_t HlpPortShowed();

// ---- Grid (dialog 40) ----
// Builds the grid of the spotted place; a place the database gives no
// services for answers a non-fatal code and builds nothing.
KtxStatus fe_SetPortServices(FrontEndDBase* db);
KtxStatus fe_OpenPortServWindow(FrontEndDBase* db);
KtxStatus fe_PortServMoveOptEvent(FrontEndDBase* db);
KtxStatus fe_ProcessLeavePortServEvent(FrontEndDBase* db);
KtxStatus fe_ClosePortServObjWin(FrontEndDBase* db);

// ---- Selection bar ----
KtxStatus fe_PS_PlaceSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_CancelSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_DrawSelectBar(FrontEndDBase* db, int32_t index, int32_t on);
KtxStatus fe_PS_MoveUpSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_MoveDownSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_MoveLeftSelectBar(FrontEndDBase* db);
KtxStatus fe_PS_MoveRightSelectBar(FrontEndDBase* db);

// ---- Sub-services box ----
// Builds the box of the selected service and its place (tPos); any answer
// of the database but success leaves it closed and is returned.
KtxStatus fe_SetSubPortServices(FrontEndDBase* db);
KtxStatus fe_OpenServObjWin(FrontEndDBase* db);
KtxStatus fe_CloseServObjWin(FrontEndDBase* db);

extern WD HlpPortWD;
extern WD PortServObjWD;
extern WD ServObjWD;
