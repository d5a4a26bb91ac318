// The sine and cosine table.
#include "terrain/tre/tre_math.h"

#include <cmath>

int32_t gSin[2 * TRE_TRIG_ENTRIES];

namespace {

// Nearest integer, halves away from zero; 512 (1.0) is kept as 511.
int32_t TableEntry(double value)
{
    float s = static_cast<float>(value * 512.0);
    if (s > 0.0f) {
        s += 1.0f;
    }
    const int32_t entry = static_cast<int32_t>(s - 0.5f);
    return entry == 512 ? 511 : entry;
}

}  // namespace

void Tre_InitSinCosTable()
{
    for (int i = 0; i < TRE_TRIG_ENTRIES; ++i) {
        const double angle = static_cast<double>(static_cast<float>(i) * 0.0061359233f);
        gSin[i] = TableEntry(std::sin(angle));
        gCos[i] = TableEntry(std::cos(angle));
    }
}
