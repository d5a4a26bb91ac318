// The sandbox card's road map read back through the map data reader: the
// project opens at data version 3 around the feeds' position, the
// countries, cities, towns, streets and points of interest answer by name,
// and the roads are numbered as the road network numbers its links.
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/sandbox_test.h"

#include "platform/nv.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/MapDataReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <set>

namespace {

// Checks the written road map twice: through the map data reader, on files laid into a fresh
// sandbox for each fixture test, and directly on the in-memory description that the expected
// values come from. The fixture writes the card's files and then opens the reader on them, so its
// tests start with an open map. Lookups lead from one to the next: a city number narrows a name
// search, the ids found there feed the attribute calls. The last test needs no files and checks
// the description's own numbering and connections.
class SandboxRoadMapTest : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base class comes first because root_, which the map is written to, belongs to the
        // sandbox it sets up. A fatal failure in any of these steps skips the test body, but
        // TearDown still runs.
        SandboxTest::SetUp();
        ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
        // The system's path, as the road program names it: the readers
        // resolve the card's files in the sandbox.
        ASSERT_EQ(MAPDATAREADER_Initialise("/mnt/SD/EuropeMap/map.prj.EU"), 1);
    }
    void TearDown() override
    {
        // The reader is closed while the sandbox with its files still stands, in the reverse order
        // of SetUp.
        MAPDATAREADER_UnInitialise();
        SandboxTest::TearDown();
    }

    // The name must be one of the description's towns: the search result is dereferenced without a
    // check for the end.
    static const SandboxTown& Town(const std::string& name)
    {
        const auto& towns = sandbox_RoadMap().towns;
        return *std::find_if(towns.begin(), towns.end(), [&](const SandboxTown& t) { return t.name == name; });
    }
};

TEST_F(SandboxRoadMapTest, TheChartOpensAroundTheFeedsPosition)
{
    EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), 3);
    EXPECT_EQ(MapProjectionFlag, 0);
    const NvGeoPos geo = {45.5, 10.25};
    NvMeterPos here = {};
    // The extent and the roads are in metres, so the position in degrees has to be converted
    // before it can be compared with them.
    ASSERT_EQ(nv_DegrToMeter(&geo, &here), KTX_SUCCESS);
    tagMAPRECT extent = {};
    ASSERT_EQ(MAPDATAREADER_GetRoadNetworkInfo(&extent), 1);
    // The map must reach more than 5000 beyond the position on all four sides; an edge at exactly
    // 5000 fails. The y values grow from bottom to top.
    EXPECT_LT(extent.left, here.x - 5000);
    EXPECT_GT(extent.right, here.x + 5000);
    EXPECT_LT(extent.bottom, here.y - 5000);
    EXPECT_GT(extent.top, here.y + 5000);
    for (const char* theme : {SANDBOX_ROUTING_THEME, SANDBOX_POI_THEME, SANDBOX_TOWNS_THEME, SANDBOX_AREA_THEME}) {
        int32_t count = 0;
        EXPECT_EQ(MAPDATAREADER_GetObjectCount(theme, &count), 1) << theme;
        EXPECT_GT(count, 0) << theme;
    }
    uint8_t kind = 0;
    std::vector<uint8_t> codes;
    ASSERT_EQ(MAPDATAREADER_GetThemeLayerCodes(SANDBOX_POI_THEME, &kind, &codes), 1);
    // In Bergdorf's category list, read in a later test, these codes belong to Restaurant, Hotel
    // and Mountain Hut.
    for (const uint8_t code : {58, 59, 62}) {
        // The cast makes a failure print the code as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << int(code);
    }

    // Roads lie at the feeds' position.
    int32_t useCase = 0;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    std::vector<int32_t> ids;
    // The class limit is a byte, and 255 is the highest it can hold, so no link class is held back
    // from this search.
    ASSERT_EQ(MAPDATAREADER_SearchObjects(useCase, SANDBOX_ROUTING_THEME, {here.x, here.y}, 500, &ids, 255, nullptr),
              1);
    std::vector<MYSTRING> names;
    // In place of a city number, -1 ties the lookup to no single city.
    ASSERT_EQ(MAPDATAREADER_GetNamesForIds(-1, SANDBOX_ROUTING_THEME, ids, &names), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "E 11"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "E 45"), names.end());
    MAPDATAREADER_UnRegisterUseCase(useCase);

    // The chart is the road program's, set up by the program's own files.
    EXPECT_FALSE(std::filesystem::exists(Path("/mnt/SD/EuropeMap/charts.ini")));
    EXPECT_FALSE(std::filesystem::exists(Path("/mnt/SD/charts.ini")));
}

