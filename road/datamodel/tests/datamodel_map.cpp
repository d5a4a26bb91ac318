/*
 * Builds a small map from fixed tables and opens it for each test through the map data reader. The
 * tables become themes whose objects are numbered and entered in a name index, and the numbers are
 * kept by key so that tests can ask for an object without knowing its id. SetUp resets the
 * recorded calls, names the themes, writes and opens the map, and then notes where the use case
 * numbering stands. TearDown relies on that note to check the ids given out since, before it
 * closes the map and deletes the folder.
 */
#include "road/datamodel/tests/datamodel_map.h"

#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/MapDataReader.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace dmmap {

using roadmapwriter::MapDirectory;
using roadmapwriter::NamedObject;
using roadmapwriter::Object;

// An empty name and a null name differ: "" still gets a town and an index entry, null gets
// neither. Other tests depend on the exact distances, so moving a road can change which object is
// nearest.
const std::vector<MapObject>& Roads()
{
    static const std::vector<MapObject> roads = {
        {"via_roma", 3, {{1000, 1000}, {1050, 1000}, {1100, 1020}}, "Via Roma", kAlba},
        {"blanks", 3, {{1000, 8000}, {1010, 8000}}, "   ", kAlba},
        // The same place: a trail first, a road 4 units further.
        {"trail10", 10, {{2990, 3000}, {3010, 3000}}, "", kAlba},
        {"road3", 3, {{2990, 3004}, {3010, 3004}}, " Strada ", kAlba},
        // Unnamed roads of each class.
        {"u3", 3, {{5000, 5000}, {5010, 5000}}, "", kBormio},
        {"u10", 10, {{5200, 5000}, {5210, 5000}}, "", kBormio},
        {"u11", 11, {{5400, 5000}, {5410, 5000}}, "", kBormio},
        {"u29", 29, {{5600, 5000}, {5610, 5000}}, "", kBormio},
        {"u31", 31, {{5800, 5000}, {5810, 5000}}, "", kBormio},
        // Ends shared in each way with c1.
        {"c1", 3, {{7000, 1000}, {7050, 1000}, {7100, 1000}}, nullptr, 0},
        {"c2", 3, {{7100, 1000}, {7200, 1100}}, nullptr, 0},
        {"c4", 3, {{6900, 900}, {7000, 1000}}, nullptr, 0},
        {"c5", 3, {{7100, 1100}, {7100, 1000}}, nullptr, 0},
        {"c6", 3, {{7100, 1000}, {7000, 1000}}, nullptr, 0},
        {"c7", 3, {{7500, 1500}, {7600, 1500}}, nullptr, 0},
        // The nearer road has no town, the next one has.
        {"corso", 3, {{9000, 1000}, {9010, 1000}}, "Corso", kNoTown},
        {"bormio_road", 3, {{9000, 1006}, {9010, 1006}}, "", kBormio},
        // An unnamed road beside a point of interest.
        {"poi_road", 3, {{4000, 7000}, {4010, 7000}}, "", kAlba},
        // A named road 8 units from a point of interest.
        {"viale", 3, {{6000, 8000}, {6010, 8000}}, "Viale", kAlba},
    };
    return roads;
}

// The distances to the roads are deliberate test data: "bar" lies 3 units from "poi_road", and
// "unnamed_poi" 6 units from "road3" and 10 from "trail10".
const std::vector<MapObject>& Pois()
{
    static const std::vector<MapObject> pois = {
        {"bar", 58, {{4005, 7003}}, "Bar Centrale", kAlba},
        {"hotel", 59, {{6005, 8008}}, "Hotel Roma", kAlba},
        {"unnamed_poi", 62, {{3000, 3010}}, "", kBormio},
    };
    return pois;
}

namespace {

// The bounds have to enclose the objects of the tables, whose largest coordinates are x = 9010 and
// y = 8008.
roadmapwriter::Theme Grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = 20000;
    t.top = 10000;
    t.blockSize = 10000;
    t.layers = std::move(layers);
    return t;
}

// The theme of the objects, numbered, with their name index.
roadmapwriter::Theme Objects(uint8_t kind, std::vector<std::vector<uint8_t>> layers,
                             const std::vector<MapObject>& objects, bool poiLayout, roadmapwriter::NameIndex* index,
                             std::map<std::string, int32_t>* ids)
{
    roadmapwriter::Theme theme = Grid(kind, std::move(layers));
    for (const MapObject& m : objects) {
        Object o;
        o.code = m.code;
        o.parts = {m.points};
        if (m.name != nullptr) {
            o.cities = {static_cast<uint16_t>(m.town)};
        }
        theme.objects.push_back(o);
    }
    std::string error;
    EXPECT_TRUE(roadmapwriter::NumberObjects(theme, &error)) << error;
    std::vector<NamedObject> named;
    // Ids are matched to keys by position, so the theme's objects have to stay in the order of the
    // table.
    for (size_t i = 0; i < objects.size(); ++i) {
        (*ids)[objects[i].key] = theme.objects[i].id;
        if (objects[i].name != nullptr) {
            named.push_back({theme.objects[i].id, objects[i].town, objects[i].name, 0, {}, objects[i].code, {}});
        }
    }
    *index = roadmapwriter::IndexOf(named, poiLayout, 8);
    return theme;
}

} // namespace

