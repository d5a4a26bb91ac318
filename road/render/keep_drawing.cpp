// The two globals of the interruptible map draw, apart so that a program or
// test that needs only them links without the engine.
#include "road/core/core_neighbours.h"
#include "road/render/MAPDE.h"

std::atomic<int32_t> g_bKeepDrawing{1};
int32_t g_nResumeTheme = 0;
