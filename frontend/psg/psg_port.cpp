// The guide's port list (dialog 89): the site's main port and its
// secondary sites five to a page, with the shared scroll bar beside them
// when there are more; the keys move through it and back to the bar.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"

#include "ui/graphics.h"
#include "ui/wex_sbar.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"

#include <algorithm>
#include <cstring>

// Keeps the port list in one array of words: the entry count, the selected entry, the current page
// and the port codes. Entries count from 0 and pages from 1, five entries to a page, with the main
// port as entry 0. Opening draws the first page without a highlight and adds the scroll bar only
// when the entries do not fit. Entering from the guide's bar selects an end of the list, moves
// redraw single rows or a whole page, and leaving resets selection and page before the focus
// returns to the bar.
int32_t SubPortsInfo[PSG_PORT_LIST_WORDS];
// Index of the database's icon list that holds the guide's place. psg_SetPlaceKind sets it, and
// psg_GuidePortCode clamps it before use.
int32_t PsgPlaceList = 0;

namespace {

constexpr int32_t kFont = 10;
constexpr int32_t kNameChars = 22;
constexpr int32_t kTopRow = 73, kRowStep = 17;
constexpr int32_t kMainX = 5, kSecondaryX = 14;
constexpr int32_t kHighlightWidth = 211, kHighlightHeight = 17;
constexpr uint32_t kBarFlags = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kScrollDown = 128, kScrollUp = 64;

ScrollBar PSG3PortSB;
SbListState PSG3PortVertInfo;

// Clamped so that a bad count cannot lead the loops past the stored codes.
int32_t count() { return std::clamp(SubPortsInfo[PSG_PORT_COUNT], 0, PSG_PORT_ENTRIES); }
int32_t& selected() { return SubPortsInfo[PSG_PORT_SELECTED]; }
int32_t& page() { return SubPortsInfo[PSG_PORT_PAGE]; }
// Rounds up: 11 entries give 2 full pages and a third for the last one.
int32_t pages() { return count() / PSG_PORT_ROWS + (count() % PSG_PORT_ROWS != 0 ? 1 : 0); }
// Entry 4 is on page 1, entry 5 on page 2.
int32_t pageOf(int32_t entry) { return entry / PSG_PORT_ROWS + 1; }
bool scrolled() { return count() > PSG_PORT_ROWS; }
// y falls from row to row: entry 7 is the third row of its page, at 73 - 34 = 39.
int32_t rowY(int32_t entry) { return kTopRow - kRowStep * (entry % PSG_PORT_ROWS); }
int32_t rowX(int32_t entry) { return entry == 0 ? kMainX : kSecondaryX; }

// Redraws the whole row, background first, so the same call sets or removes the highlight. A name
// that cannot be read leaves the row blank.
KtxStatus fe_PrintPortName(FrontEndDBase* db, int32_t entry, bool highlighted)
{
    char name[BP_NAME_KEY_CHARS + 1] = "";
    if (bp_GetPortName(&db->portServicesContext, SubPortsInfo[PSG_PORT_CODES + entry], name, sizeof name) !=
        KTX_SUCCESS) {
        name[0] = '\0';
    }
    // Cuts the name to the row's width; the buffer must hold at least 23 characters for this.
    name[kNameChars] = '\0';
    fe_ConvertToLowerString(name, name);
    const int32_t x = rowX(entry), y = rowY(entry);
    const WglRect bar{x - 2, y - 1, kHighlightWidth, kHighlightHeight};
    return fe_Chain([&] { return psg::fill(&PSG3PortWD, bar, highlighted ? psg::kNavy : psg::kLight); },
                    [&] { return psg::print(&PSG3PortWD, kFont, x, y, highlighted ? psg::kYellow : psg::kNavy, name); });
}

KtxStatus fe_SetHighlighter(FrontEndDBase* db, int32_t entry, bool on) { return fe_PrintPortName(db, entry, on); }

// Page 2 covers entries 5 to 9, fewer when the list ends sooner. Nothing is cleared here, so a
// page change has to clear the area beforehand.
KtxStatus psg_LoadPage(FrontEndDBase* db, int32_t p)
{
    const int32_t first = PSG_PORT_ROWS * (p - 1);
    KtxStatus result = KTX_SUCCESS;
    for (int32_t e = first; e < std::min(first + PSG_PORT_ROWS, count()) && !ktx_IsFatal(result); ++e) {
        result = fe_PrintPortName(db, e, false);
    }
    return result;
}

KtxStatus fe_ScrollVerScrollBar(bool down)
{
    // The list pointer is null after closing, so no scroll command reaches a detached bar.
    if (!scrolled() || PSG3PortSB.list == nullptr) {
        return KTX_SUCCESS;
    }
    // The bar position is the page's first entry, so page() must already hold the new page: page 2
    // gives 5.
    PSG3PortVertInfo.first = std::clamp(PSG_PORT_ROWS * (page() - 1), 0, count() - 1);
    return wex_SBVScroll(&PSG3PortSB, down ? kScrollDown : kScrollUp);
}

KtxStatus psg_PrintNewPage(FrontEndDBase* db, int32_t p, bool down)
{
    // Compared before page() is overwritten; afterwards the two would always be equal.
    const bool moved = p != page();
    page() = p;
    return fe_Chain([] { return WN_DAClearAll(&PSG3PortWD, psg::kArea, &scrfull); },
                    [db, p] { return psg_LoadPage(db, p); },
                    [moved, down] { return moved ? fe_ScrollVerScrollBar(down) : KTX_SUCCESS; });
}

// The selection moved to an entry, its page shown first when it changes.
KtxStatus fe_SelectListItem(FrontEndDBase* db, int32_t entry)
{
    const int32_t old = selected();
    selected() = entry;
    db->optEvent.itemIndex = entry;
    const int32_t p = pageOf(entry);
    if (p != page()) {
        // The old row needs no separate redraw here, because the new page is drawn over a cleared
        // area.
        return fe_Chain([db, p, entry, old] { return psg_PrintNewPage(db, p, entry > old); },
                        [db, entry] { return fe_SetHighlighter(db, entry, true); });
    }
    return fe_Chain([db, old] { return fe_SetHighlighter(db, old, false); },
                    [db, entry] { return fe_SetHighlighter(db, entry, true); });
}

// Selection and page back to the start.
void fe_SetListLocation()
{
    selected() = 0;
    page() = 1;
}

} // namespace

