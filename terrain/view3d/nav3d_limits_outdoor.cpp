// The outdoor editions' camera limits: the highest height counts from
// height 0 and carries the vertical exaggeration, the lowest at least 100 m
// above the terrain.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_math.h"

Nav3DStart Nav3DStartValues() { return {801, 801, NAV3D_HIGHEST}; }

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
