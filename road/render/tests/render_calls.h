// The map display engine's calls up as its tests, benchmark and fuzz target
// define them: the travel mode (3, car, at start; tests set it), the map
// window's events and focus, recorded and handed on to a window when one is
// set, the picture's context, and the cursor drawn as the window layer
// draws it.
#pragma once

#include "ui/ui_status.h"

#include <cstdint>
#include <functional>
#include <vector>

struct GrContext;

// An event sent to the map window: its code and the int its input points to.
struct MapWindowEvent {
    int32_t code;
    int32_t value;
};

std::vector<MapWindowEvent>& render_MapWindowEvents();
// The focus requests of the map window's chart area.
int32_t& render_MapWindowFocusCount();

// Where the events and the focus go besides the record (a test's map
// window), and the picture's context (by default a 512 x 512 surface of
// the calls' own); empty or null restores the defaults.
struct MapWindowHooks {
    std::function<KtxStatus(int32_t code, void* input)> event;
    std::function<KtxStatus()> focus;
    GrContext* picture = nullptr;
};
MapWindowHooks& render_MapWindowHooks();

// The cursors drawn (point and colour), and the cursor setting (3 adds the
// diagonal strokes).
struct CursorDrawn {
    int32_t x;
    int32_t y;
    int32_t colour;
};
std::vector<CursorDrawn>& render_CursorsDrawn();
int32_t& render_CursorSetting();
