// Calls up of the map display engine and the map controller: what they use
// of the road program's views and map window. The map window frame is built
// by the program's start-up (road/core/app), which defines the first two;
// the picture context and the focus belong to the map view, until which the
// program defines them as temporaries. The engine's tests define their own.
// The travel mode is the road core's (road/core/app/road_neighbours.h).
#pragma once

#include "ui/ui_status.h"

#include <cstdint>

struct GrContext;

// The number of images the program's bitmap table holds, 0 for a table it
// has not: the graphics library prints any index of a table, so symbols a
// card names beyond it are not drawn.
int32_t map_symbol_count(uint8_t table);

// Sends the toolkit event (its code and input) to the map window's focused
// chart area with the full-screen record; the toolkit's result.
KtxStatus map_window_event(int32_t code, void* input);

// The graphics context of the map window's 512 x 512 picture.
GrContext* map_picture_context();
// Focuses the map window's chart area (widget kind 6, index 0); the
// toolkit's result.
KtxStatus map_window_focus();
