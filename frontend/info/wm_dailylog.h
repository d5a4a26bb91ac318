// The daily-log window: the daily-log record by groups of trail classes,
// with averages, the elevation range, the standing and no-fix times and the
// first and last times of the day, in the user's units and local time. A
// sub-window of the main menu's log item, focused in dialog 109.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

extern WD DailyLogWD;
extern const WinInitInfo DailyLogInfo;

constexpr int32_t FE_DIALOG_LOG_MENU = 108;
constexpr int32_t FE_DIALOG_DAILY_LOG = 109;
constexpr int32_t FE_DIALOG_LOG_SUB_MENU = 112;

namespace wm_dailylog {

constexpr int32_t kRows = 7;
constexpr int32_t kRowY[kRows] = {124, 104, 84, 64, 44, 24, 4};
constexpr int32_t kDistanceField = 0, kTimeField = 7, kAverageField = 14, kTopField = 21;
constexpr int32_t kMaximumField = 28, kMinimumField = 29, kNoFixField = 30, kStopField = 31;
constexpr int32_t kNoFixLabel = 14, kElevationLabel = 16, kDistanceLabel = 17, kAverageLabel = 18, kTopLabel = 19,
                  kStopLabel = 20;
constexpr int32_t kPanelArea = 0, kFirstIconArea = 1, kTitleArea = 11;
constexpr uint16_t kTotalBand = 0xE041;

// The icon drawing of the row cells: an ink, a rectangle, and a filled
// diamond or disc of radius r centred at (cx, cy) of an area.
KtxStatus iconInk(int32_t area, uint16_t colour);
KtxStatus iconBox(int32_t area, int32_t x, int32_t y, int32_t width, int32_t height);
KtxStatus iconShape(int32_t area, uint16_t colour, bool diamond, int32_t cx, int32_t cy, int32_t r);
// Two footprints climbing diagonally, from (x, y); a sum sign from (x, y).
KtxStatus iconFootprints(int32_t area, int32_t x, int32_t y);
KtxStatus iconSum(int32_t area, int32_t x, int32_t y);

} // namespace wm_dailylog

// Opens the window, its unit labels set by the distance unit, and draws it.
KtxStatus wm_OpenDailyLogWindow(FrontEndDBase* db);
KtxStatus wm_CloseDailyLogWindow(FrontEndDBase* db);
// Redraws when the record changed or when forced (1); the changed flag
// becomes 0.
KtxStatus wm_UpdateDailyLogWindow(FrontEndDBase* db, int32_t force);
// Steps into the window (dialog 109, the title highlighted) from the log
// sub-menu, hiding the log menus.
KtxStatus fe_GetIntoDailyLogDialog(FrontEndDBase* db);
// Back to the log sub-menu (dialog 112), the log menus shown again.
KtxStatus fe_LeaveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent* option);
// Up leaves; the other directions do nothing.
KtxStatus fe_MoveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent* option);

// One row from the record rows it covers (mask of trail classes).
KtxStatus fe_DailyLogUpdateTrailInfo(FrontEndDBase* db, uint32_t rows, int32_t windowRow);
// "hh:mm" of a packed time; the buffer holds 6 characters.
void fe_DailyLogFormatTime(int32_t time, char* text);
// The row icons, drawn into their cells.
KtxStatus wm_DrawDailyLogIcons();
// The edition's activity types of the seven rows, top to bottom: one bit a
// type (1 << type); the ski rows in wm_dailylog_rows.cpp.
extern const uint32_t wm_DailyLogRowClasses[wm_dailylog::kRows];
