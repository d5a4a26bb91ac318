// The base of the road program's two-row popup menus (window ids 50-54):
// row 0 the go-to action of a list's entry, row 1 its delete action. The
// owner stores both row texts and makes the popup's id current before Open;
// the subclasses answer the chosen row and the cancel.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

class CPopupMenuWin : public CWin {
public:
    // Creates the one toolkit window all popups share (the result is not
    // looked at).
    CPopupMenuWin();
    virtual ~CPopupMenuWin() = default;

    // Row 0 selected, drawn, shown: the show's result.
    uint32_t Open();
    // 28 confirms, 47 cancels, 72 and 80 move the selection; one screen
    // update per key.
    uint32_t ProcessKey(int32_t key);
    uint32_t Draw();
    uint32_t SelectNext();
    uint32_t SelectPrevious();
    virtual uint32_t OnConfirm();
    virtual uint32_t OnCancel();

    int16_t m_nSelected = 0;
    int32_t m_nRowText[2] = {0, 0};
};

// The five menus, one per window id 50-54 (index 0-4; any other index gives
// the marker list's, window 50).
CPopupMenuWin* wm_PopupMenu(int index);
