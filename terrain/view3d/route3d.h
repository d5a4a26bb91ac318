// The route of the 3D view (route3d): its waypoints as numbered upright
// icons and its legs as blue lines at one common height, clipped to the
// terrain in memory; the waypoint headed for highlighted and, while
// navigating, its leg drawn in the highlight style. World units (x east,
// y height, z south). Used by the 3D loop's thread only.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

constexpr int ROUTE3D_POINTS = 100;
constexpr int ROUTE3D_LEGS = ROUTE3D_POINTS - 1;
constexpr int32_t ROUTE3D_NAVIGATING = 1;

// Outcode bits.
constexpr int32_t ROUTE3D_Z_BELOW = 1;   // z < zMin
constexpr int32_t ROUTE3D_Z_ABOVE = 2;   // z > zMax
constexpr int32_t ROUTE3D_X_ABOVE = 4;   // x > xMax
constexpr int32_t ROUTE3D_X_BELOW = 8;   // x < xMin

struct Route3DLeg {
    TreVertex ends[2];      // start, end
};

struct Route3DState {
    TreVertex points[ROUTE3D_POINTS];
    int32_t count;
    int32_t status;                         // 1 navigating
    int32_t initialised;
    int32_t target;                         // the waypoint headed for
    int32_t zMin;
    int32_t zMax;
    int32_t xMax;
    int32_t xMin;
    TreTexture waypoints[ROUTE3D_POINTS];
    TreTexture targetTexture;
    uint16_t targetPixels[16 * 32];
    int32_t outcodes[ROUTE3D_POINTS];
    Route3DLeg legs[ROUTE3D_LEGS];
    int32_t legVisible[ROUTE3D_LEGS];
};

extern Route3DState gRoute3D;
// The height the route lies at (world units), which the 3D loop follows
// from the boat's water surface.
extern int32_t gRouteHeight;

int32_t R3DInit();
void R3DSetRoute(const TreVertex* points, int32_t count);
// The terrain bounds in metres: east max, -(north max), east min, -(north min).
void R3DSetBounds(int32_t first, int32_t second, int32_t third, int32_t fourth);
void R3DChangeRouteHeight(int32_t height);
void R3DSetStatus(int32_t status);
void R3DSetTarget(int32_t target);
void R3DGoToNext();
void R3DCreateTargetTxt();
// highlight: whether the target's leg may be drawn highlighted.
void R3DDrawRoute(int32_t highlight);
void R3DClipRoute();
// The end p moved to where the segment p-q crosses x = v (or z = v).
TreVertex R3DClipX(const TreVertex& p, const TreVertex& q, int32_t v);
TreVertex R3DClipZ(const TreVertex& p, const TreVertex& q, int32_t v);
// 1 when both sizes are at most 4096 and pixels are given, else 0.
int32_t R3DInitTreTexture(TreTexture* texture, int32_t width, int32_t height, uint16_t* pixels);