TEST_F(SandboxRoadMapTest, CountriesCitiesAndTowns)
{
    std::vector<MYSTRING> countries;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    ASSERT_EQ(MAPDATAREADER_ReadCountries(&countries, &first0, &first1), 1);
    // The order counts, not just the names: a town's country field is used below as an index into
    // this list, 0 for Italia and 1 for Svizzera.
    EXPECT_EQ(countries, (std::vector<MYSTRING>{"Italia", "Svizzera"}));
    std::vector<MYSTRING> cities;
    MAPDATAREADER_GetCitiesOfPartition("Italia", nullptr, &cities);
    EXPECT_EQ(cities, (std::vector<MYSTRING>{"Castelnuovo", "Montebello", "Pianello", "Rivalta"}));
    // Emptied so that no Italian name can remain in the list compared for Svizzera.
    cities.clear();
    MAPDATAREADER_GetCitiesOfPartition("Svizzera", nullptr, &cities);
    EXPECT_EQ(cities, (std::vector<MYSTRING>{"Bergdorf", "Hohenau", "Seewil"}));

    for (const SandboxTown& t : sandbox_RoadMap().towns) {
        SCOPED_TRACE(t.name);
        // The same street text is put before every town, so what tells the towns apart here is the
        // name in brackets.
        EXPECT_EQ(MAPDATAREADER_FindCityByName("Via Roma (" + t.name + ")"), t.cityId);
        std::vector<int32_t> ids;
        EXPECT_EQ(MAPDATAREADER_GetIdsForName(-1, SANDBOX_TOWNS_THEME, t.name, &ids), 1);
        // A town has two numbers: reference is its object in the towns theme, cityId the city that
        // streets and points of interest are looked up under.
        EXPECT_EQ(ids, std::vector<int32_t>{t.reference});
        std::vector<MYSTRING> names;
        EXPECT_EQ(MAPDATAREADER_GetNamesForIds(-1, SANDBOX_TOWNS_THEME, {t.reference}, &names), 1);
        EXPECT_EQ(names, std::vector<MYSTRING>{t.name});
        // The town object's city is the town, in its country.
        std::vector<int32_t> cityIds;
        std::vector<MYSTRING> cityNames;
        std::vector<MYSTRING> countryNames;
        ASSERT_EQ(MAPDATAREADER_GetPartitionNames(SANDBOX_TOWNS_THEME, {t.reference}, &cityIds, &cityNames,
                                                  &countryNames),
                  1);
        EXPECT_EQ(cityIds, std::vector<int32_t>{t.cityId});
        EXPECT_EQ(cityNames, std::vector<MYSTRING>{t.name});
        EXPECT_EQ(countryNames, std::vector<MYSTRING>{countries[static_cast<size_t>(t.country)]});
    }
}

