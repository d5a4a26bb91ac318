// The name list of the place-name search (dialog 68): the names matching the
// typed text, or the recent places while nothing is typed, ten to a page
// beside a scroll bar. Choosing one keeps it first among the recent places
// and goes there as the edition does.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace fe_ports {

// Holds the indices of the names matching the typed text, with their number stored in the same
// array at GP_PATTERN_COUNT.
int32_t SortedList[GP_PATTERN_WORDS] = {};
char PortNamesStr[FE_PORT_ROWS][FE_PORT_ROW_CHARS + 1] = {};
SbListState sglPortNamesVertInfo = {};
// The entry for which PortNamesStr was last filled; -1 forces the next drawing to fetch the names
// again.
int32_t ListStartNdx = -1;
ScrollBar PortNamesSB = {};

int32_t entryCount(const FrontEndDBase* db)
{
    // While text is typed the count comes from the match list, clamped to 0 to GP_CAPACITY so that
    // loops over it stay within that capacity; otherwise it is the number of recent places.
    return typed() ? std::clamp(SortedList[GP_PATTERN_COUNT], 0, GP_CAPACITY)
                   : fe_PCONST_GetRecentCount(db->settings, ListId);
}

} // namespace fe_ports

namespace {

using namespace fe_ports;

constexpr int32_t kUp = 1, kDown = 2, kPageDown = 5, kPageUp = 6;
constexpr int32_t kArea = 0;
constexpr int32_t kInk = 10;
constexpr int32_t kFont = 10;
constexpr uint16_t kNavy = 0x0010, kYellow = 0xFFE0, kWhite = 0xFFFF;
constexpr int32_t kBarRectangle = 1;  // the frame comes first
constexpr uint32_t kFromTop = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kScrollKeys = 0x20;
constexpr int32_t kBackupSettings = 0;

SbListState& scroll() { return sglPortNamesVertInfo; }

// The name of entry i of the list shown, cut to a row.
void nameOf(const FrontEndDBase* db, int32_t i, char* row)
{
    // The buffer starts zeroed, so a recent place that cannot be fetched gives an empty row.
    char name[GP_NAME_BYTES + 1] = {};
    if (typed()) {
        gp_getPortNameAtIndex(ListId, SortedList[i], name);
    } else {
        PcRecentPlace place;
        if (fe_PCONST_GetRecentPlace(db->settings, ListId, i, &place)) {
            std::memcpy(name, place.name, sizeof place.name);
        }
    }
    // Ends the text inside the buffer whatever was copied, which keeps strlen within bounds.
    name[GP_NAME_BYTES] = '\0';
    const size_t kept = std::min(std::strlen(name), static_cast<size_t>(FE_PORT_ROW_CHARS));
    std::memcpy(row, name, kept);
    row[kept] = '\0';
    fe_CapitalizePortStrOnNewPortsWin(row);
}

void fillRows(const FrontEndDBase* db)
{
    // The rows are cached by the first entry alone. When the list's contents change but the page
    // does not, ListStartNdx must be set to -1 first, as restart does, or the old names stay on
    // screen.
    if (ListStartNdx == scroll().first) {
        return;
    }
    ListStartNdx = scroll().first;
    for (int32_t r = 0; r < FE_PORT_ROWS; ++r) {
        const int32_t i = scroll().first + r;
        PortNamesStr[r][0] = '\0';
        // Rows beyond the last entry keep the empty text set just before.
        if (i < entryCount(db)) {
            nameOf(db, i, PortNamesStr[r]);
        }
    }
}

KtxStatus colour(uint16_t value)
{
    // Boxes and texts are both drawn in this one ink, so drawRow sets it anew before each of them.
    WinColorInput ink{kInk, value};
    return WN_DASetColor(&PortNamesWD, kArea, &ink, &scrfull);
}

// Row r (0 the top) of the page: a 214 x 20 box, dark blue text on white,
// or highlighted, yellow one pixel higher on dark blue.
KtxStatus drawRow(int32_t r, const char* text, bool highlighted, bool clear)
{
    // Rows count down from the top while y grows upwards: row 0 starts at rowBase - 20 and row 9
    // at rowBase - 200. The box is painted first in the background colour and the text then goes
    // over it; without clear only the text is drawn.
    const int32_t y = rowBase - 20 * (r + 1);
    WglRect box{5, y, 214, 20};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    return fe_Chain([=] { return clear ? colour(highlighted ? kNavy : kWhite) : KTX_SUCCESS; },
                    [&] { return clear ? WN_DADrawRectangle(&PortNamesWD, kArea, &box, &scrfull) : KTX_SUCCESS; },
                    [=] { return colour(highlighted ? kYellow : kNavy); },
                    [&] {
                        return WN_DAPrintString(&PortNamesWD, kArea, &font, 7, y + 1 + (highlighted ? 1 : 0), text,
                                                &scrfull);
                    });
}

KtxStatus moveBar()
{
    // Without a list attached to the bar there is nothing to scroll, and the call succeeds.
    return PortNamesSB.list ? wex_SBVScroll(&PortNamesSB, kScrollKeys) : KTX_SUCCESS;
}

// The list reset to its first page for the entries now shown.
KtxStatus restart(const FrontEndDBase* db)
{
    const int32_t count = entryCount(db);
    // With 23 entries the state starts as 23 in all, 10 on the page, first entry 0 and cursor 0.
    // It is set before the bar is initialised from it and before the rows are drawn, since both
    // read it.
    scroll() = SbListState{count, std::min(count, FE_PORT_ROWS), 0, 0, 1, 1};
    ListStartNdx = -1;
    Widget* rectangles = &PortNamesWD.widgetArrays[win_PositionOf(WK_RECTANGLE)][kBarRectangle];
    Widget* arrows = &PortNamesWD.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&PortNamesSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&PortNamesSB, kFromTop, &sglPortNamesVertInfo); },
                    [db] { return drawList(db, false); }, [] { return moveBar(); });
}

