// The graph images of the tide window, the current window and the general
// information window: set-up, reset and the values of a curve.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_calls.h"

namespace {

constexpr uint16_t kCurveArea = 0;
constexpr uint16_t kHourArea = 1;
constexpr uint16_t kValueArea = 2;
constexpr int32_t kDayWidth = 193, kDayHeight = 69;
constexpr int32_t kGeneralWidth = 192, kGeneralHeight = 102;
constexpr uint16_t kDayDivisions = 12, kGeneralDivisions = 10;
constexpr FontSpec kLabelFont = {0, 1, 1, {0, 0}, 0};
// The general graph takes every eighth point.
constexpr int32_t kGeneralStride = 8;

// Depends on pointCount, which tca_ResetValGraph sets to TCA_DAY_POINTS. To be filled at stride 8,
// the general graph needs TCA_GENERAL_POINTS put back after a reset.
int32_t strideOf(const GraphImage* graph) { return graph->pointCount == TCA_GENERAL_POINTS ? kGeneralStride : 1; }

} // namespace

GraphImage TideGraph;
GraphImage CurrentGraph;
GraphImage GInfoGphImage;

// Wipes the image and sets its geometry; the values come later through tca_AddValGraph. The value
// area comes before the hour area in the parameters, the reverse of their numbers above, and both
// are uint16_t, so the compiler won't notice a swap.
KtxStatus tca_InitGraphImage(GraphImage* graph, uint16_t curveArea, uint16_t valueArea, uint16_t hourArea,
                             int32_t width, int32_t height, const FontSpec* font, uint16_t divisions, int32_t kind)
{
    *graph = GraphImage{};
    // Has to come before the point count is set, because the reset overwrites it.
    const KtxStatus reset = tca_ResetValGraph(graph);
    if (ktx_IsFatal(reset)) {
        return reset;
    }
    // The general graph is recognised by its address, so a copy of it would get the day count.
    graph->pointCount = graph == &GInfoGphImage ? TCA_GENERAL_POINTS : TCA_DAY_POINTS;
    graph->curveArea = curveArea;
    graph->valueArea = valueArea;
    graph->hourArea = hourArea;
    graph->plotWidth = width - 3;
    graph->plotHeight = height;
    graph->font = *font;
    graph->divisions = divisions;
    graph->kind = kind;
    graph->cursorShown = graph->nowShown = 0;
    graph->cursorTime = 0.0;
    // Makes the value field show the bad mark until the cursor is placed on a point.
    graph->cursorValue = TCA_NO_VALUE;
    return KTX_SUCCESS;
}

KtxStatus tca_InitGraph()
{
    KtxStatus result = tca_InitGraphImage(&TideGraph, kCurveArea, kValueArea, kHourArea, kDayWidth, kDayHeight,
                                          &kLabelFont, kDayDivisions, TCA_KIND_HEIGHTS);
    if (!ktx_IsFatal(result)) {
        result = tca_InitGraphImage(&CurrentGraph, kCurveArea, kValueArea, kHourArea, kDayWidth, kDayHeight,
                                    &kLabelFont, kDayDivisions, TCA_KIND_RATES);
    }
    if (!ktx_IsFatal(result)) {
        result = tca_InitGraphImage(&GInfoGphImage, kCurveArea, kValueArea, kHourArea, kGeneralWidth,
                                    kGeneralHeight, &kLabelFont, kGeneralDivisions, TCA_KIND_HEIGHTS);
    }
    return result;
}

// Clears the values and their extremes but not the cursor. The directions stay in their array;
// only their count goes back to zero.
KtxStatus tca_ResetValGraph(GraphImage* graph)
{
    graph->maximum = graph->minimum = 0.0;
    // Every point, so that a curve with fewer values shows none of the last.
    for (double& value : graph->values) {
        value = TCA_NO_VALUE;
    }
    graph->fillIndex = 0;
    graph->pointCount = TCA_DAY_POINTS;
    graph->directionCount = 0;
    return KTX_SUCCESS;
}

// Works on the graph of the current window only. With cursorShown at 0, tca_MoveCursor does
// nothing until tca_UpdateCursorNow places the cursor again.
KtxStatus tca_ResetAllValGraph()
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    const KtxStatus found = tca_GetCurrGraphStructs(&window, &graph);
    if (ktx_IsFatal(found)) {
        return found;
    }
    tca_ResetValGraph(graph);
    graph->cursorIndex = 0;
    graph->cursorShown = 0;
    return KTX_SUCCESS;
}

// Stores the next value and keeps the extremes up to date. Values must come in time order, as the
// index gives the time; at stride 8 they land at 0, 8, 16 and so on.
KtxStatus tca_AddValGraph(FrontEndDBase*, double value, GraphImage* graph)
{
    const int32_t at = graph->fillIndex;
    // Values past the end of the array are dropped without an error.
    if (at < 0 || at >= TCA_GRAPH_POINTS) {
        return KTX_SUCCESS;
    }
    graph->values[at] = value;
    // The first value sets both extremes, so the zeros left by the reset don't count. After 1.0,
    // 2.0 and 0.5 the maximum is 2.0 and the minimum 0.5.
    if (at == 0) {
        graph->maximum = graph->minimum = value;
    } else if (value >= graph->maximum) {
        graph->maximum = value;
    } else if (value <= graph->minimum) {
        graph->minimum = value;
    }
    const int32_t stride = strideOf(graph);
    graph->fillIndex = at + stride;
    // The last value also ends the curve one point later.
    if (at == graph->pointCount - stride && graph->pointCount < TCA_GRAPH_POINTS) {
        graph->values[graph->pointCount] = value;
    }
    return KTX_SUCCESS;
}

// Directions have a counter of their own, yet placeCursor reads them with the index of the value.
// They must therefore be added once per value and in the same order.
KtxStatus tca_AddExtraValGraph(double direction, GraphImage* graph)
{
    if (graph->directionCount < 0 || graph->directionCount >= TCA_GRAPH_DIRECTIONS) {
        return KTX_SUCCESS;
    }
    graph->directions[graph->directionCount++] = direction;
    return KTX_SUCCESS;
}
