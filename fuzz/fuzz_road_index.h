// The map the road_cities and road_names targets open, written by the
// road-map writer: a street theme "n" and a point-of-interest theme "p"
// over two blocks with their name indexes, and the city table and
// countries. A target replaces one file of it with its input; the seeds
// are these files, sound and damaged.
#pragma once

#include "tools/roadmapwriter/mapfiles.h"

#include <string>
#include <vector>

namespace fuzzroad {

constexpr int32_t kBlock = 10000;
// The index blocks: cities 0 to 5.
constexpr int32_t kCityBlocks = 6;

// The file a road_names input replaces: its first byte's bits 0-1, with
// bit 2 choosing the point-of-interest theme.
inline const char* const kIndexExtensions[] = {".nme", ".poa", ".sin", ".cat"};

inline roadmapwriter::Theme grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = 2 * kBlock;
    t.top = kBlock;
    t.blockSize = kBlock;
    t.layers = std::move(layers);
    return t;
}

inline roadmapwriter::CityTable cities()
{
    roadmapwriter::CityTable t;
    t.lists = {{"Alba", "Bormio", "Castello", "Dorf"}, {"Aldo", "Erlen"}};
    t.references = {1, 2, 3, 4, 5, 0};
    return t;
}

inline roadmapwriter::CountryTable countries()
{
    roadmapwriter::CountryTable t;
    t.blocks = {{{"Avaria", 0, 4}}, {{"Belmonte", 2, 5}}};
    return t;
}

inline roadmapwriter::MapDirectory map()
{
    using roadmapwriter::Attribute;
    using roadmapwriter::NamedObject;
    using roadmapwriter::Object;
    roadmapwriter::MapDirectory m;
    m.routingTheme = "n";
    m.poiTheme = "p";
    // Few cities in the caches, so that the queries drop and load them.
    m.maxCities = {{"n", "2"}, {"p", "3"}};

    roadmapwriter::Theme streets = grid(roadmapwriter::kLines, {{2, 3}});
    std::vector<NamedObject> named;
    const struct {
        int32_t city;
        const char* name;
        uint8_t kind;
        roadmapwriter::Street street;
        std::vector<Attribute> attributes;
    } roads[] = {
        {0, "Corso", 0, {"", "", 1, 9, 2, 10}, {{24, 0, "0301 1"}}},
        {1, "Via Roma", 0x24, {"A", "B", 1, 21, 2, 30}, {}},
        {1, "Via Roma", 0x1B, {}, {}},
        {1, "Via Lunga", 0x05, {"Nord", "Sud", -3, 7, 4, 4}, {{2, 5, ""}, {3, 0, ""}}},
        {2, "Strada Alta", 0x3F, {"1234567890", "x", 5, 5, 6, 6}, {}},
        {3, "Hauptstrasse", 0x12, {"", "", 100, 200, 101, 201}, {}},
        {4, "Via Roma", 0, {"", "", 1, 1, 2, 2}, {{18, 70000, ""}}},
        {5, "Ring", 0, {}, {}},
    };
    int32_t id = 1;
    for (const auto& r : roads) {
        Object o;
        o.id = id;
        o.code = r.city == 5 ? 3 : 2;
        const int32_t x = (r.city < 3 ? 1000 : kBlock + 1000) + 500 * id;
        o.parts = {{{x, 5000}, {x + 60, 5040}}};
        o.cities = {static_cast<uint16_t>(r.city)};
        streets.objects.push_back(o);
        ++id;
    }
    roadmapwriter::NumberObjects(streets, nullptr);
    for (size_t i = 0; i < streets.objects.size(); ++i) {
        const auto& r = roads[i];
        named.push_back({streets.objects[i].id, r.city, r.name, r.kind, r.street, 0, r.attributes});
    }

    roadmapwriter::Theme pois = grid(roadmapwriter::kPoints, {{58, 59, 62}});
    std::vector<NamedObject> places;
    const struct {
        int32_t city;
        const char* name;
        uint8_t code;
        std::vector<Attribute> attributes;
    } points[] = {
        {1, "Bar Centrale", 58, {{2, 270, ""}, {24, 0, "0301 2"}}},
        {1, "Hotel Roma", 59, {{11, 0, "a.jpg"}}},
        {1, "Rifugio", 62, {{37, 2350, ""}, {38, 0, "page.htm"}}},
        {3, "Gasthof", 59, {{24, 0, "0049 1"}}},
        {4, "Rifugio", 62, {{37, 1800, ""}}},
    };
    id = 1;
    for (const auto& p : points) {
        Object o;
        o.id = id;
        o.code = p.code;
        o.parts = {{{(p.city < 3 ? 2000 : kBlock + 2000) + 300 * id, 6000}}};
        o.cities = {static_cast<uint16_t>(p.city)};
        pois.objects.push_back(o);
        ++id;
    }
    roadmapwriter::NumberObjects(pois, nullptr);
    for (size_t i = 0; i < pois.objects.size(); ++i) {
        places.push_back({pois.objects[i].id, points[i].city, points[i].name, 0, {}, points[i].code,
                          points[i].attributes});
    }
    m.themes = {{"n", streets, {}}, {"p", pois, {}}};
    m.indexes["n"] = roadmapwriter::IndexOf(named, false, kCityBlocks);
    m.indexes["p"] = roadmapwriter::IndexOf(places, true, kCityBlocks);
    for (int i = 0; i < 63; ++i) {
        m.indexes["p"].categories.push_back("Category " + std::to_string(i));
    }
    m.cities = cities();
    m.countries = countries();
    return m;
}

}  // namespace fuzzroad
