// The setup file's blocks of the map layer flags and of the 3D options.
#include "road/gui/setup/MapLayers.h"
#include "road/userdata/userdata_neighbours.h"

#include <cstring>

namespace {

ThreeDimOptions options;

// A stored option byte other than 0 or 1 is its default, on.
uint8_t optionByte(uint32_t word, int index)
{
    const uint8_t value = static_cast<uint8_t>(word >> (8 * index));
    return value <= 1 ? value : 1;
}

} // namespace

ThreeDimOptions* wm_Win44Options() { return &options; }

const uint8_t* wm_GetSetupText() { return reinterpret_cast<const uint8_t*>(wm_MapLayerFlags()); }

void wm_SetSetupText(const uint8_t* block)
{
    // A flag other than 0 or 1 from a damaged file is off, as the page
    // and the renderer both read it.
    for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
        int32_t value = 0;
        std::memcpy(&value, block + word * sizeof value, sizeof value);
        wm_SetMapLayerFlag(word, value);
    }
}

void wm_Win44GetSetup(uint32_t* word)
{
    *word = static_cast<uint32_t>(options.photo) | static_cast<uint32_t>(options.names) << 8 |
            static_cast<uint32_t>(options.poi) << 16;
}

void wm_Win44ApplySetup(uint32_t word)
{
    options.photo = optionByte(word, 0);
    options.names = optionByte(word, 1);
    options.poi = optionByte(word, 2);
    wm_Win44ShowOptions();
}