KtxStatus psg_OpenRIDUDAPort(FrontEndDBase* db)
{
    fe_SetListLocation();
    KtxStatus result = fe_Chain([] { return WN_WinGetGCControl(&PSG3PortWD); },
                                [] { return WN_DAClearAll(&PSG3PortWD, psg::kArea, &scrfull); },
                                [db] { return psg_LoadPage(db, 1); },
                                [] { return fe_WD_OpenWin(&PSG3PortWD, psg::kPortsX, psg::kPortsY); });
    if (ktx_IsFatal(result) || !scrolled()) {
        return result;
    }
    PSG3PortSB = ScrollBar{};
    PSG3PortVertInfo = SbListState{count(), PSG_PORT_ROWS, 0, 0, 1, 1};
    // This shared bar is attached from rectangle 0, as no outline precedes its parts.
    Widget* rectangles = &ScrlBarWD.widgetArrays[win_PositionOf(WK_RECTANGLE)][0];
    Widget* arrows = &ScrlBarWD.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&PSG3PortSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&PSG3PortSB, kBarFlags, &PSG3PortVertInfo); },
                    [] { return fe_WD_OpenWin(&ScrlBarWD, psg::kPortBarX, psg::kPortBarY); });
}

KtxStatus psg_CloseRIDUDAPorts()
{
    PSG3PortSB.list = nullptr;
    return fe_Chain([] { return psg::closeIfShown(&ScrlBarWD); }, [] { return psg::closeIfShown(&PSG3PortWD); });
}

KtxStatus psg_RIDUDAPortProcessEvent(FrontEndDBase* db)
{
    if (count() == 0) {
        return KTX_SUCCESS;
    }
    const int32_t direction = db->optEvent.direction;
    if (direction != psg::kUp && direction != psg::kDown) {
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = psg::kDialogPorts;
    // Up enters at the last entry and Down at the first. With 7 entries, Up selects entry 6 and
    // shows page 2.
    const int32_t entry = direction == psg::kUp ? count() - 1 : 0;
    selected() = entry;
    db->optEvent.itemIndex = entry;
    const int32_t p = pageOf(entry);
    return fe_Chain([db, p] { return p != page() ? psg_PrintNewPage(db, p, p > page()) : KTX_SUCCESS; },
                    [db, entry] { return fe_SetHighlighter(db, entry, true); });
}

KtxStatus psg_RIDUDAPortMoveOptEvent(FrontEndDBase* db)
{
    const int32_t s = selected(), last = count() - 1;
    if (last < 0) {
        return KTX_SUCCESS;
    }
    switch (db->optEvent.direction) {
    case psg::kUp:
        // Moving past either end leaves the list for the guide's bar instead of wrapping round.
        return s == 0 ? psg_RIDUDAPortProcessLeave(db) : fe_SelectListItem(db, s - 1);
    case psg::kDown:
        return s >= last ? psg_RIDUDAPortProcessLeave(db) : fe_SelectListItem(db, s + 1);
    case psg::kPageDown:
    case psg::kPageUp: {
        if (!scrolled()) {
            return KTX_SUCCESS;
        }
        const bool down = db->optEvent.direction == psg::kPageDown;
        // Pages wrap, unlike single steps. Of 3 pages, Page Down on 3 gives 3 % 3 + 1 = 1, and
        // Page Up on 1 gives (1 + 3 - 2) % 3 + 1 = 3.
        const int32_t p = down ? page() % pages() + 1 : (page() + pages() - 2) % pages() + 1;
        const int32_t entry = PSG_PORT_ROWS * (p - 1);
        selected() = entry;
        db->optEvent.itemIndex = entry;
        return fe_Chain([db, p, down] { return psg_PrintNewPage(db, p, down); },
                        [db, entry] { return fe_SetHighlighter(db, entry, true); });
    }
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus psg_RIDUDAPortProcessLeave(FrontEndDBase* db)
{
    // Page and selection are read before the reset, since they decide between a full redraw and
    // removing a single highlight.
    const bool toFirstPage = page() != 1;
    const int32_t s = selected();
    fe_SetListLocation();
    db->optEvent.dialogId = psg::kDialogBar;
    KtxStatus result = toFirstPage ? psg_PrintNewPage(db, 1, false) : fe_SetHighlighter(db, s, false);
    if (toFirstPage) {
        // The page shown again without a highlight.
        page() = 1;
    }
    return fe_Chain([result] { return result; },
                    [] { return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_FOCUSED); });
}

// Also the last step of psg_PilotSubDlgProcessLeave. The dialog is set back to the guide's bar
// before the menu's own leave call runs.
KtxStatus psg_CloseRIDUDAMenu(FrontEndDBase* db)
{
    fe_SetListLocation();
    db->optEvent.dialogId = psg::kDialogBar;
    return psg_ProcessLeaveRIDUDAMenu(db);
}
