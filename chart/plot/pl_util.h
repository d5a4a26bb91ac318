// The functions every plotter shares (pl_util): the chart area's graphic
// context and its set-up, polyline strokes, arrows, label points, names and
// icons on a line; the rotation of points and vector data into the rotated
// chart area (pl_rot); and the symbol size OldEyes, which doubles the chart
// area and every plotted coordinate (pl_oeyes).
//
// A point buffer is the reader's coordinate buffer: element 0 the number of
// coordinates that follow (twice the points), then x, y pairs in chart-area
// pixels, y up.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/plot/pl_plot.h"
#include "chart/plot/pl_tables.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- Plotting window state ----

extern WD* plChartLayoutWin;
extern int32_t plChartWinType;
extern Screen* plscrfull;
extern int32_t plLcdType;
extern int32_t iFont06x09Idx;
extern int32_t iFont06x11Idx;
extern int32_t iFont09x15Idx;
extern int32_t iFont12x17Idx;
extern int32_t iFont12x21Idx;
extern int32_t iFont18x29Idx;
extern PlReOeData plReOeData;
// The point pivot table in use: Pivot_Table_Point_PLTK while plotting.
extern const PlPivot* Pivot_Table_Point;

constexpr int32_t PL_LABEL_RADIUS = 50;

// ---- pl_util ----

uint8_t plu_GetIndex(uint8_t layerCode);
// The chart area's context (widget kind 6, index 0 of the plotting window);
// marks the area changed. Null without a chart area.
GrContext* plu_GetChartAreaGC();
KtxStatus plu_PrepareWLForDrawing(GrContext* ctx, uint8_t mode, int32_t width, uint16_t colour, uint8_t table,
                                  uint8_t index);
KtxStatus plu_ResetWL(GrContext* ctx);
KtxStatus pl_PrepareWLForDrawingLines(const LineStyle* style);
// box: the feature's box in chart-area pixels (y up), or null.
KtxStatus plu_DrawLineBuffer(const int32_t* points, const GrBox* box);
KtxStatus plu_DrawArrowOverLine(const int32_t* points, const GrBox* box, uint16_t colour);
int plu_CentPointOfPolyline(const int32_t* points, GrPoint* out, int32_t radius);
int plu_PointsOutsideRadius(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius);
KtxStatus plu_DrawNameOverLine(const int32_t* points, const char* text, uint16_t textColour, uint16_t boxColour,
                               uint16_t frameColour);
KtxStatus plu_DrawCentredIcon(const int32_t* points, int32_t xOffset, int32_t yOffset, uint8_t table, uint8_t index);
KtxStatus plu_DrawUptoFourIcon(const int32_t* points, int32_t count, IconChoice* icons);
KtxStatus plu_UpdatePivotPoint(int32_t count, IconChoice* icons);
// Maps a safety-depth value from the list of the user's unit (1-3) to the
// list of the chart's depth kind (2-4).
KtxStatus pl_ConvertDepthValue(int32_t* value, uint8_t chartKind, int32_t userUnit);
int plu_CheckFocus(WD* window, int32_t kind, int32_t index);

// ---- pl_rot ----

// Direction 1: unrotated chart-area pixels to displayed ones; others back.
KtxStatus pl_RotatePointOnChartArea(GrPoint point, int32_t direction, GrPoint* out);
// count: coordinates (twice the points) at points.
KtxStatus pl_RotateVectorialData(const GrRotContext* rotation, int32_t* points, int32_t count, int32_t direction);
KtxStatus pl_ManagePointOnChartArea(GrPoint point, int32_t direction, GrPoint* out);
KtxStatus pl_ManageVectorialData(const GrRotContext* rotation, int32_t* points, int32_t count, int32_t direction);

// ---- pl_oeyes ----

KtxStatus plt_SetOldEyes(int32_t size);
int32_t plt_GetOldEyes();
KtxStatus plt_OldEyesPointOnChartArea(GrPoint* point);
KtxStatus plt_ReverseOldEyesPointOnChartArea(GrPoint* point);
KtxStatus plt_OldEyesVectorialData(int32_t* points, int32_t count);
KtxStatus plt_setChartAreaDim(int32_t size, int32_t fillReinit);
KtxStatus plt_initPlReOeData(const PlReOeData* record);
KtxStatus plt_SetchArUpdateReq(int32_t value);
int32_t plt_GetchArUpdateReq();

// The next buffer of a feature's coordinates (the reader's result); *more
// turns false after the feature's last buffer.
KtxStatus pl_GetVector(MapContext* map, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                       VectorBuffer* buffer, bool* more);
// Whether a result of pl_GetVector delivered coordinates.
bool pl_VectorRead(KtxStatus result);

// The clip box of a feature: none when the area is turned by more than
// 0.01 radian, else its box scaled by the symbol size.
const GrBox* pl_FeatureClipBox(const GrRotContext* rotation, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax,
                               int32_t scale, GrBox* box);
