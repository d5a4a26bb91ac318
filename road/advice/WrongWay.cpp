// Wrong-way detection: the vehicle's course against the bearing of the
// route's segment under the matched position.
#include "road/advice/WrongWay.h"

#include "road/advice/CAdviceGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Tells whether the vehicle runs against the route and counts such results in wrongWayCount.
// CheckWrongWay takes the shape from shapePoints or GetCurrentLinkShape, finds the matched segment
// in it and compares its SegmentBearing with the heading through HeadingDifference. Nearly
// opposite courses raise the count, which decides when the phrase is given and when the advice
// turns into a U-turn.
constexpr double kQuarter = 11.0 / 7.0;
constexpr double kHalf = 22.0 / 7.0;
constexpr double kWhole = 44.0 / 7.0;
constexpr double kFiveQuarters = 7.853975;
constexpr double kDegreesPerRadian = 57.29577951;

constexpr int16_t kOppositeFrom = 161;
constexpr int16_t kOppositeTo = 199;
constexpr int16_t kPromptEvery = 5;
constexpr const char* kWrongWayPhrase = "1095";
constexpr int kShortestSegment = 2;

bool samePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

double SegmentBearing(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // The arctangent gives only the acute angle, which the signs of dx and dy then mirror into its
    // quadrant; a vertical segment is set directly, as its slope would divide by zero. Due west, a
    // goes from 0 to 22/7, and (7.853975 - 3.142857) * 57.29578 gives 269.93.
    double a = dx == 0.0 ? kQuarter : std::atan(std::fabs(dy / dx));
    if (dx < 0.0) {
        a = kHalf - a;
    }
    if (dy < 0.0) {
        a = kWhole - a;
    }
    return a < kQuarter ? (kQuarter - a) * kDegreesPerRadian : (kFiveQuarters - a) * kDegreesPerRadian;
}

int16_t HeadingDifference(int16_t a, int16_t b)
{
    const int d = std::abs(a - b);
    // Holds for headings from 0 to 360: 350 and 10 are 340 apart one way and 20 the other, so the
    // result is 20.
    return static_cast<int16_t>(std::min(d, 360 - d));
}

int32_t CAdviceGenerator::GetCurrentLinkShape(std::vector<POINT>& points)
{
    if (!currentPlan.linkIds || planLinkIndex < 0 || planLinkIndex >= currentPlan.linkCount) {
        return 0;
    }
    if (GetLinkShape(currentPlan.linkIds[planLinkIndex], points) != 1 || points.empty()) {
        return 0;
    }
    if (planLinkIndex + 1 >= currentPlan.linkCount) {
        // The plan's last link keeps its stored order.
        return 1;
    }
    std::vector<POINT> following;
    if (GetLinkShape(currentPlan.linkIds[planLinkIndex + 1], following) != 1 || following.empty()) {
        return 0;
    }
    // A shape that starts at the junction runs against the route.
    if (samePoint(points.front(), following.front()) || samePoint(points.front(), following.back())) {
        std::reverse(points.begin(), points.end());
    }
    return 1;
}

int32_t CAdviceGenerator::CheckWrongWay(int16_t heading, POINT segmentStart, POINT segmentEnd, ADVICEINFO& advice,
                                        std::string& text, uint8_t useShapePoints)
{
    std::vector<POINT> points;
    if (useShapePoints) {
        points = shapePoints;
    } else if (GetCurrentLinkShape(points) != 1) {
        // Without the link's shape nothing is tested.
        return 0;
    }
    // Whichever of the two ends comes first in the shape begins the segment, so the bearing
    // follows the shape's order and not the order of the arguments.
    const auto match = std::find_if(points.begin(), points.end(), [&](const POINT& p) {
        return samePoint(p, segmentEnd) || samePoint(p, segmentStart);
    });
    if (match == points.end() || match + 1 == points.end()) {
        return 0;
    }
    const POINT a = *match;
    const POINT b = *(match + 1);
    const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    // Between whole coordinates this close, the bearing is too coarse to judge by. Like the other
    // cases that can't be tested, a length below 3 leaves wrongWayCount as it was; only a course
    // that passes the test resets it.
    if (std::trunc(length) <= kShortestSegment) {
        return 0;
    }
    const auto bearing = static_cast<int16_t>(SegmentBearing(a.x, a.y, b.x, b.y));
    const int16_t diff = HeadingDifference(bearing, heading);
    if (diff < kOppositeFrom || diff > kOppositeTo) {
        wrongWayCount = 0;
        return 0;
    }
    // The cap keeps the 16-bit counter from wrapping to a negative value.
    if (wrongWayCount < INT16_MAX) {
        ++wrongWayCount;
    }
    if (wrongWayCount % kPromptEvery == 0) {
        text = kWrongWayPhrase;
    }
    // The fifth result in a row brings only the phrase; from the sixth on the advice itself
    // becomes a U-turn at distance 0.
    if (wrongWayCount > kPromptEvery) {
        advice.adviceCode = UTurnCode(advice.adviceCode);
        advice.distance = 0;
        currentAdviceCode = advice.adviceCode;
    }
    return 1;
}
