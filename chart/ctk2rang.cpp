// The range of the current view, rounded to a display step.
#include "chart/ch2_map.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <cmath>

namespace {

// Snaps the view's range to the first display step whose tolerance covers it, and otherwise rounds
// to a whole number, halves upwards: 2.5 gives 3. Tolerances overlap at the small steps, so table
// order decides: 3/64 fits both 1/32 and 1/16 and becomes 1/32.
struct DisplayStep {
    double step;
    double tolerance;
};
constexpr DisplayStep kSteps[] = {
    {1.0 / 32, 1.0 / 64}, {1.0 / 16, 1.0 / 32}, {1.0 / 8, 1.0 / 16},
    {1.0 / 4, 1.0 / 16},  {1.0 / 2, 1.0 / 16},  {1.0, 1.0 / 16},
};

} // namespace

KtxStatus ctk2r_GetViewRange(const MapContext* context, float* range)
{
    if (context->header.mapIndex == -1) {
        return CH2_NO_MAP;
    }
    const double view = context->view.range;
    for (const DisplayStep& s : kSteps) {
        if (std::fabs(view - s.step) <= s.tolerance) {
            *range = static_cast<float>(s.step);
            return KTX_SUCCESS;
        }
    }
    *range = ch2_Float(std::floor(view + 0.5));
    return KTX_SUCCESS;
}

KtxStatus ctk2_GetViewRange(float* range) { return ctk2r_GetViewRange(&stkMapContext, range); }
