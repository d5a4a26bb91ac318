// The road program's 3D view: labels as the outdoor ones, in billboards of
// 4096 bytes, drawn by the road program's own routines (no icon tables).
#include "terrain/view3d/view3d_edition.h"

#include "terrain/view3d/3d_config.h"

extern const NavSignsEdition gNavSignsEdition = {3, 7, 13, 200, 4096, ""};

namespace {

constexpr uint32_t Bit(Config3DKey key) { return 1u << key; }

} // namespace

// Camera heights at most 4000 m and at least 120 m above the terrain; the
// caches come from one block (the counts are the 10 MB block's); a field of
// view of 54 degrees over the 240 x 320 frame, the terrain library's
// 54 x 240 / 320 and 54 + 4; key mode 0 moves; a placed camera's pitch
// 7800; the card's folders under /CF, RANGE 5.
extern const View3DEdition gView3DEdition = {
    .maxHeightDefault = 4000.0f,
    .minHeightDefault = 120.0f,
    .textureCacheEntries = {32, 26, 10, 0},
    .rendererFieldOfView = 54.0f,
    .terrainFieldOfView = {40.5f, 58.0f},
    .keyTables = {1, 0, 2},
    .go3DPitch = 7800,
    .damDataPathDefault = "/CF/Quillare/Charts/3D",
    .textureDataPathDefault = "/CF/Quillare/Charts/Topdown",
    .rangeDefault = 5.0f,
    .warningsWithoutLineFeed = Bit(CONF3D_ANNOTRANGE) | Bit(CONF3D_MIN_SPEED) | Bit(CONF3D_MIN_ZOOMSPEED) |
                               Bit(CONF3D_MIN_SPEED_HEIGHT) | Bit(CONF3D_2X_SPEED_HEIGHT) | Bit(CONF3D_MIN_HEIGHT),
    .boundsBeforeInit = -24,
};
