// The map layer flags and the rows of the travel modes' layers pages.
#include "road/gui/setup/MapLayers.h"

#include "road/gui/setup/TravelMode.h"

namespace {

// Words 0-19 each belong to exactly one row of kRows, so switching a layer in one travel mode
// leaves the other modes' flags alone.
int32_t flags[MAP_LAYER_FLAG_COUNT] = {};

// Rows by mode 3-7: contours, then the mode's three other layers.
constexpr MapLayerRow kRows[5][MAP_LAYER_ROWS] = {
    {{248, LAYER_CONTOURS, 0}, {249, LAYER_TRAIL_POI, 5}, {240, LAYER_TRAILS, 7}, {241, LAYER_SKI_TRAILS, 10}},
    {{248, LAYER_CONTOURS, 1}, {249, LAYER_TRAIL_POI, 6}, {240, LAYER_TRAILS, 8}, {241, LAYER_SKI_TRAILS, 11}},
    {{248, LAYER_CONTOURS, 2}, {247, LAYER_ROAD_POI, 14}, {246, LAYER_ROADS, 17}, {241, LAYER_SKI_TRAILS, 12}},
    {{248, LAYER_CONTOURS, 3}, {247, LAYER_ROAD_POI, 15}, {246, LAYER_ROADS, 18}, {240, LAYER_TRAILS, 9}},
    {{248, LAYER_CONTOURS, 4}, {247, LAYER_ROAD_POI, 16}, {246, LAYER_ROADS, 19}, {241, LAYER_SKI_TRAILS, 13}},
};

} // namespace

const MapLayerRow* wm_MapLayerRows(int32_t mode)
{
    if (mode < TRAVEL_MODE_CAR || mode > TRAVEL_MODE_CYCLING) {
        return nullptr;
    }
    // Mode 3 is index 0; mode 5 gives kRows[2], whose contours row uses word 2.
    return kRows[mode - TRAVEL_MODE_CAR];
}

int32_t wm_MapLayerFlag(int32_t word)
{
    return word >= 0 && word < MAP_LAYER_FLAG_COUNT ? flags[word] : 0;
}

void wm_SetMapLayerFlag(int32_t word, int32_t value)
{
    if (word >= 0 && word < MAP_LAYER_FLAG_COUNT) {
        // A value other than 1 is stored as 0, so a flag set here can be compared with either 0 or
        // 1.
        flags[word] = value == 1 ? 1 : 0;
    }
}

// Hands out the array itself: writes through it skip the range check and the reduction to 0 or 1.
int32_t* wm_MapLayerFlags() { return flags; }
