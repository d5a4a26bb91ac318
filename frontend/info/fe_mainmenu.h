// The main menu: the bar of eight items in two rows across the top of the
// chart view (dialog 3), with the sub-window of the current item open below
// it.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// MainMenuItem.
constexpr int32_t FE_MENU_MARKERS = 0;
constexpr int32_t FE_MENU_INFO = 1;
constexpr int32_t FE_MENU_SETUP = 2;
constexpr int32_t FE_MENU_LOG = 3;
constexpr int32_t FE_MENU_FIND = 4;
// The marine edition's items 3 and 4.
constexpr int32_t FE_MENU_LATLON = 3;
constexpr int32_t FE_MENU_PORTS = 4;
constexpr int32_t FE_MENU_NEAREST = 5;
constexpr int32_t FE_MENU_ROUTE = 6;
constexpr int32_t FE_MENU_TRACK = 7;
constexpr int32_t FE_MENU_ITEMS = 8;

// The arrow keys' auto-repeat while the menu is open, and after it.
constexpr uint32_t FE_MENU_KEY_DELAY = 300;
constexpr uint32_t FE_MENU_KEY_PERIOD = 200;
constexpr uint32_t FE_CHART_KEY_PERIOD = 60;

KtxStatus fe_OpenMainMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseMainMenuWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnMenuWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_FocusBackToMainMenuWin(FrontEndDBase* db);
KtxStatus fe_UpdateMainMenuList(FrontEndDBase* db);
int32_t fe_GetCurrMainMenuItem();
void fe_SetSubWinOnMainMenuNdx(int32_t item);
KtxStatus fe_OpenSubWinOnMainMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinOnMainMenuWin(FrontEndDBase* db);
// Draws the menu: the active row items 0-3 when firstRow is 1, with the
// focus colours when focused is 1.
KtxStatus fe_UpdateMainMenuWin(int32_t firstRow, int32_t focused);
// Item 1's label by the front-end status.
void fe_SetInfoWptItemOnMenuWin(const FrontEndDBase* db);
// Recomputes the current item from the row and the column.
void fe_UpdateCurrMenuItemOnMenuWin();
