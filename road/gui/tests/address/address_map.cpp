#include "road/gui/tests/address/address_map.h"

#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <filesystem>

::testing::AssertionResult OpenAddressMap(const std::string& folder, const std::vector<AddressCountry>& countries)
{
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
        block.push_back({country.name, static_cast<int32_t>(places.size()), 0});
        places.insert(places.end(), country.places.begin(), country.places.end());
    }
    map.cities.lists = {places};
    for (size_t i = 0; i < places.size(); ++i) {
        map.cities.references.push_back(static_cast<int32_t>(i));
    }
    if (!block.empty()) {
        map.countries.blocks = {block};
    }
    map.indexes["roads"] = roadmapwriter::IndexOf({}, false, static_cast<int32_t>(places.size()) + 1);

    const std::string directory = folder + "/map";
    std::error_code ignored;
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
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
}
