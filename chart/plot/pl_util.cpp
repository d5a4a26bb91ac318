// The plotters' shared drawing: the chart area's context and its set-up,
// polyline strokes, arrows, label points, and names and icons on a line.
#include "chart/plot/pl_util.h"

#include "chart/chart_status.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstring>

// Drawing helpers shared by the plotters, all working on the chart area of plChartLayoutWin.
// plu_GetChartAreaGC finds the drawing context; the prepare functions set its mode, tool, colour
// and pattern, and plu_DrawLineBuffer then strokes with whatever is set. Polylines are int32_t
// arrays whose first element counts the coordinates that follow, stored as x, y pairs. Names and
// icons are anchored at the point plu_CentPointOfPolyline finds, and are silently left out when
// the line is too short for them. The window and screen pointers must be set before anything is
// drawn.
WD* plChartLayoutWin = nullptr;
int32_t plChartWinType = 0;
Screen* plscrfull = nullptr;
int32_t plLcdType = 0;
int32_t iFont06x09Idx = 0;
int32_t iFont06x11Idx = 0;
int32_t iFont09x15Idx = 0;
int32_t iFont12x17Idx = 0;
int32_t iFont12x21Idx = 0;
int32_t iFont18x29Idx = 0;
const PlPivot* Pivot_Table_Point = Pivot_Table_Point_PLTK;

namespace {

constexpr uint8_t kArrowHeadLength = 7;
constexpr uint8_t kArrowHeadWidth = 4;
constexpr int32_t kChartAreaSlot = 10;   // the chart area's drawing (text) colour

// Safety-depth value lists: metres, feet, fathoms.
constexpr int32_t kDepthLists[3][4] = {{1, 2, 5, 10}, {6, 18, 30, 60}, {2, 5, 10, 20}};

// Point k starts at element 1 + 2k, so point 2 is elements 5 and 6. There is no bounds check; k
// must be below points[0] / 2.
GrPoint pointAt(const int32_t* points, int32_t k) { return GrPoint{points[1 + 2 * k], points[2 + 2 * k]}; }

bool inClip(const GrContext* ctx, int32_t x, int32_t y)
{
    // Drawing coordinates count upwards from the bottom while clip limits count rows from the top:
    // with height 240, y 0 is row 239. All four limits are inclusive.
    const int32_t row = ctx->height - 1 - y;
    return x >= ctx->clipLeft && x <= ctx->clipRight && row >= ctx->clipTop && row <= ctx->clipBottom;
}

} // namespace

// Drops the low two bits, so four neighbouring codes share an index: 60 to 63 all give 15.
uint8_t plu_GetIndex(uint8_t layerCode) { return static_cast<uint8_t>(layerCode >> 2); }

// Returns null when there is no window or no chart area widget, so callers must check. It is not a
// pure getter: in refresh mode 0 it also raises a refresh request.
GrContext* plu_GetChartAreaGC()
{
    WD* win = plChartLayoutWin;
    const int p = win_PositionOf(WK_CHART_AREA);
    if (!win || win->counts[p] < 1 || !win->widgetArrays[p]) {
        return nullptr;
    }
    ControlCore& core = static_cast<ChartAreaControl*>(win->widgetArrays[p][0].control)->area.core;
    if (core.refreshMode == 0) {
        core.refreshRequest = 1;
    }
    return core.context;
}

KtxStatus plu_PrepareWLForDrawing(GrContext* ctx, uint8_t mode, int32_t width, uint16_t colour, uint8_t table,
                                  uint8_t index)
{
    gr_SetGMode(ctx, mode);
    gr_SetDrawingTool(ctx, width != 1 ? GR_TOOL_BRUSH : GR_TOOL_PEN);
    gr_SetPixelSize(ctx, width);
    gr_SetColor(ctx, colour);
    // Pattern 0 of table 0 means solid, but pattern 0 of any other table is a real pattern.
    // PL_NO_PATTERN turns patterns off whatever the table.
    gr_SetPatternStatus(ctx, index == PL_NO_PATTERN ? 0 : (index != 0 || table != 0 ? 1 : 0));
    gr_SetPatternType(ctx, table);
    gr_SetPatternIndex(ctx, index);
    return KTX_SUCCESS;
}

