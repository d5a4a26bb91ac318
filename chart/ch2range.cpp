// Display ranges, grid steps and distances on the chosen map.
#include "chart/ch2_view.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Picks grid steps and display ranges and measures distances between map points. ch2_AutoRange
// measures sides of a box with ch2_LinearDistance, halves the longest, rounds it up with
// ch2_RoundRange and doubles the result until the half fits the view. ch2_LinearDistance chains
// bearing, degree conversion and distance, stopping at the first fatal status and letting milder
// ones pass.
const double dglGridStepTable[CH2_GRID_STEPS] = {0.1, 0.1, 0.2, 0.5,  1,    2,    2,    5,    10,   20,
                                                  60,  60,  120, 300, 600, 1200, 1200, 2400, 2400, 2400};

namespace {

constexpr int kLowestGridIndex = -3;
constexpr int kHighestGridIndex = 16;
constexpr double kPixelsPerViewUnit = 0.001953125;  // 1 / 512

} // namespace

double ch2_RoundGridStep(double range)
{
    int index = 0;
    // A range near zero keeps index 0, as its logarithm is unusable. Otherwise the base-2
    // logarithm is clamped to -3..16 and shifted to 0..19: a range of 10 gives 3.32, then 3, index
    // 6 and a step of 2.
    if (std::fabs(range) > CH2_EPSILON) {
        index = std::clamp(ch2_Trunc(std::log(std::fabs(range)) / CH2_LN2), kLowestGridIndex, kHighestGridIndex) -
                kLowestGridIndex;
    }
    return ch2_Single(dglGridStepTable[index]);
}

KtxStatus ch2_LinearDistance(const MapContext* context, const ChPixel* p1, const ChPixel* p2, int32_t inMetres,
                             double* distance)
{
    NvMeterPos from = {p1->x, p1->y};
    NvMeterPos to = {p2->x, p2->y};
    // Points already in metres need no context, which is why ch2_AutoRange can pass a null one.
    if (inMetres == 0) {
        KtxStatus result = ch2_PixelToMeter(context, p1, &from);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = ch2_PixelToMeter(context, p2, &to);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    double bearing = 0.0;
    KtxStatus result = nv_RouteAngle(&from, &to, &bearing);
    if (ktx_IsFatal(result)) {
        return result;
    }
    NvGeoPos fromDegrees = {};
    NvGeoPos toDegrees = {};
    result = nv_MeterToDegr(&from, &fromDegrees);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = nv_MeterToDegr(&to, &toDegrees);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = nv_CalcDistance(&fromDegrees, &toDegrees, bearing, distance);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Rounds up to a power of two: 5 has the base-2 logarithm 2.32, which rises to 3 and gives 8. The
// value must be above zero.
KtxStatus ch2_RoundRange(double value, float* range)
{
    *range = ch2_Float(std::exp(std::ceil(std::log(value) / CH2_LN2) * CH2_LN2));
    return KTX_SUCCESS;
}

KtxStatus ch2_AutoRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float minimum, int32_t viewSize, float* range)
{
    const ChPixel corner = {x1, y1};
    const ChPixel north = {x1, y2};
    const ChPixel across = {x2, y2};
    const ChPixel east = {x2, y1};
    double distances[3] = {};
    // Both sides along x are measured because they lie at different y, where the same span can
    // differ in ground length.
    const ChPixel* ends[3][2] = {{&corner, &north}, {&north, &across}, {&corner, &east}};
    for (int i = 0; i < 3; ++i) {
        KtxStatus result = ch2_LinearDistance(nullptr, ends[i][0], ends[i][1], 1, &distances[i]);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    const double largest = *std::max_element(std::begin(distances), std::end(distances));
    // Leaving here keeps a zero extent away from the logarithm in ch2_RoundRange.
    if (largest <= CH2_EPSILON) {
        *range = minimum;
        return CH2_NO_EXTENT;
    }
    const float half = ch2_Float(largest * 0.5);
    float rounded = 0.0f;
    ch2_RoundRange(half, &rounded);
    rounded = std::max(rounded, minimum);
    const float perView = ch2_Float(viewSize * kPixelsPerViewUnit);
    // With a view size of 256 the limit is 0.5: a half of 5 over 8 is 0.625, so the range doubles
    // to 16. The finite test stops the loop when the limit is negative.
    while (half / rounded > perView && std::isfinite(rounded)) {
        rounded *= 2.0f;
    }
    *range = rounded;
    return KTX_SUCCESS;
}

// Rounds to the nearest multiple of step, with halves going up: value 7 and step 2 give floor(8 /
// 2) = 4, hence 8.
KtxStatus ch2_RoundToMileFrac(double value, double step, float* out)
{
    if (step <= 0.0) {
        *out = 0.0f;
        return CH2_BAD_STEP;
    }
    *out = ch2_Float(step * std::floor((value + step / 2) / step));
    return KTX_SUCCESS;
}
