// Window 1, the marker list, with its popup menu and delete question.
#include "road/gui/MarkerList.h"

#include "road/core/CNewRVXController.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/FavouriteParts.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/PageList.h"
#include "road/gui/search/KeyboardDrawing.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kFullHeight = 290;
constexpr int32_t kHelpBarHeight = 40;
constexpr int32_t kRows = 13;
constexpr int32_t kRowsWithHelpBars = 11;
constexpr int32_t kVisibleChars = 12;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kRowAreaTop = 267;
constexpr int32_t kRowX = 1;
constexpr int32_t kSymbolX = 5;
constexpr int32_t kSymbolRise = 3;
constexpr int32_t kNameX = 30;
constexpr int32_t kDescriptionX = 110;
constexpr int32_t kTextRise = 1;
constexpr int32_t kDrawingSlot = 10;
constexpr int32_t kFont = 2;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kOutline = 0x0000;
// Upper limit of the recent block at the front of the list.
constexpr int32_t kMaxRecent = 9;
constexpr int32_t kHomeSymbol = 0;

constexpr int32_t kTextNoMarks = 80;
constexpr int32_t kNoMarksX = 0;
constexpr int32_t kNoMarksY = 265;
constexpr int32_t kNoMarksWidth = 200;
constexpr int32_t kTextDeleteMarker = 79;
constexpr int32_t kTextGotoMarker = 331;
constexpr int32_t kTextDeleteItem = 332;
constexpr int32_t kNoticeTimeout = 413;
constexpr int32_t kNoticeLabel = 0;
constexpr int32_t kFavouriteSelection = SEL_MARKER;

// wm_MarkerListMakeRecent uses one index for this list and for the store's favourites, so both
// have to keep the same order.
std::vector<FAVOURITE> markers;
// The marker chosen with the popup's first row, -1 for none. It is separate from the highlighted
// row, because it is still needed after the list has closed.
int32_t selectedMarker = -1;
uint8_t shown = 0;
// Kept from the opening, so that closing uses the same position and takes down the legend bar it
// put up, even if the help bar setting has changed in between.
int32_t openY = 0;

// Sized for the full height of 290, so the shorter frame with help bars fits as well.
uint32_t windowPixels[kWidth * kFullHeight / 2];
WnInit windowInit = panel_Window(0, 0, kWidth, kFullHeight, kPanel);
ListWidgets widgets;
WD windowFrame;

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }
int32_t helpBarHeight() { return helpBars() ? kHelpBarHeight : 0; }
int32_t rowsPerPage() { return helpBars() ? kRowsWithHelpBars : kRows; }
// Capped at the 16-bit maximum; entries beyond that are neither drawn nor selectable.
int32_t count() { return static_cast<int32_t>(std::min<size_t>(markers.size(), INT16_MAX)); }

using favourites::Chain;
using favourites::Store;
int32_t recentCount()
{
    const CMarkerStore* s = Store();
    return s ? s->GetRecentCount() : 0;
}

KtxStatus refresh(int32_t mode) { return WN_WinRefresh(&windowFrame, mode, &scrfull); }

KtxStatus setColour(uint16_t colour)
{
    WinColorInput input{kDrawingSlot, colour};
    return WN_DASetColor(&windowFrame, 0, &input, &scrfull);
}

// The frame with the rows' DrawArea and both bars, every element kept at its
// distance from the top edge when the frame is a shorter.
const WinInitInfo* describe(int32_t a)
{
    windowInit.y = a;
    // With a = 40 the frame is 250 high and the list area, starting at 18, is 228 high and ends at
    // 246, 4 below the top edge, just as 18 + 268 = 286 does in the full 290. Parts at the bottom
    // keep their y, parts at the top move down by a.
    windowInit.height = kFullHeight - a;
    widgets.areaInit[0] = listArea(5, 18, 216, 268 - a, kWhite);
    widgets.rectangleInits[0] = barPart(222, 18, 15, 268 - a);
    widgets.rectangleInits[1] = barPart(222, 271 - a, 15, 15);
    widgets.rectangleInits[2] = barPart(222, 18, 15, 15);
    widgets.rectangleInits[3] = barPart(222, 33, 15, 238 - a);
    widgets.rectangleInits[4] = barPart(222, 256 - a, 15, 15, true);
    widgets.rectangleInits[5] = barPart(3, 2, 216, 15);
    widgets.rectangleInits[6] = barPart(3, 2, 15, 15);
    widgets.rectangleInits[7] = barPart(204, 2, 15, 15);
    widgets.rectangleInits[8] = barPart(18, 2, 186, 15);
    widgets.rectangleInits[9] = barPart(18, 2, 15, 15, true);
    widgets.arrowInits[0] = arrow(227, 274 - a, 0);
    widgets.arrowInits[1] = arrow(227, 21, 1);
    widgets.arrowInits[2] = arrow(6, 5, 2);
    widgets.arrowInits[3] = arrow(207, 5, 3);
    return widgets.Describe(&windowInit, windowPixels);
}

