// The other services of a premium-line chart (dialog 100): the services
// beyond the column's fixed ones in a list of fourteen rows a page, with a
// scroll bar when there are more; choosing one searches it, leaving goes
// back to the column.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_goto_windows.h"

#include "ui/graphics.h"
#include "ui/wex_sbar.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Shows a list over entries L - 1 to N - 1 of GN_ServicesList, where L is the number listed in the
// column and N the number of entries. Opening closes the column, selects entry L - 1, draws its
// page and adds the scroll bar when the rows exceed one page. Moves then redraw two rows or a
// whole page, depending on whether the page changes. Page, row position and scroll position are
// worked out from the entry index each time, so L and N must not change while the list is open.
// The leave functions close the windows and reopen the column or return to the earlier status.
constexpr int32_t kArea = 0;
constexpr int32_t kInk = 10;
constexpr int32_t kFont = 3;
constexpr int32_t kTextX = 4;
constexpr uint16_t kNavy = 0x0010, kYellow = 0xFFE0;
constexpr int32_t kUp = 1, kDown = 2, kPageDown = 5, kPageUp = 6;
constexpr uint32_t kFromTop = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kRowDown = 0x20;
constexpr int32_t kCardRemovedDialog = 101;

ScrollBar OtherServSB;
SbListState OtherServVertInfo;

// Both counts are clamped to the 100 entries of the services array, so an index from 0 to
// entries() - 1 stays inside it.
int32_t listed() { return std::clamp(GN_ServicesList.listed, 0, GN_SERVICES); }
int32_t entries() { return std::clamp(GN_ServicesList.entries, 0, GN_SERVICES); }
// Rows of the list: entries L - 1 to N - 1.
int32_t rows() { return entries() - listed() + 1; }
bool scrolled() { return rows() > fe_gn::kOtherRows; }
// Rows run down the page as y falls. With L = 7, entry 6 is at 242, entry 19 at 242 - 13 * 18 = 8,
// and entry 20 starts the next page at 242 again.
int32_t rowY(int32_t i) { return fe_gn::kOtherTopRow - ((i - listed() + 1) % fe_gn::kOtherRows) * fe_gn::kOtherRowPixels; }
// First entry of the page holding s: with L = 7, entry 22 gives 6 + (16 / 14) * 14 = 20. It
// expects s to be L - 1 or more.
int32_t pageStart(int32_t s)
{
    return listed() - 1 + ((s - listed() + 1) / fe_gn::kOtherRows) * fe_gn::kOtherRows;
}

// The target needs GN_NAME_CHARS + 1 bytes; the terminator is added here, so a name filling all 23
// characters still ends.
void nameOf(int32_t i, char* text)
{
    std::memcpy(text, GN_ServicesList.services[i].name, GN_NAME_CHARS);
    text[GN_NAME_CHARS] = '\0';
}

KtxStatus plainRow(int32_t i)
{
    char text[GN_NAME_CHARS + 1];
    nameOf(i, text);
    const int32_t y = rowY(i);
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WglRect row{0, y - 1, 238, 17};
    // Clearing first removes the bar if the row was the selected one; the 17-pixel height leaves
    // one pixel free in the 18-pixel row pitch.
    return fe_Chain([&] { return WN_DAClearArea(&PLServWD, kArea, &row, &scrfull); },
                    [] {
                        WinColorInput ink{kInk, kNavy};
                        return WN_DASetColor(&PLServWD, kArea, &ink, &scrfull);
                    },
                    [&] { return WN_DAPrintString(&PLServWD, kArea, &font, kTextX, y, text, &scrfull); });
}

KtxStatus selectedRow(int32_t i)
{
    char text[GN_NAME_CHARS + 1];
    nameOf(i, text);
    return fe_DrawHighlighterString(text, kTextX, rowY(i));
}

