// The marine setup pages' lists: the anchor-alarm radius of the navigation
// page in metres or feet, and the units page's depth-unit and language
// lists.
#pragma once

#include "ui/wn_api.h"

#include <cstdint>

namespace fe_setup {

// The navigation page: row 1's radius list in draw area 0 (entries 0 off,
// 1 15 m, 2 30 m, 3 50 m), its texts chosen by the distance unit.
constexpr int32_t kNavigationRowAnchor = 1;
constexpr int32_t kAnchorArea = 0;
constexpr int32_t kAnchorEntries = 4;
extern ScrollList SetupNavigationScrollList;
extern const int32_t SetupNavigationMtLangArray[kAnchorEntries];
extern const int32_t SetupNavigationFtLangArray[kAnchorEntries];

// The units and language page: the depth-unit row between the distance
// and the bearing rows, its choice list after the time and bearing ones
// (the draw areas and those lists as in the outdoor page), eleven
// languages whose numbers are their entries.
constexpr int32_t kMarineUnitsRowDepth = 2, kMarineUnitsRowBearing = 3, kMarineUnitsRowLanguage = 4;
constexpr int32_t kDepthChoice = 2;
constexpr int32_t kDepthUnits = 3;
constexpr int32_t kMarineLanguages = 11;

} // namespace fe_setup
