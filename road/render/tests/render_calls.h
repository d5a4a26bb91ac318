// The map display engine's calls up as its tests, benchmark and fuzz target
// define them: the travel mode (3, car, at start; tests set it) and the map
// window's events, recorded.
#pragma once

#include <cstdint>
#include <vector>

// An event sent to the map window: its code and the int its input points to.
struct MapWindowEvent {
    int32_t code;
    int32_t value;
};

std::vector<MapWindowEvent>& render_MapWindowEvents();
