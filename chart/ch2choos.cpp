// Ranking the maps of a directory for a set of positions and a range.
#include "chart/ch2_choose.h"

#include "chart/ch2_math.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Picks from a map directory one map that holds all the given positions and suits the wanted
// range. Each candidate is set up in a scratch context, where the containment, distance and scale
// helpers work on it, and is then ranked against the best so far in a single pass. An exact fit
// beats a partial one and a partial one beats a magnified one; zoom, range and distance from the
// edge decide within a kind. The outputs are written each time a candidate takes the lead, and the
// status tells which kind won.
constexpr double kDegreesPerRadian = 57.29577951308;
constexpr double kMinutesPerDegree = 60.0;
// The current zoom from which a map shown at its stored pixels may serve.
constexpr int32_t kPartialZoom = 13;

enum Kind { kNone, kMagnified, kPartial, kExact };

// The leading candidate so far. The fields are compared only with candidates of the same kind, and
// partialRange stays 0 for the other kinds.
struct Best {
    Kind kind = kNone;
    int32_t zoom = 0;
    double distance = 0.0;
    double partialRange = 0.0;  // Rmax or R14 of a partial map
};

// A map header of a damaged chart, without size or with bounds beyond the
// Mercator limits, is never chosen: its conversions would fail.
bool showable(const MapHeader& map)
{
    const auto within = [](int32_t v, int32_t limit) { return v >= -limit && v <= limit; };
    return map.width != 0 && map.height != 0 && within(map.xMin, CH2_MAX_X) && within(map.xMax, CH2_MAX_X) &&
           within(map.yMin, CH2_MAX_Y) && within(map.yMax, CH2_MAX_Y);
}

} // namespace

int ch2_IsInsideMap(const MapContext* context, int32_t x, int32_t y)
{
    const MapHeader& map = context->header;
    int32_t xMin = map.xMin;
    int32_t xMax = map.xMax;
    // A map with xMax below xMin crosses the 180 degree meridian. The point and both limits go
    // through nv_AllAround together, so that the plain comparisons below hold. The map's edges
    // count as inside.
    if (xMax < xMin) {
        x = nv_AllAround(x);
        xMin = nv_AllAround(xMin);
        xMax = nv_AllAround(xMax);
    }
    return xMin <= x && x <= xMax && map.yMin <= y && y <= map.yMax ? 1 : 0;
}

