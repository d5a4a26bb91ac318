// Sine and cosine of a full turn in 512 steps, x 64.
#pragma once

#include <cstdint>

constexpr int32_t DAM_ANGLE_STEPS = 512;

extern int32_t sinTable[DAM_ANGLE_STEPS];
extern int32_t cosTable[DAM_ANGLE_STEPS];

// Builds both tables once.
void InitCosSinTables();
