// A map of one point-of-interest theme "signs" (layers 58, 59 and 62, and 40)
// for the sign fill's tests and benchmark: the points in the town Alba with
// their names (an empty name: not in the name index), written into the
// folder and opened.
#pragma once

#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <cstdint>
#include <string>
#include <vector>

struct SignPoi {
    uint8_t code;
    int32_t x;
    int32_t y;
    std::string name;
};

// False with the reason when the map cannot be written or opened.
inline bool WriteSignsMap(const std::vector<SignPoi>& pois, int32_t side, const std::string& folder,
                          std::string* error)
{
    roadmapwriter::Theme theme;
    theme.kind = roadmapwriter::kPoints;
    theme.right = side;
    theme.top = side;
    theme.blockSize = side / 2;
    theme.layers = {{58, 59, 62}, {40}};
    for (const SignPoi& p : pois) {
        roadmapwriter::Object o;
        o.code = p.code;
        o.parts = {{{p.x, p.y}}};
        o.cities = {1};
        theme.objects.push_back(o);
    }
    if (!roadmapwriter::NumberObjects(theme, error)) {
        return false;
    }
    std::vector<roadmapwriter::NamedObject> named;
    for (size_t i = 0; i < pois.size(); ++i) {
        if (!pois[i].name.empty()) {
            named.push_back({theme.objects[i].id, 1, pois[i].name, 0, {}, pois[i].code, {}});
        }
    }
    roadmapwriter::MapDirectory map;
    map.routingTheme = "signs";
    map.poiTheme = "signs";
    map.themes = {{"signs", theme, {}}};
    map.indexes["signs"] = roadmapwriter::IndexOf(named, true, 8);
    map.cities.lists = {{"Alba"}};
    map.cities.references = {1, 2};
    map.countries.blocks = {{{"Avaria", 0, 3}}};
    if (!roadmapwriter::WriteMapDirectory(map, folder, error)) {
        return false;
    }
    if (MAPDATAREADER_Initialise(folder + "/map.prj.EU") != 1) {
        *error = "the map does not open";
        return false;
    }
    return true;
}
