// The range label's step (the power of two the range reaches) and its
// unit from the code table.
#include "frontend/info/fe_rangewin.h"

#include "ui/cl_lang.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kEasyView = 2;

} // namespace

int fe_RangeStep(double range, int32_t easyView)
{
    if (easyView == kEasyView) {
        range *= 0.5;
    }
    int step = FE_RANGE_LOWEST_STEP - 1;
    double threshold = 1.0 / 128.0;  // 2^(FE_RANGE_LOWEST_STEP - 1)
    for (int s = FE_RANGE_LOWEST_STEP; s <= FE_RANGE_HIGHEST_STEP; ++s) {
        threshold *= 2.0;
        if (range >= threshold) {
            step = s;
        }
    }
    return step;
}

void fe_AppendRangeUnit(char text[8], int32_t code)
{
    constexpr size_t kMostUnitChars = 2;
    const uint8_t* counted = cl_GetCodeString(code);
    if (counted) {
        std::strncat(text, reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kMostUnitChars));
    }
}
