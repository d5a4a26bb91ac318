// Geometry of the map matcher.
#include "mapmatch/mm_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Computes bearings, distances, buffer widths and perpendicular feet from integer map coordinates.
// Both GetPerpendicular overloads run one template, which projects the point on each sub-segment,
// measures the candidates through Length and keeps the nearest. Length picks the planar or the
// great-circle distance by the geographic flag, so the foot's distance and the remaining length
// are in the same unit. The functions share no changing state and may be called in any order.
constexpr double kEarthRadius = 6378150.0;         // metres
constexpr double kRadiansPerDegree = 0.017453292519444;
constexpr float kBeyondSubSegment = 0.05f;        // a foot may lie 5 % beyond either end
// Stands in for the best distance until a first foot is found, so a float search rejects feet at
// or beyond it.
constexpr float kRoadFarthestFoot = 1e8f;
constexpr float kHighSpeed = 30.0f;                // above it the buffer widens with speed

bool IsHighway(int16_t roadClass) { return roadClass == 0 || roadClass == 10; }

// x or y truncated toward zero, within the signed 32-bit range.
int32_t TruncateCoordinate(double value)
{
    // Both bounds are exact in a double, so the clamped value always fits; casting a value outside
    // the range would be undefined behaviour.
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, low, high));
}

float Length(const tagVERTEX& a, const tagVERTEX& b, bool geographic, double scale, const tagMAPRECT& extent)
{
    // The great-circle function takes both y values first, then both x values.
    return geographic ? GetDistanceBetweenPoints(a.y, b.y, a.x, b.x, scale, extent) : GetDistance(a, b);
}

// The candidate's distance as the overload keeps it: truncated to whole
// units (saturated), or exact.
template <typename Distance>
Distance AsDistance(float length)
{
    if constexpr (std::is_same_v<Distance, float>) {
        return length;
    } else {
        // The float literal rounds up to 2^32, so each length below it fits the cast; the largest
        // such float is 4294967040.
        return length >= 4294967295.0f ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(length);
    }
}

// Whole-unit distances take the first qualifying foot; exact ones only feet
// nearer than 1e8.
template <typename Distance>
bool IsNearer(Distance distance, bool found, Distance best)
{
    if constexpr (std::is_same_v<Distance, float>) {
        // Until something is found, best is still 0 and would reject every foot, hence the
        // separate starting bound.
        return distance < (found ? best : kRoadFarthestFoot);
    } else {
        return !found || distance < best;
    }
}

