// The outdoor program's speed word: an integer.
#include "mapmatch/mm_speed.h"

float MMSignalSpeed(const tagGPSSIGNAL& fix) { return static_cast<float>(fix.speed); }
