// Places of the sandbox's card by name, from the description of its roads.
#include "tools/routefeed/routefeed.h"

#include "tools/sandbox/roadmap.h"

#include <cmath>
#include <cstdlib>

namespace routefeed {

namespace {

// The whole text must be a decimal number that fits 32 bits, so SandboxPlace can narrow it without
// loss; on failure out keeps its value.
bool number(const std::string& text, int64_t* out)
{
    // strtoll would leave end on the terminator of an empty text, which would then pass as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    *out = v;
    return true;
}

const SandboxTown* townNamed(const std::string& name)
{
    for (const SandboxTown& t : sandbox_RoadMap().towns) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

// The point `distance` along the points, the last one beyond their length.
POINT along(const std::vector<roadmapwriter::Point>& points, double distance)
{
    // Each piece passed takes its length off the distance: 120 along (0,0), (100,0), (100,50)
    // leaves 20 for the second piece and gives (100,20). Repeated points have no length and must
    // not be divided by.
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x;
        const double dy = points[i].y - points[i - 1].y;
        const double length = std::hypot(dx, dy);
        if (distance <= length && length > 0.0) {
            return {static_cast<int32_t>(std::lround(points[i - 1].x + dx * distance / length)),
                    static_cast<int32_t>(std::lround(points[i - 1].y + dy * distance / length))};
        }
        distance -= length;
    }
    return {points.back().x, points.back().y};
}

}  // namespace

// Tries "x,y", then a town's name, then "road@town" with an optional ":distance"; point is written
// only on success.
bool SandboxPlace(const std::string& text, POINT* point)
{
    const size_t comma = text.find(',');
    int64_t x = 0;
    int64_t y = 0;
    if (comma != std::string::npos && number(text.substr(0, comma), &x) && number(text.substr(comma + 1), &y)) {
        *point = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
        return true;
    }
    const size_t at = text.find('@');
    if (at == std::string::npos) {
        const SandboxTown* town = townNamed(text);
        if (town != nullptr) {
            *point = {town->centre.x, town->centre.y};
        }
        return town != nullptr;
    }
    // In "Hauptstrasse@Bergdorf:200" the at is 12 and the colon 21, so the town takes 8
    // characters; without a colon it takes the rest and the distance stays 0.
    const size_t colon = text.find(':', at);
    const std::string road = text.substr(0, at);
    const SandboxTown* town = townNamed(text.substr(at + 1, colon == std::string::npos ? colon : colon - at - 1));
    int64_t distance = 0;
    if (town == nullptr || (colon != std::string::npos && !number(text.substr(colon + 1), &distance)) ||
        distance < 0) {
        return false;
    }
    const SandboxRoadMap& map = sandbox_RoadMap();
    for (const SandboxRoad& r : map.roads) {
        // Towns are compared by address, so townNamed must have searched this same map object.
        if (r.name == road && &map.towns[static_cast<size_t>(r.town)] == town) {
            *point = along(r.points, static_cast<double>(distance));
            return true;
        }
    }
    return false;
}

}  // namespace routefeed
