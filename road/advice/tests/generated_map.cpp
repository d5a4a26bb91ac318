/*
 * Turns the links of a scripted route into a small road map on disk. Each link becomes one line
 * object, and the points seen on the way give the theme's bounds, widened to whole blocks. The
 * objects must be numbered before anything refers to them, because the ids assigned there go both
 * to the caller and into the name index. The finished theme, index and place lists are then
 * written as one map directory.
 */
#include "road/advice/tests/generated_map.h"

#include "tools/roadmapwriter/mapfiles.h"

#include <algorithm>
#include <climits>

namespace drive {

namespace {

constexpr int32_t kBlock = 10000;
constexpr uint8_t kRoadCode = 3;
constexpr int32_t kTown = 1;

// Rounds down to a block edge for negative values too, where plain division would round towards
// zero: -1 gives -10000, and -10000 stays as it is.
int32_t blockBelow(int32_t v)
{
    return (v >= 0 ? v / kBlock : (v - kBlock + 1) / kBlock) * kBlock;
}

} // namespace

bool WriteRouteMap(const std::vector<MapLink>& links, const std::string& folder, std::vector<int32_t>* ids,
                   std::string* error)
{
    roadmapwriter::Theme theme;
    theme.kind = roadmapwriter::kLines;
    theme.blockSize = kBlock;
    theme.layers = {{kRoadCode}};
    theme.scale = 10;
    int32_t left = INT32_MAX;
    int32_t bottom = INT32_MAX;
    int32_t right = INT32_MIN;
    int32_t top = INT32_MIN;
    for (const MapLink& link : links) {
        roadmapwriter::Object o;
        o.code = kRoadCode;
        roadmapwriter::Part part;
        for (const POINT& p : link.points) {
            part.push_back({p.x, p.y});
            left = std::min(left, p.x);
            bottom = std::min(bottom, p.y);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
        }
        o.parts = {part};
        if (!link.name.empty()) {
            o.cities = {static_cast<uint16_t>(kTown)};
        }
        theme.objects.push_back(o);
    }
    theme.left = blockBelow(left);
    theme.bottom = blockBelow(bottom);
    // The extra block keeps a point lying exactly on an edge inside the bounds: a right-most x of
    // 10000 gives 20000.
    theme.right = blockBelow(right) + kBlock;
    theme.top = blockBelow(top) + kBlock;
    if (!roadmapwriter::NumberObjects(theme, error)) {
        return false;
    }
    std::vector<roadmapwriter::NamedObject> named;
    // Reached only after numbering has succeeded, so a failure there leaves the caller's list
    // untouched.
    ids->clear();
    for (size_t i = 0; i < links.size(); ++i) {
        ids->push_back(theme.objects[i].id);
        if (!links[i].name.empty()) {
            named.push_back({theme.objects[i].id, kTown, links[i].name, 0, {}, kRoadCode, {}});
        }
    }

    roadmapwriter::MapDirectory map;
    map.routingTheme = kTheme;
    map.themes = {{kTheme, theme, {}}};
    map.indexes[kTheme] = roadmapwriter::IndexOf(named, false, kTown + 1);
    map.cities.lists = {{"Alba", "Bormio"}};
    map.cities.references = {1, 2};
    map.countries.blocks = {{{"Avaria", 0, 2}}};
    return roadmapwriter::WriteMapDirectory(map, folder, error);
}

}  // namespace drive