// Gives the distance to the nearest of the four edges in minutes of arc. Absolute differences are
// used, so a point outside also gets a positive distance, and containment has to be tested
// beforehand.
KtxStatus ch2_DistanceFromBoundary(const MapContext* context, const NvMeterPos* point, double* distance)
{
    const MapHeader& map = context->header;
    const NvMeterPos low = {map.xMin, map.yMin};
    const NvMeterPos high = {map.xMax, map.yMax};
    NvGeoPos p = {};
    NvGeoPos lo = {};
    NvGeoPos hi = {};
    for (auto [metres, degrees] : {std::pair{point, &p}, std::pair{&low, &lo}, std::pair{&high, &hi}}) {
        const KtxStatus result = nv_MeterToDegr(metres, degrees);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (map.xMax < map.xMin) {
        p.lon = nv_RoundTo360(p.lon);
        lo.lon = nv_RoundTo360(lo.lon);
        hi.lon = nv_RoundTo360(hi.lon);
    }
    // Meridians draw together away from the equator, so longitude differences shrink by the cosine
    // of the latitude: half a degree at latitude 60 counts as 0.5 * 0.5 * 60 = 15 minutes.
    const double c = std::cos(p.lat / kDegreesPerRadian);
    *distance = std::min({std::fabs(p.lat - lo.lat) * kMinutesPerDegree, std::fabs(hi.lat - p.lat) * kMinutesPerDegree,
                          std::fabs(p.lon - lo.lon) * c * kMinutesPerDegree,
                          std::fabs(hi.lon - p.lon) * c * kMinutesPerDegree});
    return KTX_SUCCESS;
}

KtxStatus ch2_ChooseTheMap(const MapDirectory* directory, const NvMeterPos* points, int32_t count, double range,
                           int32_t preference, int32_t currentZoom, int32_t* mapIndex, double* chosenRange)
{
    if (count < 1) {
        return CH2_NO_POSITIONS;
    }
    if (directory->count <= 0) {
        return CH2_NO_MAP_HOLDS;
    }
    auto scratch = std::make_unique<MapContext>();
    Best best;
    // Holds the index below CH2_MAX_MAPS whatever count the directory carries.
    const int32_t maps = std::min(directory->count, CH2_MAX_MAPS);
    for (int32_t i = 0; i < maps; ++i) {
        if (!showable(directory->maps[i])) {
            continue;
        }
        ch2_SetMapHeader(scratch.get(), &directory->maps[i]);
        bool holds = true;
        for (int32_t p = 0; p < count && holds; ++p) {
            holds = ch2_IsInsideMap(scratch.get(), points[p].x, points[p].y) == 1;
        }
        if (!holds) {
            continue;
        }
        const MapHeader& map = directory->maps[i];
        // r0 is the range at zoom 0, r14 the one at the stored pixels, and rMax the one that shows
        // the map's whole ground width.
        const double r0 = ch2_Single(map.groundWidthZoom0 / CH2_RANGE_UNIT);
        const double r14 = ch2_Single(r0 * ch2_Pow2(CH2_STORED_PIXEL_SHIFT));
        const double rMax = ch2_Single(map.groundWidth / CH2_RANGE_UNIT);
        double distance = 0.0;
        for (int32_t p = 0; p < count; ++p) {
            double d = 0.0;
            const KtxStatus result = ch2_DistanceFromBoundary(scratch.get(), &points[p], &d);
            if (ktx_IsFatal(result)) {
                return result;
            }
            // The position closest to an edge decides, so a map ranks by its worst placed point.
            distance = p == 0 ? d : std::min(distance, d);
        }
        int32_t z = 0;
        const KtxStatus forRange = ch2_CalcScale(scratch.get(), range, &z);
        if (ktx_IsFatal(forRange)) {
            return forRange;
        }
        if (forRange == KTX_SUCCESS && z >= CH2_STORED_PIXEL_SHIFT) {
            // Among exact maps the lowest zoom wins, being closest to the stored pixels, so 15
            // beats 16. At equal zoom the map with more room around the positions wins.
            if (best.kind != kExact || z < best.zoom || (z == best.zoom && distance > best.distance)) {
                best = Best{kExact, z, distance, 0.0};
                *mapIndex = i;
                *chosenRange = ch2_Single(r0 * ch2_Pow2(z));
            }
            continue;
        }
        if (best.kind == kExact) {
            continue;
        }
        int32_t zMax = 0;
        // The whole map is too small for the wanted range, so it is offered at its own rMax and
        // the largest rMax wins. The scale call stands last in the condition because it fills zMax
        // and is needed only when the other tests hold.
        if (preference == CH2_PREFER_WHOLE_MAP && rMax < range &&
            ch2_CalcScale(scratch.get(), rMax, &zMax) == KTX_SUCCESS) {
            if (best.kind != kPartial || rMax > best.partialRange ||
                (rMax == best.partialRange && (zMax > best.zoom || (zMax == best.zoom && distance > best.distance)))) {
                best = Best{kPartial, zMax, distance, rMax};
                *mapIndex = i;
                *chosenRange = rMax;
            }
            continue;
        }
        int32_t z14 = 0;
        // The map would have to be magnified, so it is offered at its stored pixels instead. Here
        // the smallest r14 wins, as it lies nearest above the wanted range.
        if (preference == CH2_PREFER_UNMAGNIFIED && r14 > range && currentZoom >= kPartialZoom &&
            ch2_CalcScale(scratch.get(), r14, &z14) == KTX_SUCCESS) {
            if (best.kind != kPartial || r14 < best.partialRange ||
                (r14 == best.partialRange && distance > best.distance)) {
                // The old zoom is carried over because this branch ranks by range and distance
                // alone.
                best = Best{kPartial, best.zoom, distance, r14};
                *mapIndex = i;
                *chosenRange = r14;
            }
            continue;
        }
        if (best.kind == kPartial) {
            continue;
        }
        if (z < CH2_STORED_PIXEL_SHIFT) {
            // The highest zoom needs the least magnification. The range handed back is r14, not
            // the one asked for.
            if (best.kind != kMagnified || z > best.zoom || (z == best.zoom && distance > best.distance)) {
                best = Best{kMagnified, z, distance, 0.0};
                *mapIndex = i;
                *chosenRange = r14;
            }
        }
    }
    switch (best.kind) {
    case kExact:
        return KTX_SUCCESS;
    case kPartial:
        return CH2_PARTIAL_MAP;
    case kMagnified:
        return CH2_MAGNIFIED_MAP;
    // No candidate took the lead, so the index and range of the caller are untouched.
    default:
        return CH2_NO_MAP_HOLDS;
    }
}
