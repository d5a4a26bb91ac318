// The marine 3D view's linked camera: 1540 m from the boat (farther when the
// lowest camera height asks for it) at 344 angle units below the horizon.
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr float kNearest = 1500.0f;
constexpr float kFirstStep = 1540.0f;
constexpr float kAboveNearest = 40.0f;
constexpr int32_t kPitch = 344;

} // namespace

Nav3DLink Nav3DLinkPlacement()
{
    const float t = static_cast<float>(gNav3D.minHeight) * 0.125f * 2.236f;
    const float u = t < kNearest ? kFirstStep : t + kAboveNearest;
    // The distance the camera had counts only up to 1500 m: never past u.
    return {v3d_NearestF(8.0f * std::max(u, kNearest)), kPitch};
}
