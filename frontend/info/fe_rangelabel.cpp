// The range label's text: the chart range on the view's power-of-two scale
// as a distance with its unit.
#include "frontend/info/fe_rangewin.h"

#include "ui/cl_lang.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kStatuteMiles = 3;
constexpr int32_t kEasyView = 2;
// Ranges from 2^kLowestStep to 2^kHighestStep have labels of their own.
constexpr int kLowestStep = -6;
constexpr int kHighestStep = 12;

// Index step - kLowestStep.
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
constexpr size_t kMostUnitChars = 2;

} // namespace

void fe_RangeLabel(double range, int32_t distanceUnit, int32_t easyView, char text[8])
{
    if (easyView == kEasyView) {
        range *= 0.5;
    }
    const bool statute = distanceUnit == kStatuteMiles;
    int step = kLowestStep - 1;
    double threshold = 1.0 / 128.0;  // 2^(kLowestStep - 1)
    for (int s = kLowestStep; s <= kHighestStep; ++s) {
        threshold *= 2.0;
        if (range >= threshold) {
            step = s;
        }
    }
    const char* number = "";
    if (step >= kLowestStep) {
        number = statute ? kStatute[step - kLowestStep] : kMetric[step - kLowestStep];
    }
    const int32_t unit = statute ? kCodeStatuteMiles : step >= kFirstKilometreStep ? kCodeKilometres : kCodeMetres;
    std::strcpy(text, number);
    const uint8_t* counted = cl_GetCodeString(unit);
    if (counted) {
        std::strncat(text, reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kMostUnitChars));
    }
}
