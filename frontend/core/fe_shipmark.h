// The ship mark's drawing, shared by the editions' chart-area ship cursors
// (fe_shipplace.cpp) and the runway view.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// How own-ship icon 2 is drawn: the outdoor skier turned to the course, the
// runway's upright skier, or the marine disc.
enum class FeShipIcon2 { Skier, Runway, Disc };

// The mark at (x, y) on a chart area (kind 6) or a drawing area (kind 5) by
// the drawing mode (FE_SHIP_REMOVE, FE_SHIP_DRAW, FE_SHIP_SOLID).
KtxStatus fe_SUB_DrawShipMark(FrontEndDBase* db, double course, WD* window, int32_t kind, int32_t index, int32_t x,
                              int32_t y, int32_t mode, FeShipIcon2 icon2);

// The ship's window position computed (fe_CalcsShipPosition); *placeable
// when it lies in the view (a ship beyond the chart's limits lies outside)
// and the redraw has reached the ship cursor's stage.
KtxStatus fe_SUB_ShipPlaceable(FrontEndDBase* db, bool* placeable);

// The heading vector's lines in exclusive or, line type 0 1 1, in the ship
// cursor colour XOR the sea colour: lines 1-3, and 4-5 when largeSymbols is
// 2 (the marine ship cursor).
KtxStatus fe_SUB_DrawHeadingVector(WD* window, const FeHeadingLine* lines, uint32_t shipColour, uint32_t seaColour,
                                   int32_t largeSymbols);
