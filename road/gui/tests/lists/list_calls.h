// What the list windows' tests stand in for: the map's category lists and
// name index, the map renderer's theme symbols, the nearest-POI search, the
// message boxes, the goto menu, the list legend bar and the chart list
// frame, each recording what it is asked.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <string>
#include <vector>

struct ListCalls {
    // The map's categories (the list's result 1 unless listResult says
    // otherwise), per city (-1 the whole map); sub-categories and name ids
    // answered from these tables.
    int32_t listResult = 1;
    std::vector<MYSTRING> categoryNames;
    std::vector<int32_t> categoryIds;
    std::vector<MYSTRING> subNames;
    std::vector<int32_t> subIds;
    std::vector<int32_t> nameIds;
    int32_t themeSymbolsResult = 1;
    std::vector<int32_t> themeSymbols;
    std::string symbolTheme;
    bool poisFound = true;
    // The map's country names; the address window's result.
    std::vector<MYSTRING> countryNames;
    uint32_t addressRunResult = 0x80000000u;
    // "ShowNearestPOIs 12", "wm_MsgBoxShowText 107 65 160 120 0",
    // "wm_MsgBoxShowHide 1", "wm_MsgBoxShowRequest 106 95 230 1",
    // "wm_GotoMenuClose", "wm_GotoMenuReopen", "wm_ListLegendBarShowHide 0",
    // "wm_ChartListLegendClose", "wm_ChartListFrameClose",
    // "GetPoiCategoryList -1 pois", "GetPoiSubCategoryList 3 pois 12",
    // "GetIdsForName 3 pois Name", "BuildCountries", "wm_CityWinOpen",
    // "wm_AddressSearchRun 0".
    std::vector<std::string> calls;

    bool Called(const std::string& call) const;
};

ListCalls& Lists();
void ResetLists();
// The controller's map variables: "pois" and "towns".
void SetThemes();
