// The main menu's state, shared by its sources.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <array>
#include <cstdint>
#include <string>

namespace fe_mainmenu {

// The item whose sub-window is open, the highlighted column of the active
// row, and 1 while the active row is items 0-3.
extern int32_t iglCurrentMenuItem;
extern int32_t iglPrivateMenuItem;
extern int32_t bglIsPortFirstRow;

// The short labels of items 0-7 followed by the long ones (language codes).
extern int32_t MainMenuItemStrs[16];
constexpr int32_t kLongLabels = 8;

// The down key: the focus into the current item's sub-window; taken false
// when the item keeps it (then the menu keeps its highlight). Items 3 and
// 4 are the edition's.
KtxStatus focusDown(FrontEndDBase* db, bool* taken);
KtxStatus focusDownOnEditionItem(FrontEndDBase* db, bool* taken);

// The sub-windows of the edition's items 3, 4 and 7.
KtxStatus openEditionSubWin(FrontEndDBase* db);
KtxStatus closeEditionSubWin(FrontEndDBase* db);

// One row's labels as drawn: at most one shortened by its last character
// when the four do not fit, and where each starts.
struct RowLayout {
    std::array<std::string, 4> labels;
    std::array<int32_t, 4> x;
};
// highlighted is the column in its long label (given so in labels), -1 for
// none; fontWidth the menu font's.
RowLayout layoutRow(std::array<std::string, 4> labels, int32_t highlighted, int32_t fontWidth);

} // namespace fe_mainmenu
