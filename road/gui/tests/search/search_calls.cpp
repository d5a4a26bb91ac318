// The router's cache size that the road core's settings reader writes,
// reached through the INI library when the search units' tests link it.
#include "road/core/core_neighbours.h"

int32_t grouterCacheSize = 2000;