KtxStatus scrollTo(int32_t s)
{
    // Without a second page, or before the bar has its list state, there is nothing to scroll, so
    // drawPage may call this at any time.
    if (!scrolled() || !OtherServSB.list) {
        return KTX_SUCCESS;
    }
    // The last page may be short, so the position is capped at the last full window. With L = 7
    // and N = 25 there are 19 rows; entry 20 starts its page at row 14, which becomes 19 - 14 = 5.
    OtherServVertInfo.first = std::clamp(pageStart(s) - listed() + 1, 0, rows() - fe_gn::kOtherRows);
    return wex_SBVScroll(&OtherServSB, kRowDown);
}

KtxStatus drawPage(int32_t s)
{
    WinTransparency cells{1, 0x0000};
    KtxStatus result = fe_Chain([] { return WN_DAClearAll(&PLServWD, kArea, &scrfull); },
                                [] { return WN_DASetGMode(&PLServWD, kArea, GR_MODE_REPLACE, &scrfull); },
                                [&] { return WN_DASetTransparency(&PLServWD, kArea, &cells); });
    const int32_t first = pageStart(s);
    // A short last page ends at the final entry, and the rows below stay blank from the clearing
    // above.
    for (int32_t i = first; i < std::min(first + fe_gn::kOtherRows, entries()) && !ktx_IsFatal(result); ++i) {
        result = i == s ? selectedRow(i) : plainRow(i);
    }
    return fe_Chain([result] { return result; }, [s] { return scrollTo(s); });
}

// Keeps the list's selection and the event record's item index equal, because the search takes its
// service from the item index.
void select(FrontEndDBase* db, int32_t s)
{
    GN_ServicesList.selected = s;
    db->optEvent.itemIndex = s;
}

KtxStatus closeListWindows()
{
    return fe_Chain([] { return scrolled() ? fe_gn::closeIfShown(&OthServSBarWD) : KTX_SUCCESS; },
                    [] { return fe_gn::closeIfShown(&PLServWD); });
}

} // namespace

// The bar must be drawn before the colour changes, since the fill and the text use the same colour
// entry. It is left yellow afterwards, which is why plainRow sets navy again before printing.
KtxStatus fe_DrawHighlighterString(const char* text, int32_t x, int32_t y)
{
    WglRect bar{0, y - 1, 238, 17};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    return fe_Chain([] {
        WinColorInput fill{kInk, kNavy};
        return WN_DASetColor(&PLServWD, kArea, &fill, &scrfull);
    }, [&] { return WN_DADrawRectangle(&PLServWD, kArea, &bar, &scrfull); },
                    [] {
                        WinColorInput ink{kInk, kYellow};
                        return WN_DASetColor(&PLServWD, kArea, &ink, &scrfull);
                    },
                    [&] { return WN_DAPrintString(&PLServWD, kArea, &font, x, y, text, &scrfull); });
}

KtxStatus fe_OpenOtherService(FrontEndDBase* db)
{
    // With nothing listed the first index would be -1, and with L above N there would be no rows;
    // either way the column stays open and no window changes.
    if (listed() < 1 || listed() > entries()) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_Chain([] { return fe_gn::closeIfShown(&LabGotoNearWD); },
                                [] { return fe_gn::closeIfShown(&GotoNearMenuObjWD); },
                                [] { return WN_WinGetGCControl(&PLServWD); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    select(db, listed() - 1);
    // The page is drawn before the window opens, so the list appears already filled.
    result = fe_Chain([] { return drawPage(listed() - 1); }, [] { return fe_WD_OpenWin(&PLServWD, 0, 0); });
    if (ktx_IsFatal(result) || !scrolled()) {
        return result;
    }
    // The bar starts from a cleared record and a fresh list state, so nothing from an earlier
    // opening carries over; its widgets are attached and the bar initialised before its window
    // opens.
    OtherServSB = ScrollBar{};
    OtherServVertInfo = SbListState{rows(), fe_gn::kOtherRows, 0, 0, 1, 1};
    Widget* rectangles = &OthServSBarWD.widgetArrays[win_PositionOf(WK_RECTANGLE)][0];
    Widget* arrows = &OthServSBarWD.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&OtherServSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&OtherServSB, kFromTop, &OtherServVertInfo); },
                    [] { return wex_SBVScroll(&OtherServSB, kRowDown); },
                    [] { return fe_WD_OpenWin(&OthServSBarWD, fe_gn::kOtherBarX, fe_gn::kOtherBarY); });
}

