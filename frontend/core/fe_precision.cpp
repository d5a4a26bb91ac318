// Whether a fix is precise enough to be trusted (the dilution of precision
// may grow with the speed, since a moving receiver's errors matter less), and
// the fix's packed values as words.
#include "frontend/core/fe_bedata.h"

#include <limits>

namespace {

// Dilutions at or below this are not believed.
constexpr double kLowestDilution = 1.01;

bool withinSteps(double dilution, double speed, const double (&limits)[FE_FIX_STEPS], bool firstAtAnySpeed)
{
    for (int i = 0; i < FE_FIX_STEPS; ++i) {
        const double from = i == 0 && firstAtAnySpeed ? -std::numeric_limits<double>::infinity() : fe_FixSteps.speeds[i];
        if (speed >= from && dilution <= limits[i]) {
            return true;
        }
    }
    return false;
}

bool untrustedQuality(char quality) { return quality == '0' || quality == '6' || quality == '7' || quality == '8'; }

} // namespace

int32_t fe_PrecisionFlag(char fixMode, char quality, double hdop, double pdop, double speed)
{
    if (fixMode < '2') {
        return 0;
    }
    const bool threeD = fixMode >= '3';
    const double dilution = threeD ? pdop : hdop;
    const bool accepted =
        withinSteps(dilution, speed, threeD ? fe_FixSteps.pdopLimits : fe_FixSteps.hdopLimits, true);
    return accepted && !untrustedQuality(quality) && dilution > kLowestDilution ? 1 : 0;
}

bool fe_HeightStepHdop(double hdop, double speed) { return withinSteps(hdop, speed, fe_FixSteps.hdopLimits, false); }

uint32_t fe_PackedWord(double value)
{
    return value > 0.0 && value < 4294967296.0 ? static_cast<uint32_t>(value) : 0;
}
