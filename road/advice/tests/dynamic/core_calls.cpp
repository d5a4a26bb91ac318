// The one call up of the road core that the generator's objects reach: the
// INI library's palette choice.
#include "road/core/core_neighbours.h"

uint8_t nPresentation = 0;
