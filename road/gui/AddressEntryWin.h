// Window 42, the ADDRESS tab's window: a header with CITY and COUNTRY (left
// opens the country window, right the city window) above the addresses and
// points of interest used before, two lines an entry, with the GOTO ADDRESS
// / DELETE ADDRESS popup (window 51). Using an entry hands it to the use-as
// menu (window 43). wm_AddressSearchRun and wm_GotoAddrProcessKey are
// declared in wm_windows.h.
#pragma once

#include "road/gui/CPopupMenuWin.h"
#include "road/gui/PageList.h"

class CAddressSearch;
class CRecentLocations;

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int32_t GOTOADDR_ROWS = 5;
constexpr int32_t GOTOADDR_ROWS_WITH_HELP_BAR = 4;
constexpr int32_t GOTOADDR_HELP_BAR = 38;

// The arrow icons of the header's element 1.
enum enumGOTOADDRICON : int32_t {
    GOTOADDRICON_HEADER = 0,
    GOTOADDRICON_HEADER_NO_COUNTRY,
    GOTOADDRICON_LIST_COUNTRIES,          // entries, two countries or more
    GOTOADDRICON_LIST_ONE_COUNTRY,        // entries, fewer than two
    GOTOADDRICON_EMPTY_LIST_COUNTRY,      // no entries, a country
    GOTOADDRICON_EMPTY_LIST_NO_COUNTRY,   // no entries, no country
    GOTOADDRICON_SELECTION,
    GOTOADDRICON_SELECTION_NO_COUNTRY,
    GOTOADDRICON_COUNT,
};

class CGotoAddrPopupMenuWin : public CPopupMenuWin {
public:
    CGotoAddrPopupMenuWin();
    uint32_t OnConfirm() override;
    uint32_t OnCancel() override;
};

CGotoAddrPopupMenuWin* wm_GotoAddrPopup();

// The entries of the travel mode: their count.
int32_t wm_GotoAddrLoadEntries();
uint32_t wm_GotoAddrGoto(int32_t index);
uint32_t wm_GotoAddrDelete();
uint32_t wm_GotoAddrDeleteNow();

// What the window shows, for the windows around it.
bool wm_GotoAddrIsOpen();
const PAGELIST& wm_GotoAddrRows();
const std::vector<std::pair<std::string, std::string>>& wm_GotoAddrEntries();
// Empties the entries (a search that reached window 43).
void wm_GotoAddrClearEntries();
int32_t wm_GotoAddrIcon();
int16_t wm_GotoAddrListTop();

// The user data of the address search: the recent-locations list of an
// outdoor mode (the first for mode 6, the second otherwise) and the address
// store; null without user data.
CRecentLocations* wm_ModeRecentList();
CAddressSearch* wm_AddressStore();

// The object id of the point of interest of that name in the city's
// categories (the category window's).
int32_t wm_PoiCatCollect(int32_t cityIndex, const std::string& name);
