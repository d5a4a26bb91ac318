// Window 19: the points of interest used before in the chosen place, one
// row each ("category - name"), under the header NEW that starts a new
// search (window 20); from a row the GOTO POI / DELETE POI popup (window
// 54) hands the point to the use-as menu or deletes it from the recent
// ones. wm_Win19Create and wm_Win19ProcessKey are declared in wm_windows.h,
// wm_Win19Open in StreetOrPoiMenu.h.
#pragma once

#include "road/gui/CPopupMenuWin.h"
#include "road/gui/PageList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int32_t RECENTPOI_ROWS = 10;
constexpr int32_t RECENTPOI_HELP_BAR_ROWS = 8;
constexpr int32_t RECENTPOI_HELP_BAR = 40;
constexpr int32_t RECENTPOI_VISIBLE_CHARS = 20;
constexpr int32_t RECENTPOI_ROW_WIDTH = 215;
constexpr int32_t RECENTPOI_ROW_STEP = 20;
constexpr int32_t RECENTPOI_FOCUS_HEADER = 0;
constexpr int32_t RECENTPOI_FOCUS_LIST = 3;
constexpr int32_t RECENTPOI_DELETE_TEXT = 212;

// The header icon: entries to go down to, none, the focus in the list.
enum enumRECENTPOIICON : int32_t {
    RECENTPOIICON_HEADER = 0,
    RECENTPOIICON_EMPTY = 1,
    RECENTPOIICON_LIST = 2,
};

struct RECENTPOIWIN {
    // (category name, point name) of each recent point of the place.
    std::vector<std::pair<std::string, std::string>> entries;
    PAGELIST rows{};
    int32_t focus = RECENTPOI_FOCUS_HEADER;
    uint8_t laidOutHelpBar = 0xFF;
    ScrollBar rowBar{};
    ScrollBar columnBar{};
    ScrollRange rowRange{};
    ScrollRange columnRange{};
    int32_t icon = RECENTPOIICON_HEADER;
};

class CRecentPoiPopupMenuWin : public CPopupMenuWin {
public:
    CRecentPoiPopupMenuWin();
    uint32_t OnConfirm() override;
    uint32_t OnCancel() override;
};

CRecentPoiPopupMenuWin* wm_RecentPoiPopup();

// The window's state and toolkit window, for the windows around it.
const RECENTPOIWIN& wm_Win19State();
CWin* wm_Win19Get();

// The selected row's point handed to the use-as menu (window 43).
uint32_t wm_Win19GotoPoi();
// The notice asking to delete the selected row's point.
uint32_t wm_Win19AskDelete();
// The selected row's point removed from its store and from the rows.
uint32_t wm_Win19DeleteNow();
// The row's text: "category - name" from the offset on, a single blank when
// the text is not longer than the offset.
std::string wm_Win19RowText(const std::pair<std::string, std::string>& entry, int32_t offset);
