// The route drawn over the chart in the rotated chart window: legs, the
// waypoint icons with their numbers, the thick leg to the active target,
// the rubber band while appending and the legs around a waypoint being
// inserted or moved. Every figure is drawn in exclusive or (route colour XOR
// sea colour), so drawing it a second time removes it; nothing is drawn at a
// redraw status of 16 or below.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Trim kinds of a leg: the pixels kept free at its ends for the icons.
constexpr int32_t FE_TRIM_NONE = 0;
constexpr int32_t FE_TRIM_END = 1;
constexpr int32_t FE_TRIM_START = 2;
constexpr int32_t FE_TRIM_BOTH = 3;
// Parallel lines of a leg are limited to this.
constexpr int32_t FE_MAX_LINES = 11;

// Draws the icons and legs from point first to the end of the route.
KtxStatus fe_DrawRoute(FrontEndDBase* db, int32_t first);
// The route of goto waypoint: from the ship's start point to waypoint index.
KtxStatus fe_DrawTemporaryRoute(FrontEndDBase* db, int32_t index);
// The edit figure of the current phase: the rubber band in phase 2, the
// three-point figure of the edited point in phases 3 and 4.
KtxStatus fe_DrawRouteEditGraphic(FrontEndDBase* db);
KtxStatus fe_RemoveRouteEditGraphic(FrontEndDBase* db);
KtxStatus fe_DisplayRubberBand(FrontEndDBase* db, int32_t recompute, int32_t flag);
KtxStatus fe_ChangeCursorGraphics(FrontEndDBase* db, int32_t ignored, int32_t flag);
KtxStatus fe_DrawEditingConnections(FrontEndDBase* db);
// The leg from point to the next one thin (thick 0) or thick (thick 1).
KtxStatus fe_ChangeSegmentThickness(FrontEndDBase* db, uint32_t point, int32_t thick);
KtxStatus fe_ChooseSegmentToWaypoint(FrontEndDBase* db, uint32_t point, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t mode, int32_t trim);
KtxStatus fe_ChooseIconOfWaypoint(FrontEndDBase* db, uint32_t point, int32_t x, int32_t y, int32_t index);
// The number of the route point on a marker at (x, y), whose properties
// byte returns to 0.
KtxStatus fe_DrawWptNumber(FrontEndDBase* db, int32_t x, int32_t y);

// ---- Primitives (chart-area pixels) ----
KtxStatus fe_SUB_DrawSegment(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t trim);
KtxStatus fe_SUB_DrawSegmentWithTickness(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t trim, int32_t lines);
KtxStatus fe_SUB_DrawHeavySegment(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t trim);
// The offset of a trimmed end; *skip is 1 when the leg is too short to draw.
void fe_SUB_CalculateTrim(int32_t dx, int32_t dy, int32_t trim, int32_t* tx, int32_t* ty, int32_t* skip);
KtxStatus fe_SUB_DrawRubberBand(FrontEndDBase* db);
KtxStatus fe_SUB_DrawWaypointIcon(FrontEndDBase* db, int32_t x, int32_t y, int32_t icon, int32_t number);
KtxStatus fe_SUB_DrawThreePointsSystem(FrontEndDBase* db, uint32_t point);

// The display's sizes: icon, trim length, thin and thick line counts.
int32_t fe_RouteLargeDisplay(const FrontEndDBase* db);
int32_t fe_RouteTrimLength(const FrontEndDBase* db);
int32_t fe_RouteThinLines(const FrontEndDBase* db);
int32_t fe_RouteThickLines(const FrontEndDBase* db);
