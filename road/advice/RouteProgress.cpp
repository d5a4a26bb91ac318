// Route progress: the distances to the manoeuvre and to the route's end,
// the remaining time, the end of a leg and the length of a leg's edge shape
// ahead of the position.
#include "road/advice/RouteProgress.h"

#include "road/advice/CAdviceGenerator.h"
#include "road/advice/DistanceText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kKmhToMetresPerSecond = 0.2777777777777778;
constexpr double kKmhToMetresPerSecondLegEnd = 0.277778;
constexpr int32_t kNearLegEndMetres = 50;
// Also the limit of the search: a segment this far away or farther does not count as a hit.
constexpr float kNoProjection = 1.0e8F;
// A position may lie up to 5% of a segment's length before its start or past its end and still be
// projected onto it, on the segment's extension.
constexpr float kSlackBefore = -0.05F;
constexpr float kSlackAfter = 1.05F;

int32_t saturated(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A single-precision coordinate truncated toward zero, held to 32 bits.
int32_t truncatedCoordinate(float value)
{
    // The negated tests also catch a value that is not a number, which gives INT32_MIN.
    if (!(value > static_cast<float>(INT32_MIN))) {
        return INT32_MIN;
    }
    if (!(value < static_cast<float>(INT32_MAX))) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// The length of a difference vector: the squares summed in integers, the
// root in double precision, kept in single precision. The device sums in 32
// bits; 64 bits give the same wherever those fit.
float integerLength(int64_t dx, int64_t dy)
{
    const int64_t squares = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

} // namespace

float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Subtracting in double keeps coordinates far apart from overflowing 32 bits.
    const double dx = static_cast<double>(x2) - static_cast<double>(x1);
    const double dy = static_cast<double>(y2) - static_cast<double>(y1);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float PointDistance(POINT a, POINT b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// Finds the nearest segment and adds up the length from the projection to the shape's end. Returns
// 0 without a hit: remainingLength is then -1, or unchanged for a shape of fewer than two points,
// and the other results are not written.
int32_t ProjectOntoShape(const std::vector<POINT>& shape, POINT point, POINT& projection, int16_t& segment,
                         float& distance, float& remainingLength)
{
    if (shape.size() < 2) {
        return 0;
    }
    float best = kNoProjection;
    size_t bestSegment = 0;
    POINT bestPoint{0, 0};
    for (size_t k = 0; k + 1 < shape.size(); ++k) {
        const POINT a = shape[k];
        const POINT b = shape[k + 1];
        if (a.x == b.x && a.y == b.y) {
            continue;
        }
        const int64_t abx = int64_t{b.x} - a.x;
        const int64_t aby = int64_t{b.y} - a.y;
        const float len = integerLength(abx, aby);
        if (len == 0.0F) {
            continue;
        }
        const int64_t dot = abx * (int64_t{point.x} - a.x) + aby * (int64_t{point.y} - a.y);
        // t is the position's share of the way along the segment. From (0,0) to (100,0), the point
        // (40,30) has dot 4000 and t 0.4, which projects to (40,0) at distance 30 with 60 left on
        // the segment.
        const float t = static_cast<float>(dot) / (len * len);
        if (t < kSlackBefore || t > kSlackAfter) {
            continue;
        }
        const POINT q{truncatedCoordinate(static_cast<float>(a.x) + t * static_cast<float>(abx)),
                      truncatedCoordinate(static_cast<float>(a.y) + t * static_cast<float>(aby))};
        const float dq = integerLength(int64_t{point.x} - q.x, int64_t{point.y} - q.y);
        // The strict comparison keeps the earlier of two segments that are equally near.
        if (dq < best) {
            best = dq;
            bestSegment = k;
            bestPoint = q;
        }
    }
    if (best == kNoProjection) {
        remainingLength = -1.0F;
        return 0;
    }
    distance = best;
    projection = bestPoint;
    segment = static_cast<int16_t>(std::min<size_t>(bestSegment, INT16_MAX));
    float rest = PointDistance(bestPoint, shape[bestSegment + 1]);
    for (size_t k = bestSegment + 1; k + 1 < shape.size(); ++k) {
        rest += PointDistance(shape[k], shape[k + 1]);
    }
    remainingLength = rest;
    return 1;
}

// With link lengths 100, 50, 70 and 80, 43 m left on link 0 and a manoeuvre at the end of link 2,
// ahead is 120 and the distance 163. The route's remainder is 300 + 163 - 220 = 243. Rounding then
// turns 163 into 160; it comes last so that the remainder is built on the exact value.
void CAdviceGenerator::GetAdviceDistances(const ROUTESECTION& record, int32_t metresLeftOnLink, ADVICEINFO& advice,
                                          int16_t speed)
{
    // Route link indexes, and the plan's, are 16-bit. Only links of the
    // route are summed, and the totals read within the route.
    const auto offset = static_cast<int16_t>(routeLinkIndex - planLinkIndex);
    const int32_t lastLink = std::min<int32_t>(record.lastLinkIndex, routeLinkCount - 1);
    int64_t ahead = 0;
    // The plan's lengths are numbered from the leg's first link, so the offset is taken off each
    // route index. Links outside the leg add nothing.
    if (currentPlan.linkLengths) {
        for (auto i = static_cast<int16_t>(routeLinkIndex + 1); i <= lastLink; ++i) {
            const auto inPlan = static_cast<int16_t>(i - offset);
            if (inPlan >= 0 && inPlan < currentPlan.linkCount) {
                ahead += currentPlan.linkLengths[inPlan];
            }
            // Stops before the 16-bit counter would wrap to a negative index and keep the loop
            // running.
            if (i == INT16_MAX) {
                break;
            }
        }
    }
    const int32_t manoeuvreLink = std::clamp<int32_t>(record.lastLinkIndex, 0, std::max(routeLinkCount - 1, 0));
    const auto total = [&](const std::unique_ptr<int32_t[]>& totals, int32_t index) -> int64_t {
        return totals && index >= 0 && index < routeLinkCount ? totals[index] : 0;
    };

    advice.distance = saturated(int64_t{metresLeftOnLink} + ahead);
    advice.remainingDistance = saturated(int64_t{routeLength} + advice.distance - total(linkDistances, manoeuvreLink));
    RoundDistanceToTen(advice.distance);

    // The links after the manoeuvre count with their planned times, the whole links before it at
    // the present speed: 120 m at 40 km/h is 120 / 11 = 10 s. Below 4 km/h the speed truncates to
    // 0 m/s and the division is skipped.
    int64_t extra = 0;
    if (speed != 0) {
        const auto v = static_cast<int32_t>(speed * kKmhToMetresPerSecond);
        if (v > 0) {
            extra = ahead / v;
        }
    }
    advice.remainingTime =
        saturated(total(linkTimes, routeLinkCount - 1) + extra - total(linkTimes, manoeuvreLink));
}

// False means that there is no usable part, and the outputs are not written. True with a count of
// 0 is an empty part, possibly with null points, so callers must check the count before reading a
// point.
bool CAdviceGenerator::LegShapePart(bool endPart, const POINT** points, int32_t* count) const
{
    const int16_t* counts = endPart ? currentPlan.endShapeCounts : currentPlan.startShapeCounts;
    const POINT* const* shapes = endPart ? currentPlan.endShapes : currentPlan.startShapes;
    if (currentPlanIndex < 0 || !counts || !shapes) {
        return false;
    }
    const int16_t n = counts[currentPlanIndex];
    if (n < 0 || (n > 0 && !shapes[currentPlanIndex])) {
        return false;
    }
    *points = shapes[currentPlanIndex];
    *count = n;
    return true;
}

int32_t CAdviceGenerator::IsLegEndReached(float speed, POINT position)
{
    // Off the leg nothing is measured: the answer is whether the last position measured was within
    // 50 m of the leg's end.
    if (planLinkIndex == -1) {
        return nearLegEnd;
    }
    const POINT* part = nullptr;
    int32_t e = 0;
    if (!LegShapePart(true, &part, &e)) {
        return 0;
    }
    POINT end{};
    if (e != 0) {
        end = part[e - 1];
    } else if (currentPlan.linkCount == 1) {
        // A leg of one link may have its whole shape in the start part, whose last point then
        // serves as the leg's end.
        const POINT* start = nullptr;
        int32_t s = 0;
        if (!LegShapePart(false, &start, &s) || s == 0) {
            return 0;
        }
        end = start[s - 1];
    } else {
        return 0;
    }
    // The end counts as reached within the distance driven in one second: 15 m at 54 km/h. Because
    // the distance is truncated first, 15.9 m still passes, and a standing vehicle has to be less
    // than 1 m away.
    const double d = std::trunc(static_cast<double>(PointDistance(position, end)));
    nearLegEnd = d <= kNearLegEndMetres ? 1 : 0;
    return d <= static_cast<double>(speed) * kKmhToMetresPerSecondLegEnd ? 1 : 0;
}

// Returns the result of ProjectOntoShape. Without a projection remaining is 0, which is also the
// value at the shape's end, so callers must look at the result to tell the two apart.
int32_t CAdviceGenerator::GetRemainingShapeLength(int32_t x, int32_t y, const std::vector<POINT>& shape,
                                                  int16_t& remaining)
{
    POINT projection{};
    int16_t segment = 0;
    float distance = 0;
    float length = -1.0F;
    const int32_t result = ProjectOntoShape(shape, POINT{x, y}, projection, segment, distance, length);
    if (length == -1.0F) {
        length = 0;
    }
    // Held to 16 bits: a shape ahead of 32767 m and more counts as 32767.
    remaining = static_cast<int16_t>(std::clamp(std::trunc(length), 0.0F, static_cast<float>(INT16_MAX)));
    return result;
}
