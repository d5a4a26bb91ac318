// The 3D terrain view as the front end runs it: opened from the navigation
// pages with the front end's event callback, so that messages arriving
// while it runs still reach the front end, and the 3D datasets on the card.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/navwindows.h"

#include <cstdint>

// Callback results (the 3D view's contract).
constexpr int32_t FE_3D_HANDLE_KEY = 0;   // the 3D view handles the key itself
constexpr int32_t FE_3D_END = 1;          // the 3D view ends
constexpr int32_t FE_3D_KEY_TAKEN = 2;    // the front end took the key

// Handler indexes of TwoDEventFunction, and none.
constexpr int32_t FE_3D_OPEN_MENU = 0;
constexpr int32_t FE_3D_POWER_KEY = 1;
constexpr int32_t FE_3D_NO_EVENT = 3;

// Scan codes of the keys the callbacks watch.
constexpr uint8_t FE_3D_CODE_POWER = 45;
constexpr uint8_t FE_3D_CODE_GOTO = 71;
constexpr uint8_t FE_3D_CODE_GOTO_RELEASED = 71 + 128;
constexpr uint8_t FE_3D_CODE_PAGE = 47;
constexpr uint8_t FE_3D_CODE_ZOOM_OUT = 74;
constexpr uint8_t FE_3D_CODE_ZOOM_IN = 78;

// Results of the dataset list.
constexpr KtxStatus FE_3D_TOO_MANY_DATASETS = 0x18000130u;
constexpr KtxStatus FE_3D_NAME_TOO_LONG = 0x18000131u;
constexpr KtxStatus FE_3D_NO_DATASET = 0x18000132u;
constexpr int32_t FE_3D_MAX_DATASETS = 64;
constexpr int32_t FE_3D_NAME_CHARS = 8;

using FeTwoDHandler = int32_t (*)(int32_t kind, void* message);
extern const FeTwoDHandler TwoDEventFunction[2];
extern int32_t currentevent;
extern uint8_t LastPressedKey;

KtxStatus fe_Open3DWindow(double x, double y, int32_t linkToShip);
// 1 while the view opened by fe_Open3DWindow runs (its keys reach the
// front end's key tables through the event callback), else 0.
int32_t fe_Is3DViewRunning();
int32_t fe_TwoDEventCallBack(int32_t kind, void* message, int32_t* done);
int32_t fe_CallBack_OpenMenuEvent(int32_t kind, void* message);
int32_t fe_CallBack_PowerKeyEvent(int32_t kind, void* message);
// Lists the card's 3D datasets (base names) into the name slots, at most
// `maximum` of them.
KtxStatus I2D_Available3DDatasets(char** names, uint8_t* count, int32_t maximum);

// The route overlay of the chart from point `first` on (navigation
// features); drawn again it is erased.
KtxStatus fe_DrawRoute(FrontEndDBase* db, int32_t first);
