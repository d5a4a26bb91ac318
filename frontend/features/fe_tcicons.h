// The live tide and current icons of the chart view: a tide station's icon
// shows its level between low and high water, a current station's points
// in its direction on the turned chart, at close range with a fix; and the
// request to the chart-draw task every quarter of an hour to compute the
// tide and current data again. fe_GetDynamicTideInfo and
// fe_GetDynamicCurrentInfo: chart/chart_neighbours.h.
#pragma once

#include "chart/chart_frontend.h"
#include "chart/drch.h"
#include "platform/ktx_status.h"
#include "ui/win_drawarea.h"

#include <cstdint>

// The bitmap slots the chosen icons are converted into (16 bits a pixel).
constexpr uint8_t TC_SLOT_STATION = 30;        // 18 x 18
constexpr uint8_t TC_SLOT_STATION_LARGE = 31;  // 30 x 30
constexpr uint8_t TC_SLOT_LEVEL = 32;          // 26 x 17
constexpr uint8_t TC_SLOT_LEVEL_LARGE = 33;    // 52 x 34
constexpr uint8_t TC_SLOT_ARROW_LARGE = 34;    // 98 x 98
constexpr uint8_t TC_SLOT_ARROW = 35;          // 50 x 50
// Above this range the default icons stay.
constexpr double TC_LIVE_RANGE = 1.0;
// Ticks between two recalculations.
constexpr uint32_t TC_RECALCULATION_TICKS = 90000;

// The tick at or after which the next recalculation is asked for.
extern uint32_t TideCurrentLastCalTime;

// The live icons chosen into their slot; the station's record is not
// changed.
KtxStatus fe_SelectTideIcon(FrontEndDBase* db, const TcTideStation* station, DaBitmap* icon);
KtxStatus fe_SelectCurrentIcon(FrontEndDBase* db, const TcCurrentStation* station, DaBitmap* icon);
KtxStatus fe_SetTideCurrentCyclicTime(uint32_t clock);
KtxStatus fe_CheckTCCyclicInfoCaliculations(FrontEndDBase* db);

// ---- What the general-information windows give ----
// The date and time to show, packed (0 for a date outside the years the
// front end shows).
KtxStatus wm_FETimeDate(FrontEndDBase* db, double* date, double* time);
