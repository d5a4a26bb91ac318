// The point-of-interest search windows' neighbours for their tests: the
// map's places and categories answered through the map reader's calls
// (wrapped at link time), and the two name windows and the street window
// recorded in Gui().calls with what they would read of window 21.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct PoiCategory {
    int32_t id;
    std::string name;
    // The category's points: (name, object id).
    std::vector<std::pair<std::string, int32_t>> points;
};

struct PoiMap {
    // Index of each place the map knows; others answer -1.
    std::map<std::string, int32_t> cities;
    // The categories of each place index, -1 for the whole map.
    std::map<int32_t, std::vector<PoiCategory>> categories;
};
PoiMap& TestPoiMap();

// The result wm_NameWinOpen and wm_PoiNameWinOpen answer.
uint32_t& NameWinResult();
