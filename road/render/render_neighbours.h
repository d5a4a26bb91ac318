// Calls up of the map display engine: what it uses of the road program's
// views. The holder of the map window defines them (the program's start-up,
// road/core/app); the engine's tests define their own. The travel mode is
// the road core's (road/core/app/road_neighbours.h).
#pragma once

#include "ui/ui_status.h"

#include <cstdint>

// The number of images the program's bitmap table holds, 0 for a table it
// has not: the graphics library prints any index of a table, so symbols a
// card names beyond it are not drawn.
int32_t map_symbol_count(uint8_t table);

// Sends the toolkit event (its code and input) to the map window's focused
// chart area with the full-screen record; the toolkit's result.
KtxStatus map_window_event(int32_t code, void* input);