// Puts back XOR mode and a solid one-pixel pen; colour, pattern table and pattern index keep their
// last values.
KtxStatus plu_ResetWL(GrContext* ctx)
{
    gr_SetGMode(ctx, GR_MODE_XOR);
    gr_SetDrawingTool(ctx, GR_TOOL_PEN);
    gr_SetPixelSize(ctx, 1);
    gr_SetPatternStatus(ctx, 0);
    return KTX_SUCCESS;
}

KtxStatus pl_PrepareWLForDrawingLines(const LineStyle* style)
{
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return WIN_ERR_STATE;
    }
    return plu_PrepareWLForDrawing(ctx, style->mode, style->width, style->colour, 0, style->pattern);
}

// The context must be prepared first. A completed call switches the pattern off, so a patterned
// style has to be prepared again before the next polyline.
KtxStatus plu_DrawLineBuffer(const int32_t* points, const GrBox* box)
{
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return WIN_ERR_STATE;
    }
    const int32_t n = points[0] / 2;
    // The fast line is solid: patterned lines take the pen's line too.
    const bool thick = ctx->drawingTool != GR_TOOL_PEN || ctx->pixelSize != 1 || ctx->patternOn;
    // Clipping is skipped only if two opposite corners of the box lie inside the clip area, since
    // the whole box then does too. The box must therefore enclose every point; a null box keeps
    // clipping on.
    const int32_t clip = box && inClip(ctx, box->left, box->bottom) && inClip(ctx, box->right, box->top) ? 0 : 1;
    // Runs once per segment, so an empty list or a single point draws nothing and still succeeds.
    for (int32_t k = 0; k + 1 < n; ++k) {
        const GrPoint a = pointAt(points, k), b = pointAt(points, k + 1);
        KtxStatus result;
        if (thick) {
            result = gr_SetAbsPenPos(ctx, a.x, a.y);
            if (!ktx_IsFatal(result)) {
                result = gr_DrawAbsLine(ctx, b.x, b.y);
            }
        } else {
            result = gr_SmartDrawLine(ctx, clip, a.x, a.y, b.x, b.y);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    gr_SetPatternStatus(ctx, 0);
    return KTX_SUCCESS;
}

// Puts one arrow head at the middle of each segment, following the order of the points; reversing
// the list reverses the arrows.
KtxStatus plu_DrawArrowOverLine(const int32_t* points, const GrBox* /*box*/, uint16_t colour)
{
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return WIN_ERR_STATE;
    }
    const int32_t n = points[0] / 2;
    for (int32_t k = 0; k + 1 < n; ++k) {
        const GrPoint a = pointAt(points, k), b = pointAt(points, k + 1);
        gr_SetColor(ctx, colour);
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        KtxStatus result = gr_SetAbsPenPos(ctx, a.x, a.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
        GrArrow arrow{(a.x + b.x) / 2, (a.y + b.y) / 2, kArrowHeadLength, kArrowHeadWidth, GR_ARROW_HEAD_ONLY, {}};
        result = gr_DrawArrow(ctx, &arrow);
        // A segment whose length the arrow routine refuses is passed over, so it does not cost the
        // rest of the line its arrows.
        if (ktx_IsFatal(result) && result != GR_ERR_ARROW_LENGTH) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

int plu_PointsOutsideRadius(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius)
{
    // Widened before subtracting, so far-apart coordinates cannot overflow int32_t.
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The fraction is cut off before comparing: distance 40.9 is not outside radius 40, 41.0 is.
    // The first test keeps values too large for uint32_t away from the cast.
    return distance >= 4294967296.0 || static_cast<uint32_t>(distance) > static_cast<uint32_t>(radius) ? 1 : 0;
}

// Returns 0 and leaves out untouched for fewer than two points or when the ends lie within the
// radius. A closed line has coinciding ends, so it gets no label however long it is.
int plu_CentPointOfPolyline(const int32_t* points, GrPoint* out, int32_t radius)
{
    const int32_t n = points[0] / 2;
    if (n < 2) {
        return 0;
    }
    const GrPoint first = pointAt(points, 0), last = pointAt(points, n - 1);
    if (!plu_PointsOutsideRadius(first.x, first.y, last.x, last.y, radius)) {
        return 0;
    }
    if (n == 2) {
        *out = {(first.x + last.x) / 2, (first.y + last.y) / 2};
        return 1;
    }
    // Number of segments. The middle is found by count, not by length: 5 points give point 2,
    // while 4 points give the midpoint of points 1 and 2.
    const int32_t b = n - 1;
    if (b % 2) {
        const GrPoint p = pointAt(points, (b - 1) / 2), q = pointAt(points, (b + 1) / 2);
        *out = {(p.x + q.x) / 2, (p.y + q.y) / 2};
    } else {
        *out = pointAt(points, b / 2);
    }
    return 1;
}

KtxStatus plu_DrawNameOverLine(const int32_t* points, const char* text, uint16_t textColour, uint16_t boxColour,
                               uint16_t frameColour)
{
    GrPoint at{};
    if (!plu_CentPointOfPolyline(points, &at, PL_LABEL_RADIUS)) {
        return KTX_SUCCESS;
    }
    GrContext* ctx = plu_GetChartAreaGC();
    if (!ctx) {
        return WIN_ERR_STATE;
    }
    const uint16_t previous = gr_GetColor(ctx);
    gr_SetFontType(ctx, iFont06x11Idx);
    const int32_t w = gr_GetFontWidth(iFont06x11Idx) * static_cast<int32_t>(std::strlen(text));
    const int32_t h = gr_GetFontHeight(iFont06x11Idx) - gr_GetFontDescender(iFont06x11Idx);
    // Centres the text box on the anchor: w 30 and h 9 put its corner 15 left of and 4 below it.
    const int32_t x = at.x - (w + 1) / 2, y = at.y - h / 2;
    gr_SetColor(ctx, frameColour);
    // The frame reaches one pixel beyond the box on every side, and must be drawn before the box
    // and the text that go over it.
    KtxStatus result = gr_DrawRectangle(ctx, x - 1, y - 1, w + 3, h + 2);
    if (ktx_IsFatal(result)) {
        return result;
    }
    gr_SetColor(ctx, boxColour);
    result = gr_DrawRectangle(ctx, x, y, w + 1, h);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinColorInput colour{kChartAreaSlot, textColour};
    result = WN_CHSetColor(plChartLayoutWin, &colour, plscrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FontSpec font{iFont06x11Idx, 1, 1, {0, 0}, 0};
    result = WN_CHPrintString(plChartLayoutWin, &font, x + 1, y - 1, text, plscrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    gr_SetColor(ctx, previous);
    return result;
}

// The offsets are the icon's pivot and are subtracted, so a larger xOffset moves the icon left.
KtxStatus plu_DrawCentredIcon(const int32_t* points, int32_t xOffset, int32_t yOffset, uint8_t table, uint8_t index)
{
    GrPoint at{};
    if (index == PL_NO_ICON || !plu_CentPointOfPolyline(points, &at, PL_LABEL_RADIUS)) {
        return KTX_SUCCESS;
    }
    DaBitmap bitmap{table, index, 1, 1};
    return WN_CHDrawBitmap(plChartLayoutWin, at.x - xOffset, at.y - yOffset, &bitmap, plscrfull);
}

// Replaces the pivots so that two to four icons spread around one anchor on a 15-pixel grid
// instead of covering each other. Any other count keeps the pivots the caller set.
KtxStatus plu_UpdatePivotPoint(int32_t count, IconChoice* icons)
{
    static constexpr GrPoint kTwo[2] = {{0, 0}, {15, 0}};
    static constexpr GrPoint kThree[3] = {{0, 0}, {15, 0}, {7, 15}};
    static constexpr GrPoint kFour[4] = {{0, 0}, {15, 0}, {15, 15}, {0, 15}};
    const GrPoint* offsets = count == 2 ? kTwo : count == 3 ? kThree : count == 4 ? kFour : nullptr;
    for (int32_t i = 0; offsets && i < count; ++i) {
        icons[i].pivotX = offsets[i].x;
        icons[i].pivotY = offsets[i].y;
    }
    return KTX_SUCCESS;
}

KtxStatus plu_DrawUptoFourIcon(const int32_t* points, int32_t count, IconChoice* icons)
{
    plu_UpdatePivotPoint(count, icons);
    KtxStatus result = KTX_SUCCESS;
    // Icons past the fourth are ignored.
    for (int32_t i = 0; i < count && i < 4; ++i) {
        result = plu_DrawCentredIcon(points, icons[i].pivotX, icons[i].pivotY, icons[i].table, icons[i].index);
    }
    return result;
}

// Maps a depth from the user's unit list to the same position in the chart's list. With userUnit 1
// and chartKind 3, 5 is at position 2 and becomes 30. Chart kinds outside 2 to 4 leave the value
// alone.
KtxStatus pl_ConvertDepthValue(int32_t* value, uint8_t chartKind, int32_t userUnit)
{
    if (chartKind < 2 || chartKind > 4) {
        return KTX_SUCCESS;
    }
    // Position 0 stands for an unknown user unit, which therefore yields the first value of the
    // chart's list.
    int position = 0;
    if (userUnit >= 1 && userUnit <= 3) {
        position = -1;
        for (int i = 0; i < 4; ++i) {
            if (kDepthLists[userUnit - 1][i] == *value) {
                position = i;
            }
        }
        if (position < 0) {
            return KTX_SUCCESS;   // not a value the user can choose: kept
        }
    }
    *value = kDepthLists[chartKind - 2][position];
    return KTX_SUCCESS;
}

int plu_CheckFocus(WD* window, int32_t kind, int32_t index)
{
    WinFocusCommand query{WFR_FOCUS_QUERY, nullptr};
    // Starts at -1 so that a query that fills in nothing matches no real kind or index.
    WinFocusTarget target{-1, -1};
    if (ktx_IsFatal(WN_FocusCommand(window, &query, &target, nullptr))) {
        return 0;
    }
    return target.kind == kind && target.index == index ? 1 : 0;
}

const GrBox* pl_FeatureClipBox(const GrRotContext* rotation, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax,
                               int32_t scale, GrBox* box)
{
    constexpr double kLargestUnclippedTurn = 0.01;
    // Once the chart is turned, the scaled extremes no longer bound the feature on screen. The
    // null result makes plu_DrawLineBuffer clip each line.
    if (rotation && std::fabs(rotation->angle) > kLargestUnclippedTurn) {
        return nullptr;
    }
    *box = GrBox{xMin * scale, yMin * scale, xMax * scale, yMax * scale};
    return box;
}

// Reads one buffer of a feature's geometry, discarding the previous contents. Callers repeat with
// the same state while more is true, and must use each buffer before the next call.
KtxStatus pl_GetVector(MapContext* map, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                       VectorBuffer* buffer, bool* more)
{
    buffer->count = 0;
    const KtxStatus result = ch2_GetVector(map, layer, feature, state, buffer);
    *more = pl_VectorRead(result) &&
            (layer->state == CH2_STATE_BUFFER_FULL || layer->state == CH2_STATE_NEXT_SEGMENT);
    return result;
}

// Three results count as a successful read, so testing for KTX_SUCCESS alone would drop geometry
// that continues.
bool pl_VectorRead(KtxStatus result)
{
    return result == KTX_SUCCESS || result == CH2_MORE || result == CH2_RING_CONTINUES;
}
