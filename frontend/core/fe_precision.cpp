// Whether a fix is precise enough to be trusted (the dilution of precision
// may grow with the speed, since a moving receiver's errors matter less), and
// the fix's packed values as words.
#include "frontend/core/fe_bedata.h"

#include <limits>

namespace {

constexpr int kRungs = 4;
// The speeds (knots) from which each rung's limit applies.
constexpr double kSpeeds[kRungs] = {-std::numeric_limits<double>::infinity(), 1.4, 3.5, 5.6};
constexpr double kHeightSpeeds[kRungs] = {0.7, 1.4, 3.5, 5.6};
// The limits of the HDOP (2D fixes) and of the PDOP (3D fixes).
constexpr double kHdopLimits[kRungs] = {2.4, 3.0, 3.4, 4.0};
constexpr double kPdopLimits[kRungs] = {3.0, 3.5, 4.2, 6.5};
// Dilutions at or below this are not believed.
constexpr double kLowestDilution = 1.01;

bool withinLadder(double dilution, double speed, const double (&speeds)[kRungs], const double (&limits)[kRungs])
{
    for (int i = 0; i < kRungs; ++i) {
        if (speed >= speeds[i] && dilution <= limits[i]) {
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
    const bool accepted = withinLadder(dilution, speed, kSpeeds, threeD ? kPdopLimits : kHdopLimits);
    return accepted && !untrustedQuality(quality) && dilution > kLowestDilution ? 1 : 0;
}

bool fe_HeightStepHdop(double hdop, double speed) { return withinLadder(hdop, speed, kHeightSpeeds, kHdopLimits); }

uint32_t fe_PackedWord(double value)
{
    return value > 0.0 && value < 4294967296.0 ? static_cast<uint32_t>(value) : 0;
}
