// The route legs list (dialog 71): its state, the focus into it, select,
// leave, the goto and delete of the highlighted leg's waypoint, and the
// texts of its values.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_mainmenu.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Holds the state the legs list shares between its sources: the highlighted leg counted from 0,
// the open flag and the horizontal scroll bar, whose position selects the page of columns. Rows
// are painted through the current page's layout, which supplies the print function, font and row
// height. Focus, select and leave move between this list, the menus and the confirm window. Goto
// and delete turn the highlighted leg into a point index, close the list and the main menu, and
// only then act on the route.
int32_t fe_routewin::iglRouteCurrentListElem = 0;
bool fe_routewin::bglRouteCurrentListWinOpen = false;
ScrollBar fe_routewin::sglRouteCurrentListHorzSB{};
SbListState fe_routewin::sglRouteCurrentListHorzInfo{};

namespace {

using namespace fe_menuwin;
using namespace fe_routewin;

constexpr double kMostShown = 9999.0;
constexpr char kDegreeCharacter = 127;
constexpr int32_t kNavWindowNone = 1;

} // namespace

// The editing phase is reset even when the abort fails, and the abort's status is the one
// returned. With no edit under way nothing is touched.
KtxStatus fe_routewin::abortEdit(FrontEndDBase* db)
{
    if (db->routeEditPhase == FE_PHASE_NONE) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fd_AbortRoutePlanning(db);
    fe_SUB_ResetEditingPhase(db, 1);
    return result;
}

int32_t fe_RouteCurrentListLeg() { return iglRouteCurrentListElem; }
int32_t fe_RouteCurrentListPage() { return legsPage(); }

// Keeps the count between 0 and FE_ROUTE_LEGS, so loops and row checks that use it stay within
// that many legs even if the route information reports more.
int32_t fe_routewin::legCount(const FrontEndDBase* db)
{
    return db->routeInfo.legs > 0 ? std::min(db->routeInfo.legs, FE_ROUTE_LEGS) : 0;
}

// A page number outside the edition's pages gets the layout of page 0, so the caller has a usable
// reference whatever it passes.
const fe_routewin::LegsPage& fe_routewin::legsPageLayout(int32_t page)
{
    return legsLayout.page[page >= 0 && page < legsLayout.pages ? page : 0];
}

void fe_SUB_RouteDistanceText(double* value, char* text)
{
    if (*value > kMostShown) {
        *value = kMostShown;
    }
    const char* format = *value < 10.0 ? "% 4.2f" : *value < 100.0 ? "% 4.1f" : "% 4.0f";
    std::snprintf(text, 16, format, *value);
}

// Splits the magnitude into whole degrees and minutes and shows the sign as a letter only; zero
// counts as N or E. For example, latitude -12.5 gives 012, the degree character, 30.000 and S. The
// buffer must hold 24 characters.
void fe_SUB_RoutePositionText(double degrees, bool latitude, char* text)
{
    constexpr double kThousandths = 1000.0, kMinutesPerDegree = 60.0;
    const double magnitude = std::fabs(degrees);
    double whole = std::trunc(magnitude);
    double minutes = (magnitude - whole) * kMinutesPerDegree;
    // Minutes that would print as 60.000 are carried into the degrees: 12.99999999 leaves
    // 59.9999994 minutes, which round to 60000 thousandths, so the text shows 13 degrees and
    // 0.000.
    if (std::round(minutes * kThousandths) >= kMinutesPerDegree * kThousandths) {
        whole += 1.0;
        minutes = 0.0;
    }
    const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    std::snprintf(text, 24, "%03.0f%c% 6.3f%c", whole, kDegreeCharacter, minutes, hemisphere);
}

// The highlight overrides the alternating background, which follows the leg's number: odd legs get
// the pinned colour. Printing with highlighted false is therefore also how a highlight is removed.
// The window is not refreshed here.
KtxStatus fe_routewin::printLeg(FrontEndDBase* db, int32_t leg, bool highlighted)
{
    const uint16_t background = highlighted ? FE_ROW_FOCUS_BACK : leg % 2 ? FE_ROW_PINNED_BACK : FE_ROW_BACK;
    const uint16_t text = highlighted ? FE_ROW_FOCUS_TEXT : 0x0000;
    return legsPageLayout(legsPage()).print(db, leg, background, text);
}

// Background and text share one colour slot, so the rectangle must be drawn before the slot is set
// to the ink. Transparency is on for the texts so that they leave the painted background visible
// around the letters.
KtxStatus fe_routewin::paintRow(int32_t page, int32_t leg, uint16_t background, uint16_t text,
                                std::initializer_list<RowText> texts)
{
    constexpr int32_t kInkSlot = 10, kRowWidth = 226;
    const LegsPage& layout = legsPageLayout(page);
    WglRect box{0, rowY(page, leg), kRowWidth, layout.rowHeight};
    WinColorInput back{kInkSlot, background}, ink{kInkSlot, text};
    WinTransparency transparency{1, 0}, opaque{0, 0};
    FontSpec font{layout.font, 1, 1, {0, 0}, 0};
    KtxStatus result = fe_Chain([&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &back, &scrfull); },
                                [&] { return WN_DADrawRectangle(&RouteCurrentListWD, kListArea, &box, &scrfull); },
                                [&] { return WN_DASetTransparency(&RouteCurrentListWD, kListArea, &transparency); },
                                [&] { return WN_DASetColor(&RouteCurrentListWD, kListArea, &ink, &scrfull); });
    for (const RowText& row : texts) {
        if (ktx_IsFatal(result)) {
            break;
        }
        result = WN_DAPrintString(&RouteCurrentListWD, kListArea, &font, row.x, row.y, row.text, &scrfull);
    }
    // Runs after a failure as well, so that later drawing in this area does not inherit the
    // transparency; the earlier failure still wins as the result.
    const KtxStatus restored = WN_DASetTransparency(&RouteCurrentListWD, kListArea, &opaque);
    return ktx_IsFatal(result) ? result : restored;
}

