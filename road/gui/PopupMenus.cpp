// The five popup menus of window ids 50-54, each its list window's own:
// 50 the marker list's, 51 the address entry's, 52 the city window's, 53
// the street window's, 54 the recent points of interest's.
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MarkerList.h"
#include "road/gui/RecentPoiWin.h"
#include "road/gui/StreetWin.h"

CPopupMenuWin* wm_PopupMenu(int index)
{
    switch (index + WINID_POPUP_MENU_1) {
    case WINID_POPUP_MENU_2: return wm_GotoAddrPopup();
    case WINID_POPUP_MENU_3: return wm_RecentCityPopup();
    case WINID_POPUP_MENU_4: return wm_RecentStreetPopup();
    case WINID_POPUP_MENU_5: return wm_RecentPoiPopup();
    default: return wm_MarkerPopupMenu();
    }
}