KtxStatus toPage(const FrontEndDBase* db, int32_t first, int32_t row)
{
    // The new first entry makes fillRows fetch the names for that page; if it is unchanged, the
    // cached rows are simply redrawn with the cursor in its new place.
    scroll().first = first;
    scroll().cursor = row;
    return fe_Chain([db] { return drawList(db, true); }, [] { return moveBar(); });
}

KtxStatus toRow(int32_t row)
{
    const int32_t previous = scroll().cursor;
    scroll().cursor = row;
    // Only the old and the new row are repainted, because the page itself stays. The row must lie
    // on the page, as it indexes PortNamesStr directly.
    return fe_HilightRowOnPortNamesWin(row, PortNamesStr[row], 1, previous, PortNamesStr[previous]);
}

} // namespace

KtxStatus fe_ports::drawList(const FrontEndDBase* db, bool highlighted)
{
    fillRows(db);
    KtxStatus result = fe_Chain([] { return WN_DAClearAll(&PortNamesWD, kArea, &scrfull); },
                                [] { return textMode(&PortNamesWD, kArea); });
    // The last page may be short: 23 entries with the first at 20 leave min(10, 3) = 3 rows, and
    // an empty list draws none.
    const int32_t rows = std::min(FE_PORT_ROWS, entryCount(db) - scroll().first);
    for (int32_t r = 0; r < rows && !ktx_IsFatal(result); ++r) {
        // The area has just been cleared, so highlighting is told not to repaint a previous row.
        result = highlighted && r == scroll().cursor ? fe_HilightRowOnPortNamesWin(r, PortNamesStr[r], 0, 0, nullptr)
                                                     : fe_PrintRowOnPortNamesWin(r, PortNamesStr[r], 1);
    }
    return result;
}

KtxStatus fe_ports::firstPage(const FrontEndDBase* db)
{
    // Goes back to the top without discarding the cached names; it suits an unchanged list,
    // whereas restart is for one with new contents.
    scroll().first = 0;
    scroll().cursor = 0;
    return fe_Chain([db] { return drawList(db, false); }, [] { return moveBar(); });
}

KtxStatus fe_ports::focusList(FrontEndDBase* db)
{
    // An empty list cannot take the focus: the call succeeds before the dialog id changes, so the
    // present dialog keeps it.
    if (entryCount(db) == 0) {
        return KTX_SUCCESS;
    }
    bglCrossRoad = 0;
    db->optEvent.dialogId = FE_DIALOG_PORT_NAMES;
    return fe_Chain([] { return CharNdx >= 0 ? typingPictures(true) : KTX_SUCCESS; },
                    [db] { return drawList(db, true); });
}

KtxStatus fe_PrintRowOnPortNamesWin(int32_t row, const char* text, int32_t clear)
{
    // A row off the page or a null text is skipped as success, so callers need not check for it.
    if (row < 0 || row >= FE_PORT_ROWS || !text) {
        return KTX_SUCCESS;
    }
    return drawRow(row, text, false, clear != 0);
}

KtxStatus fe_HilightRowOnPortNamesWin(int32_t row, const char* text, int32_t unhighlight, int32_t previousRow,
                                      const char* previousText)
{
    if (row < 0 || row >= FE_PORT_ROWS || !text) {
        return KTX_SUCCESS;
    }
    // The previous row goes back to plain before the new one is highlighted, so the highlight
    // remains even if both are the same row. The previous row and text are used only when
    // unhighlight is not 0.
    const KtxStatus result = unhighlight != 0 ? fe_PrintRowOnPortNamesWin(previousRow, previousText, 1) : KTX_SUCCESS;
    return ktx_IsFatal(result) ? result : drawRow(row, text, true, true);
}

