// Moving a PAGELIST a page at a time and the list windows' scroll-bar
// thumbs: no drawing and no window's data, so that any list window can
// use them alone.
#include "road/gui/PageList.h"

#include "ui/wex_sbar.h"

#include <algorithm>

namespace {

// Moves a PAGELIST by rewriting its itemIndex entries with consecutive item numbers; visibleRows
// tells how many of them count. The previous and next page are reckoned from the entries already
// there, so pagelist_Init or pagelist_PageAt has to come first. At the list's ends those two moves
// return 0 and change nothing, which lets a caller wrap. The scroll-bar functions work on a
// ScrollRange, whose first runs from 0 to count - visible, and ask for a scroll when it is set.
int32_t rowsOf(const PAGELIST* list) { return std::clamp(list->rowsPerPage, 0, PAGELIST_MAX_ROWS); }

// Fills rows with consecutive items from first while below the count; the
// rows filled.
int32_t fill(PAGELIST* list, int32_t first, int32_t itemCount)
{
    const int32_t rows = rowsOf(list);
    int32_t n = 0;
    while (n < rows && first + n < itemCount) {
        list->itemIndex[n] = first + n;
        ++n;
    }
    return n;
}

} // namespace

const char* pagelist_TextFrom(const std::string& text, int32_t offset)
{
    return offset >= 0 && static_cast<size_t>(offset) < text.size() ? text.c_str() + offset : "";
}

void pagelist_Init(int32_t rowsPerPage, int32_t itemCount, int32_t visibleChars, int32_t currentRow,
                   int32_t textOffset, int32_t rowWidth, int32_t rowHeight, PAGELIST* list)
{
    list->rowsPerPage = std::clamp(rowsPerPage, 0, PAGELIST_MAX_ROWS);
    list->visibleRows = fill(list, 0, itemCount);
    list->rowWidth = rowWidth;
    list->visibleChars = visibleChars;
    list->rowHeight = rowHeight;
    list->currentRow = currentRow;
    list->textOffset = textOffset;
}

int32_t pagelist_PageAt(PAGELIST* list, int32_t itemCount, int32_t item)
{
    const int32_t rows = rowsOf(list);
    // Pages start at multiples of rows: with 13 rows item 30 gives 30 / 13 * 13 = 26. Zero rows
    // would divide by zero.
    const int32_t first = rows > 0 ? std::max(0, item) / rows * rows : 0;
    list->visibleRows = fill(list, first, itemCount);
    list->currentRow = 1;
    return 1;
}

void pagelist_LastPage(PAGELIST* list, int32_t itemCount)
{
    // The last page is a full one where the items allow: 30 items at 13 rows start at 17, not at
    // 26.
    const int32_t shown = std::max(0, std::min(itemCount, rowsOf(list)));
    list->visibleRows = fill(list, itemCount - shown, itemCount);
    list->currentRow = list->visibleRows;
}

int32_t pagelist_PrevPage(PAGELIST* list, int32_t itemCount)
{
    if (list->itemIndex[0] <= 0) {
        return 0;
    }
    // Near the top the start is held at 0, so the new page may overlap the one left: from item 4
    // with 13 rows it shows 0 to 12.
    const int32_t filled = fill(list, std::max(0, list->itemIndex[0] - rowsOf(list)), itemCount);
    list->visibleRows = filled;
    list->currentRow = filled;
    list->textOffset = 0;
    return 1;
}

int32_t pagelist_NextPage(PAGELIST* list, int32_t itemCount)
{
    const int32_t shown = std::clamp(list->visibleRows, 0, PAGELIST_MAX_ROWS);
    // The next page follows the last filled row; an empty page starts again at item 0.
    const int32_t first = shown > 0 ? list->itemIndex[shown - 1] + 1 : 0;
    if (first >= itemCount) {
        return 0;
    }
    list->visibleRows = fill(list, first, itemCount);
    list->currentRow = 1;
    list->textOffset = 0;
    return 1;
}

uint32_t scrollbar_SetPos(int32_t first, ScrollBar* bar, ScrollRange* range)
{
    const int32_t request = std::max(0, first);
    // The sum is taken in 64 bits, so a large request cannot overflow. With count 30 and visible
    // 13, a request of 26 is held at 17.
    if (int64_t{request} + range->visible <= range->count) {
        range->first = request;
    } else if (range->count - range->visible > 0) {
        range->first = range->count - range->visible;
    } else {
        return KTX_SUCCESS;
    }
    return wex_SBVScroll(bar, PAGELIST_VERTICAL_MASK);
}

uint32_t scrollbar_Step(ScrollBar* bar, ScrollRange* range, int32_t forward)
{
    if (forward) {
        if (range->first >= range->count - range->visible) {
            return KTX_SUCCESS;
        }
        ++range->first;
    } else {
        if (range->first <= 0) {
            return KTX_SUCCESS;
        }
        --range->first;
    }
    return wex_SBHScroll(bar, PAGELIST_HORIZONTAL_MASK);
}

uint32_t scrollbar_SetPosChecked(int32_t first, ScrollBar* bar, ScrollRange* range)
{
    // A request out of range is dropped here, not clamped as in scrollbar_SetPos.
    if (first < 0 || first > range->count - range->visible) {
        return KTX_SUCCESS;
    }
    range->first = first;
    const KtxStatus result = wex_SBHScroll(bar, PAGELIST_HORIZONTAL_MASK);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}
