// What the editions change in the 3D view (edition data, one record of each
// kind per edition in editions/). The signs: the label font and its sizes,
// the room of a billboard's pixels and the icon tables the signs may use.
#pragma once

#include <cstdint>

struct NavSignsEdition {
    int32_t labelFont;          // font id of the labels
    int32_t labelCharWidth;     // texture pixels a character
    int32_t labelHeight;        // texture rows
    int32_t labelMaxWidth;      // the widest label texture
    int32_t textureBytes;       // the pixel buffer of one billboard (at most 5200)
    const char* iconTables;     // the letters of the icon tables
};

extern const NavSignsEdition gNavSignsEdition;

// What the editions change in the rest of the 3D view: the defaults of the
// camera's highest and lowest height in the settings file (MAX_HEIGHT,
// MIN_HEIGHT), the entries of the texture caches of 128, 256, 512 and 1024
// pixels, the renderer's field of view (degrees across the frame's
// height), the terrain library's fields of view (horizontal, vertical
// degrees) for the refinement, the key table each key mode uses (the
// marine view exchanges modes 0 and 1) and the pitch of a run in a named
// dataset.
struct View3DEdition {
    float maxHeightDefault;
    float minHeightDefault;
    int32_t textureCacheEntries[4];
    float rendererFieldOfView;
    float terrainFieldOfView[2];
    int32_t keyTables[3];
    int32_t go3DPitch;
};

extern const View3DEdition gView3DEdition;
