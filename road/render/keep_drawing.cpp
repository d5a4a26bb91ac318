// The one map-drawing flag, apart so that a program or test that keeps its
// own definition links without it.
#include "road/core/core_neighbours.h"

int32_t g_bKeepDrawing = 1;
