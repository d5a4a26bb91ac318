// What the route windows' sources share: the sub-menu's rows and focus,
// and the redraw of the route around a change of the route page.
#pragma once

#include "frontend/features/fe_routewin.h"

#include "ui/wex_sbar.h"

#include <cstdint>
#include <initializer_list>
#include <string>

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

// The edition's pages of the legs list: per page its rows, their height and
// the bottom y of the first, the font of the rows, the printer of a row and
// the header's texts; and whether the speed-and-fuel strip opens and closes
// with the list.
constexpr int32_t kLegsPagesMax = 4, kHeaderTextsMax = 4;
enum class HeaderText : uint8_t { Language, DistanceUnit, FuelUnit, BearingReference };
struct LegsHeaderText {
    int32_t x, y, font;
    HeaderText kind;
    int32_t code;  // the language code of a Language text
};
using LegRowPrinter = KtxStatus (*)(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text);
struct LegsPage {
    int32_t rows, rowHeight, firstRowY, font;
    LegRowPrinter print;
    int32_t headerTexts;
    LegsHeaderText header[kHeaderTextsMax];
};
struct LegsLayout {
    int32_t pages;
    LegsPage page[kLegsPagesMax];
    bool speedFuelStrip;
};
extern const LegsLayout legsLayout;
// A header entry's text under the current settings.
std::string headerText(FrontEndDBase* db, const LegsHeaderText& entry);
// The layout of a page (page 0 for one out of range).
const LegsPage& legsPageLayout(int32_t page);
inline int32_t rowsOnPage(int32_t page) { return legsPageLayout(page).rows; }
// The bottom y of a leg's row on a page.
inline int32_t rowY(int32_t page, int32_t leg)
{
    const LegsPage& p = legsPageLayout(page);
    return p.firstRowY - p.rowHeight * (leg % p.rows);
}
// The row of a leg in its colours: the highlight, or its own background.
KtxStatus printLeg(FrontEndDBase* db, int32_t leg, bool highlighted);
// A row's box of the list area filled with the background, the ink then set
// to the text colour over a transparent background; each text is printed at
// its (x, y) in the page's font.
struct RowText {
    int32_t x, y;
    const char* text;
};
KtxStatus paintRow(int32_t page, int32_t leg, uint16_t background, uint16_t text, std::initializer_list<RowText> texts);
// A row of positions: the name and latitude on the upper line, 17 pixels
// below the row's top, the longitude on the lower.
KtxStatus printPositionsRow(FrontEndDBase* db, int32_t page, int32_t leg, uint16_t background, uint16_t text);

// The sub-menu's last row of the second list (the edition's).
extern const int32_t kSubMenuLastRow;

// A running route edit given up before a route file is stored or recalled.
KtxStatus abortEdit(FrontEndDBase* db);

} // namespace fe_routewin
