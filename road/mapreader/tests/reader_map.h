// The map the map data reader's tests open: two countries and two city
// lists, four themes (roads with a street index, points of interest with
// their categories, towns, areas without an index) over two blocks, written
// by the road-map writer into a folder of the test's own.
//
// Cities (ids: list 0 from 0, list 1 after it; reference r is city id r,
// and name index block r holds city r):
//   list 0: 0 Alba, 1 Bormio, 2 Castello  (Avaria)   3 Dorf, 4 Erlen (Belmonte)
//   list 1: 5 Aldo, 6 Bormio               (Avaria)   7 Faro          (Belmonte)
// Avaria lies in the west block (x below 10000), Belmonte in the east.
#pragma once

#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/tests/map_fixture.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace readermap {

using roadmapwriter::Attribute;
using roadmapwriter::MapDirectory;
using roadmapwriter::NamedObject;
using roadmapwriter::Object;
using roadmapwriter::Street;

constexpr int32_t kBlock = 10000;

// Street objects: id, city, name, kind byte, street record.
struct StreetObject {
    int32_t id;
    int32_t city;
    const char* name;
    uint8_t kind;
    Street street;
    std::vector<Attribute> attributes;
    int32_t x;
};
inline const std::vector<StreetObject>& Streets()
{
    static const std::vector<StreetObject> streets = {
        {1, 0, "Corso", 0, {"", "", 1, 9, 2, 10}, {}, 1000},
        {2, 1, "Via Roma", 0x24, {"A", "B", 1, 21, 2, 30}, {}, 2000},
        {3, 1, "Via Roma", 0x1B, {"", "", 0, 0, 0, 0}, {}, 2500},
        {4, 1, "Via Lunga", 0x05, {"Nord", "Sud", -3, 7, 4, 4}, {{24, 0, "0301 2345"}}, 3000},
        {5, 6, "Strada Alta", 0x3F, {"1234567890", "x", 5, 5, 6, 6}, {}, 4000},
        {6, 3, "Hauptstrasse", 0x12, {"", "", 100, 200, 101, 201}, {}, 12000},
        {7, 3, "Via Roma", 0x00, {"", "", 1, 1, 2, 2}, {{24, 0, "0049 7"}}, 13000},
    };
    return streets;
}

// Point-of-interest objects: id, city, name, category (the feature code),
// attributes.
struct PoiObject {
    int32_t id;
    int32_t city;
    const char* name;
    uint8_t code;
    std::vector<Attribute> attributes;
    int32_t x;
};
inline const std::vector<PoiObject>& Pois()
{
    static const std::vector<PoiObject> pois = {
        {1, 1, "Bar Centrale", 58, {{2, 270, ""}, {3, 0, ""}, {24, 0, "0301 1111"}}, 2000},
        {2, 1, "Hotel Roma", 59, {{11, 0, "a.jpg, b.jpg"}}, 2400},
        {3, 1, "Rifugio Alto", 62, {{37, 2350, ""}, {18, 123456, ""}, {34, 65535, ""}, {38, 0, " page.htm "}}, 2200},
        {4, 1, "Rifugio Basso", 62, {}, 2600},
        {5, 3, "Gasthof", 59, {{24, 0, "0049 1"}}, 12000},
    };
    return pois;
}

inline std::vector<std::string> CategoryNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        names.push_back("Category " + std::to_string(i));
    }
    names[58] = "Bar";
    names[59] = "Hotel";
    names[62] = "Mountain Hut";
    return names;
}

inline roadmapwriter::Theme Grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = 2 * kBlock;
    t.top = kBlock;
    t.blockSize = kBlock;
    t.layers = std::move(layers);
    return t;
}

// The map of the tests in the version's data; `change` may alter it first.
inline MapDirectory ReaderMap(uint8_t version)
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    map.townsTheme = "towns";
    map.utmZone = "32T";
    map.maxCities["pois"] = "20";

    roadmapwriter::Theme roads = Grid(roadmapwriter::kLines, {{2, 12}, {25, 35}});
    std::vector<NamedObject> streets;
    for (const StreetObject& s : Streets()) {
        Object o;
        o.id = s.id;
        o.code = 2;
        o.parts = {{{s.x, 5000}, {s.x + 50, 5040}}};
        o.cities = {static_cast<uint16_t>(s.city)};
        roads.objects.push_back(o);
        streets.push_back({s.id, s.city, s.name, s.kind, s.street, 0, s.attributes});
    }
    roadmapwriter::Theme pois = Grid(roadmapwriter::kPoints, {{58, 59, 62}});
    std::vector<NamedObject> named;
    for (const PoiObject& p : Pois()) {
        Object o;
        o.id = p.id;
        o.code = p.code;
        o.parts = {{{p.x, 6000}}};
        o.cities = {static_cast<uint16_t>(p.city)};
        pois.objects.push_back(o);
        named.push_back({p.id, p.city, p.name, 0, {}, p.code, p.attributes});
    }
    // Town ids are their cities' reference numbers: 1 and 2 in the west
    // block, 3 to 7 in the east.
    roadmapwriter::Theme towns = Grid(roadmapwriter::kPoints, {{10}});
    for (int32_t ref = 1; ref <= 7; ++ref) {
        Object o;
        o.id = ref;
        o.code = 10;
        o.parts = {{{ref <= 2 ? 500 * ref : kBlock + 500 * ref, 7000}}};
        towns.objects.push_back(o);
    }
    roadmapwriter::Theme areas = Grid(roadmapwriter::kPolygons, {{40}});
    areas.mode = 5;
    Object lake;
    lake.id = 1;
    lake.code = 40;
    lake.parts = {{{100, 100}, {900, 100}, {900, 900}}};
    areas.objects = {lake};
    map.themes = {{"roads", roads, {}}, {"pois", pois, {}}, {"towns", towns, {}}, {"areas", areas, {}}};

    map.indexes["roads"] = roadmapwriter::IndexOf(streets, false, 8);
    map.indexes["pois"] = roadmapwriter::IndexOf(named, true, 8);
    map.indexes["pois"].categories = CategoryNames();
    map.indexes["towns"] = roadmapwriter::IndexOf({}, false, 8);

    map.cities.version = version;
    map.cities.lists = {{"Alba", "Bormio", "Castello", "Dorf", "Erlen"}, {"Aldo", "Bormio", "Faro"}};
    map.cities.references = {1, 2, 3, 4, 5, 6, 7};
    map.countries.version = version;
    map.countries.blocks = {{{"Avaria", 0, 5}}, {{"Belmonte", 3, 7}}};
    return map;
}

// A test with a folder of its own and the map written there.
class ReaderMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-reader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
    }

    // Writes the map and opens it; the number of references it holds is 1.
    void OpenMap(const MapDirectory& map)
    {
        std::string error;
        ASSERT_TRUE(roadmapwriter::WriteMapDirectory(map, folder_, &error)) << error;
        ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    }
    std::string Project() const { return folder_ + "/map.prj.EU"; }
    std::string Config() const { return folder_ + "/ConfigFiles/"; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace readermap