template <typename Distance>
bool FindPerpendicular(const std::vector<tagVERTEX>& shape, const tagVERTEX& point, tagVERTEX& foot, int16_t& index,
                       Distance& distance, bool geographic, double scale, const tagMAPRECT& extent,
                       float& remaining)
{
    bool found = false;
    Distance best{};
    tagVERTEX bestFoot{};
    size_t bestIndex = 0;
    // Written as k + 1 < size because size - 1 would wrap round for an empty shape; fewer than two
    // vertices simply find nothing.
    for (size_t k = 0; k + 1 < shape.size(); ++k) {
        const tagVERTEX& p = shape[k];
        const tagVERTEX& q = shape[k + 1];
        // Equal vertices would give a zero length and t = 0/0, a NaN that passes both range
        // comparisons below.
        if (CmpSimilarPts(p, q)) {
            continue;
        }
        // Differences and products in 64 bits (32-bit ones overflow beyond
        // about 46000 units): exact integers below 2^53, never overflowing.
        const double dx = static_cast<double>(q.x) - p.x;
        const double dy = static_cast<double>(q.y) - p.y;
        const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        const double dot = (static_cast<double>(point.x) - p.x) * dx + (static_cast<double>(point.y) - p.y) * dy;
        // t is the foot's position as a fraction of the sub-segment. From (0,0) to (64,0), the
        // point (66,10) gives 4224/4096 = 1.03125, which is accepted with foot (66,0), not pulled
        // back to the end; (68,10) gives 1.0625 and is skipped.
        const float t = static_cast<float>(dot) / (len * len);
        if (t < -kBeyondSubSegment || t > 1.0f + kBeyondSubSegment) {
            continue;
        }
        // The offsets in single precision as t, added exactly.
        const tagVERTEX candidate{TruncateCoordinate(p.x + static_cast<double>(t * static_cast<float>(dx))),
                                  TruncateCoordinate(p.y + static_cast<double>(t * static_cast<float>(dy)))};
        const Distance d = AsDistance<Distance>(Length(candidate, point, geographic, scale, extent));
        // Whole-unit distances are compared after truncation: 10.9 followed by 10.2 is a tie at 10
        // and the earlier foot stays, while the float search takes the later one.
        if (IsNearer(d, found, best)) {
            found = true;
            best = d;
            bestFoot = candidate;
            bestIndex = k;
        }
    }
    if (!found) {
        // Only remaining is written here; foot, index and distance keep the caller's values.
        remaining = -1.0f;
        return false;
    }
    foot = bestFoot;
    index = static_cast<int16_t>(bestIndex);
    distance = best;
    // Starts with the piece from the foot to the end of its own sub-segment, then adds the whole
    // sub-segments after it. With four vertices and a foot on sub-segment 1, that is foot to
    // vertex 2 plus vertex 2 to vertex 3.
    float rest = Length(bestFoot, shape[bestIndex + 1], geographic, scale, extent);
    for (size_t k = bestIndex + 2; k < shape.size(); ++k) {
        rest += Length(shape[k - 1], shape[k], geographic, scale, extent);
    }
    remaining = rest;
    return true;
}

} // namespace

float MMCalcAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widened before subtracting, since the difference of two 32-bit coordinates may not fit in 32
    // bits.
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    // Kept when dx is 0, which avoids the division. Equal points therefore give the same bearing
    // as due north.
    double a = MM_HALF_TURN_ANGLE;
    if (dx != 0) {
        const float quotient = static_cast<float>(dy) / static_cast<float>(dx);
        a = std::atan(std::fabs(quotient));
    }
    // The mirror for dx must come before the one for dy. For dx = dy = -1 the angle 0.7854 becomes
    // 2.3575, then 3.9283, and the return line turns it into 3.9257, about 225 degrees.
    if (dx < 0) {
        a = MM_PI_ANGLE - a;
    }
    if (dy < 0) {
        a = MM_FULL_TURN_ANGLE - a;
    }
    // Turns an angle counted anticlockwise from +x into one clockwise from +y; the second branch
    // keeps the result from going negative.
    return static_cast<float>(a < MM_HALF_TURN_ANGLE ? MM_HALF_TURN_ANGLE - a : MM_BEARING_WRAP - a);
}

double MMCalcAngleInDegrees(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    double a = MM_HALF_TURN_ANGLE;
    if (dx != 0) {
        // The quotient stays in double here, whereas MMCalcAngle rounds it to float, so the two
        // may differ slightly for the same points.
        a = std::atan(std::fabs(static_cast<double>(dy) / static_cast<double>(dx)));
    }
    if (dx < 0) {
        a = MM_PI_ANGLE - a;
    }
    if (dy < 0) {
        a = MM_FULL_TURN_ANGLE - a;
    }
    return (a < MM_HALF_TURN_ANGLE ? MM_HALF_TURN_ANGLE - a : MM_BEARING_WRAP - a) * MM_RADIANS_TO_DEGREES;
}

int16_t GetCourseDifference(int16_t a, int16_t b)
{
    // 350 and 10 differ by 340, which folds to 20. The inputs may be at most 360 apart; beyond
    // that the result turns negative.
    const int d = std::abs(a - b);
    return static_cast<int16_t>(std::min(d, 360 - d));
}

bool IsPtInExtent(const tagVERTEX& point, const tagMAPRECT& extent)
{
    return extent.left <= point.x && point.x <= extent.right && extent.bottom <= point.y && point.y <= extent.top;
}

