// The road program's camera limits: both heights count above the terrain,
// the highest without the vertical exaggeration; linked at least 1540 m
// behind the vehicle at 344 angle units (about 15 degrees).
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr int32_t kStartHeight = 641;
constexpr int32_t kStartMaxHeight = 15500;
constexpr int32_t kLowestMinHeight = 640;
constexpr int32_t kLinkElevation = 344;

} // namespace

Nav3DStart Nav3DStartValues() { return {kStartHeight, kStartHeight, kStartMaxHeight}; }

void SetNav3DMaxHeight(float metres)
{
    Nav3DState& s = gNav3D;
    s.maxHeight = std::min(v3d_NearestF(metres * 8.0f), NAV3D_HIGHEST);
    if (s.position.y >= Nav3DCeiling()) {
        s.position.y = static_cast<int32_t>(Nav3DCeiling() - 1);
    }
}

void SetNav3DMinHeight(float metres)
{
    Nav3DState& s = gNav3D;
    s.minHeight = std::max(v3d_NearestF(metres * 8.0f), kLowestMinHeight);
    if (s.position.y < s.minHeight) {
        s.position.y = s.minHeight + 1;
    }
}

int64_t Nav3DCeiling() { return int64_t{gNav3D.maxHeight} + gNav3D.terrainHeight; }

Nav3DLink Nav3DLinkPlacement()
{
    const double metres = std::max(gNav3D.minHeight / 8.0 * 2.236, 1500.0) + 40.0;
    return {v3d_Nearest(metres * 8.0), kLinkElevation};
}
