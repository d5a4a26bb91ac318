/*
 * Builds a small map on disk from a test's countries, places and points of interest, and opens it
 * with the real map reader. The places of all countries go into one flat list, and countries,
 * points and indexes refer to places by position in it. The map is described in memory first, then
 * written under the test's folder and opened; a failure at any step comes back as an assertion
 * result with its reason.
 */
#include "road/gui/tests/address/address_map.h"

#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <algorithm>
#include <filesystem>

::testing::AssertionResult OpenAddressMap(const std::string& folder, const std::vector<AddressCountry>& countries,
                                          const std::vector<AddressPoi>& pois)
{
    // Closed before its files are replaced below; a call that then fails leaves no map open.
    CloseAddressMap();
    roadmapwriter::MapDirectory map;
    map.routingTheme = "roads";
    roadmapwriter::Theme roads;
    roads.kind = roadmapwriter::kLines;
    roads.right = 10000;
    roads.top = 10000;
    roads.blockSize = 10000;
    roads.layers = {{2}};
    roadmapwriter::Object road;
    road.id = 1;
    road.code = 2;
    road.parts = {{{1000, 1000}, {1050, 1040}}};
    roads.objects = {road};
    map.themes = {{"roads", roads, {}}};

    std::vector<std::string> places;
    std::vector<roadmapwriter::Country> block;
    for (const AddressCountry& country : countries) {
        // The size before this country's places are added is the position of its first one: after
        // France with two places, Italia starts at 2.
        block.push_back({country.name, static_cast<int32_t>(places.size()), 0});
        places.insert(places.end(), country.places.begin(), country.places.end());
    }
    map.cities.lists = {places};
    // City reference r is city r.
    for (size_t i = 1; i < places.size(); ++i) {
        map.cities.references.push_back(static_cast<int32_t>(i));
    }
    if (!block.empty()) {
        map.countries.blocks = {block};
    }
    // One more than the places, so even a map without any has one block.
    const auto blocks = static_cast<int32_t>(places.size()) + 1;
    map.indexes["roads"] = roadmapwriter::IndexOf({}, false, blocks);

    if (!pois.empty()) {
        // Copies the road theme for its extent and block size; kind, layers and objects are
        // replaced.
        roadmapwriter::Theme points = roads;
        points.kind = roadmapwriter::kPoints;
        points.layers = {{}};
        points.objects.clear();
        std::vector<roadmapwriter::NamedObject> named;
        std::vector<std::string> categories(64);
        for (const AddressPoi& poi : pois) {
            const auto place = std::find(places.begin(), places.end(), poi.place);
            // Ids must run 1, 2, 3 in the order given, and categories stay below 64, the size of
            // the name table.
            if (place == places.end() || poi.category >= categories.size() ||
                poi.id != static_cast<int32_t>(named.size()) + 1) {
                return ::testing::AssertionFailure() << "point " << poi.id << ": no place " << poi.place
                                                     << ", category " << +poi.category << " or id out of order";
            }
            const auto city = static_cast<int32_t>(place - places.begin());
            roadmapwriter::Object o;
            o.id = poi.id;
            o.code = poi.category;
            // Ten units apart on one line: point 1 at 2010, 3000, point 2 at 2020, 3000.
            o.parts = {{{2000 + 10 * poi.id, 3000}}};
            o.cities = {static_cast<uint16_t>(city)};
            points.objects.push_back(o);
            // A category shared by several points is listed once in the layer.
            if (std::find(points.layers[0].begin(), points.layers[0].end(), poi.category) == points.layers[0].end()) {
                points.layers[0].push_back(poi.category);
            }
            named.push_back({poi.id, city, poi.name, 0, {}, poi.category, {}});
            categories[poi.category] = poi.categoryName;
        }
        map.poiTheme = "pois";
        map.themes.push_back({"pois", points, {}});
        map.indexes["pois"] = roadmapwriter::IndexOf(named, true, blocks);
        map.indexes["pois"].categories = categories;
    }

    const std::string directory = folder + "/map";
    std::error_code ignored;
    // Clears what an earlier call in the same folder wrote, so no old file mixes with the new map.
    std::filesystem::remove_all(directory, ignored);
    std::filesystem::create_directories(directory, ignored);
    std::string error;
    if (!roadmapwriter::WriteMapDirectory(map, directory, &error)) {
        return ::testing::AssertionFailure() << "map not written: " << error;
    }
    if (MAPDATAREADER_Initialise(directory + "/map.prj.EU") != 1) {
        return ::testing::AssertionFailure() << "map not opened";
    }
    return ::testing::AssertionSuccess();
}

void CloseAddressMap()
{
    // Repeats until the reader reports no open map, so it also does nothing when none is open.
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
}
