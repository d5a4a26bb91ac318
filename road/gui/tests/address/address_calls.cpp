/*
 * Records what the address windows call, so that a test can check the calls and choose their
 * results. The functions here append their text to Gui().calls and, except for the category
 * look-up and the cursor, answer from the AddressResults() map. That map and TestMap() outlive a
 * single test, so a fixture has to reset both.
 */
#include "road/gui/tests/address/address_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"

uint32_t AddressRecorded(const std::string& name, const std::string& call)
{
    Gui().calls.push_back(call);
    // Looked up by the bare name, so one result set serves a call whatever its arguments.
    const auto found = AddressResults().find(name);
    return found == AddressResults().end() ? 0x80000000u : found->second;
}

namespace {
uint32_t recorded(const std::string& name, const std::string& call) { return AddressRecorded(name, call); }
uint32_t recorded(const std::string& name) { return AddressRecorded(name, name); }
} // namespace

std::map<std::string, uint32_t>& AddressResults()
{
    static std::map<std::string, uint32_t> results;
    return results;
}

uint32_t wm_Win21Clear() { return recorded("wm_Win21Clear"); }
uint32_t wm_Win19Open() { return recorded("wm_Win19Open"); }

AddressMap& TestMap()
{
    static AddressMap map;
    return map;
}

uint32_t wm_Win21PreloadForCity(int32_t cityIndex)
{
    wm_Win10SetHasCategories(TestMap().cityHasCategories);
    return recorded("wm_Win21PreloadForCity", "wm_Win21PreloadForCity " + std::to_string(cityIndex));
}

int32_t wm_PoiCatCollect(int32_t cityIndex, const std::string& name)
{
    recorded("wm_PoiCatCollect", "wm_PoiCatCollect " + std::to_string(cityIndex) + " " + name);
    // Answers from the index, not the results map: city 1 gives 71, which shows which city was
    // passed.
    return 70 + cityIndex;
}

// The map cursor stands still at a point of the test's choosing.
void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = kTestCursorX;
    *y = kTestCursorY;
}
