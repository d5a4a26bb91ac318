// The legs list's keys: up and down through the legs, a new page at the
// edges of one; left and right through the edition's pages in a ring; the
// page keys a whole page on, wrapping at either end.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_navplan.h"

namespace {

// Turns key directions into a new leg or a new page of columns. A move inside the visible rows
// repaints just two rows, while one that crosses an edge prints the whole page again. Both ways go
// through the shared leg index, and printing works out the visible rows from it, so the index must
// be set before a page is printed.
constexpr uint32_t kScrollLeft = 1024, kScrollRight = 2048;

} // namespace

KtxStatus fe_MoveOptOnRouteCurrentListWin(FrontEndDBase* db, FeOptEvent* option)
{
    using namespace fe_menuwin;
    using namespace fe_routewin;
    const int32_t legs = legCount(db);
    const int32_t n = rowsOnPage(legsPage());
    int32_t& leg = iglRouteCurrentListElem;
    // Printing the page draws its rows without a highlight, so the highlight is placed afterwards.
    auto reprint = [db](int32_t to) {
        iglRouteCurrentListElem = to;
        return fe_Chain([db] { return fe_PrintPageOnRouteCurrentListWin(db); },
                        [db] { return fe_PlaceHilightOnRouteCurrentListWin(db); });
    };
    // The old row is repainted while the index still names it; changing the index first would
    // leave the old highlight standing.
    auto step = [db](int32_t to) {
        return fe_Chain([db] { return fe_RemoveHilightOnRouteCurrentListWin(db); },
                        [db, to] {
                            iglRouteCurrentListElem = to;
                            return fe_PlaceHilightOnRouteCurrentListWin(db);
                        });
    };
    switch (option->direction) {
    case kUp:
        if (leg == 0) {
            return KTX_SUCCESS;
        }
        // With 5 rows a page, going up from leg 5 (5 % 5 == 0) reprints the page that ends with
        // leg 4.
        return leg % n == 0 ? reprint(leg - 1) : step(leg - 1);
    case kDown:
        if (leg >= legs - 1) {
            return KTX_SUCCESS;
        }
        // With 5 rows, leg 4 is the last on its page (4 % 5 == 4), so down reprints from leg 5.
        return leg % n == n - 1 ? reprint(leg + 1) : step(leg + 1);
    case kLeft:
    case kRight: {
        const bool left = option->direction == kLeft;
        const int32_t page = legsPage(), pages = legsLayout.pages;
        // Adding pages before the subtraction keeps the dividend from going negative: of 3 pages,
        // left from page 0 gives (0 + 3 - 1) % 3 = 2.
        sglRouteCurrentListHorzInfo.first = left ? (page + pages - 1) % pages : (page + 1) % pages;
        return fe_Chain([left] { return wex_SBHScroll(&sglRouteCurrentListHorzSB, left ? kScrollLeft : kScrollRight); },
                        [db] { return fe_PrintHeaderOnRouteCurrentListWin(db); },
                        [db, &leg, reprint] { return reprint(leg); });
    }
    case kZoomIn: {
        // With 5 rows and 12 legs, leg 7 goes to leg 10, and leg 11 would go to 15 and so wraps to
        // 0.
        const int32_t next = (leg / n + 1) * n;
        return reprint(next < legs ? next : 0);
    }
    case kZoomOut: {
        const int32_t previous = (leg / n - 1) * n;
        // Before the first page it wraps to the start of the last one: 12 legs and 5 rows give 11
        // / 5 * 5 = 10.
        return reprint(previous >= 0 ? previous : (legs - 1) / n * n);
    }
    default: return KTX_SUCCESS;
    }
}
