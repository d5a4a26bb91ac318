// Drawing a graph image: the value scale beside the curve, the hour scale
// below it and the curve, in the window's three draw areas.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_navplan.h"

#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint16_t kGridColour = 0xBDF7;
constexpr uint16_t kCurveColour = 0x0000;
// The label areas are window grey: labels in exclusive or with it show black.
constexpr uint16_t kLabelInk = 0xBDF7;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kGridLength = 193;
// Thirteen labels, 0 to 24, need twelve steps.
constexpr int32_t kHourLines = 12;
// Two hours are eight quarter-hour points of two pixels each, so this must change along with the
// step in drawCurve.
constexpr int32_t kHourStep = 16;
constexpr int32_t kHourLineLength = 67;
constexpr int32_t kLabelY = 3;
constexpr double kMarginShare = 0.5 / 10.0;
// Hundredths are taken to 1e-7 of a hundredth: 1.15 computed as
// 1.25 - 0.1 is labelled 1.15.
constexpr double kHundredthsSlack = 1e-7;

KtxStatus colour(WD* window, uint16_t area, uint16_t value, Screen* screen)
{
    WinColorInput ink{kDrawingColour, value};
    return WN_DASetColor(window, area, &ink, screen);
}

KtxStatus line(WD* window, uint16_t area, int32_t x, int32_t y, int32_t dx, int32_t dy, Screen* screen)
{
    DaLine l{x, y, dx, dy};
    return WN_DADrawLine(window, area, &l, screen);
}

KtxStatus print(WD* window, const GraphImage* graph, uint16_t area, int32_t x, int32_t y, const char* text,
                Screen* screen)
{
    FontSpec font = graph->font;
    return WN_DAPrintString(window, area, &font, x, y, text, screen);
}

// The range drawn: 1.0 for a flat curve.
double rangeOf(const GraphImage* graph)
{
    const double range = graph->maximum - graph->minimum;
    return range == 0.0 ? 1.0 : range;
}

bool isGeneral(const GraphImage* graph) { return graph == &GInfoGphImage; }

// Turns the extremes into the display unit in place, while the values array keeps its own unit and
// is converted point by point in drawCurve. The extremes must therefore still be in the stored
// unit on entry: drawing again without refilling the graph would convert them twice.
KtxStatus toDisplay(GraphImage* graph, int32_t unit)
{
    double maximum = 0.0, minimum = 0.0;
    // Both go into locals first, so an unknown unit leaves the graph unchanged.
    const KtxStatus a = tca_SUB_DisplayValue(graph->kind, unit, graph->maximum, &maximum);
    const KtxStatus b = tca_SUB_DisplayValue(graph->kind, unit, graph->minimum, &minimum);
    if (ktx_IsFatal(a) || ktx_IsFatal(b)) {
        return ktx_IsFatal(a) ? a : b;
    }
    graph->unit = unit;
    graph->maximum = maximum;
    graph->minimum = minimum;
    return KTX_SUCCESS;
}

// The label of a value, each part at its own character cell.
KtxStatus valueLabel(WD* window, const GraphImage* graph, double value, int32_t y, Screen* screen)
{
    char integer[8], fraction[4];
    tca_SUB_ValueLabel(value, integer, fraction);
    const int32_t cell = gr_GetFontWidth(graph->font.font);
    const uint16_t area = graph->valueArea;
    return fe_Chain([&] { return print(window, graph, area, 0, y, integer, screen); },
                    [&] { return print(window, graph, area, 3 * cell, y, ".", screen); },
                    [&] { return print(window, graph, area, 4 * cell, y, fraction, screen); });
}

