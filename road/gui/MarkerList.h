// Window 1, the marker list: the favourites of the marker store in display
// order (the home, the recent block in an outline, the rest), each with its
// symbol, name and a sideways-scrolled description; its popup menu (window
// 50: "GOTO MARKER", "DELETE MARKER") and the delete question. The list
// vector is the window's copy of the store, kept in step with it and with
// the map's favourite layer. wm_MarkerListLoad, wm_MarkerListProcessKey and
// wm_MarkerListGetSelected are declared in wm_windows.h, wm_MarkerListOpen
// (the goto menu's tab) in GotoMenu.h.
#pragma once

#include "road/gui/CPopupMenuWin.h"
#include "road/userdata/Favourite.h"

#include <cstdint>
#include <vector>

// 0 show, 1 hide, 2 refresh keeping the page, 3 refresh from the top.
uint32_t wm_MarkerListShowHide(int32_t op);
bool wm_MarkerListIsShown();
// update: the entry at the favourite's x and y takes its symbol and name;
// else the favourite is appended.
void wm_MarkerListUpdate(const FAVOURITE& favourite, bool update);
// 0 for a home (symbol 0); else the first entry at the same x and y, or -1.
int32_t wm_MarkerListFind(const FAVOURITE& favourite);
void wm_MarkerListRemove(const FAVOURITE& favourite);
// The first "MARKERnn" no entry is named, at most length characters and
// the terminator.
void wm_MarkerDefaultName(char* buffer, int32_t length);
// The list vector, the selected-marker cell and the make-recent handler
// (the confirm callback "GOTO MARKER" stores).
std::vector<FAVOURITE>& wm_MarkerListVector();
int32_t wm_MarkerListSelectedIndex();
uint32_t wm_MarkerListMakeRecent(int32_t key);

// The popup of window 50.
class CMarkerPopupMenuWin : public CPopupMenuWin {
public:
    CMarkerPopupMenuWin();
    ~CMarkerPopupMenuWin() override = default;
    uint32_t OnConfirm() override;
    uint32_t OnCancel() override;
};
CMarkerPopupMenuWin* wm_MarkerPopupMenu();
