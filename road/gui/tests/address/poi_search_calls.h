// The point-of-interest search around the name windows: windows 20 and 21
// recorded as "name" in Gui().calls, and the place's index and category
// fills answered from the test's place.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PoiCategory {
    std::string name;
    int32_t id;
    std::vector<std::string> points;   // in the map's order
};

struct PoiTestMap {
    // The index the map reader gives the selected place.
    int32_t cityIndex = 4;
    std::vector<PoiCategory> categories;
    // Window 21's choice.
    std::string chosenName;
    int32_t chosenId = -1;
    // What the keyboard's first focus answers instead (0: the real one).
    uint32_t focusFailure = 0;
};
PoiTestMap& PoiMap();
