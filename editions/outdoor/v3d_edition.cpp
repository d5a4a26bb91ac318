// The outdoor editions' (ski and hiking) 3D signs: labels in font 3, 7
// pixels a character and 13 rows, at most 200 wide, in billboards of 5200
// bytes, and all eight icon tables, the port-service sites' 'B' among them.
#include "terrain/view3d/view3d_edition.h"

extern const NavSignsEdition gNavSignsEdition = {3, 7, 13, 200, 5200, "579<@ABF"};

// Camera heights at most 6000 m and at least 50 m above the terrain; 20,
// 12, 6 and 2 cached textures; a field of view of 70 degrees.
extern const View3DEdition gView3DEdition = {6000.0f, 50.0f, {20, 12, 6, 2}, 70.0f, {60.0f, 70.0f}, {0, 1, 2}, 8112};
