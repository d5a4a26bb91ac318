// The road program's entries into its 3D view: start from the map cursor
// with the options of the 3D options page, the view's own keys, and stop.
#pragma once

#include <cstdint>

// A key the view does not take.
constexpr uint32_t ROAD3D_KEY_NOT_TAKEN = 0x14000092u;
constexpr uint32_t ROAD3D_DONE = 0x80000000u;

// Colours for the night (1) or the day (0); `unused` is not read; with
// `photo` 0 the coarse height colour map "hmap.raw" of the data path in
// place of the photo textures; the names and points-of-interest signs; the
// cursor (Mercator metres) as the viewpoint; `navigating` the fix. The 10
// MiB texture block is taken when none is held. ROAD3D_DONE.
uint32_t road3d_Start(int32_t night, int32_t unused, int32_t photo, int32_t names, int32_t poi, int32_t x, int32_t y,
                      int32_t navigating);
// ROAD3D_DONE for a key the view took, else ROAD3D_KEY_NOT_TAKEN.
uint32_t road3d_ProcessKey(int32_t key);
// The loop paused and the texture block freed. ROAD3D_DONE.
uint32_t road3d_Stop();
