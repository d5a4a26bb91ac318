// The compass rose of the 3D view (compass3d): a small red needle and ring
// in a corner of the view, turned with the camera so that the needle shows
// north as the camera sees it, above the navigation-data windows at the
// bottom of the screen.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

constexpr int COMPASS3D_NEEDLE = 4;
constexpr int COMPASS3D_RING = 25;    // 24 segments, the last vertex closing the ring

extern const TreVertex gCompass3DVert[COMPASS3D_NEEDLE];
extern const int gCompass3DIdx[6];
extern TreVertex gCompCicleVert[COMPASS3D_RING];

void Compass3DInit();
// bottomAreaHeight: the pixels the navigation-data windows take at the bottom.
void Compass3DDraw(int32_t bottomAreaHeight);
