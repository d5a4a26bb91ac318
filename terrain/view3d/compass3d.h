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
// The road build's rose looks from an eye that follows the frame's size and
// focal distance (at the renderer's start and at every resize).
void Compass3DSetView(int32_t width, int32_t height, int32_t focal);
// bottomAreaHeight: the pixels the navigation-data windows take at the bottom.
void Compass3DDraw(int32_t bottomAreaHeight);

// Shared by the builds: the ring of that radius (world units), and the rose
// turned by the camera's rotation and drawn from the eye (the camera put
// back after).
void Compass3DBuildRing(double radius);
void Compass3DDrawRose(const TreVertex& eye, const TreVertex* needle, const TreVertex* ring);
