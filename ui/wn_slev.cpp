// ScrollList: a one-row selector of language strings drawn in a drawing
// area, scrolled by the left and right keys.
//
// A list with fewer items than cells starts at its first item and leaves
// the cells past its last item empty.
#include "ui/cl_lang.h"
#include "ui/win_internal.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds one item's text with its terminator, so an item of up to 49 bytes is printed; a longer one
// comes out of WN_SLGetNullEndedStr as an empty string.
constexpr int32_t kTextBytes = 50;
// The one color slot used for both the cell fill and the text, which is why it is set again
// between the two.
constexpr int32_t kDrawingColorSlot = 10;

// Cell that a centred list tries to keep selected. An even number of cells takes the left one of
// the middle pair: 5 cells give 2, 4 cells give 1.
int32_t middle(const ScrollList* list) { return (list->visible - 1) / 2; }

// First visible item when the list ends in the last cell, never before the list.
int32_t lastFirst(const ScrollList* list) { return std::max(list->count - list->visible, 0); }

// Prints item n at x of the drawing area; an item the list lacks prints nothing.
KtxStatus printItem(WD* frame, int32_t index, ScrollList* list, int32_t n, int32_t x, Screen* screen)
{
    // WN_SLPrintStrs walks the cells without regard to count, so this test is what leaves the
    // cells past the last item blank.
    if (n < 0 || n >= list->count || !list->items) {
        return KTX_SUCCESS;
    }
    char text[kTextBytes];
    WN_SLGetNullEndedStr(cl_GetLangString(list->items[n]), text, kTextBytes);
    return WN_DAPrintString(frame, index, &list->font, x, 1, text, screen);
}

// Removes the highlight, moves the selection, paints it again.
KtxStatus moveHighlight(WD* frame, int32_t index, ScrollList* list, int32_t selected, Screen* screen)
{
    // This must come before selected changes, since WN_SLSelect works out the cell to repaint from
    // list->selected.
    const KtxStatus removed = WN_SLSelect(frame, index, 0, list, screen);
    if (ktx_IsFatal(removed)) {
        return removed;
    }
    list->selected = selected;
    return WN_SLSelect(frame, index, 1, list, screen);
}

// Both fields are set before printing, because WN_SLPrintStrs reads first for the texts and
// selected for the highlight.
KtxStatus scrollTo(WD* frame, int32_t index, ScrollList* list, int32_t first, int32_t selected, Screen* screen)
{
    list->first = first;
    list->selected = selected;
    return WN_SLPrintStrs(frame, index, list, screen);
}

} // namespace

// Converts a string whose first byte is its length into a terminated one. Unlike wn_CopyText it
// does not cut: with size 50, length 49 is copied whole, while length 50 leaves an empty string,
// as does a null string.
KtxStatus WN_SLGetNullEndedStr(const uint8_t* string, char* buffer, int32_t size)
{
    if (size < 1) {
        return KTX_SUCCESS;
    }
    buffer[0] = '\0';
    if (string && string[0] < size) {
        std::memcpy(buffer, string + 1, string[0]);
        buffer[string[0]] = '\0';
    }
    return KTX_SUCCESS;
}

// first is an item number and selected a cell number counted from it, so first 3 with selected 2
// means item 5.
KtxStatus WN_SLGetElem(const ScrollList* list, int32_t* out)
{
    *out = list->first + list->selected;
    return KTX_SUCCESS;
}

// Paints the selected cell with (on 1) or without (on 0) its highlight. on is compared with
// highlightDrawn, so asking for the state already recorded draws nothing.
KtxStatus WN_SLSelect(WD* frame, int32_t index, int32_t on, ScrollList* list, Screen* screen)
{
    if (on == list->highlightDrawn) {
        return KTX_SUCCESS;
    }
    list->highlightDrawn = list->highlightDrawn == 0 ? 1 : 0;
    const uint16_t background = on ? list->selectedBackground : list->normalBackground;
    const uint16_t text = on ? list->selectedText : list->normalText;
    WinColorInput fill = {kDrawingColorSlot, background}, ink = {kDrawingColorSlot, text};
    // With itemWidth 40 and selected 2 the cell starts at x 80, and its text is printed at 81, the
    // same one-pixel offset that WN_SLPrintStrs uses.
    WglRect cell = {list->selected * list->itemWidth, 0, list->itemWidth, list->itemHeight};
    WinTransparency transparent = {1, background}, opaque = {0, background};
    // The order matters: the rectangle covers the old text, so the text must be printed again
    // after it, in the ink color. Transparency is on just for that print and is turned off in the
    // last step.
    return win_RunSteps([&] { return WN_DASetGMode(frame, index, GR_MODE_REPLACE, screen); },
               [&] { return WN_DASetColor(frame, index, &fill, screen); },
               [&] { return WN_DADrawRectangle(frame, index, &cell, screen); },
               [&] { return WN_DASetTransparency(frame, index, &transparent); },
               [&] { return WN_DASetColor(frame, index, &ink, screen); },
               [&] { return printItem(frame, index, list, list->first + list->selected, cell.x + 1, screen); },
               [&] { return WN_DASetTransparency(frame, index, &opaque); });
}