TEST_F(SandboxRoadMapTest, StreetsAndPointsOfInterestByName)
{
    // Every road answers its name and the code of its link class. Zoomed
    // in, the map draws every class (one scale key each): a search at a
    // point of the road with the drawn classes' count as its class limit,
    // as a pick on the map searches, finds it.
    const roadmapwriter::MapDirectory directory = sandbox_RoadMapDirectory();
    // The presentation is optional and is dereferenced on the next line, so the test has to stop
    // here if it is absent.
    ASSERT_TRUE(directory.presentation.has_value());
    const auto& themes = directory.presentation->themes;
    const auto roadKeys = std::find_if(themes.begin(), themes.end(), [](const roadmapwriter::ThemeKeys& t) {
        return t.name == SANDBOX_ROUTING_THEME;
    });
    ASSERT_NE(roadKeys, themes.end());
    const auto drawn = static_cast<uint8_t>(roadKeys->scales.size());
    for (const SandboxRoad& r : sandbox_RoadMap().roads) {
        std::vector<MYSTRING> names;
        ASSERT_EQ(MAPDATAREADER_GetNamesForIds(-1, SANDBOX_ROUTING_THEME, {r.id}, &names), 1);
        EXPECT_EQ(names, std::vector<MYSTRING>{r.name}) << r.id;
        // No road can have this code, as the expected ones start at 10, so a call that leaves the
        // variable untouched is noticed.
        int32_t code = -5;
        int32_t useCase = 0;
        ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
        EXPECT_EQ(MAPDATAREADER_GetObjectFeatureCode(useCase, r.id, SANDBOX_ROUTING_THEME, &code), 1);
        // The class appears in both digits, one higher in the tens: class 0 gives 10, class 2
        // gives 10 * 3 + 2 = 32.
        EXPECT_EQ(code, 10 * (r.linkClass + 1) + r.linkClass) << r.id;
        std::vector<int32_t> found;
        // The middle of the first segment, rather than an end, because ends are shared with other
        // roads. Integer division drops a half, so x values 101 and 104 give 102, well within the
        // search distance of 5.
        const tagVERTEX on{(r.points[0].x + r.points[1].x) / 2, (r.points[0].y + r.points[1].y) / 2};
        MAPDATAREADER_SearchObjects(useCase, SANDBOX_ROUTING_THEME, on, 5, &found, drawn, nullptr);
        EXPECT_NE(std::find(found.begin(), found.end(), r.id), found.end()) << r.name;
        MAPDATAREADER_UnRegisterUseCase(useCase);
    }

    const int32_t castelnuovo = Town("Castelnuovo").cityId;
    std::vector<int32_t> numbers;
    std::vector<MYSTRING> names;
    ASSERT_EQ(MAPDATAREADER_SearchNames(castelnuovo, SANDBOX_ROUTING_THEME, "", &numbers, &names), 1);
    // The reader's order is compared as well, and unlike the city lists it is not alphabetical.
    EXPECT_EQ(names, (std::vector<MYSTRING>{"SP 1", "SP 5", "Via Roma", "Via Garibaldi", "Corso Italia"}));
    std::vector<int32_t> ids;
    ASSERT_EQ(MAPDATAREADER_GetIdsForName(castelnuovo, SANDBOX_ROUTING_THEME, "Via Roma", &ids), 1);
    // Exactly one match within the city is required, since the street data below is read from the
    // first entry for this id.
    ASSERT_EQ(ids.size(), 1u);
    names.clear();
    std::vector<StreetInfo> streets;
    ASSERT_EQ(MAPDATAREADER_GetCityStreets(castelnuovo, SANDBOX_ROUTING_THEME, ids, &names, &streets), 1);
    EXPECT_EQ(streets[0].firstSideFirst, 1);
    EXPECT_EQ(streets[0].firstSideLast, 29);
    EXPECT_EQ(streets[0].secondSideLast, 30);
    EXPECT_EQ(streets[0].firstSideScheme, 1);

    const int32_t bergdorf = Town("Bergdorf").cityId;
    names.clear();
    numbers.clear();
    ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(bergdorf, SANDBOX_POI_THEME, &names, &numbers), 1);
    // Names and numbers are parallel lists: the entry at one index in both is one category, such
    // as Hotel with 59.
    EXPECT_EQ(names, (std::vector<MYSTRING>{"Restaurant", "Hotel", "Mountain Hut"}));
    EXPECT_EQ(numbers, (std::vector<int32_t>{58, 59, 62}));
    names.clear();
    numbers.clear();
    // 62 is the number just listed for Mountain Hut, so the hut itself is expected as the only
    // entry.
    ASSERT_EQ(MAPDATAREADER_GetPoiSubCategoryList(bergdorf, SANDBOX_POI_THEME, 62, &names, &numbers), 1);
    EXPECT_EQ(names, std::vector<MYSTRING>{"Edelweisshaus"});
    ids.clear();
    ASSERT_EQ(MAPDATAREADER_GetIdsForName(bergdorf, SANDBOX_POI_THEME, "Edelweisshaus", &ids), 1);
    std::vector<PoiAttribute> heights;
    ASSERT_EQ(MAPDATAREADER_GetAttributeValues(-1, SANDBOX_POI_THEME, 37, ids, &heights), 1);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_EQ(heights[0].NumberValue(), 2350);
    names.clear();
    numbers.clear();
    ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, SANDBOX_POI_THEME, &names, &numbers), 1);
    // Without a city the list holds 63 categories, against the three found in Bergdorf. The size
    // must hold before entry 40 is read.
    ASSERT_EQ(names.size(), 63u);
    EXPECT_EQ(names[40], "Fuel Station");
}

