// The outdoor editions' camera limits: the highest height counts from
// height 0 and carries the vertical exaggeration, the lowest at least 100 m
// above the terrain; linked 300 m behind the boat at 80 angle units.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

void InitNav3D()
{
    gNav3D = Nav3DState{};
    gNav3D.mode = NAV3D_MODE_FREE;
    gNav3D.headingRate = 9;
    gNav3D.pitchRate = 9;
    gNav3D.headingStep = 96;
    gNav3D.pitchStep = 96;
    gNav3D.pitch = NAV3D_PITCH_LOWEST;
    gNav3D.heading = 0;
    gNav3D.position = {0, 801, 0};
    SetNav3DSpeedBounds(62.5f, 112.5f, 62.5f, 5.0f, 9.0f, 5.0f, 112.5f, 9.0f, 80.0f, 400.0f);
    ComputeSpeedByHeight();
    gNav3D.maxHeight = NAV3D_HIGHEST;
    gNav3D.minHeight = 801;
    gNav3D.terrainHeight = 0;
    gNav3D.clockBase = v3d_Milliseconds();
    gNav3D.lastTime = v3d_Milliseconds() - gNav3D.clockBase;
    Nav3DPoseToCamera();
    gNav3D.boatMoved = 0;
}

void SetNav3DMaxHeight(float metres)
{
    const int32_t v = v3d_NearestF(metres * 8.0f);
    const float scaled = static_cast<float>(v) * GetVerticalExageration();
    gNav3D.maxHeight = scaled < static_cast<float>(NAV3D_HIGHEST) ? v3d_Saturate(scaled) : NAV3D_HIGHEST;
}

void SetNav3DMinHeight(float metres)
{
    const int32_t v = v3d_NearestF(metres * 8.0f);
    gNav3D.minHeight = v <= NAV3D_LOWEST_MIN_HEIGHT ? NAV3D_LOWEST_MIN_HEIGHT : v;
}

int64_t Nav3DCeiling() { return gNav3D.maxHeight; }

Nav3DLink Nav3DLinkPlacement() { return {2400, 80}; }
