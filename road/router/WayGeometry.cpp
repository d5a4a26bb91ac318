/*
 * Measures the turn between two road shapes that meet end to end. WayJunctionAngle finds the
 * shared end point, takes a point some way along each shape and subtracts the directions of the
 * two lines. The functions keep no state, and points match only when both coordinates are exactly
 * equal.
 */
#include "road/router/WayGeometry.h"

#include "road/router/utilities.h"

namespace {

POINT toPoint(const tagVERTEX& v) { return POINT{v.x, v.y}; }

}  // namespace

bool WayPointsEqual(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

bool WayJunction(const WAYSHAPE& a, const WAYSHAPE& b, tagVERTEX* junction)
{
    if (a.empty() || b.empty()) {
        return false;
    }
    bool found = false;
    for (const tagVERTEX& end : {a.front(), a.back()}) {
        if (WayPointsEqual(end, b.front()) || WayPointsEqual(end, b.back())) {
            *junction = end;
            found = true;
        }
    }
    return found;
}

tagVERTEX WayFarPoint(const WAYSHAPE& shape, bool forward, uint8_t geographic)
{
    const size_t m = shape.size();
    int16_t sum = 0;
    if (forward) {
        // Segments of 30, 15 and 10 sum to 30, 45 and 55, so the fourth point is returned.
        for (size_t k = 0; k + 1 < m; ++k) {
            sum = static_cast<int16_t>(sum + PointDistance(toPoint(shape[k]), toPoint(shape[k + 1]), geographic));
            if (sum > 50) {
                return shape[k + 1];
            }
        }
        return shape.back();
    }
    for (size_t k = m - 1; k >= 1; --k) {
        sum = static_cast<int16_t>(sum + PointDistance(toPoint(shape[k]), toPoint(shape[k - 1]), geographic));
        if (sum > 50) {
            return shape[k - 1];
        }
    }
    return shape.front();
}

int32_t WayLineAngle(const tagVERTEX& a, const tagVERTEX& b)
{
    return static_cast<int32_t>(LineAngle(a.x, a.y, b.x, b.y));
}

int32_t WayJunctionAngle(const WAYSHAPE& from, const WAYSHAPE& to, uint8_t geographic)
{
    tagVERTEX j{};
    if (from.size() < 2 || to.size() < 2 || !WayJunction(from, to, &j)) {
        return -1;
    }
    // The comparison is true when the shape starts at the junction, so the walk leads away from it
    // either way.
    const tagVERTEX farTo = WayFarPoint(to, WayPointsEqual(j, to.front()), geographic);
    const tagVERTEX farFrom = WayFarPoint(from, WayPointsEqual(j, from.front()), geographic);
    int32_t angle = WayLineAngle(j, farTo) - WayLineAngle(j, farFrom);
    if (angle > 360) {
        angle -= 360;
    }
    // Directions of 30 to the far point of `to` and 300 to that of `from` give -270, which becomes
    // 90.
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}
