// Window 21: the point-of-interest categories of the chosen place, each row
// with its category's icon and name. Enter hands the category to the
// point-of-interest name window (22), cancel goes back to the search menu
// (20). The lists and the page survive a visit to window 22. wm_Win21Show
// and wm_Win21ChosenName are declared in PoiSearchCalls.h,
// wm_Win21ProcessKey in wm_windows.h, wm_Win21Clear in StreetOrPoiMenu.h and
// wm_Win21PreloadForCity in CityWin.h.
#pragma once

#include "road/gui/CWin.h"
#include "road/gui/PageList.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t POICATWIN_ROWS = 11;
constexpr int32_t POICATWIN_HELP_BAR_ROWS = 9;
constexpr int32_t POICATWIN_HELP_BAR = 40;
constexpr int32_t POICATWIN_VISIBLE_CHARS = 20;
constexpr int32_t POICATWIN_ROW_STEP = 20;
constexpr int32_t POICATWIN_ROW_WIDTH = 215;
constexpr int32_t POICATWIN_NO_POINTS_TEXT = 126;

class CPoiCategoryWin : public CWin {
public:
    CPoiCategoryWin();

    std::vector<std::string> m_names;
    std::vector<int32_t> m_ids;
    int32_t m_nChosenId = -1;
    PAGELIST m_rows{};
    std::string m_chosenName;
    ScrollBar m_rowBar{};
    ScrollBar m_columnBar{};
    ScrollRange m_rowRange{};
    ScrollRange m_columnRange{};
    int32_t m_nLongestVisible = 0;
};

CPoiCategoryWin* wm_Win21Get();

// The object cleared, described for no help bar and emptied; at program
// exit wm_Win21Destroy frees its lists.
void wm_Win21Construct();
void wm_Win21Destroy();

// The window's steps.
uint32_t wm_Win21Create();
uint32_t wm_Win21Build();
void wm_Win21FillWithoutCity();
uint32_t wm_Win21DrawTitle();
uint32_t wm_Win21DrawList();
uint32_t wm_Win21InitListScrollBar();
uint32_t wm_Win21InitTextScrollBar();
uint32_t wm_Win21SetListScrollPos();
uint32_t wm_Win21SetTextScrollPos();
int32_t wm_Win21LongestVisibleName();
uint32_t wm_Win21RowUp();
uint32_t wm_Win21RowDown();
uint32_t wm_Win21PrevPage();
uint32_t wm_Win21NextPage();
uint32_t wm_Win21ShiftLeft();
uint32_t wm_Win21ShiftRight();
uint32_t wm_Win21Confirm();
uint32_t wm_Win21Cancel();

// The layout offset of the last creation: 40 with the help bar, else 0.
int16_t wm_Win21LayoutOffset();
