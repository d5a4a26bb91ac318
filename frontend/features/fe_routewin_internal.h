// What the route windows' sources share: the sub-menu's rows and focus,
// and the redraw of the route around a change of the route page.
#pragma once

#include "frontend/features/fe_routewin.h"

#include "ui/wex_sbar.h"

#include <cstdint>
#include <initializer_list>

namespace fe_routewin {

constexpr int32_t kFirstList = 0, kSecondList = 1;
// Rows of the sub-menu: "Goto WP..." in the first list, the second list's
// rows after it; the speed row where the second list has a fourth.
constexpr int32_t kRowGoto = 0, kRowSave = 1, kRowReverse = 2, kRowDelete = 3, kRowSpeed = 4;

extern int32_t iglRouteSubMenuRow;
// The focus is on the first list, or on the second (the direction of the
// key that entered it).
extern bool bglRouteSubMenuTxFirst;
extern int32_t bglRouteSubMenuTxSecond;
// The highlight on the row's list at its element, the other list without.
KtxStatus showSubMenuRow();

// The legs list: the highlighted leg, whether it is open, and the scroll
// bar whose list state holds the page shown (its first item).
extern int32_t iglRouteCurrentListElem;
extern bool bglRouteCurrentListWinOpen;
extern ScrollBar sglRouteCurrentListHorzSB;
extern SbListState sglRouteCurrentListHorzInfo;
constexpr int32_t kListArea = 0, kHeaderArea = 1;
inline int32_t legsPage() { return sglRouteCurrentListHorzInfo.first; }
// The legs of the route information (0 for none).
int32_t legCount(const FrontEndDBase* db);
// The rows a page of the list holds.
int32_t rowsOnPage(int32_t page);
// The row of a leg in its colours: the highlight, or its own background.
KtxStatus printLeg(FrontEndDBase* db, int32_t leg, bool highlighted);
// A row's box of the list area filled with the background, the ink then set
// to the text colour over a transparent background; each text is printed at
// its (x, y) in the list's font.
struct RowText {
    int32_t x, y;
    const char* text;
};
KtxStatus paintRow(int32_t y, int32_t height, uint16_t background, uint16_t text, std::initializer_list<RowText> texts);

// A running route edit given up before a route file is stored or recalled.
KtxStatus abortEdit(FrontEndDBase* db);

} // namespace fe_routewin
