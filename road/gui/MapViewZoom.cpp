/*
 * Computes the automatic zoom's radius from speed and advice distance, and the widened extents for
 * showing points. The speed is first cut to whole metres a second within a bounded range, which
 * the radius products rely on. The only memory is the caller's *lastRadius, which must start as
 * kNoZoomRadius and be passed again at the next position.
 */
#include "road/gui/MapViewZoom.h"

#include <cmath>
#include <cstdlib>

namespace {

// Truncated speeds up to 32767 m/s: 65535 s x 32767 m/s fits in 32 bits.
constexpr double kSpeedLimit = 32768.0;

}  // namespace

int32_t mapview_SpeedMetresPerSecond(double speedKmh)
{
    const double v = speedKmh / 3.6;
    if (!(v >= 0.0 && v < kSpeedLimit)) {  // NaN fails both
        return 0;
    }
    return static_cast<int32_t>(v);
}

int32_t mapview_ZoomRadius(const RVX_APP_VARIABLES& settings, double speedKmh, int32_t adviceDistance,
                           bool routeHasLinks, int32_t* lastRadius)
{
    if (settings.AutoZoomRadius != 0) {
        return settings.AutoZoomRadius;
    }
    const int32_t v = mapview_SpeedMetresPerSecond(speedKmh);
    const int32_t radius = adviceDistance < settings.AutoZoomStartSeconds * v && routeHasLinks
                               ? adviceDistance
                               : settings.AutoZoomSeconds * v;
    const int64_t change = static_cast<int64_t>(radius) - *lastRadius;
    // With v = 20 and a scale change of 5 seconds the threshold is 100: after 600, a radius of 690
    // still answers 600, while 701 replaces it. At v = 0 any difference replaces it.
    if (*lastRadius == kNoZoomRadius || std::llabs(change) > static_cast<int64_t>(settings.AutoZoomScaleChangeSeconds) * v) {
        *lastRadius = radius;
    }
    return *lastRadius;
}

tagMAPRECT mapview_WidenExtents(const tagMAPRECT& extents)
{
    // The difference is taken in 64 bits, since two extreme 32-bit coordinates can be further
    // apart than 32 bits hold. Left 100 and right 300 give a half of 100, so the result runs from
    // 0 to 400.
    const int32_t halfWidth = static_cast<int32_t>((static_cast<int64_t>(extents.right) - extents.left) / 2);
    const int32_t halfHeight = static_cast<int32_t>((static_cast<int64_t>(extents.top) - extents.bottom) / 2);
    return tagMAPRECT{extents.left - halfWidth, extents.top + halfHeight, extents.right + halfWidth,
                      extents.bottom - halfHeight};
}
