// Ground distances, ratios and the chart view of a map context.
#include "chart/ch2_map.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <cmath>
#include <cstdlib>

namespace {

// Computes ground distances between Mercator ordinates, plain ratios, and the chart view of a map
// context. The chart view is derived from the view and zoom already in the context, so it has to
// be computed again after either changes. Feature reading then uses it to place stored pixels and
// to test zoom levels.
constexpr double kLatitudeScale = 1.0067642927;
constexpr double kHalfPi = 1.570796327;
constexpr double kDegreesPerRadian = 57.29577951308;
constexpr double kMetresPerDegree = 111136.2;

bool withinY(int32_t y) { return std::abs(int64_t{y}) <= CH2_MAX_Y; }

double latitude(int32_t y)
{
    // The inner part undoes the Mercator projection, and the scale is applied to the tangent of
    // the result. For y = 0 the exponential is 1, its arctangent a quarter of pi, and the latitude
    // 0.
    return std::atan(kLatitudeScale * std::tan(2.0 * std::atan(std::exp(y / CH2_EARTH_RADIUS)) - kHalfPi)) *
           kDegreesPerRadian;
}

} // namespace

KtxStatus ch2_CalcField(int32_t y1, int32_t y2, int32_t a, int32_t b, float* out)
{
    if (!withinY(y1) || !withinY(y2)) {
        *out = 0.0f;
        return CH2_LATITUDE_RANGE;
    }
    *out = ch2_Float(std::fabs(latitude(y2) - latitude(y1)) * kMetresPerDegree / ch2_Pow2(int64_t{a} - b));
    return KTX_SUCCESS;
}

KtxStatus ch2_CalcRatio(double value, double divisor, float* out)
{
    if (divisor == 0.0) {
        *out = 0.0f;
        return CH2_NO_SIZE;
    }
    *out = ch2_Float(value / std::fabs(divisor));
    return KTX_SUCCESS;
}

KtxStatus ch2_CalcChartView(MapContext* context)
{
    ChartView& chart = context->chartView;
    // Adding 0.5 before floor rounds the base-2 logarithm to the nearest whole number: ranges 6
    // and 8 both give 3 and so level 6. The range must be above zero.
    chart.rangeLevel = ch2_Trunc(std::floor(std::log(context->view.range) / CH2_LN2 + 0.5) + 3.0);
    // A positive shift shrinks stored pixels and a negative one enlarges them.
    chart.storedPixelShift = ch2_Clamp32(int64_t{context->zoom.zoom} - CH2_STORED_PIXEL_SHIFT);
    chart.originX = context->view.originX >> CH2_STORED_PIXEL_SHIFT;
    chart.originY = context->view.originY >> CH2_STORED_PIXEL_SHIFT;
    chart.width = context->zoom.viewWidth >> CH2_STORED_PIXEL_SHIFT;
    chart.height = context->zoom.viewHeight >> CH2_STORED_PIXEL_SHIFT;
    return KTX_SUCCESS;
}

KtxStatus ch2_ClearChartView(MapContext* context)
{
    context->chartView = ChartView{};
    return KTX_SUCCESS;
}
