// The range label near the top of the chart view ("2km", "500m", "1/4Mi"),
// the over-zoom test and the over-zoom indicator.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t FE_RANGE_Y = 307;
constexpr int32_t FE_RANGE_X_EASY_VIEW = 30;
constexpr int32_t FE_RANGE_X = 15;
constexpr int32_t FE_RANGE_FONT = 2;

// The label of a range in a distance unit, with easy view on or off: the
// number and its unit joined. At most 7 characters and the terminator.
void fe_RangeLabel(double range, int32_t distanceUnit, int32_t easyView, char text[8]);

// Ranges from 2^FE_RANGE_LOWEST_STEP to 2^FE_RANGE_HIGHEST_STEP have
// labels of their own.
constexpr int FE_RANGE_LOWEST_STEP = -6;
constexpr int FE_RANGE_HIGHEST_STEP = 12;
// The step of a range (halved with easy view on): the largest power of two
// it reaches, FE_RANGE_LOWEST_STEP - 1 below the lowest.
int fe_RangeStep(double range, int32_t easyView);
// Appends the unit of a code-table string, at most two characters.
void fe_AppendRangeUnit(char text[8], int32_t code);

KtxStatus fe_OpenRangeOvzEasyViewWin(FrontEndDBase* db);
KtxStatus fe_CloseRangeOvzEasyViewWin(FrontEndDBase* db);
KtxStatus fe_RefreshRangeOvzEasyViewWin(FrontEndDBase* db);
KtxStatus fe_UpdateRangeWin(FrontEndDBase* db, WD* window, Screen* screen);
KtxStatus fe_ChangePosRangeWin(int32_t x, int32_t y);
KtxStatus fe_OpenRangeWin(FrontEndDBase* db, int32_t x, int32_t y);
KtxStatus fe_CloseRangeWin();
// 1 while the range window is open.
int32_t fe_IsRangeWinOpen();

// *available is 1 when one more zoom-in step stays within the chart's detail
// at the reference point (the cursor in PLAN or in cursor mode 2, else the
// ship).
KtxStatus IsNextRangeAvailable(FrontEndDBase* db, int32_t* available);
KtxStatus fe_UpdateOverZoomWin(FrontEndDBase* db);
KtxStatus fe_OpenOverZoomWin(FrontEndDBase* db, int32_t x, int32_t y);
KtxStatus fe_CloseOverZoomWin();
