// The road core's calls up that the map readers' tests, benchmark and fuzz
// targets (and the drive-feed tool) reach through the INI library: the
// presentation flag of its palette (palette 0).
#include "road/core/core_neighbours.h"

uint8_t nPresentation = 0;
