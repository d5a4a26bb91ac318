/*
 * Stands in for the map reader and neighbouring windows, so the search windows run without map
 * data. A test fills TestPoiMap(); the wrapped reader calls and the city name list then answer
 * from it, and the window openers append a line to Gui().calls. Both the map and NameWinResult()
 * outlive a single test, so the fixture sets them again in SetUp.
 */
#include "road/gui/tests/poisearch/poi_search_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/NameLists.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"
#include "road/userdata/CRecentLocations.h"

PoiMap& TestPoiMap()
{
    static PoiMap map;
    return map;
}

uint32_t& NameWinResult()
{
    static uint32_t result = 0x80000000u;
    return result;
}

namespace {
// The pointer refers into TestPoiMap() and dangles once that entry is erased or the map replaced.
// Index -1 is looked up like any other key.
const std::vector<PoiCategory>* categoriesOf(int32_t city)
{
    const auto found = TestPoiMap().categories.find(city);
    return found == TestPoiMap().categories.end() ? nullptr : &found->second;
}
} // namespace

extern "C" {
// The linker's --wrap option redirects calls by symbol name, so the mangled part must match the
// real signature exactly; extern "C" keeps the compiler from mangling it again.
ERRORCODE __wrap__Z28MAPDATAREADER_FindCityByNameRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const MYSTRING& name)
{
    const auto found = TestPoiMap().cities.find(name);
    return found == TestPoiMap().cities.end() ? -1 : found->second;
}

ERRORCODE
__wrap__Z32MAPDATAREADER_GetPoiCategoryListiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPSt6vectorIS4_SaIS4_EEPS7_IiSaIiEE(
    int32_t city, const MYSTRING&, std::vector<MYSTRING>* names, std::vector<int32_t>* ids)
{
    // An unknown index adds nothing yet still answers 1, so callers must look at the lists. A
    // category without points is listed too.
    if (const auto* categories = categoriesOf(city)) {
        for (const PoiCategory& category : *categories) {
            names->push_back(category.name);
            ids->push_back(category.id);
        }
    }
    return 1;
}

ERRORCODE
__wrap__Z35MAPDATAREADER_GetPoiSubCategoryListiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiPSt6vectorIS4_SaIS4_EEPS7_IiSaIiEE(
    int32_t city, const MYSTRING&, int32_t id, std::vector<MYSTRING>* names, std::vector<int32_t>* ids)
{
    if (const auto* categories = categoriesOf(city)) {
        for (const PoiCategory& category : *categories) {
            // No break after a match: categories sharing an id all add their points.
            if (category.id != id) {
                continue;
            }
            for (const auto& [name, objectId] : category.points) {
                names->push_back(name);
                ids->push_back(objectId);
            }
        }
    }
    return 1;
}

ERRORCODE
__wrap__Z27MAPDATAREADER_GetIdsForNameiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_PSt6vectorIiSaIiEE(
    int32_t city, const MYSTRING&, const MYSTRING& name, std::vector<int32_t>* ids)
{
    if (const auto* categories = categoriesOf(city)) {
        for (const PoiCategory& category : *categories) {
            for (const auto& [point, objectId] : category.points) {
                // Exact match over all categories, so a name used twice gives several ids. With
                // the fixture's Museum category (id 2), "Museum 2" gives 1000 * 2 + 1 = 2001.
                if (point == name) {
                    ids->push_back(objectId);
                }
            }
        }
    }
    return 1;
}

} // extern "C"

// The map's themes and its nearest points, which window 0 hands on: taken.
int32_t MAPDE_SetThemeSymbols(MYSTRING, const std::vector<int32_t>*) { return 1; }
bool CNewRVXController::ShowNearestPOIs(int32_t) { return true; }

// Window 22 as far as these windows see it: it reads the chosen category
// and its id, takes the focus and hides window 21's help bar itself.
uint32_t wm_PoiNameWinOpen()
{
    Gui().calls.push_back("wm_PoiNameWinOpen " + std::to_string(wm_Win21ChosenId()) + " " + wm_Win21ChosenName() +
                          " / " + wm_GetSelectedPoiEntry()->text3);
    // The focus moves even when NameWinResult() holds a failure.
    wm_SetCurrentWindow(WINID_POI_NAME);
    return NameWinResult();
}

uint32_t wm_NameWinOpen()
{
    // Unlike wm_PoiNameWinOpen, this leaves the current window unchanged.
    Gui().calls.push_back("wm_NameWinOpen");
    return NameWinResult();
}

uint32_t wm_StreetWinOpen()
{
    Gui().calls.push_back("wm_StreetWinOpen");
    return 0x80000000u;
}

bool namelist_BuildForCity(const MYSTRING&, std::vector<MYSTRING>& names, std::vector<int32_t>& ids)
{
    names.clear();
    ids.clear();
    // The requested name is ignored; places come in the map's key order, so LYON (7) precedes
    // PARIS (4).
    for (const auto& [city, index] : TestPoiMap().cities) {
        names.push_back(city);
        ids.push_back(index);
    }
    return !names.empty();
}

bool namelist_BuildCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstNumbers,
                             std::vector<int32_t>& secondNumbers)
{
    names = {"France"};
    firstNumbers.assign(1, 0);
    secondNumbers.assign(1, 0);
    return true;
}

// The map cursor stands still.
void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
}