// Redraws the whole list from first and selected: clears the area, prints the cells in normal
// colors, then paints the highlight over the selected one.
KtxStatus WN_SLPrintStrs(WD* frame, int32_t index, ScrollList* list, Screen* screen)
{
    // Clearing the area wipes the highlight too. Without this reset, the WN_SLSelect at the end
    // could take it as already drawn and skip it.
    list->highlightDrawn = 0;
    WinTransparency transparent = {1, list->normalBackground};
    WinColorInput ink = {kDrawingColorSlot, list->normalText};
    const KtxStatus prepared = win_RunSteps([&] { return WN_DAClearAll(frame, index, screen); },
                                   [&] { return WN_DASetGMode(frame, index, GR_MODE_REPLACE, screen); },
                                   [&] { return WN_DASetTransparency(frame, index, &transparent); },
                                   [&] { return WN_DASetColor(frame, index, &ink, screen); });
    if (ktx_IsFatal(prepared)) {
        return prepared;
    }
    // With first 3, visible 4 and itemWidth 40, items 3 to 6 are printed at x 1, 41, 81 and 121.
    for (int32_t i = 0; i < list->visible; ++i) {
        const KtxStatus printed = printItem(frame, index, list, list->first + i, i * list->itemWidth + 1, screen);
        if (ktx_IsFatal(printed)) {
            return printed;
        }
    }
    return WN_SLSelect(frame, index, 1, list, screen);
}

KtxStatus WN_SLSetElem(WD* frame, int32_t index, int32_t item, ScrollList* list, Screen* screen)
{
    const int32_t last = list->visible - 1;
    if (list->centred == 1) {
        // Value of first that would put the item in the middle cell. The examples below take 10
        // items in 5 cells, so the middle is 2.
        const int32_t f = item - middle(list);
        // Too close to the start to be centred: item 1 gives f = -1, so first stays 0 and cell 1
        // is selected.
        if (f <= 0) {
            return scrollTo(frame, index, list, 0, item, screen);
        }
        // Too close to the end: item 9 gives f = 7, whose last cell would be item 11, so first
        // becomes 5 and cell 4 is selected.
        if (list->count - 1 < last + f) {
            const int32_t first = lastFirst(list);
            return scrollTo(frame, index, list, first, item - first, screen);
        }
        // Item 5 gives f = 3, and it lands in cell 2.
        return scrollTo(frame, index, list, f, middle(list), screen);
    }
    if (item <= last) {
        return moveHighlight(frame, index, list, item, screen);
    }
    // Brings the item into the last cell: with 5 cells, item 7 gives first 3 and selected 4.
    return scrollTo(frame, index, list, item - last, last, screen);
}

KtxStatus WN_SLKbdLeft(WD* frame, int32_t index, ScrollList* list, Screen* screen)
{
    // Left from item 0 wraps round to the last item: 10 items in 4 cells give first 6 and selected
    // 3. For an empty list the max keeps selected at 0 rather than -1.
    if (list->first + list->selected == 0) {
        const int32_t first = lastFirst(list);
        return scrollTo(frame, index, list, first, std::max(list->count - 1 - first, 0), screen);
    }
    // A centred list scrolls while the middle cell is selected and items remain to the left;
    // otherwise the highlight itself moves. An uncentred one scrolls only from its first cell,
    // where first is above 0 because item 0 was handled above.
    const bool scrolls = list->centred == 1 ? list->first > 0 && list->selected == middle(list) : list->selected == 0;
    if (scrolls) {
        return scrollTo(frame, index, list, list->first - 1, list->selected, screen);
    }
    return moveHighlight(frame, index, list, list->selected - 1, screen);
}

KtxStatus WN_SLKbdRight(WD* frame, int32_t index, ScrollList* list, Screen* screen)
{
    // The last item wraps round to item 0. Using >= also catches an empty list, where count - 1 is
    // -1.
    if (list->first + list->selected >= list->count - 1) {
        return scrollTo(frame, index, list, 0, 0, screen);
    }
    const int32_t last = list->visible - 1;
    // With 10 items in 5 centred cells, the highlight moves to cell 2, the list then scrolls until
    // first is 5, and the highlight goes on to cells 3 and 4. An uncentred list scrolls only once
    // its last cell is selected.
    const bool scrolls = list->centred == 1 ? last + list->first < list->count - 1 && list->selected == middle(list)
                                            : list->selected == last;
    if (scrolls) {
        return scrollTo(frame, index, list, list->first + 1, list->selected, screen);
    }
    return moveHighlight(frame, index, list, list->selected + 1, screen);
}
