// The fix's speed as each host writes its speed word: the outdoor program
// whole knots (mm_speed_outdoor.cpp), the road program the bits of a
// single-precision float in km/h (mm_speed_road.cpp); each library links
// its own.
#pragma once

#include "mapmatch/mm_records.h"

float MMSignalSpeed(const tagGPSSIGNAL& fix);