KtxStatus fe_OpenPortNamesWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Clearing the match count keeps the results of an earlier search from being listed. The
    // window gets its graphics context and is opened, unless already shown, before restart draws
    // into it.
    SortedList[GP_PATTERN_COUNT] = 0;
    return fe_Chain([] { return WN_WinGetGCControl(&PortNamesWD); },
                    [] { return fe_menuwin::shown(PortNamesWD) ? KTX_SUCCESS : fe_WD_OpenWin(&PortNamesWD, 0, 0); },
                    [db] { return restart(db); });
}

KtxStatus fe_UpdateNewPortsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The search refills SortedList and its count, then the list starts again at the top. With
    // nothing typed no search runs and the recent places are listed; a fatal search leaves the
    // displayed list alone.
    const KtxStatus result = typed() ? gp_getPortNdxsWithPattern(ListId, SortedList, PortNamePattern) : KTX_SUCCESS;
    return ktx_IsFatal(result) ? result : restart(db);
}

KtxStatus fe_ResetNamesWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    SortedList[GP_PATTERN_COUNT] = 0;
    return restart(db);
}

KtxStatus fe_MoveOptOnPortNamesWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    SbListState& s = scroll();
    const int32_t entry = s.first + s.cursor;
    // The bar's count is at least 1.
    const int32_t count = entryCount(db);
    // The number of entries on this page, which is less than ten only on a short last page.
    const int32_t onPage = std::min(FE_PORT_ROWS, count - s.first);
    switch (option->direction) {
    case kUp:
        // Up from the first entry leaves the list through fe_ChangeNewPortsWin, as does down from
        // the last one. An empty list leaves either way.
        if (entry <= 0) {
            return fe_ChangeNewPortsWin(db, 0);
        }
        // Within the page only the cursor moves. From row 0 the previous page opens on its last
        // row: entry 10 goes to entry 9, with first 0 and row 9.
        return s.cursor > 0 ? toRow(s.cursor - 1) : toPage(db, s.first - FE_PORT_ROWS, FE_PORT_ROWS - 1);
    case kDown:
        if (entry >= count - 1) {
            return fe_ChangeNewPortsWin(db, 0);
        }
        // Down from entry 9 opens the page starting at 10 on row 0.
        return s.cursor < onPage - 1 ? toRow(s.cursor + 1) : toPage(db, s.first + FE_PORT_ROWS, 0);
    case kPageUp: return toPage(db, std::max(0, s.first - FE_PORT_ROWS), 0);
    // With 23 entries the page starting at 10 goes on to 20. From 20 the next would be 30, past
    // the end, so the page stays and only the cursor returns to row 0.
    case kPageDown: return toPage(db, s.first + FE_PORT_ROWS < count ? s.first + FE_PORT_ROWS : s.first, 0);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_LeaveOptOnPortNamesWin(FrontEndDBase* db, FeOptEvent*)
{
    // The second argument is 1 here, while running off either end of the list passes 0.
    return db ? fe_ChangeNewPortsWin(db, 1) : FE_INFO_NO_DATABASE;
}

KtxStatus fe_SelectOptOnPortNamesWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t entry = scroll().first + scroll().cursor;
    // Covers the empty list too, where entry 0 is not below a count of 0.
    if (entry < 0 || entry >= entryCount(db)) {
        return KTX_SUCCESS;
    }
    PcRecentPlace place;
    if (!typed()) {
        fe_PCONST_GetRecentPlace(db->settings, ListId, entry, &place);
    } else {
        char name[GP_NAME_BYTES + 1] = {};
        int32_t at[2] = {};
        // Name and position are both fetched before anything is stored, so a fatal lookup leaves
        // the recent places unchanged.
        const KtxStatus found = fe_Chain([&] { return gp_getPortNameAtIndex(ListId, SortedList[entry], name); },
                                         [&] { return gp_getPortCoordAtIndex(ListId, SortedList[entry], at); });
        if (ktx_IsFatal(found)) {
            return found;
        }
        std::memcpy(place.name, name, sizeof place.name - 1);
        place.x = at[0];
        place.y = at[1];
    }
    // The place is put first and the settings are written to flash before going there. It
    // therefore stays remembered even if the goto fails, while a fatal flash write prevents the
    // goto.
    fe_PCONST_PutRecentPlaceFirst(db->settings, ListId, place.name, place.x, place.y);
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                    [db, &place] { return goToChosen(db, place.x, place.y); });
}
