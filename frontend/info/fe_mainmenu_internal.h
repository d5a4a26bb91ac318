// The main menu's state, shared by its sources.
#pragma once

#include <cstdint>

namespace fe_mainmenu {

// The item whose sub-window is open, the highlighted column of the active
// row, and 1 while the active row is items 0-3.
extern int32_t iglCurrentMenuItem;
extern int32_t iglPrivateMenuItem;
extern int32_t bglIsPortFirstRow;

// The short labels of items 0-7 followed by the long ones (language codes).
extern int32_t MainMenuItemStrs[16];
constexpr int32_t kLongLabels = 8;

} // namespace fe_mainmenu