// Length in bytes of the longest description, which sets the horizontal bar's range. It starts at
// 1 so that the range is not empty when no marker has a description.
int32_t longestDescription()
{
    int32_t longest = 1;
    for (const FAVOURITE& f : markers) {
        longest = std::max(longest, static_cast<int32_t>(std::min<size_t>(f.description.size(), INT16_MAX)));
    }
    return longest;
}

void initPage()
{
    // Row and entry counts are read afresh, so this has to run again whenever the list or the help
    // bar setting changes. Callers that want to keep the page or highlight must save them first.
    pagelist_Init(rowsPerPage(), count(), kVisibleChars, 1, 0, kRowWidth, kRowHeight, &g_SharedPageList);
}

KtxStatus initBars()
{
    widgets.verticalRange = {std::max(count(), 1), rowsPerPage(), 0, 0, 0, 1};
    widgets.horizontalRange = {longestDescription(), kVisibleChars, 0, 0, 0, 1};
    return widgets.AttachBars(&windowFrame);
}

// The list index of the highlighted row, -1 when none is.
int32_t currentItem()
{
    const PAGELIST& page = g_SharedPageList;
    // Rows count from 1, and 0 means that none is highlighted, as after opening or after moving up
    // out of the list. The upper bound also keeps the index below PAGELIST_MAX_ROWS.
    if (page.currentRow < 1 || page.currentRow > std::min(page.visibleRows, PAGELIST_MAX_ROWS)) {
        return -1;
    }
    const int32_t item = page.itemIndex[page.currentRow - 1];
    return item >= 0 && item < count() ? item : -1;
}

KtxStatus drawSymbol(int32_t symbol, int32_t y)
{
    return favourites::DrawSymbol(&windowFrame, 0, symbol, kSymbolX, y + kSymbolRise);
}

KtxStatus fillRow(int32_t y, uint16_t colour)
{
    WglRect rect{kRowX, y, kRowWidth, kRowHeight};
    // The colour goes into the drawing slot that texts and outlines use too, so it has to be set
    // right before the rectangle.
    return Chain([colour] { return setColour(colour); },
                 [&] { return WN_DADrawRectangle(&windowFrame, 0, &rect, &scrfull); });
}