bool CmpSimilarPts(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }

float GetDistance(const tagVERTEX& a, const tagVERTEX& b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float GetDistanceBetweenPoints(const int32_t& y1, const int32_t& y2, const int32_t& x1, const int32_t& x2,
                               double scale, tagMAPRECT extent)
{
    // Coordinates are offsets from the extent's corner: y 250000 with bottom 5000000 and scale
    // 100000 is latitude 52.5.
    const double lat1 = (static_cast<double>(y1) + extent.bottom) / scale;
    const double lat2 = (static_cast<double>(y2) + extent.bottom) / scale;
    const double lon1 = (static_cast<double>(x1) + extent.left) / scale;
    const double lon2 = (static_cast<double>(x2) + extent.left) / scale;
    // Written so that NaN (a zero scale of zero coordinates) is out of range too.
    const auto within = [](double value, double limit) { return value >= -limit && value <= limit; };
    // The 0 returned here is also the distance of equal points, so the result alone does not tell
    // the two cases apart.
    if (!within(lat1, 90.0) || !within(lat2, 90.0) || !within(lon1, 180.0) || !within(lon2, 180.0)) {
        return 0.0f;
    }
    const double p1 = lat1 * kRadiansPerDegree;
    const double p2 = lat2 * kRadiansPerDegree;
    const double l1 = lon1 * kRadiansPerDegree;
    const double l2 = lon2 * kRadiansPerDegree;
    // Dot product of the two points' unit vectors, which is the cosine of the angle between them;
    // its arc times the radius is the distance.
    const double cosine = std::cos(p1) * std::cos(l1) * std::cos(p2) * std::cos(l2) +
                          std::cos(p1) * std::sin(l1) * std::cos(p2) * std::sin(l2) + std::sin(p1) * std::sin(p2);
    // Rounding takes the cosine of equal points just beyond 1.
    return static_cast<float>(kEarthRadius * std::acos(std::clamp(cosine, -1.0, 1.0)));
}

float GetBufferDist(float speed, float buffer, float highwayBuffer, int16_t roadClass)
{
    float d = buffer;
    // The factor is 1 at the threshold, so the width grows without a jump.
    if (speed > kHighSpeed) {
        d = speed / kHighSpeed * buffer;
    }
    // Doubling follows the speed scaling and the minimum comes last. With buffer 20 and highway
    // buffer 50, speed 60 gives 40, then 80; speed 20 gives 20, then 40, raised to 50.
    if (IsHighway(roadClass)) {
        d = 2.0f * d;
        if (d < highwayBuffer) {
            d = highwayBuffer;
        }
    }
    return d;
}

bool GetPerpendicular(const std::vector<tagVERTEX>& shape, const tagVERTEX& point, tagVERTEX& foot, int16_t& index,
                      uint32_t& distance, bool geographic, double scale, const tagMAPRECT& extent, float& remaining)
{
    // The type of the distance argument selects the template's truncating or exact rules.
    return FindPerpendicular(shape, point, foot, index, distance, geographic, scale, extent, remaining);
}

bool GetPerpendicular(const std::vector<tagVERTEX>& shape, const tagVERTEX& point, tagVERTEX& foot, int16_t& index,
                      float& distance, bool geographic, double scale, const tagMAPRECT& extent, float& remaining)
{
    return FindPerpendicular(shape, point, foot, index, distance, geographic, scale, extent, remaining);
}

bool SharesEndVertex(const std::vector<tagVERTEX>& a, const std::vector<tagVERTEX>& b)
{
    // front and back must not be called on an empty vector.
    if (a.empty() || b.empty()) {
        return false;
    }
    // All four pairings are tested because either shape may run in either direction; a meeting at
    // an inner vertex does not count.
    return CmpSimilarPts(a.front(), b.front()) || CmpSimilarPts(a.front(), b.back()) ||
           CmpSimilarPts(a.back(), b.front()) || CmpSimilarPts(a.back(), b.back());
}
