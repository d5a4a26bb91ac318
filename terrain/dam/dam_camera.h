// The terrain camera (CDamCamera): position, view direction, half angles,
// exaggeration, screen error, focal factor and light, in fixed point, and
// the four side planes of its view frustum, which decide the visible tiles
// and supertiles of the open dataset and which the mesh refinement reuses
// per node.
#pragma once

#include <cstdint>

struct DamCamera {
    int32_t x;          // dataset units x 8
    int32_t y;
    int32_t z;
    int32_t tileX;      // relative to the tile being refined
    int32_t tileY;
    int32_t tileZ;
    int32_t dirX;       // unit view vector x 64
    int32_t dirY;
    int32_t dirZ;
    int32_t hHalfAngle; // 1/512 turn
    int32_t vHalfAngle;
    int32_t planes[4][3];  // normals x 16
    int32_t exaggeration;  // x 8
    int32_t screenError;   // pixels x 8
    int32_t focalFactor;   // x 8
    float light[3];
    float lightConstant;
    int32_t worldScale;    // 256 = 1.0
};

extern DamCamera gDamCamera;

// f x 64 in single precision, rounded half away from zero.
int32_t DamCamera_Round64(float f);

void DamCamera_DamCamera(DamCamera* camera);
void DamCamera_SetLightDir(DamCamera* camera, float x, float y, float z);
void DamCamera_SetViewDirection(DamCamera* camera, float x, float y, float z);
// 1 when the box (centre, half width, height, depth) may be visible within
// the maximum distance (0: the planes alone decide).
int DamCamera_BoxIsInViewFrustum(const DamCamera* camera, int32_t cx, int32_t cy, int32_t cz, int32_t hw,
                                 int32_t hh, int32_t hd, int32_t maxDistance);
int DamCamera_TileIsInViewFrustum(const DamCamera* camera, int32_t tile, int32_t maxDistance);
int DamCamera_SuperTileIsInViewFrustum(const DamCamera* camera, int32_t supertile, int32_t maxDistance);
// The visible tiles in dataset order, at most capacity; how many.
int32_t DamCamera_GetTilesInViewFrustum(const DamCamera* camera, int32_t maxDistance, int32_t* tiles,
                                        int32_t capacity);
