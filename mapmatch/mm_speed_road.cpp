// The road program's speed word: a float's bits.
#include "mapmatch/mm_speed.h"

#include <bit>

float MMSignalSpeed(const tagGPSSIGNAL& fix) { return std::bit_cast<float>(fix.speed); }
