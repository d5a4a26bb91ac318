// Window 26, the paged list: building it at the caller's rectangle, its
// keys with wrap-around paging and sideways scrolling, the swallowed first
// release, and closing it (with the chart list frame it was opened from).
#include "road/gui/PagedListWin.h"

#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/PageList.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

// Runs a pop-up list from its building to its closing on state kept at file level. wm_Win26Build
// copies the texts, fills the first page, opens the window and sets pending, which the other entry
// points test before they touch the window. wm_Win26Open then makes it the current window, and
// wm_Win26ProcessKey hands each key to handle, which moves the page or reports the highlighted
// item to the callback. The callback may close the window in the middle of a key, so pending is
// tested again afterwards.
int32_t g_nPagedListReleaseGuard = -1;

namespace {

using namespace listwin;

constexpr int32_t kRowHeight = 20;
constexpr int32_t kRowWidth = 230;
// The text font: the program's 7 x 13 font (26 characters fit a row of
// 214 pixels).
constexpr int32_t kFont = 1;
constexpr int32_t kMaxWidth = 240;
constexpr int32_t kMaxHeight = 320;

// A release arrives as the key's own code plus kReleaseOffset; handle takes the offset off again
// before it reports the key.
constexpr int32_t kReleaseConfirm = kKeyConfirm + kReleaseOffset;
constexpr int32_t kReleaseCancel = kKeyCancel + kReleaseOffset;
constexpr int32_t kReleaseMenu = kKeyMenu + kReleaseOffset;

struct Win26State {
    PAGELIST page;
    int32_t x;
    int32_t y;
    // Zero while the first release is still to be swallowed, non-zero once releases are reported.
    int32_t releaseCounter;
};

// The window's own copy: the rows are drawn from it long after wm_Win26Build has returned.
std::vector<std::string> texts;
Win26State state{};
uint8_t pending = 0;
uint8_t fromChartList = 0;
WIN26CALLBACK callback = nullptr;
WglRect rowRectangle{};

// Room for the largest window, two pixels to a word; wm_Win26Build clamps the width and height so
// that they stay within it.
uint32_t windowPixels[kMaxWidth * kMaxHeight / 2];
WnInit windowInit = panel_Window(0, 0, kMaxWidth, kMaxHeight, kPanel);
ListWidgets widgets;
WD windowFrame;

int32_t textCount() { return static_cast<int32_t>(std::min<size_t>(texts.size(), INT32_MAX)); }

// The window's widgets for the rectangle; the window itself at (0, 0) of
// its own size.
const WinInitInfo* describe(int32_t w, int32_t h)
{
    // Every part is placed from w and h. At 240 by 320 the list area is 214 by 293, and the row
    // rectangle starts at 320 - 27 - 20 = 273 and ends with the area at 293.
    windowInit.width = w;
    windowInit.height = h;
    widgets.areaInit[0] = listArea(5, 22, w - 26, h - 27, kWhite);
    widgets.rectangleInits[0] = barPart(w - 20, 1, 18, h - 3);
    widgets.rectangleInits[1] = barPart(w - 20, h - 21, 18, 20);
    widgets.rectangleInits[2] = barPart(w - 20, 1, 18, 20);
    widgets.rectangleInits[3] = barPart(w - 20, 22, 18, h - 43);
    widgets.rectangleInits[4] = barPart(w - 20, h - 43, 18, 20, true);
    widgets.rectangleInits[5] = barPart(1, 1, w - 20, 20);
    widgets.rectangleInits[6] = barPart(1, 1, 20, 20);
    widgets.rectangleInits[7] = barPart(w - 40, 1, 20, 20);
    widgets.rectangleInits[8] = barPart(20, 1, w - 60, 20);
    widgets.rectangleInits[9] = barPart(21, 1, 20, 20, true);
    widgets.arrowInits[0] = arrow(w - 14, h - 15, 0);
    widgets.arrowInits[1] = arrow(w - 14, 5, 1);
    widgets.arrowInits[2] = arrow(5, 7, 2);
    widgets.arrowInits[3] = arrow(w - 34, 7, 3);
    rowRectangle = {0, h - 27 - kRowHeight, w - 26, kRowHeight};
    return widgets.Describe(&windowInit, windowPixels);
}

KtxStatus drawRows()
{
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    return pagelist_DrawRows(&windowFrame, 0, &rowRectangle, &font, kWhite, kNavy, &state.page, &texts, 1);
}

// -1 when no row is highlighted.
int32_t highlightedItem()
{
    const PAGELIST& page = state.page;
    // currentRow counts from 1, so row 3 reads itemIndex[2]; 0 means no highlight. The bound by
    // PAGELIST_MAX_ROWS keeps the index inside the array.
    return page.currentRow >= 1 && page.currentRow <= std::min(page.visibleRows, PAGELIST_MAX_ROWS)
               ? page.itemIndex[page.currentRow - 1]
               : -1;
}

void report(int32_t key)
{
    const int32_t item = highlightedItem();
    // An empty list has no highlighted item, so its keys never reach the callback.
    if (callback && item >= 0) {
        int32_t answer = -1;
        callback(item, key, &answer);
    }
}

// A thumb that moves redraws the window's DrawArea empty: the bars first,
// the rows over them.
KtxStatus showPageMoved(bool horizontalToStart)
{
    KtxStatus result = scrollbar_SetPos(state.page.itemIndex[0], &widgets.verticalBar, &widgets.verticalRange);
    if (!ktx_IsFatal(result) && horizontalToStart) {
        // scrollbar_Step does nothing when first is already 0; starting from 1 makes it step back
        // to 0 and scroll the bar in every case.
        widgets.horizontalRange.first = 1;
        result = scrollbar_Step(&widgets.horizontalBar, &widgets.horizontalRange, 0);
    }
    return ktx_IsFatal(result) ? result : drawRows();
}

KtxStatus moveRow(int32_t direction)
{
    PAGELIST& page = state.page;
    const int32_t count = textCount();
    if (direction < 0 && page.currentRow > 1) {
        --page.currentRow;
        return drawRows();
    }
    if (direction > 0 && page.currentRow < page.visibleRows) {
        ++page.currentRow;
        return drawRows();
    }
    // Past the page's edge the page changes. When there is no further page the list wraps: up from
    // the first page shows the last one, down from the last page starts again at item 0 with row 1
    // highlighted.
    if (direction < 0) {
        if (!pagelist_PrevPage(&page, count)) {
            pagelist_LastPage(&page, count);
        }
    } else if (!pagelist_NextPage(&page, count)) {
        pagelist_Init(page.rowsPerPage, count, page.visibleChars, 1, 0, kRowWidth, kRowHeight, &page);
    }
    return showPageMoved(true);
}

KtxStatus scrollSideways(int32_t right)
{
    KtxStatus result = KTX_SUCCESS;
    // The bar steps only when the text has moved, so the two stay together.
    if (pagelist_ScrollText(&state.page, &texts, right, PAGELIST_TEXTS)) {
        result = scrollbar_Step(&widgets.horizontalBar, &widgets.horizontalRange, right);
        if (!ktx_IsFatal(result)) {
            result = drawRows();
        }
    }
    // The key is reported even when the text could not move, and only after the drawing, since the
    // callback may close the window.
    if (!ktx_IsFatal(result)) {
        report(right ? kKeyRight : kKeyLeft);
    }
    return result;
}

KtxStatus handle(int32_t key)
{
    switch (key) {
    case kKeyUp:
        return moveRow(-1);
    case kKeyDown:
        return moveRow(1);
    case kKeyPreviousPage:
        // The page keys stop at the list's ends, unlike the row keys, and are not reported.
        return pagelist_PrevPage(&state.page, textCount()) ? showPageMoved(false) : KTX_SUCCESS;
    case kKeyNextPage:
        return pagelist_NextPage(&state.page, textCount()) ? showPageMoved(false) : KTX_SUCCESS;
    case kKeyLeft:
        return scrollSideways(0);
    case kKeyRight:
        return scrollSideways(1);
    case kReleaseConfirm:
    case kReleaseCancel:
    case kReleaseMenu:
        // The first release only raises the counter, whichever of the three keys it belongs to;
        // the next one is reported. A guard of 0 lets the first one through as well.
        if (state.releaseCounter == 0 && g_nPagedListReleaseGuard != 0) {
            state.releaseCounter = 1;
        } else {
            report(key - kReleaseOffset);
        }
        return KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

uint32_t wm_Win26Build(const WglRect* rectangle, int32_t rowsPerPage, int32_t charsPerRow,
                       const std::vector<std::string>* list, WIN26CALLBACK onChoice)
{
    if (pending) {
        // This needs the old position, so it comes before state.x and state.y are overwritten.
        const KtxStatus closed = WN_WinClose(&windowFrame, state.x, state.y, &scrfull);
        if (ktx_IsFatal(closed)) {
            return closed;
        }
        pending = 0;
    }
    texts = list ? *list : std::vector<std::string>{};
    const int32_t count = textCount();
    pagelist_Init(rowsPerPage, count, charsPerRow, 1, 0, kRowWidth, kRowHeight, &state.page);
    state.x = rectangle->x;
    state.y = rectangle->y;
    const int32_t width = std::clamp(rectangle->width, 0, kMaxWidth);
    const int32_t height = std::clamp(rectangle->height, 0, kMaxHeight);
    KtxStatus result = WN_WinCreate(&windowFrame, describe(width, height));
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The range takes the clamped rowsPerPage of the page, not the caller's number, so that the
    // thumb agrees with the rows shown.
    widgets.verticalRange = {count, state.page.rowsPerPage, 0, 0, 0, 1};
    widgets.horizontalRange = {pagelist_LongestText(&texts), charsPerRow, 0, 0, 0, 1};
    result = widgets.AttachBars(&windowFrame);
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&windowFrame, state.x, state.y, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = drawRows();
    callback = onChoice;
    // Set only after the window has opened: a fatal result before that returns with pending still
    // 0. A failed drawing does leave it set, as the window is open and has to be closed.
    pending = 1;
    return result;
}

uint32_t wm_Win26Open()
{
    if (!pending) {
        return 0;
    }
    // Read before the next line replaces the current window; wm_Win26Close uses it to decide
    // whether the chart list's frame goes too.
    fromChartList = wm_GetCurrentWindow() == WINID_CHART_LIST ? 1 : 0;
    wm_SetCurrentWindow(WINID_PAGED_LIST);
    // Opened by another key than confirm, there is no confirm release to swallow, so the counter
    // leaves 0 at once.
    if (wm_GetDispatchedKey() != kKeyConfirm) {
        ++state.releaseCounter;
    }
    return 1;
}

uint32_t wm_Win26ProcessKey(int32_t key)
{
    if (!pending) {
        return KTX_SUCCESS;
    }
    KtxStatus result = WN_WinRefresh(&windowFrame, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = handle(key);
    }
    // The callback may have closed the window.
    if (!ktx_IsFatal(result) && pending) {
        result = WN_WinRefresh(&windowFrame, 1, &scrfull);
    }
    return result;
}

uint32_t wm_Win26Close()
{
    KtxStatus result = KTX_SUCCESS;
    if (pending) {
        result = WN_WinClose(&windowFrame, state.x, state.y, &scrfull);
        pending = 0;
        if (fromChartList) {
            if (g_SetupDisplay.HelpBars() == 1) {
                result = wm_ChartListLegendClose();
            }
            if (!ktx_IsFatal(result)) {
                result = wm_ChartListFrameClose();
            }
        }
    }
    // Reset even when nothing was pending, so that the next opening begins with the counter at 0.
    state.releaseCounter = 0;
    return result;
}

bool wm_Win26IsPending() { return pending != 0; }

int32_t wm_Win26GetPageMode() { return 0; }
