// The road program's 3D view: labels as the outdoor ones, in billboards of
// 4096 bytes, drawn by the road program's own routines (no icon tables).
#include "terrain/view3d/view3d_edition.h"

extern const NavSignsEdition gNavSignsEdition = {3, 7, 13, 200, 4096, ""};

// Camera heights at most 4000 m and at least 120 m above the terrain; the
// caches come from one block (the counts are the 10 MB block's); a field of
// view of 54 degrees over the 240 x 320 frame, the terrain library's
// 54 x 240 / 320 and 54 + 4; key mode 0 moves; a placed camera's pitch 7800.
extern const View3DEdition gView3DEdition = {4000.0f, 120.0f, {32, 26, 10, 0}, 54.0f, {40.5f, 58.0f}, {1, 0, 2}, 7800};
