// The popup menus of the map screen (window ids 50-54).
#pragma once

#include <cstdint>

class CPopupMenuWin {
public:
    uint32_t ProcessKey(int32_t key);
};

// The five menus, one per window id 50-54.
CPopupMenuWin* wm_PopupMenu(int index);
