// The street-detail window (window 18): a house number of the chosen street
// picked position by position, or a crossing street from the list headed
// by "Anywhere"; Enter gives the address its point on the street and hands
// it to the use-as menu (window 43), cancel returns to the street window.
// wm_Win18ProcessKey is declared in wm_windows.h.
#pragma once

#include "road/gui/CWin.h"
#include "road/gui/PageList.h"
#include "road/gui/search/HouseNumberPicker.h"
#include "ui/win_drawarea.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t WIN18_ROWS = 7;
constexpr int32_t WIN18_VISIBLE_CHARS = 20;
// The house number passes through a buffer of this size (9 characters).
constexpr int32_t WIN18_NUMBER_BUFFER = 10;

// What has the focus: nothing chosen yet, the picker or the crossings.
enum enumWIN18FOCUS : int32_t {
    WIN18_FOCUS_NONE = 0,
    WIN18_FOCUS_PICKER = 1,
    WIN18_FOCUS_CROSSINGS = 2,
};

class CStreetDetailWin : public CWin {
public:
    std::vector<std::string> crossings;
    std::vector<int32_t> crossingIds;
    std::string headerCity;
    std::string headerStreet;
    std::vector<std::string> houseNumbers;
    PAGELIST rows{};
    uint8_t listFocus = 0;
    int32_t focus = WIN18_FOCUS_NONE;
    HouseNumberPicker picker;
    ScrollBar rowBar{};
    ScrollBar columnBar{};
    ScrollRange rowRange{};
    ScrollRange columnRange{};

    WD* Frame() const { return frame; }
};

CStreetDetailWin* wm_Win18Get();
void wm_Win18Construct();
void wm_Win18Destroy();
uint32_t wm_Win18Show();

uint32_t wm_Win18Build();
uint32_t wm_Win18Fill();
uint32_t wm_Win18Create();
uint32_t wm_Win18DrawHeader();
uint32_t wm_Win18DrawIcon();
uint32_t wm_Win18DrawNumber();
uint32_t wm_Win18DrawList();
uint32_t wm_Win18Redraw();
uint32_t wm_Win18InitListScrollBar();
uint32_t wm_Win18InitTextScrollBar();
uint32_t wm_Win18SetListScrollPos();
uint32_t wm_Win18SetTextScrollPos();
int32_t wm_Win18LongestVisibleName();
// The focus icon's bitmap for the focus and the lists.
DaBitmap wm_Win18FocusIcon();

uint32_t wm_Win18Enter();
uint32_t wm_Win18ChooseCrossing();
uint32_t wm_Win18Finish();
uint32_t wm_Win18Cancel();
uint32_t wm_Win18Delete();
uint32_t wm_Win18Left();
uint32_t wm_Win18Right();
uint32_t wm_Win18Up();
uint32_t wm_Win18Down();
uint32_t wm_Win18NextPage();
uint32_t wm_Win18PrevPage();