// Redraws the whole page from the shared page list. For a row it paints the background, then the
// outline of the recent block if it ends there, then symbol, name and description, so that the
// texts lie on top.
KtxStatus drawRows()
{
    const PAGELIST& page = g_SharedPageList;
    const int32_t recent = recentCount();
    KtxStatus result = WN_DAClearAll(&windowFrame, 0, &scrfull);
    // The y of a row is its lower edge, counted upwards. Without help bars 13 rows run from 267 -
    // 20 = 247 down to 7; with them 11 rows run from 207 down to 7 as well.
    int32_t y = kRowAreaTop - helpBarHeight() - page.rowHeight;
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    // y moves on in the loop header, so a skipped empty row still takes up its space. The loop
    // ends at the first fatal result.
    for (int32_t r = 0; r < rows && !ktx_IsFatal(result); ++r, y -= page.rowHeight) {
        const int32_t item = page.itemIndex[r];
        if (item < 0 || item >= count()) {
            continue;
        }
        const FAVOURITE& f = markers[item];
        const bool current = r == page.currentRow - 1;
        const bool isRecent = item < kMaxRecent && item < recent;
        result = Chain(
            [&] { return isRecent && !current ? fillRow(y, kPanel) : KTX_SUCCESS; },
            [&] { return current ? fillRow(y, kNavy) : KTX_SUCCESS; },
            [&] {
                // The outline around the recent entries is drawn once, at the last of them,
                // because the rectangle grows upwards from that row.
                if (item + 1 != recent) {
                    return KTX_SUCCESS;
                }
                // Counts only the recent rows on this page: with 5 recent entries and a page
                // starting at item 0 the block is 5 rows, 100 high; if the page started at item 2
                // it would be 3 rows.
                const int32_t block = item - page.itemIndex[0] + 1;
                return Chain([] { return setColour(kOutline); },
                             [&] {
                                 return wm_DrawRectOutline(&windowFrame, 0, 0, y, page.rowWidth,
                                                           block * page.rowHeight);
                             });
            },
            [&] { return drawSymbol(f.type, y); }, [&] { return setColour(current ? kYellow : kNavy); },
            [&] {
                return WN_DAPrintString(&windowFrame, 0, &font, kNameX, y + kTextRise, f.name.c_str(), &scrfull);
            },
            [&] {
                // Only the description scrolls sideways; the name stays in place. Nothing is
                // printed once the offset leaves no text.
                const char* rest = pagelist_TextFrom(f.description, page.textOffset);
                return *rest ? WN_DAPrintString(&windowFrame, 0, &font, kDescriptionX, y + kTextRise, rest, &scrfull)
                             : KTX_SUCCESS;
            });
    }
    return result;
}

KtxStatus moveVerticalBar()
{
    // The bar follows the first entry of the page, not the highlighted row, so it changes only
    // when the page does.
    return scrollbar_SetPos(g_SharedPageList.itemIndex[0], &widgets.verticalBar, &widgets.verticalRange);
}

// The next or previous page, wrapping at both ends; the new page starts at
// offset 0, so the horizontal bar steps back once.
KtxStatus page(int32_t direction)
{
    if (direction > 0) {
        if (!pagelist_NextPage(&g_SharedPageList, count())) {
            initPage();
        }
    } else if (!pagelist_PrevPage(&g_SharedPageList, count())) {
        pagelist_LastPage(&g_SharedPageList, count());
    }
    return Chain([] { return scrollbar_Step(&widgets.horizontalBar, &widgets.horizontalRange, 0); },
                 [] { return drawRows(); });
}

KtxStatus moveRow(int32_t direction)
{
    PAGELIST& p = g_SharedPageList;
    // Moving up from the very first entry leaves the list: the highlight is removed and the goto
    // menu above takes over again.
    if (direction < 0 && p.currentRow == 1 && p.itemIndex[0] == 0) {
        p.currentRow = 0;
        return Chain([] { return wm_GotoMenuReopen(); }, [] { return drawRows(); });
    }
    // Inside the page only the highlight moves. From row 0, down highlights the first row, while
    // up falls through to the previous page.
    if (direction < 0 ? p.currentRow >= 2 : p.currentRow < p.visibleRows) {
        p.currentRow += direction;
        return Chain([] { return moveVerticalBar(); }, [] { return drawRows(); });
    }
    return Chain([] { return moveVerticalBar(); }, [direction] { return page(direction); },
                 [] { return moveVerticalBar(); });
}

KtxStatus scrollSideways(int32_t right)
{
    // Without a change of offset there is nothing to redraw, and the bar must not step either.
    if (!pagelist_ScrollText(&g_SharedPageList, nullptr, right, PAGELIST_MARKERS, &markers)) {
        return KTX_SUCCESS;
    }
    return Chain([right] { return scrollbar_Step(&widgets.horizontalBar, &widgets.horizontalRange, right); },
                 [] { return drawRows(); });
}

// Only puts the question. The answer arrives as a key in wm_MarkerListProcessKey, which passes it
// to noticeKey while the notice is shown, and the row highlighted at that moment is the one
// deleted.
KtxStatus askDelete()
{
    return Chain([] { return WN_LLSetLangCode(wm_NoticeFrame(), kNoticeLabel, kTextDeleteMarker, &scrfull); },
                 [] { return wm_NoticeShowHide(0); });
}