KtxStatus fe_routewin::printPositionsRow(FrontEndDBase* db, int32_t page, int32_t leg, uint16_t background,
                                         uint16_t text)
{
    constexpr int32_t kUpperLineBelowTop = 17;
    if (leg < 0 || leg >= legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t y = rowY(page, leg);
    // The y values grow upwards here: the upper line holds the name and latitude, and the
    // longitude sits one pixel above the row's bottom. A row 40 high puts the upper line at y +
    // 23.
    const int32_t upper = y + legsPageLayout(page).rowHeight - kUpperLineBelowTop;
    char latitude[24] = {}, longitude[24] = {};
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][0], true, latitude);
    fe_SUB_RoutePositionText(db->routeInfo.positions[leg][1], false, longitude);
    return paintRow(page, leg, background, text,
                    {{5, upper, db->routeInfo.names[leg]}, {110, upper, latitude}, {110, y + 1, longitude}});
}

// The highlight is removed before the leg returns to 0, because the removal repaints whichever row
// the shared index names at that moment.
KtxStatus fe_GetIntoRouteCurrentListWin(FrontEndDBase* db)
{
    if (!bglRouteCurrentListWinOpen) {
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = FE_DIALOG_ROUTE_LEGS;
    return fe_Chain([db] { return fe_CloseRouteSubMenuWin(db); }, [db] { return fe_CloseRouteMenuWin(db); },
                    [db] { return fe_RemoveHilightOnRouteCurrentListWin(db); },
                    [] {
                        iglRouteCurrentListElem = 0;
                        return KTX_SUCCESS;
                    },
                    [db] { return fe_PlaceHilightOnRouteCurrentListWin(db); });
}

// Only asks for confirmation; the list stays open and the highlighted leg is kept for what
// follows.
KtxStatus fe_SelectOptOnRouteCurrentListWin(FrontEndDBase* db, FeOptEvent*)
{
    return fe_OpenGotoConfirmWin(db, FE_CONFIRM_ROUTE_LEGS);
}

KtxStatus fe_LeaveOptOnRouteCurrentListWin(FrontEndDBase* db, FeOptEvent*)
{
    // Taken before the scroll position is reset below, since it decides whether header and rows
    // must be printed again.
    const bool otherPage = legsPage() != 0;
    KtxStatus result = fe_RemoveHilightOnRouteCurrentListWin(db);
    iglRouteCurrentListElem = 0;
    if (!ktx_IsFatal(result) && otherPage) {
        sglRouteCurrentListHorzInfo.first = 0;
        result = fe_Chain([] { return wex_SBHScroll(&sglRouteCurrentListHorzSB, 1024); },
                          [db] { return fe_PrintHeaderOnRouteCurrentListWin(db); },
                          [db] { return fe_PrintPageOnRouteCurrentListWin(db); });
    }
    // The saved status goes first in the chain, so a failure above keeps the menus from being
    // opened.
    return fe_Chain([result] { return result; }, [db] { return fe_OpenRouteMenuWin(db); },
                    [db] { return fe_ChageHilightOnRouteMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [db] { return fe_OpenRouteSubMenuWin(db); }, [db] { return fe_GetIntoRouteSubMenuWin(db); });
}

// Does nothing without route points or without a fix.
KtxStatus fe_GotoSelectedWP(FrontEndDBase* db)
{
    if (routePointCount() == 0 || db->fixStatus == FE_FIX_NONE) {
        return KTX_SUCCESS;
    }
    // Leg 0 ends at point 1, so the target is the leg's number plus one. It is read before the
    // list is closed.
    const int32_t number = iglRouteCurrentListElem + 1;
    KtxStatus result = fe_Chain([db] { return fe_CloseRouteCurrentListWin(db); },
                                [db] {
                                    fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
                                    return fe_CloseMainMenuWin(db);
                                });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Swaps the dialog status for the one it covered, so that the tests below see the plan or
    // navigation view underneath and close the window that belongs to it.
    if (db->status == FE_ST_DIALOG) {
        db->status = db->previousStatus;
        db->previousStatus = FE_ST_DIALOG;
    }
    if (db->status == FE_ST_PLAN) {
        result = fe_CloseCurrentPlanWindow(db);
    } else if (db->status == FE_ST_NAV && db->currentWindowId != kNavWindowNone) {
        result = fe_CloseCurrentNavWindow(db);
    }
    return ktx_IsFatal(result) ? result : fe_ProcessGotoTargetWpt(db, number);
}

// Deletes the point at the end of the highlighted leg, then leaves the menu. With three points the
// legs are 0 and 1, and leg 1 gives index 2.
KtxStatus fe_ClearOptOnRouteCurrenListWin(FrontEndDBase* db)
{
    const int32_t index = iglRouteCurrentListElem + 1;
    return fe_Chain([db] { return fe_CloseRouteCurrentListWin(db); },
                    [db] {
                        fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
                        return fe_CloseMainMenuWin(db);
                    },
                    [db, index] {
                        // The count is checked after the windows are closed, right before the
                        // delete; an index beyond the route is skipped and the menu is still left.
                        return index < routePointCount() ? fe_ClearSelectedWaypoint(db, index) : KTX_SUCCESS;
                    },
                    [db] { return fe_ProcessLeaveMenuEvent(db); });
}
