/*
 * Builds a repeatable synthetic map in memory, together with the presentation that styles it, for
 * the drawing benchmarks to write out and load. One seeded generator feeds the roads, then the
 * areas, then the points, so adding or removing a draw changes everything generated after it.
 * Objects are numbered before their names are made, because names and index entries carry the ids.
 * Theme names and layer codes tie the objects, indexes and presentation together and must agree.
 */
#include "road/render/bench/dense_town.h"

#include "road/render/tests/writer_card.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace densetown {
namespace {

using roadmapwriter::Object;
using roadmapwriter::Part;

roadmapwriter::Theme Grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    return rendertest::GridTheme(kind, std::move(layers), kSide, 4);
}

}  // namespace

roadmapwriter::Presentation TownPresentation()
{
    roadmapwriter::Presentation p;
    roadmapwriter::ThemeKeys areas;
    areas.name = "areas";
    areas.visible = "1 0";
    areas.layers = {{40, "", "1 1 1 1 1 1 1 1", {"-1 21 129", ""}, {}, "", ""}};
    areas.scales = {{40, "100000000,0,0,0,0,0"}};
    roadmapwriter::ThemeKeys roads;
    roads.name = "roads";
    roads.visible = "1 1";
    roads.fontIndex = "0";
    // The keys 1, 3 and 10 are the codes DenseTown gives its road objects.
    roads.layers = {{1, "", "2 4 3 5 5 7 7 9", {"202 160 -1", ""}, {"0", ""}, "", ""},
                    {3, "", "1 3 2 4 4 6 6 8", {"230 7 -1", ""}, {"0", ""}, "", ""},
                    {10, "", "1 2 1 3 3 5 5 7", {"230 7 -1", ""}, {"0", ""}, "", ""}};
    roads.scales = {{0, "100000000,0,100000000,0,0,0"}};
    roadmapwriter::ThemeKeys pois;
    pois.name = "pois";
    pois.visible = "1 1";
    pois.bitmapTableIndex = "0";
    pois.fontIndex = "0";
    pois.layers = {{58, "", "", {"-1 -1 -1", ""}, {"0", ""}, "", ""}, {59, "", "", {"-1 -1 -1", ""}, {"0", ""}, "", ""}};
    pois.scales = {{58, "100000000,0,100000000,0,0,0"}, {59, "100000000,0,100000000,0,0,0"}};
    // The order matches map.themes in DenseTown; the drawing benchmark picks themes by position, 0
    // for areas, 1 for roads and 2 for points.
    p.themes = {areas, roads, pois};
    p.routingTheme = "roads";
    p.poiTheme = "pois";
    p.minRefreshTheme = "areas";
    p.version = "4";
    // Written out by hand, so it must change together with kSide.
    p.view.mapExtents = "0 10240 10240 0";
    p.view.backGroundColor = {"228", ""};
    p.view.maxDisplayScale = "100";
    p.view.pixelsPerInch = "113";
    return p;
}

roadmapwriter::MapDirectory DenseTown()
{
    // The fixed seed makes each call return the same town, which lets CountWindow count over a
    // fresh copy instead of the loaded one.
    std::mt19937 random(96);
    const auto uniform = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    roadmapwriter::MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    map.maxCities = {{"roads", "10"}, {"pois", "10"}};
    roadmapwriter::Theme roads = Grid(roadmapwriter::kLines, {{1, 3, 10}});
    // Indexed by i % 5, this gives 980 roads each of codes 1 and 3, and 2,940 of code 10.
    const uint8_t classes[] = {1, 3, 10, 10, 10};
    for (int32_t i = 0; i < kRoads; ++i) {
        // A walk of 19 steps of up to 100 units that keeps to the map.
        Part part = {{uniform(500, kSide - 500), uniform(500, kSide - 500)}};
        double heading = uniform(0, 359) * M_PI / 180.0;
        for (int k = 1; k < 20; ++k) {
            heading += uniform(-20, 20) * M_PI / 180.0;
            // The new point is computed from p before push_back can reallocate the vector; p may
            // dangle afterwards, so it is fetched again at each step.
            const roadmapwriter::Point& p = part.back();
            part.push_back({std::clamp(p.x + static_cast<int32_t>(std::lround(90 * std::cos(heading))), 0, kSide),
                            std::clamp(p.y + static_cast<int32_t>(std::lround(90 * std::sin(heading))), 0, kSide)});
        }
        roads.objects.push_back(rendertest::Item(classes[i % 5], {part}));
    }
    roadmapwriter::Theme areas = Grid(roadmapwriter::kPolygons, {{40}});
    for (int32_t i = 0; i < kAreas; ++i) {
        // Centres stay 400 units from the edge and radii reach at most 350, so rings need no
        // clamping.
        const int32_t cx = uniform(400, kSide - 400);
        const int32_t cy = uniform(400, kSide - 400);
        const int32_t r = uniform(150, 350);
        Part ring;
        // The ring is left open: the last point lies at 358.2 degrees and the first is not
        // repeated.
        for (int k = 0; k < 200; ++k) {
            const double a = k * 2 * M_PI / 200;
            ring.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
        }
        areas.objects.push_back(rendertest::Item(40, {ring}));
    }
    roadmapwriter::Theme pois = Grid(roadmapwriter::kPoints, {{58, 59}});
    for (int32_t i = 0; i < kPois; ++i) {
        pois.objects.push_back(rendertest::Item(i % 2 ? 59 : 58, {{{uniform(100, kSide - 100), uniform(100, kSide - 100)}}}));
    }
    // Numbers the themes in place through pointers, ahead of the copies put into map.themes.
    for (roadmapwriter::Theme* t : {&areas, &roads, &pois}) {
        std::string error;
        if (!roadmapwriter::NumberObjects(*t, &error)) {
            std::abort();
        }
    }
    std::vector<roadmapwriter::NamedObject> streets;
    for (const Object& o : roads.objects) {
        streets.push_back({o.id, 0, "Street " + std::to_string(o.id), 0, {}, 0, {}});
    }
    std::vector<roadmapwriter::NamedObject> places;
    for (const Object& o : pois.objects) {
        places.push_back({o.id, 0, "Place " + std::to_string(o.id), 0, {}, o.code, {}});
    }
    map.themes = {{"areas", areas, {}}, {"roads", roads, {}}, {"pois", pois, {}}};
    map.indexes["roads"] = roadmapwriter::IndexOf(streets, false, 1);
    map.indexes["pois"] = roadmapwriter::IndexOf(places, true, 1);
    rendertest::OneTown(map, 4);
    map.presentation = TownPresentation();
    return map;
}

}  // namespace densetown