// Entry i out of the map, the store and the list; the store lowers the
// recent count of a recent favourite itself.
KtxStatus deleteEntry(int32_t i)
{
    if (i < 0 || i >= count()) {
        return KTX_SUCCESS;
    }
    const FAVOURITE removed = markers[i];
    favourites::ShowOnMap(removed, false);
    CMarkerStore* s = Store();
    if (s) {
        s->DeleteMarker(removed);
    }
    // The flag has to go with the home marker, because wm_MarkerListMakeRecent keeps index 0
    // reserved for home as long as it is set.
    if (removed.type == kHomeSymbol) {
        g_bHomeSet = 0;
    }
    markers.erase(markers.begin() + i);
    if (s && s->GetRecentCount() < 1) {
        s->SetRecentCount(0);
    }
    // An emptied list has no page to show, so the window closes and the goto menu opens again
    // instead of a redraw.
    if (markers.empty()) {
        return Chain([] { return wm_MarkerListShowHide(1); },
                     [] { return wm_MsgBoxShowText(kTextNoMarks, kNoMarksX, kNoMarksY, kNoMarksWidth, 1); },
                     [] { return wm_GotoMenuReopen(); });
    }
    // Bars and page are set up anew because the entry count, and perhaps the longest description,
    // has changed; the display returns to the first page.
    return Chain([] { return refresh(0); }, [] { return initBars(); },
                 [] {
                     initPage();
                     return drawRows();
                 },
                 [] { return refresh(1); });
}

