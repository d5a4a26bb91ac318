// Tide prediction of a primary harmonic station: heights in millimetres at
// prediction times (unsigned seconds since 2000-01-01 00:00 in the station's
// standard time).
#pragma once

#include "marine/tc_engine.h"

#include <cstdint>

// The height at t: mean + the constituents' sum, rounded half away from
// zero to whole millimetres.
int32_t compute_primary_tide(const HarmonicSet* set, uint32_t t);
// Heights at t, t + step, ... (count values); the astronomical array and
// the pairs are evaluated again when a sample lies more than 1800 s from
// the last evaluation.
void compute_primary_tide_array(const HarmonicSet* set, uint32_t t, uint32_t step, int32_t count, int32_t* heights);
