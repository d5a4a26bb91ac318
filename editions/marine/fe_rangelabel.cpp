// The marine range label: always nautical miles, down to "1/64".
#include "frontend/info/fe_rangewin.h"

#include <cstring>

namespace {

// Index step - FE_RANGE_LOWEST_STEP.
constexpr const char* kNautical[] = {"1/64", "1/32", "1/16", "1/8", "1/4", "1/2",  "1",    "2",    "4",   "8",
                                     "16",   "32",   "64",   "128", "256", "512", "1024", "2048", "4096"};
constexpr int32_t kCodeNauticalMiles = 16;

} // namespace

void fe_RangeLabel(double range, int32_t, int32_t easyView, char text[8])
{
    const int step = fe_RangeStep(range, easyView);
    std::strcpy(text, step >= FE_RANGE_LOWEST_STEP ? kNautical[step - FE_RANGE_LOWEST_STEP] : "");
    fe_AppendRangeUnit(text, kCodeNauticalMiles);
}
