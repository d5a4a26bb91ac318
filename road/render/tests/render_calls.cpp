/*
 * Holds the travel mode and logs map window events in call order; a null input is logged with the
 * value 0.
 */
#include "road/render/tests/render_calls.h"

#include "road/core/app/road_neighbours.h"
#include "road/render/render_neighbours.h"

int32_t g_nTravelMode = 3;

std::vector<MapWindowEvent>& render_MapWindowEvents()
{
    static std::vector<MapWindowEvent> events;
    return events;
}

KtxStatus map_window_event(int32_t code, void* input)
{
    render_MapWindowEvents().push_back({code, input ? *static_cast<const int32_t*>(input) : 0});
    return KTX_SUCCESS;
}
