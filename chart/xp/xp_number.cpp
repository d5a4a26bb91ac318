// Numbers as the descriptions write them.
#include "chart/xp/xp_internal.h"

#include "platform/ut.h"

#include <cmath>

namespace {

constexpr char kIntegerFormat[] = "% 1.0";
// ut_sprintf writes at most 100 groups of four digits with sign, point,
// fill and terminator.
constexpr int kLongestNumber = 512;

} // namespace

void xp_NumberText(double value, const char* format, char* out, int32_t room)
{
    if (room < 1) {
        return;
    }
    out[0] = '\0';
    if (!std::isfinite(value)) {
        return;
    }
    char text[kLongestNumber] = {};
    const int written = ut_sprintf(text, value == std::trunc(value) ? kIntegerFormat : format, value);
    if (written > 0) {
        ut_strncpy(out, text, room - 1);
    }
}