MapDirectory DataModelMap(uint8_t version, std::map<std::string, int32_t>* ids)
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    roadmapwriter::NameIndex roadIndex;
    roadmapwriter::NameIndex poiIndex;
    const roadmapwriter::Theme roads =
        Objects(roadmapwriter::kLines, {{3, 10, 11}, {29, 31}}, Roads(), false, &roadIndex, ids);
    const roadmapwriter::Theme pois = Objects(roadmapwriter::kPoints, {{58, 59, 62}}, Pois(), true, &poiIndex, ids);
    roadmapwriter::Theme areas = Grid(roadmapwriter::kPolygons, {{40}});
    areas.mode = 5;
    Object lake;
    // This theme does not pass through the numbering, so its only object gets its id by hand, and
    // the same id is entered under "lake".
    lake.id = 1;
    lake.code = 40;
    lake.parts = {{{300, 200}, {900, 100}, {900, 900}}};
    areas.objects = {lake};
    (*ids)["lake"] = 1;
    map.themes = {{"roads", roads, {}}, {"pois", pois, {}}, {"areas", areas, {}}};
    map.indexes["roads"] = roadIndex;
    map.indexes["pois"] = poiIndex;
    // Has to follow the assignment of the index, which would otherwise overwrite the categories.
    map.indexes["pois"].categories = std::vector<std::string>(64, "Category");
    map.cities.version = version;
    // Only three names are listed, so a reference such as kNoTown leads past the end and yields no
    // town.
    map.cities.lists = {{"Aiola", "Alba", "Bormio"}};
    map.cities.references = {1, 2, 3, 4, 5, 6, 7};
    map.countries.version = version;
    map.countries.blocks = {{{"Avaria", 0, 3}}};
    return map;
}

void DataModelTest::SetUp()
{
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/k5-datamodel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    dm_ResetCalls();
    DataModelCalls& calls = dm_Calls();
    calls.mapVariables.DefaultRoutingTheme = "roads";
    calls.mapVariables.DefaultPoiTheme = "pois";
    calls.mapVariables.FavouriteDisplayScale = 5000;
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Codes 10, 11, 31 and 62 have no entry, and two values carry a stray space.
    std::ofstream(folder_ + "/categorynames.ini") << "[roads]\n3=Main road\n29=Cycle path\n[pois]\n58=Bar \n59= Hotel\n";
    calls.catNames.Load(folder_ + "/categorynames.ini");
    OpenMap(4);
    UseCasesHandedOut();
}

void DataModelTest::TearDown()
{
    // Every use case handed out during the test was handed back.
    UseCasesHandedOut();
    // The call above moved lastUseCase_ to a fresh probe, so the range covers each id given out
    // since SetUp, earlier probes included.
    for (int32_t id = firstUseCase_; id < lastUseCase_; ++id) {
        EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(id), 0) << "use case " << id;
    }
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
    std::filesystem::remove_all(folder_);
}

// The open map is closed before its files are written again in the same folder. Ids from the
// former map are dropped, so tests have to ask for them anew.
void DataModelTest::OpenMap(uint8_t version)
{
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
    ids_.clear();
    std::string error;
    ASSERT_TRUE(roadmapwriter::WriteMapDirectory(DataModelMap(version, &ids_), folder_, &error)) << error;
    ASSERT_EQ(MAPDATAREADER_Initialise(folder_ + "/map.prj.EU"), 1);
    ASSERT_EQ(MAPDATAREADER_GetMapDataVersion(), version);
    // The countries are read at start, as the program's country list does.
    std::vector<MYSTRING> countries;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    ASSERT_EQ(MAPDATAREADER_ReadCountries(&countries, &first0, &first1), 1);
}

// An unknown key fails the test but does not stop it; the caller goes on with -1.
int32_t DataModelTest::Id(const std::string& key) const
{
    const auto it = ids_.find(key);
    EXPECT_NE(it, ids_.end()) << key;
    return it == ids_.end() ? -1 : it->second;
}

// Searches the tables, not the ids, so "lake" has an id but no position here. "via_roma" gives
// (1000, 1000).
tagVERTEX DataModelTest::At(const std::string& key) const
{
    for (const auto* list : {&Roads(), &Pois()}) {
        for (const MapObject& m : *list) {
            if (key == m.key) {
                return {m.points.front().x, m.points.front().y};
            }
        }
    }
    ADD_FAILURE() << key;
    return {0, 0};
}

// Registers a probe and compares its id with that of the previous probe, which relies on ids
// rising by one. If the last probe was 5 and the code under test took 6 and 7, the new probe is 8
// and the result is 8 - 5 - 1 = 2. The first call only sets the starting point, and its result
// means nothing.
int32_t DataModelTest::UseCasesHandedOut()
{
    int32_t probe = -1;
    EXPECT_EQ(MAPDATAREADER_RegisterUseCase(&probe), 1);
    MAPDATAREADER_UnRegisterUseCase(probe);
    if (lastUseCase_ == 0 && firstUseCase_ == 0) {
        firstUseCase_ = probe + 1;
    }
    const int32_t handedOut = probe - lastUseCase_ - 1;
    lastUseCase_ = probe;
    return handedOut;
}

}  // namespace dmmap
