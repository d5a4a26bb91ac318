// The instruction distances by speed band, shared by every advice
// generator: each construction writes the built-in values and then the
// settings file's over the table.
#pragma once

#include <cstdint>

// Band i (0 to 14) is named after v = 10 (i + 1) km/h and applies from
// v - 10 up to below v; the last also to every higher speed.
constexpr int SPEED_BAND_COUNT = 15;

struct SPEEDBAND {
    int32_t farDistance;   // metres: the middle announcement within it
    int32_t nearDistance;  // metres: the final announcement within it
};

extern SPEEDBAND speedBands[SPEED_BAND_COUNT];

// Writes the built-in distances into speedBands.
void SetDefaultInstructionDistances();

// The band of a speed in km/h: trunc(speed / 10) held to 0..14 (a speed
// that is not a number gives band 0).
int SpeedBandOf(float speed);