KtxStatus fe_OtherServMoveOpt(FrontEndDBase* db)
{
    const int32_t first = listed() - 1, last = entries() - 1;
    const int32_t s = GN_ServicesList.selected;
    if (s < first || s > last) {
        return KTX_SUCCESS;
    }
    int32_t next = s;
    bool page = false;
    // Single steps wrap at both ends. With L = 7 and N = 25, page down from 10 goes to 20, and
    // again to 6 because 34 is past the end. Page up from 22 goes to 6, and from there to the last
    // entry, 24, not to the start of its page.
    switch (db->optEvent.direction) {
    case kUp: next = s - 1 < first ? last : s - 1; break;
    case kDown: next = s + 1 > last ? first : s + 1; break;
    case kPageDown:
        next = pageStart(s) + fe_gn::kOtherRows;
        next = next > last ? first : next;
        page = true;
        break;
    case kPageUp:
        next = pageStart(s) > first ? pageStart(s) - fe_gn::kOtherRows : last;
        page = true;
        break;
    default: break;
    }
    select(db, next);
    if (page || pageStart(next) != pageStart(s)) {
        return drawPage(next);
    }
    // The old row is drawn plain before the new one is highlighted. When both are the same, as
    // with an unknown direction, the row therefore still ends up highlighted.
    return fe_Chain([s] { return plainRow(s); }, [next] { return selectedRow(next); });
}

// Sets *closed only after the windows have closed; on a fatal status it is left as the caller had
// it and the statuses are not swapped.
KtxStatus fe_CloseOtherServ(FrontEndDBase* db, int32_t* closed)
{
    const KtxStatus result = fe_Chain([db] { return fe_GotoNearCancelSelectBar(db); }, [] { return closeListWindows(); },
                                      [db] { return fe_CloseMainMenuWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The swap brings back the earlier status, so the PLAN test below looks at the status returned
    // to, not the one being left.
    std::swap(db->status, db->previousStatus);
    *closed = 1;
    return db->status == FE_ST_PLAN ? fe_ActivateCoordsWindows(db) : KTX_SUCCESS;
}

// Index L - 1 is both the first row here and the last row of the column, so the selection is valid
// in either. The column is opened before the list windows close.
KtxStatus fe_ProcessLeaveToNear(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_GOTO_NEAREST;
    select(db, listed() - 1);
    return fe_Chain([db] { return fe_OpenGotoNearWindows(db); }, [] { return closeListWindows(); });
}

KtxStatus fe_OtherServNoCFEvent(FrontEndDBase* db, FeOptEvent* option)
{
    const KtxStatus result = fe_Chain([db] { return fe_GotoNearCancelSelectBar(db); }, [] { return closeListWindows(); },
                                      [db] { return fe_OpenGotoNearWindows(db); });
    // The card-removed dialog is put in place after the column has been reopened, and even when
    // that chain failed; the chain's status is still returned.
    if (option->previousId == kCardRemovedDialog) {
        option->dialogId = kCardRemovedDialog;
    }
    return result;
}

KtxStatus fe_CloseOtherServiceforNoFix() { return closeListWindows(); }

// Counterpart of fe_CloseOtherServiceforNoFix: the windows come back at the same places, with the
// selection and scroll position untouched and no row redrawn.
KtxStatus fe_OpenOtherServiceforNoFix()
{
    return fe_Chain([] { return fe_WD_OpenWin(&PLServWD, 0, 0); },
                    [] { return scrolled() ? fe_WD_OpenWin(&OthServSBarWD, fe_gn::kOtherBarX, fe_gn::kOtherBarY) : KTX_SUCCESS; });
}