// The value scale: grid lines and labels at every second division; the
// extremes widened by a twentieth of the range on each side.
KtxStatus drawValueScale(WD* window, Screen* screen, GraphImage* graph)
{
    const uint16_t area = graph->valueArea;
    KtxStatus result = WN_DAClearAll(window, area, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Extremes of 0 and 10 become -0.5 and 10.5. A flat curve gets no margin.
    const double margin = (graph->maximum - graph->minimum) * kMarginShare;
    graph->maximum += margin;
    graph->minimum -= margin;
    const double range = rangeOf(graph);
    const double scale = graph->plotHeight / range;
    const int32_t fontHeight = gr_GetFontHeight(graph->font.font);
    const int32_t divisions = graph->divisions;
    for (int32_t i = 0; i <= divisions && !ktx_IsFatal(result); i += 2) {
        // The distance of the division in pixels, rounded to the nearest: with a height of 69 and
        // 12 divisions, division 4 is at 23.
        const int32_t y = static_cast<int32_t>(std::floor(range / divisions * i * scale + 0.5));
        const int32_t gridY = i == 0 ? graph->plotHeight - 1 : graph->plotHeight - y - 1;
        // With extremes of -0.5 and 10.5 and 10 divisions, division 4 is 11 * 4 / 10 - 0.5 = 3.9.
        const double value = range * i / divisions + graph->minimum;
        // Inner labels are centred on their position. The first starts at its position and the
        // last ends there, so that neither sticks out of the plot.
        const int32_t labelY = i == divisions ? y - fontHeight : (i > 0 ? y - fontHeight / 2 : y);
        result = fe_Chain(
            [&] { return WN_DASetGMode(window, graph->curveArea, GR_MODE_REPLACE, screen); },
            [&] { return colour(window, graph->curveArea, kGridColour, screen); },
            [&] { return line(window, graph->curveArea, 0, gridY, kGridLength, 0, screen); },
            [&] { return WN_DASetGMode(window, area, GR_MODE_XOR, screen); },
            [&] { return colour(window, area, kLabelInk, screen); },
            [&] { return valueLabel(window, graph, value, labelY, screen); },
            [&] { return WN_DASetGMode(window, area, GR_MODE_REPLACE, screen); });
    }
    return result;
}

// The hour scale: 0, 2, ... 24 under the grid lines every two hours.
KtxStatus drawHourScale(WD* window, Screen* screen, GraphImage* graph)
{
    const uint16_t area = graph->hourArea;
    KtxStatus result = WN_DAClearAll(window, area, screen);
    // Zero turns the vertical lines off for the general graph, which still gets its labels.
    const int32_t length = isGeneral(graph) ? 0 : kHourLineLength;
    for (int32_t k = 0; k <= kHourLines && !ktx_IsFatal(result); ++k) {
        const int32_t hour = 2 * k;
        // Two-digit labels start three pixels further left to stay centred: 8 is at 64 - 1 = 63
        // and 10 at 80 - 4 = 76. The 0 is moved in from the edge.
        const int32_t x = hour == 0 ? 1 : (hour < 10 ? kHourStep * k - 1 : kHourStep * k - 4);
        char text[4];
        std::snprintf(text, sizeof text, "%d", hour);
        result = fe_Chain(
            [&] { return WN_DASetGMode(window, graph->curveArea, GR_MODE_REPLACE, screen); },
            [&] { return colour(window, graph->curveArea, kGridColour, screen); },
            [&] {
                // The left edge gets no line, so step k draws the one for the next label: k = 0
                // draws at x 16, which is 02:00.
                return length > 0 ? line(window, graph->curveArea, kHourStep * (k + 1), 0, 0, length, screen)
                                  : KTX_SUCCESS;
            },
            [&] { return WN_DASetGMode(window, area, GR_MODE_XOR, screen); },
            [&] { return colour(window, area, kLabelInk, screen); },
            [&] { return print(window, graph, area, x, kLabelY, text, screen); },
            [&] { return WN_DASetGMode(window, area, GR_MODE_REPLACE, screen); });
    }
    return result;
}

// The curve: a segment from each point that has a value to the next one
// that has one too.
KtxStatus drawCurve(WD* window, Screen* screen, GraphImage* graph)
{
    if (graph->pointCount < 1) {
        return KTX_SUCCESS;
    }
    const uint16_t area = graph->curveArea;
    const double range = rangeOf(graph);
    KtxStatus result = fe_Chain([&] { return WN_DASetGMode(window, area, GR_MODE_REPLACE, screen); },
                                [&] { return colour(window, area, kCurveColour, screen); });
    // Pixels above the minimum, rounded to the nearest: with a minimum of 0, a range of 10 and a
    // height of 69, the value 4 gives 27.6 and so 28.
    auto height = [&](double value, int32_t* y) {
        double shown = 0.0;
        const KtxStatus converted = tca_SUB_DisplayValue(graph->kind, graph->unit, value, &shown);
        *y = static_cast<int32_t>(std::floor((shown - graph->minimum) * graph->plotHeight / range + 0.5));
        return converted;
    };
    const bool general = isGeneral(graph);
    const int32_t step = general ? 2 : 1;
    // Lets the last segment end at pointCount, where the repeated final value is, without reading
    // past the array.
    const int32_t last = std::min<int32_t>(graph->pointCount, TCA_GRAPH_POINTS - 1);
    for (int32_t p = 0; p + step <= last && !ktx_IsFatal(result); p += step) {
        const double a = graph->values[p], b = graph->values[p + step];
        // Tested before the conversion, which would take the mark for a real value. A missing
        // point leaves a gap; it isn't bridged.
        if (a == TCA_NO_VALUE || b == TCA_NO_VALUE) {
            continue;
        }
        int32_t ya = 0, yb = 0;
        result = fe_Chain([&] { return height(a, &ya); }, [&] { return height(b, &yb); });
        // The lowest value (Y 0, a flat curve's) on the area's bottom row.
        const int32_t from = std::max(ya - 1, 0);
        if (!ktx_IsFatal(result)) {
            result = general ? line(window, area, p / 2, from, 1, yb - ya, screen)
                             : line(window, area, 2 * p, from, 2, yb - ya, screen);
        }
    }
    return result;
}

// The shared path of both window updates. Conversion comes first because scales and curve read the
// unit and extremes it sets.
KtxStatus drawGraph(int32_t unit, WD* window, Screen* screen, GraphImage* graph, bool valueScale)
{
    KTX_Sleep(1);
    KtxStatus result = toDisplay(graph, unit);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The value area is cleared even when no scale will be drawn, so labels from an earlier
    // drawing don't stay.
    for (uint16_t area : {graph->curveArea, graph->hourArea, graph->valueArea}) {
        result = WN_DAClearAll(window, area, screen);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The order matters twice: the value scale settles the extremes the curve is drawn with, and
    // the curve, drawn last in replace mode, lies over the grid lines.
    return fe_Chain([&] { return valueScale ? drawValueScale(window, screen, graph) : KTX_SUCCESS; },
                    [&] { return drawHourScale(window, screen, graph); },
                    [&] { return drawCurve(window, screen, graph); });
}

} // namespace

// Cuts to hundredths and doesn't round: 1.159 gives "  1" and "15".
void tca_SUB_ValueLabel(double value, char (&integer)[8], char (&hundredths)[4])
{
    // The slack points away from zero, so a negative value just short of a full hundredth is
    // helped in the same way as a positive one.
    const double scaled = value * 100.0 + (value < 0.0 ? -kHundredthsSlack : kHundredthsSlack);
    const long long count = static_cast<long long>(std::trunc(scaled));
    const long long whole = count / 100;
    // Integer division loses the sign between -1 and 0: -0.25 gives a count of -25 and a whole
    // part of 0, so the minus is written by hand as " -0" and "25".
    if (whole == 0 && count < 0) {
        std::snprintf(integer, sizeof integer, "%3s", "-0");
    } else {
        // The remainder holds the part to three digits, so 1234.5 is labelled 234.50.
        std::snprintf(integer, sizeof integer, "%3lld", whole % 1000);
    }
    // The remainder of a negative count is negative, and its sign is already in the integer part.
    // The padding turns 5 into "05".
    std::snprintf(hundredths, sizeof hundredths, "%02lld", std::llabs(count % 100));
}

// Heights are stored in metres and rates in knots, so those units pass straight through. A unit
// that doesn't belong to the kind gives TCA_ERR_UNIT and leaves *shown unset, so callers must test
// the status before using it.
KtxStatus tca_SUB_DisplayValue(int32_t kind, int32_t unit, double value, double* shown)
{
    if (kind == TCA_KIND_HEIGHTS) {
        switch (unit) {
        case TCA_UNIT_METRES: *shown = value; return KTX_SUCCESS;
        case TCA_UNIT_FEET: *shown = nv_FeetMeters(value, 0); return KTX_SUCCESS;
        case TCA_UNIT_FATHOMS: *shown = nv_FathomsMeters(value, 0); return KTX_SUCCESS;
        default: return TCA_ERR_UNIT;
        }
    }
    if (kind == TCA_KIND_RATES) {
        switch (unit) {
        case TCA_UNIT_KNOTS: *shown = value; return KTX_SUCCESS;
        case TCA_UNIT_MPH: *shown = nv_NMilesTMiles(value, 0); return KTX_SUCCESS;
        case TCA_UNIT_KMH: *shown = nv_NMilesKilometers(value, 0); return KTX_SUCCESS;
        default: return TCA_ERR_UNIT;
        }
    }
    return TCA_ERR_UNIT;
}

// Draws with the value scale, so the curve keeps a small margin above and below.
KtxStatus tca_UpdateWinGraph(int32_t unit, WD* window, Screen* screen, GraphImage* graph)
{
    return drawGraph(unit, window, screen, graph, true);
}

// Draws without the value scale: no horizontal grid lines or value labels, and the curve fills the
// full height because the extremes aren't widened.
KtxStatus tca_UpdateTideWinGraph(int32_t unit, WD* window, Screen* screen, GraphImage* graph)
{
    return drawGraph(unit, window, screen, graph, false);
}