KtxStatus noticeKey(int32_t key)
{
    switch (key) {
    case kKeyConfirm:
        return Chain([] { return wm_NoticeShowHide(1); }, [] { return deleteEntry(currentItem()); });
    case kKeyCancel:
    // The notice's timeout comes in as a key code and counts as a refusal.
    case kNoticeTimeout:
        return markers.empty() ? KTX_SUCCESS : wm_NoticeShowHide(1);
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

std::vector<FAVOURITE>& wm_MarkerListVector() { return markers; }
int32_t wm_MarkerListSelectedIndex() { return selectedMarker; }
bool wm_MarkerListIsShown() { return shown != 0; }

// Copies the chosen marker out; when none is chosen or the index no longer fits the list,
// *favourite stays untouched.
bool wm_MarkerListGetSelected(FAVOURITE* favourite)
{
    if (selectedMarker < 0 || selectedMarker >= count()) {
        return false;
    }
    *favourite = markers[selectedMarker];
    return true;
}

uint32_t wm_MarkerListLoad(const std::string& profileFolder)
{
    CMarkerStore* s = Store();
    if (!s) {
        return KTX_SUCCESS;
    }
    // No separator is added, so the profile folder must end with one: "data/" gives
    // "data/user/markers".
    s->markerFolder = profileFolder + "user/markers";
    s->Load(s->markerFolder);
    s->GetFavouriteList(markers);
    // An index into the previous list means nothing after loading.
    selectedMarker = -1;
    if (CNewRVXController* controller = GetController(); controller && !markers.empty()) {
        controller->ShowFavouriteList(&markers, true, false);
    }
    return KTX_SUCCESS;
}

// Operation 0 opens and 1 closes. 2 and 3 redraw an open list in place and make it the current
// window: 2 keeps the page and the highlighted row where possible, 3 returns to the first page
// without a highlight.
uint32_t wm_MarkerListShowHide(int32_t op)
{
    switch (op) {
    case 0:
        if (shown) {
            return KTX_SUCCESS;
        }
        // An empty list does not open; a message takes its place and shown stays 0.
        if (markers.empty()) {
            return wm_MsgBoxShowText(kTextNoMarks, kNoMarksX, kNoMarksY, kNoMarksWidth, 0);
        }
        openY = helpBarHeight();
        return Chain([] { return openY > 0 ? wm_ListLegendBarShowHide(0) : KTX_SUCCESS; },
                     [] { return WN_WinCreate(&windowFrame, describe(openY)); },
                     [] {
                         WinTransparency transparency{1, kWhite};
                         return WN_DASetTransparency(&windowFrame, 0, &transparency);
                     },
                     [] {
                         initPage();
                         // The list opens without a highlight, so confirm and menu do nothing
                         // until a row has been reached.
                         g_SharedPageList.currentRow = 0;
                         return initBars();
                     },
                     [] { return drawRows(); }, [] { return WN_WinOpen(&windowFrame, 0, openY, &scrfull); },
                     [] {
                         shown = 1;
                         return KTX_SUCCESS;
                     });
    case 1: {
        KtxStatus result = KTX_SUCCESS;
        if (shown) {
            result = Chain([] { return WN_WinClose(&windowFrame, 0, openY, &scrfull); },
                           [] { return openY > 0 ? wm_ListLegendBarShowHide(1) : KTX_SUCCESS; });
            shown = 0;
        }
        // Outside the shown test on purpose: with no markers the window was not opened, and
        // closing has to remove the message shown instead.
        return markers.empty() ? Chain([result] { return result; }, [] { return wm_MsgBoxShowHide(1); }) : result;
    }
    case 2:
    case 3:
        if (!shown) {
            return KTX_SUCCESS;
        }
        return Chain([] { return refresh(0); }, [] { return initBars(); },
                     [op] {
                         const int32_t row = g_SharedPageList.currentRow;
                         const int32_t first = g_SharedPageList.itemIndex[0];
                         initPage();
                         // If the list has shrunk below the old first entry, the first page set by
                         // initPage stays.
                         if (op == 2 && first > 0 && first < count()) {
                             pagelist_PageAt(&g_SharedPageList, count(), first);
                         }
                         // The page may now have fewer rows than before, so the highlight moves up
                         // to the last one present.
                         g_SharedPageList.currentRow = op == 3 ? 0 : std::min(row, g_SharedPageList.visibleRows);
                         return drawRows();
                     },
                     [] { return refresh(1); },
                     [] {
                         wm_SetCurrentWindow(WINID_MARKER_LIST);
                         return KTX_SUCCESS;
                     });
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_MarkerListProcessKey(int32_t key)
{
    // While the delete question is open it takes every key, so the list cannot move under the
    // entry being asked about.
    if (wm_NoticeIsShown()) {
        return noticeKey(key);
    }
    switch (key) {
    case kKeyConfirm:
        if (currentItem() < 0) {
            return KTX_SUCCESS;
        }
        wm_SetCurrentWindow(WINID_POPUP_MENU_1);
        return wm_MarkerPopupMenu()->Open();
    case kKeyCancel: {
        const KtxStatus result = Chain([] { return wm_MarkerListShowHide(1); }, [] { return wm_GotoMenuClose(); });
        // The map screen becomes current whatever the closing steps answered.
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        return result;
    }
    case kKeyUp:
    case kKeyDown:
        return Chain([] { return refresh(0); }, [key] { return moveRow(key == kKeyUp ? -1 : 1); },
                     [] { return refresh(1); });
    case kKeyPreviousPage:
    case kKeyNextPage:
        // page does not move the vertical bar itself, so it is done here; moveRow does it on its
        // own.
        return Chain([] { return refresh(0); }, [key] { return page(key == kKeyNextPage ? 1 : -1); },
                     [] { return moveVerticalBar(); }, [] { return refresh(1); });
    case kKeyLeft:
    case kKeyRight:
        return Chain([] { return refresh(0); }, [key] { return scrollSideways(key == kKeyRight ? 1 : 0); },
                     [] { return refresh(1); });
    case kKeyMenu:
        return currentItem() >= 0 ? askDelete() : KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}

// Without update the marker is appended, with no check for a duplicate. With it, the first marker
// at exactly the same coordinates gets the new type and name and keeps its other fields; when none
// matches, nothing changes.
void wm_MarkerListUpdate(const FAVOURITE& favourite, bool update)
{
    if (!update) {
        markers.push_back(favourite);
        return;
    }
    for (FAVOURITE& f : markers) {
        if (f.x == favourite.x && f.y == favourite.y) {
            f.type = favourite.type;
            f.name = favourite.name;
            return;
        }
    }
}

int32_t wm_MarkerListFind(const FAVOURITE& favourite)
{
    // Home is taken to be at the front without a search, so 0 comes back even for an empty list
    // and callers must check the range.
    if (favourite.type == kHomeSymbol) {
        return 0;
    }
    for (int32_t i = 0; i < count(); ++i) {
        if (markers[i].x == favourite.x && markers[i].y == favourite.y) {
            return i;
        }
    }
    return -1;
}

void wm_MarkerListRemove(const FAVOURITE& favourite)
{
    const int32_t i = wm_MarkerListFind(favourite);
    // Covers both -1 for not found and the 0 that home gives on an empty list.
    if (i >= 0 && i < count()) {
        markers.erase(markers.begin() + i);
    }
}

// Finds the lowest free number: with MARKER00 and MARKER02 in use the answer is MARKER01. The
// search ends because the list is finite.
void wm_MarkerDefaultName(char* buffer, int32_t length)
{
    if (!buffer || length <= 0) {
        return;
    }
    char name[24] = {};  // "MARKER" and any int
    for (int32_t n = 0;; ++n) {
        std::snprintf(name, sizeof name, "MARKER%02d", n);
        const bool taken = std::any_of(markers.begin(), markers.end(), [&](const FAVOURITE& f) { return f.name == name; });
        if (!taken) {
            break;
        }
    }
    std::strncpy(buffer, name, static_cast<size_t>(length));
    // Writes one byte past length, so the buffer must hold length + 1 bytes: a length of 8 takes
    // "MARKER07" and its terminator in 9.
    buffer[length] = '\0';
}

// The callback set by the popup's goto row: on confirm it moves the chosen marker to the front of
// the recent block. The index must be valid in both the list and the store, because the same
// position is removed from both.
uint32_t wm_MarkerListMakeRecent(int32_t key)
{
    CMarkerStore* s = Store();
    const int32_t m = selectedMarker;
    if (key != kKeyConfirm || !s || m < 0 || m >= count() || static_cast<size_t>(m) >= s->favourites.size()) {
        return KTX_SUCCESS;
    }
    const bool home = g_bHomeSet != 0;
    const int32_t recent = s->GetRecentCount();
    // Home already holds the front place and does not move.
    if (m == 0 && home) {
        return KTX_SUCCESS;
    }
    // Behind home, index 1 is already the foremost place, so nothing moves. At most the recent
    // block grows from home alone to two entries, and that change is saved at once.
    if (m == 1 && home) {
        if (recent == 1) {
            s->SetRecentCount(2);
            s->Save(s->GetMarkerFilePath());
        }
        return KTX_SUCCESS;
    }
    // Only a favourite not yet in the recent block makes the block grow.
    if (recent < kMaxRecent && m >= recent) {
        s->SetRecentCount(recent + 1);
    }
    // A copy, because the erase below destroys the original element before it is inserted again.
    const FAVOURITE moved = markers[m];
    // With home set, choosing index 4 puts that marker at 1 and shifts the former 1 to 3 to 2 to
    // 4; without home it goes to 0.
    const int32_t front = home ? 1 : 0;
    markers.erase(markers.begin() + m);
    markers.insert(markers.begin() + front, moved);
    s->favourites.erase(s->favourites.begin() + m);
    s->InsertMarkerAt(moved, static_cast<int16_t>(front));
    // Follows the marker to its new place, so that wm_MarkerListGetSelected still returns the same
    // one.
    selectedMarker = front;
    return KTX_SUCCESS;
}

CMarkerPopupMenuWin::CMarkerPopupMenuWin()
{
    m_nRowText[0] = kTextGotoMarker;
    m_nRowText[1] = kTextDeleteItem;
}

// The first row notes the marker and leaves the list for window 43, with wm_MarkerListMakeRecent
// registered for the confirmation. The second only asks whether to delete and returns to the list,
// where the answer is handled.
uint32_t CMarkerPopupMenuWin::OnConfirm()
{
    switch (m_nSelected) {
    case 0: {
        Hide();
        wm_ConfirmSetCallback(wm_MarkerListMakeRecent);
        // Read while the shared page list still describes this list; the steps that follow close
        // the window.
        selectedMarker = currentItem();
        wm_MarkerListShowHide(1);
        wm_SetLocSelType(kFavouriteSelection);
        wm_GotoMenuClose();
        wm_GotoMenuNoop(0);
        return wm_Win43ShowHide(0);
    }
    case 1:
        if (!markers.empty()) {
            askDelete();
        }
        return OnCancel();
    default:
        return KTX_SUCCESS;
    }
}

uint32_t CMarkerPopupMenuWin::OnCancel()
{
    // The list has to be current again, since its key handling also receives the answer to the
    // delete question.
    wm_SetCurrentWindow(WINID_MARKER_LIST);
    return Hide();
}

CMarkerPopupMenuWin* wm_MarkerPopupMenu()
{
    static CMarkerPopupMenuWin menu;
    return &menu;
}
