// The point-of-interest name window of one category (window 22): the
// points of the category chosen in window 21 in the chosen place, in the
// map's order and with repeats, each row "name-category", narrowed on the
// keyboard or with the letter selector. Choosing a row opens the use-as
// menu (window 43); closing returns to window 21 as it was left.
#pragma once

#include "road/gui/NameWin.h"

#include <cstdint>
#include <string>

constexpr int32_t POINAMEWIN_ROWS = 9;

class CPoiNameWin : public CNameWin {
public:
    CPoiNameWin();

    uint32_t Open() override;
    void FillNames() override;
    uint32_t OnEnterList() override;
    uint32_t OnCancel() override;
    // The category line under the title.
    uint32_t DrawCategory();

protected:
    NAMEWINGEOMETRY Geometry(bool letters, int32_t a) const override;
    std::string RowText(int32_t position) override;
    int32_t VisibleLength(int32_t position) override;
    std::string LineText() override;
    uint8_t& LetterStartFlag() override;
    uint32_t LetterDeleteStep() override;
};

CPoiNameWin* wm_PoiNameWinGet();
// Builds the static window (on first use when not at start-up).
void wm_PoiNameWinConstruct();
uint32_t wm_PoiNameWinOpen();
uint32_t wm_PoiNameWinProcessKey(int32_t key);
