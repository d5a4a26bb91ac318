// The marine edition's 3D signs: labels in font 2, 6 pixels a character and
// 11 rows, at most 128 wide, in billboards of 2816 bytes, and the icon
// tables without the port-service sites' 'B'.
#include "terrain/view3d/view3d_edition.h"

extern const NavSignsEdition gNavSignsEdition = {2, 6, 11, 128, 2816, "579<@AF"};

// Camera heights at most 4000 m and at least 120 m above the terrain; 18,
// 12, 8 and 3 cached textures; a field of view of 54 degrees.
extern const View3DEdition gView3DEdition = {4000.0f, 120.0f, {18, 12, 8, 3}, 54.0f, {44.0f, 60.0f}, {1, 0, 2}, 7848};
