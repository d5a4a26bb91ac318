// A point at a fraction of a polyline's length.
#include "road/gui/NameLists.h"

#include <cmath>

namespace {

double Length(const tagVERTEX& a, const tagVERTEX& b)
{
    // The first operand is widened, so the differences are taken in double.
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

int32_t Rounded(double value) { return static_cast<int32_t>(std::trunc(value + 0.5)); }

}  // namespace

// Walks the line twice: once for its total length, once to find the segment holding the target
// distance. No points gives (0,0).
tagVERTEX shape_PointAtFraction(const tagVERTEX* points, int32_t count, double fraction)
{
    if (points == nullptr || count < 1) {
        return {0, 0};
    }
    if (count == 1) {
        return points[0];
    }
    double total = 0.0;
    for (int32_t i = 1; i < count; ++i) {
        total += Length(points[i - 1], points[i]);
    }
    // Points that all coincide leave no length to walk, so the first one stands for the line.
    if (!(total > 0.0)) {
        return points[0];
    }
    const double target = total * fraction;
    double before = 0.0;
    for (int32_t i = 1; i < count; ++i) {
        const double length = Length(points[i - 1], points[i]);
        // A repeated point makes a segment of length 0, which would be the divisor of t below.
        if (length <= 0.0) {
            continue;
        }
        if (before + length >= target) {
            // For (0,0), (10,0), (10,10) and 0.5 the total is 20 and the target 10; the first
            // segment reaches it with t = 1, giving (10,0).
            const double t = (target - before) / length;
            const tagVERTEX& a = points[i - 1];
            const tagVERTEX& b = points[i];
            return {Rounded(a.x + t * (static_cast<double>(b.x) - a.x)),
                    Rounded(a.y + t * (static_cast<double>(b.y) - a.y))};
        }
        before += length;
    }
    // Reached when the segments never add up to the target, as with a fraction above 1.
    return points[count - 1];
}

tagVERTEX shape_MiddlePoint(const tagVERTEX* points, int32_t count) { return shape_PointAtFraction(points, count, 0.5); }
