// The setup main window with its previews and help bars, the setup pages
// (program mode, navigation, units and language, window layout, others),
// the distance-units window and the car-navigation item of the main menu.
// The move, select and leave keys of their dialogs go through the goto
// menu's dispatch (frontend/features/fe_goto_windows.h); the main menu
// opens and enters the setup main window (fe_menu_calls.h).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Dialog ids of the setup windows.
constexpr int32_t FE_DIALOG_SETUP_MAIN = 56;
constexpr int32_t FE_DIALOG_CAR_NAVIGATION = 57;
constexpr int32_t FE_DIALOG_SETUP_NAVIGATION = 60;
constexpr int32_t FE_DIALOG_SETUP_UNITS_LANG = 61;
constexpr int32_t FE_DIALOG_SETUP_WINDOWS = 62;
constexpr int32_t FE_DIALOG_SETUP_OTHER = 63;
constexpr int32_t FE_DIALOG_DISTANCE_UNITS = 65;
constexpr int32_t FE_DIALOG_SETUP_MODE = 66;

// The rows of the outdoor editions' setup main window (the edition's rows
// are in fe_setupmain_edition.h).
constexpr int32_t FE_SETUP_ROW_MODE = 0;
constexpr int32_t FE_SETUP_ROW_DISPLAY = 1;
constexpr int32_t FE_SETUP_ROW_NAVIGATION = 2;
constexpr int32_t FE_SETUP_ROW_UNITS = 3;
constexpr int32_t FE_SETUP_ROW_WINDOWS = 4;
constexpr int32_t FE_SETUP_ROW_OTHER = 5;
constexpr int32_t FE_SETUP_ROW_NONE = -1;

// The key caps of the help bars: bitmap table 45, 26 x 15 pixels at 4 bits
// (data/fe_setupkeyicons.cpp).
constexpr int32_t FE_SETUP_KEY_TABLE = 45;
constexpr int32_t FE_SETUP_KEY_UP_DOWN = 0;
constexpr int32_t FE_SETUP_KEY_LEFT_RIGHT = 1;
constexpr int32_t FE_SETUP_KEY_ZOOM_IN = 2;
constexpr int32_t FE_SETUP_KEY_ZOOM_OUT = 3;
constexpr int32_t FE_SETUP_KEY_IMAGES = 4;
constexpr int32_t FE_SETUP_KEY_BYTES = 195;
extern uint8_t SetupKeyIcons[FE_SETUP_KEY_IMAGES * FE_SETUP_KEY_BYTES];
// Registers table 45 (called while the window tables are built).
KtxStatus fe_InstallSetupKeyIcons();

// The window-layout pictures: bitmap slot 28, 72 x 96 at 16 bits; images 0
// (satellites), 4 (trip) and 5 (3D) are drawn (fe_layoutpictures.cpp; the
// marine edition draws all six).
constexpr int32_t FE_LAYOUT_PICTURE_TABLE = 28;

// ---- Setup main window ----
// The sub-window of main-menu item 2: opened with it, entered by its down
// key (= fe_HilightFirstRowOnSetupMainWin).
KtxStatus fe_OpenSetupMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupMainWin(FrontEndDBase* db);
KtxStatus fe_GetIntoSetupMainWin(FrontEndDBase* db);
// The row the focus is on, FE_SETUP_ROW_NONE while it is on the main menu.
int32_t fe_GetCurrSetupMenuItem();
KtxStatus fe_HilightFirstRowOnSetupMainWin(FrontEndDBase* db);
KtxStatus fe_HilightCurrRowOnSetupMainWin(FrontEndDBase* db);
KtxStatus fe_PrintRowOnSetupMainWin(int32_t row, uint16_t background, uint16_t text);
// Every row printed again (after a language change), the current one
// highlighted.
KtxStatus fe_LangChangeSetupMainWin();
KtxStatus fe_OpenPreviewOnSetupMenuWin(FrontEndDBase* db);
KtxStatus fe_ClosePreviewOnSetupMenuWin(FrontEndDBase* db);
// The lines of a page's preview printed again in it.
KtxStatus fe_PrintOnSetupNavigationPreviewWin();
KtxStatus fe_PrintOnSetupUnitsLangPreviewWin();
KtxStatus fe_PrintOnSetupWindowsPreviewWin();
// The scheme's return from a page: dialog 56, the setup main window
// reopened with the current row highlighted and its preview.
KtxStatus fe_ReturnToSetupMainWin(FrontEndDBase* db);

// ---- Help bars ----
// The setup main window's bar at 0, 66.
KtxStatus fe_OpenSetupMainHelpWin();
KtxStatus fe_OpenSetupHelpMainWin(int32_t x, int32_t y);
KtxStatus fe_OpenLoadChartHelpWin();
KtxStatus fe_CloseLoadChartHelpWin();

// ---- Program mode (dialog 66) ----
KtxStatus fe_OpenSetupModeMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusNavigModeMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupModeWin(FrontEndDBase* db);

// ---- Navigation (dialog 60) ----
KtxStatus fe_OpenSetupNavigationMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetupNavigationMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupNavigationMainWin();

// ---- Units and language (dialog 61) ----
KtxStatus fe_OpenSetupUnitsLangMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetupUnitsLangMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupUnitsLangMainWin(FrontEndDBase* db);
// The distance-unit text in the colours given.
KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db, uint16_t background, uint16_t text);
// In the colours of the row: highlighted while row 1 is current.
KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db);

// ---- Distance units (dialog 65) ----
KtxStatus fe_OpenDistanceUnitsWin(FrontEndDBase* db);
KtxStatus fe_CloseDistanceUnitsWin(FrontEndDBase* db);

// ---- Window layout (dialog 62) ----
KtxStatus fe_OpenSetupWindowsMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetupWindowsMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupWindowsMainWin(FrontEndDBase* db);
KtxStatus fe_OpenSetupWindowsBmpWin();
KtxStatus fe_CloseSetupWindowsBmpWin();
// Picture of a row: image 0, 4 or 5 of slot 28 for rows 0, 1 and 2.
KtxStatus fe_DrawOnSetupWindowsBmpWin(int32_t row);

// ---- Others (dialog 63) ----
KtxStatus fe_OpenSetupOthersMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetupOthersMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupOthersMainWin(FrontEndDBase* db);
KtxStatus fe_HilightChartInfoOnSetupOthersWin();

// ---- Display setup (row 1, built with the display settings) ----
KtxStatus fe_OpenLVXSetupDisplayMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusLVXSetupDisplayMainWin(FrontEndDBase* db);

// ---- Car-navigation item (dialog 57) ----
KtxStatus fe_OpenCarNavigMenuItemWin(FrontEndDBase* db);
KtxStatus fe_CloseCarNavigMenuItemWin(FrontEndDBase* db);
KtxStatus fe_PrintRowOnCarNavigMenuItemWin(uint16_t background, uint16_t text);
