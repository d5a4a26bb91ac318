// The range label's text: the chart range on the view's power-of-two scale
// as a distance with its unit.
#include "frontend/info/fe_rangewin.h"

#include <cstring>

namespace {

constexpr int32_t kStatuteMiles = 3;

// Index step - FE_RANGE_LOWEST_STEP.
constexpr const char* kStatute[] = {"",  "1/32", "1/16", "1/8", "1/4", "1/2", "1",   "2",    "4",   "8",
                                    "16", "32",  "64",   "128", "256", "512", "1024", "2048", "4096"};
constexpr const char* kMetric[] = {"30", "60",  "125", "250", "500",  "1",    "2",    "4",    "8",   "16",
                                   "32", "64",  "128", "256", "512",  "1024", "2048", "4096", "8192"};
// Steps below this take metres in the metric column.
constexpr int kFirstKilometreStep = -1;
// Code-table units.
constexpr int32_t kCodeMetres = 15;
constexpr int32_t kCodeKilometres = 17;
constexpr int32_t kCodeStatuteMiles = 18;

} // namespace

void fe_RangeLabel(double range, int32_t distanceUnit, int32_t easyView, char text[8])
{
    const bool statute = distanceUnit == kStatuteMiles;
    const int step = fe_RangeStep(range, easyView);
    const char* number = "";
    if (step >= FE_RANGE_LOWEST_STEP) {
        number = statute ? kStatute[step - FE_RANGE_LOWEST_STEP] : kMetric[step - FE_RANGE_LOWEST_STEP];
    }
    const int32_t unit = statute ? kCodeStatuteMiles : step >= kFirstKilometreStep ? kCodeKilometres : kCodeMetres;
    std::strcpy(text, number);
    fe_AppendRangeUnit(text, unit);
}
