// The smoothing filter of the speed and course taken from the back end.
#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_status_edition.h"

#include "platform/nv.h"

namespace {

// Moves the previous value towards a new reading by 1 / (1.5 * factor) of their difference, with
// separate rules for angles and for values whose rise is limited.
constexpr int32_t kUnfiltered = 1;
constexpr int32_t kAngle = 2;
constexpr int32_t kRiseLimited = 3;
constexpr double kFactorScale = 1.5;

} // namespace

double fe_Filter(double value, double previous, double factor, int32_t kind)
{
    switch (kind) {
    case kUnfiltered:
        return value;
    case kAngle: {
        const double angle = nv_RoundTo360(value);
        if (factor == 0.0) {
            return angle;
        }
        // Takes the short way round: from 350 to 10 the difference -340 becomes 20, and factor 2
        // gives 350 + 20 / 3, about 356.7.
        double difference = angle - previous;
        if (difference > 180.0) {
            difference -= 360.0;
        } else if (difference < -180.0) {
            difference += 360.0;
        }
        return nv_RoundTo360(previous + difference / (kFactorScale * factor));
    }
    case kRiseLimited:
        // Only a rise is cut; a fall passes whole.
        if (value - previous > fe_FilterMaxRise) {
            value = previous + fe_FilterMaxRise;
        }
        return factor != 0.0 ? previous + (value - previous) / (kFactorScale * factor) : value;
    default:
        return 0.0;
    }
}
