// Whether the renderer draws a layer type in the current travel mode.
#include "road/core/core_neighbours.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/TravelMode.h"

int wm_SetupModeTable(int layerType)
{
    const MapLayerRow* rows = wm_MapLayerRows(wm_GetSetupMode());
    if (rows == nullptr || layerType > LAYER_SKI_TRAILS) {
        return layerType;
    }
    for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
        if (rows[row].layerType == layerType) {
            return wm_MapLayerFlag(rows[row].flagWord) == 1 ? 1 : 0;
        }
    }
    // A layer the mode has no row for is always drawn.
    return 1;
}
