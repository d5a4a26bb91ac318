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
// dataset. The road program's build also changes the defaults of the
// dataset and texture folders and of RANGE in the settings file, the keys
// whose range warnings end without a line feed (a bit per key) and the code
// of a dataset's bounds asked before initialisation; the outdoor editions
// keep the values given here.
struct View3DEdition {
    float maxHeightDefault;
    float minHeightDefault;
    int32_t textureCacheEntries[4];
    float rendererFieldOfView;
    float terrainFieldOfView[2];
    int32_t keyTables[3];
    int32_t go3DPitch;
    const char* damDataPathDefault = "/mnt/UPDATE/Quillare/Charts/3D";
    const char* textureDataPathDefault = "/mnt/UPDATE/Quillare/Charts/topdown";
    float rangeDefault = 3.0f;
    uint32_t warningsWithoutLineFeed = 0;
    int32_t boundsBeforeInit = -25;
};

extern const View3DEdition gView3DEdition;
