// The page state of the road program's list windows: a page of at most 15
// rows of a longer list, moved a page or a row at a time and scrolled
// sideways by a character offset, drawn into a DrawArea and mirrored on
// toolkit scroll bars. Windows 0 and 1 and the search windows share one
// PAGELIST (one of them is on screen at a time); window 26 has its own.
#pragma once

#include "ui/wex_sbar.h"
#include "ui/win_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FAVOURITE;

constexpr int32_t PAGELIST_MAX_ROWS = 15;

struct PAGELIST {
    int32_t rowsPerPage;                    // at most PAGELIST_MAX_ROWS
    int32_t currentRow;                     // highlighted row from 1; 0 none
    int32_t itemIndex[PAGELIST_MAX_ROWS];   // the list item of each row
    int32_t textOffset;                     // leading characters not shown
    int32_t visibleChars;                   // characters that fit in a row
    int32_t visibleRows;                    // rows filled on this page
    int32_t rowHeight;                      // pixels from one row to the next
    int32_t rowWidth;                       // pixels of the highlight bar
};
static_assert(sizeof(PAGELIST) == 22 * 4);

// The page shared by windows 0 and 1 and the search windows (one of them
// is on screen at a time).
extern PAGELIST g_SharedPageList;

// The range a scroll bar reads: the toolkit's record, whose six words are
// total (count), visible, first, two words of the list's own, and enabled
// (barNeeded: 0 closes the bar).
using ScrollRange = SbListState;
static_assert(sizeof(ScrollRange) == 6 * 4);
static_assert(offsetof(ScrollRange, count) == 0 && offsetof(ScrollRange, visible) == 4 &&
              offsetof(ScrollRange, first) == 8 && offsetof(ScrollRange, barNeeded) == 20);

// Scroll-bar init flags of the list windows and the event masks that move
// their thumbs.
constexpr uint32_t PAGELIST_VERTICAL_BAR = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t PAGELIST_HORIZONTAL_BAR = WEX_SB_FROM_UPPER_LEFT | WEX_SB_HORIZONTAL;
constexpr uint32_t PAGELIST_VERTICAL_MASK = 0x80u;
constexpr uint32_t PAGELIST_HORIZONTAL_MASK = 0x200u;

// Sideways scrolling: whose texts the rows show.
enum enumPAGELISTKIND : int32_t {
    PAGELIST_TEXTS = 0,         // texts[itemIndex] (window 26)
    PAGELIST_CATEGORIES = 1,    // the travel mode's point-of-interest categories (window 0)
    PAGELIST_MARKERS = 2,       // the markers' descriptions (window 1)
};

// The first page: rows per page (cut to PAGELIST_MAX_ROWS), rows filled
// with items 0, 1, ... up to the item count.
void pagelist_Init(int32_t rowsPerPage, int32_t itemCount, int32_t visibleChars, int32_t currentRow,
                   int32_t textOffset, int32_t rowWidth, int32_t rowHeight, PAGELIST* list);
// The page that holds the item, row 1 highlighted, the offset kept; 1.
int32_t pagelist_PageAt(PAGELIST* list, int32_t itemCount, int32_t item);
// The last pageful of items, its last row highlighted, the offset kept.
void pagelist_LastPage(PAGELIST* list, int32_t itemCount);
// The page before, its last row highlighted, offset 0: 1; 0 (nothing
// changed) when item 0 is already shown.
int32_t pagelist_PrevPage(PAGELIST* list, int32_t itemCount);
// The page after, row 1 highlighted, offset 0: 1; 0 (nothing changed) when
// the last item is already shown.
int32_t pagelist_NextPage(PAGELIST* list, int32_t itemCount);
// The longest text's length in characters; 0 for none.
int32_t pagelist_LongestText(const std::vector<std::string>* texts);
// Moves the offset one character left (right 0) or right (right 1): 1 when
// it moved. Right moves while a row's remaining text is longer than the
// row: kind 0 and 2 count its length - offset + 1, kind 1 length - offset.
// Kind 0 reads texts, kind 2 markers (window 1's list), kind 1 window 0's
// category table.
int32_t pagelist_ScrollText(PAGELIST* list, const std::vector<std::string>* texts, int32_t right, int32_t kind,
                            const std::vector<FAVOURITE>* markers = nullptr);
// Draws the page in the frame's DrawArea: rows of the rectangle's size
// from its (x, y), downwards (vertical 1) or sideways, the highlighted row
// on a bar of the highlight colour in yellow, the others in dark blue.
uint32_t pagelist_DrawRows(WD* window, int32_t area, const WglRect* rectangle, FontSpec* font, uint16_t background,
                           uint16_t highlight, const PAGELIST* list, const std::vector<std::string>* texts,
                           int32_t vertical);
// The same with an icon column: row i shows texts[rowItems[itemIndex[i]]]
// and, with iconKinds given, the category icon of that text's kind.
uint32_t pagelist_DrawIconRows(WD* window, int32_t area, const WglRect* rectangle, FontSpec* font,
                               uint16_t background, uint16_t highlight, const PAGELIST* list,
                               const std::vector<std::string>* texts, const std::vector<int32_t>* rowItems,
                               const std::vector<int32_t>* iconKinds);

// A vertical bar's first item (clamped to 0 .. total - visible; nothing
// stored while the list fits), the thumb moved.
uint32_t scrollbar_SetPos(int32_t first, ScrollBar* bar, ScrollRange* range);
// A horizontal bar one step forward or back, the thumb moved; success and
// nothing changed at either end.
uint32_t scrollbar_Step(ScrollBar* bar, ScrollRange* range, int32_t forward);
// A horizontal bar's first item when it lies in 0 .. total - visible.
uint32_t scrollbar_SetPosChecked(int32_t first, ScrollBar* bar, ScrollRange* range);

// The text shown from the offset on: empty when it is not longer.
const char* pagelist_TextFrom(const std::string& text, int32_t offset);
