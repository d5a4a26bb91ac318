// The router the street tests stand in: the links meeting the loaded
// street are the test's.
#include "road/gui/tests/address/street_test.h"

#include "road/router/CRouterLib.h"
#include "road/router/RouterLib.h"

#include <algorithm>

std::vector<int32_t>& StreetCrossLinks()
{
    static std::vector<int32_t> links;
    return links;
}

int16_t ROUTERLIB_GetAdjacentLinks(int32_t, int16_t count, const int32_t*, int16_t* countOut, int32_t* linksOut)
{
    const size_t room = static_cast<size_t>(std::max<int16_t>(count, 0)) * ROUTERLIB_ADJACENT_ROOM;
    const size_t n = std::min(StreetCrossLinks().size(), room);
    std::copy(StreetCrossLinks().begin(), StreetCrossLinks().begin() + static_cast<std::ptrdiff_t>(n), linksOut);
    *countOut = static_cast<int16_t>(n);
    return 1;
}

// The controller's map variables as the windows read them, without the
// point-of-interest categories' unit.
RVX_MAP_VARIABLES* wm_GetMapVariables() { return GuiController().GetMapVariables(); }
std::string* wm_GetMapVariableText() { return &GuiController().GetMapVariables()->DefaultTownsTheme; }
int32_t CNewRVXController::getRoadNetworkID() { return 0; }

// The popups of the address windows by index from window 50; null for
// the others (making a popup re-creates the toolkit window they share).
CPopupMenuWin* wm_PopupMenu(int index)
{
    switch (index) {
    case WINID_POPUP_MENU_2 - WINID_POPUP_MENU_1: return wm_GotoAddrPopup();
    case WINID_POPUP_MENU_3 - WINID_POPUP_MENU_1: return wm_RecentCityPopup();
    case WINID_POPUP_MENU_4 - WINID_POPUP_MENU_1: return wm_RecentStreetPopup();
    default: return nullptr;
    }
}
