// The map view's automatic-zoom arithmetic: the radius the zoom follows from
// the vehicle's speed and the distance to the next manoeuvre, with its
// hysteresis, and the margin the nearest points of interest are shown with.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/RVX_APP_VARIABLES.h"

#include <cstdint>

// The last radius before any: every new radius replaces it.
constexpr int32_t kNoZoomRadius = -1;

// The speed in whole metres a second of a speed in km/h (truncated). A
// receiver's garbage (NaN, negative, above 32767 m/s) reads as 0, so that
// the products with the "AutoZoom..." seconds stay within 32 bits.
int32_t mapview_SpeedMetresPerSecond(double speedKmh);

// The radius in map units for a matched position's speed: "AutoZoomRadius"
// when it is not 0; else the distance to the next advice while it is below
// "AutoZoomStartSeconds" x v and the route has links, otherwise
// "AutoZoomSeconds" x v. The result replaces *lastRadius when that is
// kNoZoomRadius or differs from it by more than
// "AutoZoomScaleChangeSeconds" x v; the answer is *lastRadius.
int32_t mapview_ZoomRadius(const RVX_APP_VARIABLES& settings, double speedKmh, int32_t adviceDistance,
                           bool routeHasLinks, int32_t* lastRadius);

// Grows the extents by half their width on the left and on the right and by
// half their height at the top and at the bottom (halves truncated toward
// zero), so that points on the edge are not at the screen's border.
tagMAPRECT mapview_WidenExtents(const tagMAPRECT& extents);
