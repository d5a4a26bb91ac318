// Windows 20 and 21 around the name windows, recorded; window 21's choice
// is the test's.
#include "road/gui/tests/address/poi_search_calls.h"

#include "road/gui/CurrentWindow.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/tests/gui_calls.h"

// Opening either window makes it current, while window 21's choice is read from one map, built on
// first use and kept between tests until reset.
PoiTestMap& PoiMap()
{
    static PoiTestMap map;
    return map;
}

uint32_t wm_Win20Open()
{
    Gui().calls.push_back("wm_Win20Open");
    wm_SetCurrentWindow(WINID_POI_NAME_LIST);
    return 0x80000000u;
}
// Leaves the current window unchanged; the caller must set the next one.
uint32_t wm_Win20Hide()
{
    Gui().calls.push_back("wm_Win20Hide");
    return 0x80000000u;
}
uint32_t wm_Win21Show()
{
    Gui().calls.push_back("wm_Win21Show");
    wm_SetCurrentWindow(WINID_POI_CATEGORY);
    return 0x80000000u;
}
// The pointer holds only until chosenName is next changed.
const char* wm_Win21ChosenName() { return PoiMap().chosenName.c_str(); }
int32_t wm_Win21ChosenId() { return PoiMap().chosenId; }

