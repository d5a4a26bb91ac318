// The small windows of the front end: the battery icon in the top-left
// corner, the battery-saving window with its wait-time entry, and the
// key-lock notice.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// Bitmap table 36: six 32 x 10 icons of 160 bytes at 4 bits, icon n with n
// of five charge bars (data/wi_batteryicons.cpp).
constexpr int32_t BATTERY_ICON_TABLE = 36;
constexpr int32_t BATTERY_ICONS = 6;
constexpr int32_t BATTERY_ICON_WIDTH = 32;
constexpr int32_t BATTERY_ICON_HEIGHT = 10;
constexpr int32_t BATTERY_ICON_BYTES = 160;
constexpr int32_t BATTERY_ICON_FORMAT = 16;
extern uint8_t Battery_Icons_Table[BATTERY_ICONS * BATTERY_ICON_BYTES];

// Dialog ids.
constexpr int32_t FE_DIALOG_WAIT_TIME = 53;

KtxStatus Battery_Icons_Install();
// Draws icon number 0-5 unless something covers the corner; another number
// draws nothing.
KtxStatus Battery_Icons_Refresh(FrontEndDBase* db, int32_t icon);
KtxStatus Battery_Icons_WinClose(FrontEndDBase* db);

KtxStatus Battery_Saving_WinOpen(FrontEndDBase* db);
KtxStatus Battery_Saving_WinMenuMove(FrontEndDBase* db);
KtxStatus Battery_Saving_WinClose(FrontEndDBase* db);
// The power manager told the saving settings of the settings page.
KtxStatus wi_BatSvParameters(FrontEndDBase* db);
// The item highlighted in the battery-saving list (0 screen, 1 backlights)
// and the settings offset of its wait time.
int32_t wi_BatterySavingItem();
size_t wi_BatterySavingTime(int32_t item);

// The wait time of the item selected in the battery-saving list, in seconds.
KtxStatus wait_WinOpen(FrontEndDBase* db, double seconds);
KtxStatus wait_MoveOptEvent(FrontEndDBase* db);
KtxStatus wait_WinClose(FrontEndDBase* db);

KtxStatus KBLOCK_WinOpen(FrontEndDBase* db, int32_t in3D);
KtxStatus KBLOCK_WinClose(FrontEndDBase* db, int32_t in3D);
