// The sine and cosine tables.
#include "terrain/dam/dam_angle.h"

#include <cmath>

int32_t sinTable[DAM_ANGLE_STEPS];
int32_t cosTable[DAM_ANGLE_STEPS];

namespace {

bool gTablesBuilt = false;

// The cast drops the fraction, so half is first added away from zero: 45.25 becomes 45.75, then
// 45.
int32_t roundHalfAway(double v) { return static_cast<int32_t>(v > 0 ? v + 0.5 : v - 0.5); }

} // namespace

void InitCosSinTables()
{
    if (gTablesBuilt) {
        return;
    }
    // pi / 256 as a single-precision value.
    const double step = static_cast<float>(M_PI / 256.0);
    // Index 128 is a quarter turn: its sine is 64 and its cosine 0.
    for (int32_t i = 0; i < DAM_ANGLE_STEPS; ++i) {
        cosTable[i] = roundHalfAway(std::cos(i * step) * 64.0);
        sinTable[i] = roundHalfAway(std::sin(i * step) * 64.0);
    }
    gTablesBuilt = true;
}