// The network of the same roads numbers its links tile by tile (the
// blocks, bottom row first) and within a tile by link class: the roads'
// ids follow that order from 1, and the roads meet at their ends.
TEST(SandboxRoadDescription, RoadsAreNumberedAsTheNetworkNumbersItsLinks)
{
    const SandboxRoadMap& map = sandbox_RoadMap();
    const SandboxRoadGrid& grid = map.grid;
    const roadmapwriter::Theme theme = sandbox_RoutingTheme();
    const auto blockOf = [&](const roadmapwriter::Point& p) { return roadmapwriter::BlockOf(theme, p); };
    std::vector<const SandboxRoad*> byId;
    for (const SandboxRoad& r : map.roads) {
        byId.push_back(&r);
    }
    // Sorted by id, neighbours in the list are neighbours in the numbering, which the comparisons
    // below rely on.
    std::sort(byId.begin(), byId.end(), [](const SandboxRoad* a, const SandboxRoad* b) { return a->id < b->id; });
    std::set<int32_t> blocks;
    for (size_t i = 0; i < byId.size(); ++i) {
        // This allows neither gaps nor duplicates: with ids 1, 2, 2 the third road would be
        // expected to have 3 and fail.
        EXPECT_EQ(byId[i]->id, static_cast<int32_t>(i) + 1);
        // A road counts for the block of its first point, even where it runs on into another.
        blocks.insert(blockOf(byId[i]->points.front()));
        if (i > 0) {
            const int32_t before = blockOf(byId[i - 1]->points.front());
            const int32_t block = blockOf(byId[i]->points.front());
            EXPECT_LE(before, block) << byId[i]->id;
            // Classes are compared only inside one block, as each block starts over. Block 2 class
            // 4 followed by block 5 class 0 is in order; block 2 class 4 followed by block 2 class
            // 1 is not.
            if (before == block) {
                EXPECT_LE(byId[i - 1]->linkClass, byId[i]->linkClass) << byId[i]->id;
            }
        }
        // Steps fit the theme's signed byte deltas.
        for (size_t k = 1; k < byId[i]->points.size(); ++k) {
            // The limit is 127 in both directions, so a step also fits when the road is taken the
            // other way; -128 fits a signed byte but its reverse does not.
            EXPECT_LE(std::abs(byId[i]->points[k].x - byId[i]->points[k - 1].x), 127);
            EXPECT_LE(std::abs(byId[i]->points[k].y - byId[i]->points[k - 1].y), 127);
        }
    }
    EXPECT_GE(blocks.size(), 8u) << "roads spread over the tiles";

    // One network: the roads joined through their shared ends.
    std::vector<size_t> parent(map.roads.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    // The lookup also points each road it passes straight at the group's root, which shortens
    // later lookups. It calls itself, hence std::function instead of auto.
    const std::function<size_t(size_t)> root = [&](size_t i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    std::map<std::pair<int32_t, int32_t>, size_t> ends;
    for (size_t i = 0; i < map.roads.size(); ++i) {
        for (const roadmapwriter::Point& p : {map.roads[i].points.front(), map.roads[i].points.back()}) {
            // The first road with an end at a point is recorded there. A later one is not added
            // but merged into that road's group: if road 1 starts where road 0 ended, root(1) is
            // put under root(0). Roads that merely cross between their ends are not joined.
            const auto [it, added] = ends.emplace(std::pair{p.x, p.y}, i);
            if (!added) {
                parent[root(i)] = root(it->second);
            }
        }
    }
    for (size_t i = 0; i < map.roads.size(); ++i) {
        EXPECT_EQ(root(i), root(0)) << map.roads[i].name << " " << map.roads[i].id;
    }
    // The routing theme is the description's.
    ASSERT_EQ(theme.objects.size(), map.roads.size());
    EXPECT_EQ(theme.blockSize, grid.blockSize);
    EXPECT_EQ(theme.left, grid.left);
    EXPECT_EQ(theme.objects[3].id, map.roads[3].id);
}

}  // namespace
