// The setup menu (window 3): "Operating Modes" and the five setup pages,
// each with a preview of its rows beside the list.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

// The menu's entries (`row`): 0 display, 1 navigation, 2 units and
// language, 3 information windows, 4 other settings, 5 operating modes;
// -1 none.
constexpr int32_t SETUP_ROW_NONE = -1;
constexpr int32_t SETUP_ROW_DISPLAY = 0;
constexpr int32_t SETUP_ROW_NAVIGATION = 1;
constexpr int32_t SETUP_ROW_UNITS = 2;
constexpr int32_t SETUP_ROW_WINDOWS = 3;
constexpr int32_t SETUP_ROW_OTHER = 4;
constexpr int32_t SETUP_ROW_MODES = 5;

class CSetupMenuWin : public CWin {
public:
    int32_t row = SETUP_ROW_NONE;
    WD* Frame() { return frame; }
};

// The menu object.
CSetupMenuWin* wm_Win3Get();

// Creates the setup pages' windows, the previews and the menu: entries
// unselected, entry 2 drawn normal, the arrows drawn.
uint32_t wm_Win3Create();
// Shows the menu; from the goto menu the current window stays 2 (the goto
// menu then calls wm_Win3Reset), else `row` is highlighted again with its
// preview and the menu becomes current.
uint32_t wm_Win3Open();
// Highlights "Operating Modes" and makes the menu current.
uint32_t wm_Win3Reset();
uint32_t wm_Win3ProcessKey(int32_t key);
// Hides the preview of `row` and the help bar, then the menu.
uint32_t wm_Win3CloseSub();
// Unhighlights `row`; `row` -1.
uint32_t wm_Win3Unselect();
// Entry 2 ("Units &" above "Language"), highlighted (1) or normal (0).
uint32_t wm_Win3DrawUnits(int32_t highlighted);
uint32_t wm_Win3DrawArrows();
// Rebuilds and creates the navigation entry's preview for the travel mode.
uint32_t wm_Win3BuildPreview();
