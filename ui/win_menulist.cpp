// The menu list's events: its creation and layout, items replaced at run
// time, the selector moved by the keys and by SetElement, with the page
// scrolling in the one-column and one-row lists.
#include "ui/win_menulist.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"

#include <cstring>

// Runs a menu whose items sit on a grid, in a single cell, or on a one-column or one-row page that
// scrolls. Init checks the geometry, picks the scroll mode, looks up the strings and computes the
// cell positions; later events move the current item and choose between moving the selector and
// redrawing the whole list. The visible range, the current item and its cell change together: on a
// scrolling page, current equals firstVisible plus cell. The previous item is remembered so that
// Abort can go back to it.
constinit const WinEventTable MenuListProcessEventTable =
    win_ControlEventTable(win_MLDraw, win_MLRefresh, win_MLResetAttrib, win_MLSetAttrib, win_MLSetColor,
                          {
                              {WEV_GetElement, win_MLGetElement},
                              {WEV_KbdAbort, win_MLKbdAbort},
                              {WEV_KbdConfirm, win_MLKbdConfirm},
                              {WEV_KbdDown, win_MLKbdDown},
                              {WEV_KbdLeft, win_MLKbdLeft},
                              {WEV_KbdRight, win_MLKbdRight},
                              {WEV_KbdUp, win_MLKbdUp},
                              {WEV_LangChange, win_MLLangChange},
                              {WEV_Select, win_MLSelect},
                              {WEV_SetElement, win_MLSetElement},
                              {WEV_SetMenuItem, win_MLSetMenuItem},
                              {WEV_SetOffset, win_MLSetOffset},
                              {WEV_SetTransparency, win_MLSetTransparency},
                          });

KtxStatus win_ProcessEventOnMenuList(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(MenuListProcessEventTable, widget, code, input, output, screen);
}

namespace {

MenuListControl* listOf(const Widget* widget) { return static_cast<MenuListControl*>(widget->control); }

int32_t frameOf(const MenuListControl* list)
{
    return (list->core.attributes & WIN_ML_FRAME_MASK) == WIN_ML_NO_FRAME ? 0 : 1;
}

int32_t gapOf(const MenuListControl* list)
{
    return (list->core.attributes & WIN_ML_GRID_MASK) == WIN_ML_NO_GAP ? 0 : 1;
}

// Spacing between rows, columns and text lines has no meaning with one cell, so it is cleared
// before the layout uses it.
void forceOneCell(MenuListControl* list)
{
    list->rows = list->columns = 1;
    list->layout.lineGap = 0;
    list->layout.columnExtra = 0;
    list->layout.rowSpacing = 0;
}

// Cells of a page of the scrolling modes.
int32_t pageOf(const MenuListControl* list)
{
    return list->scrollMode == WIN_ML_VERTICAL ? list->rows : list->columns;
}

bool geometryFits(const MenuListControl* list)
{
    if (list->count < 1 || list->count > WIN_ML_ITEMS || list->rows < 1 || list->columns < 1 ||
        list->columns > WIN_ML_COLUMNS) {
        return false;
    }
    // Rows have no upper limit of their own above, so the product is taken in 64 bits to keep a
    // huge row count from overflowing past the check.
    const int64_t cells = int64_t{list->rows} * list->columns;
    if (cells > WIN_ML_CELLS) {
        return false;
    }
    // Without a scrolling page every item needs a cell of its own.
    return list->oneCell || list->scrollMode != WIN_ML_NO_SCROLL || cells >= list->count;
}

// The output is optional, so a key event may be sent without asking for an answer.
void answer(void* output, int32_t code, int32_t value)
{
    if (output) {
        *static_cast<KeyAnswer*>(output) = {code, value, nullptr};
    }
}

// Selector is enough while the items keep their cells; Whole is needed once the page has shifted
// and its cells show other items.
enum class Redraw { Selector, Whole };

KtxStatus redraw(Widget* widget, Screen* screen, Redraw how)
{
    return win_UpdRefreshNoData(widget, screen, how == Redraw::Whole ? wgl_DrawOnML : wgl_MoveSelectorOnML);
}

// One step forward along a scrolling page of n cells; past the last item
// the list starts again at the top (a wrap keeps the previous cell).
Redraw scrollForward(MenuListControl* list, int32_t n)
{
    if (list->current >= list->count - 1) {
        list->current = list->firstVisible = list->cell = 0;
        list->lastVisible = n - 1;
        return Redraw::Whole;
    }
    list->previousCell = list->cell;
    ++list->current;
    // With 5 items and a page of 3 showing 0 to 2, a step from item 2 makes current 3, the range
    // becomes 1 to 3, and the cell stays at 2, the bottom of the page.
    if (list->current > list->lastVisible) {
        ++list->firstVisible;
        ++list->lastVisible;
        return Redraw::Whole;
    }
    ++list->cell;
    return Redraw::Selector;
}

Redraw scrollBackward(MenuListControl* list, int32_t n)
{
    if (list->current <= 0) {
        // Going back from the first item jumps to the end: with 5 items and a page of 3, current
        // is 4, the range 2 to 4 and the cell 2. The range cannot start below 0, as Init picks a
        // scroll mode only when the page is smaller than the item count.
        list->current = list->lastVisible = list->count - 1;
        list->firstVisible = list->count - n;
        list->cell = n - 1;
        return Redraw::Whole;
    }
    list->previousCell = list->cell;
    --list->current;
    if (list->current < list->firstVisible) {
        --list->firstVisible;
        --list->lastVisible;
        return Redraw::Whole;
    }
    --list->cell;
    return Redraw::Selector;
}

// Moves within the grid of a list without scrolling: the item is its cell.
Redraw moveInGrid(MenuListControl* list, int32_t item)
{
    list->previousCell = list->cell;
    list->current = item;
    list->cell = list->oneCell ? 0 : item;
    return Redraw::Selector;
}

enum class Key { Down, Up, Right, Left };

// A one-cell list takes Down and Up whether selected or not, and refuses Right and Left. Other
// lists must be selected and have more than one row, or more than one column, in the direction of
// the key.
bool allowed(const MenuListControl* list, Key key)
{
    if (key == Key::Down || key == Key::Up) {
        return list->oneCell || (list->selected && list->rows > 1);
    }
    return !list->oneCell && list->selected && list->columns > 1;
}

// Moves the current item by one key and tells how much must be redrawn. It relies on allowed
// having accepted the key.
Redraw step(MenuListControl* list, Key key)
{
    const int32_t count = list->count;
    const int32_t current = list->current;
    const int32_t columns = list->columns;
    switch (key) {
    case Key::Down:
        if (list->scrollMode == WIN_ML_VERTICAL) {
            return scrollForward(list, list->rows);
        }
        if (list->oneCell) {
            return moveInGrid(list, (current + 1) % count);
        }
        // Past the last item the remainder leads back to the top of the same column: with 7 items
        // in 3 columns, Down from 4 gives 7, which does not exist, and 7 % 3 = 1.
        return moveInGrid(list, current + columns < count ? current + columns : (current + columns) % columns);
    case Key::Up: {
        if (list->scrollMode == WIN_ML_VERTICAL) {
            return scrollBackward(list, list->rows);
        }
        if (list->oneCell) {
            return moveInGrid(list, current > 0 ? current - 1 : count - 1);
        }
        // Up from the top row goes to the last item of the same column,
        // however many cells of the bottom rows stay empty.
        int32_t item = current - columns;
        // With 7 items in 3 rows of 3, Up from item 1 gives -2, then 7 after adding 9; item 7 does
        // not exist, so one more row up gives 4. The loop ends at the starting item at the latest.
        if (item < 0) {
            item += list->rows * columns;
        }
        while (item >= count) {
            item -= columns;
        }
        return moveInGrid(list, item);
    }
    case Key::Right:
        if (list->scrollMode == WIN_ML_HORIZONTAL) {
            return scrollForward(list, columns);
        }
        // Right and Left follow the item order across row ends, so Right from the last column goes
        // to the first column of the next row, and the last item leads to item 0.
        return moveInGrid(list, current + 1 < count ? current + 1 : 0);
    case Key::Left:
        if (list->scrollMode == WIN_ML_HORIZONTAL) {
            return scrollBackward(list, columns);
        }
        return moveInGrid(list, current > 0 ? current - 1 : count - 1);
    }
    return Redraw::Selector;
}

KtxStatus pressKey(Widget* widget, void* output, Screen* screen, Key key)
{
    MenuListControl* list = listOf(widget);
    if (!allowed(list, key)) {
        return WIN_ERR_STATE;
    }
    // Saved before the step, as Abort returns to this item. It holds only the last step: after
    // moving from 0 to 1 to 2, it is 1.
    list->previous = list->current;
    const Redraw how = step(list, key);
    // The answer is written before the redraw, so the caller learns the new item even if drawing
    // fails.
    answer(output, WIN_ANSWER_CHANGED, list->current);
    return redraw(widget, screen, how);
}

KtxStatus setElement(Widget* widget, int32_t item, Screen* screen)
{
    MenuListControl* list = listOf(widget);
    // A one-cell list can be set at any time, while the others must be selected first.
    if (!list->oneCell && !list->selected) {
        return WIN_ERR_STATE;
    }
    if (item < 0 || item >= list->count) {
        return WIN_ERR_RANGE;
    }
    list->previous = list->current;
    if (list->oneCell || list->scrollMode == WIN_ML_NO_SCROLL) {
        return redraw(widget, screen, moveInGrid(list, item));
    }
    const int32_t n = pageOf(list);
    // The old cell is saved before the new one is worked out, since moving the selector needs
    // both.
    list->previousCell = list->cell;
    list->current = item;
    if (item < list->firstVisible) {
        list->firstVisible = item;
        list->lastVisible = item + n - 1;
        list->cell = 0;
        return redraw(widget, screen, Redraw::Whole);
    }
    // The page shifts just far enough to make the item its last one: with a page of 3 showing 0 to
    // 2, item 4 gives the range 2 to 4 and cell 2. An item before the page becomes its first one
    // instead.
    if (item > list->lastVisible) {
        list->lastVisible = item;
        list->firstVisible = item - n + 1;
        list->cell = n - 1;
        return redraw(widget, screen, Redraw::Whole);
    }
    list->cell = item - list->firstVisible;
    return redraw(widget, screen, Redraw::Selector);
}

bool isVisible(const MenuListControl* list, int32_t item)
{
    if (list->oneCell) {
        return item == list->current;
    }
    // This also covers lists without scrolling, whose range Init sets to the whole list.
    return item >= list->firstVisible && item <= list->lastVisible;
}

// New attributes, stored as given, and the layout that follows from them.
KtxStatus applyAttributes(Widget* widget, uint32_t value, bool forceCell, Screen* screen)
{
    // A value of 0 is ignored: the old attributes stay, and nothing is laid out or redrawn.
    if (value == 0) {
        return KTX_SUCCESS;
    }
    MenuListControl* list = listOf(widget);
    list->core.attributes = value;
    if (forceCell && list->oneCell) {
        forceOneCell(list);
    }
    // The frame and grid bits enter into the cell positions, so the layout must follow the new
    // attributes before the list is drawn again.
    const KtxStatus laid = win_MLComputeLayout(list);
    if (ktx_IsFatal(laid)) {
        return laid;
    }
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnML);
}

} // namespace

// The first item decides for the whole list, so bitmaps and text are not told apart item by item
// for heights and column widths.
bool win_MLDrawsBitmaps(const MenuListControl* list) { return list->itemTypes[0] == WIN_ML_BITMAP; }

int32_t win_MLItemCell(const MenuListControl* list, int32_t item)
{
    if (list->oneCell) {
        return 0;
    }
    // The item must be on the visible page: with firstVisible 2, item 4 is in cell 2, but item 1
    // would give -1.
    return list->scrollMode == WIN_ML_NO_SCROLL ? item : item - list->firstVisible;
}

int32_t win_MLContentHeight(const MenuListControl* list)
{
    const int32_t h = win_MLDrawsBitmaps(list) ? list->bitmapHeight : gr_GetFontHeight(list->font.font);
    const int32_t lines = list->layout.twoLine ? 2 : 1;
    // Two text lines of height 12 with a line gap of 2 and an inset of 1 give 24 + 2 + 2 + 2 = 30;
    // a single line gives 12 + 0 + 2 + 2 = 16.
    return h * lines + list->layout.lineGap * (lines - 1) + 2 * list->layout.verticalInset + 2;
}

// Turns the row, column and spacing settings into row heights and cell positions, and on request
// into the size of the control. Init and attribute changes both call it, and it can be repeated
// because it reads none of its own results from an earlier run.
KtxStatus win_MLComputeLayout(MenuListControl* list)
{
    // These limits keep the writes to columnX and to the cells inside their arrays.
    if (list->rows < 1 || list->columns < 1 || list->columns > WIN_ML_COLUMNS ||
        int64_t{list->rows} * list->columns > WIN_ML_CELLS) {
        return WIN_ERR_RANGE;
    }
    const MenuListLayout& l = list->layout;
    const int32_t f = frameOf(list);
    const int32_t g = gapOf(list);
    const int32_t content = win_MLContentHeight(list);
    // A single row is both top and bottom, so it has the outer margin on both sides. Otherwise the
    // end rows have the outer margin outside and the row spacing inside, and the middle rows the
    // row spacing on both sides.
    if (list->rows == 1) {
        list->endRowHeight = 2 * l.outerMargin + content;
        list->middleRowHeight = 0;
    } else {
        list->endRowHeight = l.outerMargin + l.rowSpacing + content;
        list->middleRowHeight = 2 * l.rowSpacing + content;
    }
    int32_t columnX[WIN_ML_COLUMNS] = {};
    columnX[0] = f + l.selectorXBase;
    for (int32_t c = 1; c < list->columns; ++c) {
        columnX[c] = columnX[c - 1] + list->columnWidths[c - 1] + (c == 1 ? f : g);
    }
    // Row 0 is the top row; y grows upwards from the bottom row.
    int32_t y = f + l.outerMargin;
    for (int32_t r = list->rows - 1; r >= 0; --r) {
        for (int32_t c = 0; c < list->columns; ++c) {
            list->cells[r * list->columns + c] = {columnX[c], y};
        }
        const bool endRow = r == list->rows - 1 || r == 0;
        // The step goes from the content of one row to that of the next. With frame and gap 1,
        // outer margin 3, row spacing 2, content 16 and three rows, the end rows are 21 high and
        // the middle row 20, so y runs 4, 25, 46.
        y += endRow ? list->endRowHeight - l.outerMargin + l.rowSpacing + g : list->middleRowHeight + g;
    }
    // Otherwise the width and height already in the core stay as they are. Three rows with the
    // heights above give 2 * 21 + 20, plus 2 for the frame and 2 for the gaps, which is 66.
    if (l.autoDimension == 1) {
        int32_t width = 2 * f + g * (list->columns - 1);
        for (int32_t c = 0; c < list->columns; ++c) {
            width += list->columnWidths[c];
        }
        const int32_t rowsHeight =
            list->rows == 1 ? list->endRowHeight : 2 * list->endRowHeight + (list->rows - 2) * list->middleRowHeight;
        list->core.width = width;
        list->core.height = rowsHeight + 2 * f + g * (list->rows - 1);
    }
    return KTX_SUCCESS;
}

KtxStatus win_MenuListReset(Widget* widget, void* control)
{
    MenuListControl* list = static_cast<MenuListControl*>(control);
    widget->kind = WK_MENU_LIST;
    widget->control = control;
    widget->next = nullptr;
    list->transparency = 0;
    list->transparentColor = 0;
    return win_ControlCoreReset(&list->core);
}

KtxStatus win_MenuListInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const MenuListInit* from = static_cast<const MenuListInit*>(init);
    // Must come first, since it sets the control pointer that listOf reads.
    win_MenuListReset(widget, control);
    MenuListControl* list = listOf(widget);
    const KtxStatus core = win_ControlCoreInit(&list->core, WK_MENU_LIST, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    list->selected = 1;
    list->font = from->font;
    std::memcpy(list->pattern, from->pattern, sizeof list->pattern);
    list->count = from->count;
    list->columns = from->columns;
    list->rows = from->rows;
    list->oneCell = from->oneCell;
    list->bitmapWidth = from->bitmapWidth;
    list->bitmapHeight = from->bitmapHeight;
    list->bitmapType = from->bitmapType;
    list->layout = from->layout;
    list->colors = from->colors;
    list->current = list->previous = list->cell = list->previousCell = 0;
    // A grid of one by one is treated as a one-cell list even when the init data does not ask for
    // it. This comes before the choice of scroll mode, which excludes such lists.
    if (list->rows == 1 && list->columns == 1) {
        list->oneCell = 1;
    }
    if (list->oneCell) {
        forceOneCell(list);
    }
    list->scrollMode = WIN_ML_NO_SCROLL;
    // A single column scrolls only when it has fewer rows than items; 5 rows for 5 items need no
    // scrolling. The single row follows the same rule with its columns.
    if (!list->oneCell && list->columns == 1 && list->rows > 1 && list->rows < list->count) {
        list->scrollMode = WIN_ML_VERTICAL;
    } else if (!list->oneCell && list->rows == 1 && list->columns > 1 && list->columns < list->count) {
        list->scrollMode = WIN_ML_HORIZONTAL;
    }
    if (!geometryFits(list)) {
        return WIN_ERR_RANGE;
    }
    list->firstVisible = 0;
    list->lastVisible = list->scrollMode == WIN_ML_NO_SCROLL ? list->count - 1 : pageOf(list) - 1;
    // The unused slots are filled too, so no item entry is left with old contents.
    for (int32_t i = 0; i < WIN_ML_ITEMS; ++i) {
        const bool used = i < list->count;
        list->itemTypes[i] = used ? from->itemTypes[i] : WIN_ML_PLAIN;
        list->itemCodes[i] = used ? from->itemCodes[i] : 0;
        // Bitmap items are looked up by code just like language strings, so they can change with
        // the language as well. Plain items start without a string and get one through
        // win_MLSetMenuItem.
        const bool looked = used && (list->itemTypes[i] == WIN_ML_LANGUAGE || list->itemTypes[i] == WIN_ML_BITMAP);
        list->itemStrings[i] = looked ? cl_GetLangString(list->itemCodes[i]) : nullptr;
    }
    // Can be asked only after the item types have been copied. In a bitmap list the bitmap width
    // replaces the column widths of the init data.
    const bool bitmaps = win_MLDrawsBitmaps(list);
    for (int32_t c = 0; c < WIN_ML_COLUMNS; ++c) {
        const int32_t width = bitmaps ? list->bitmapWidth : from->columnWidths[c];
        list->columnWidths[c] = c < list->columns ? list->layout.columnExtra + width : 0;
    }
    const KtxStatus laid = win_MLComputeLayout(list);
    if (ktx_IsFatal(laid)) {
        return laid;
    }
    // Attaching comes last, once the geometry is accepted and the size may have been computed, so
    // a list refused above is not handed to the parent.
    const KtxStatus attached = win_AttachToParent(widget, parent, &list->core);
    if (ktx_IsFatal(attached)) {
        return attached;
    }
    return core;
}

KtxStatus win_MLDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnML);
}

KtxStatus win_MLRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnML);
}

KtxStatus win_MLResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return applyAttributes(widget, WIN_ML_DEFAULT_ATTRIB, false, screen);
}

KtxStatus win_MLSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return applyAttributes(widget, *static_cast<const uint32_t*>(input), true, screen);
}

KtxStatus win_MLSetColor(Widget* widget, void* input, void*, Screen*)
{
    MenuListControl* list = listOf(widget);
    return win_SetListColor(&list->core, &list->colors, static_cast<const WinColorInput*>(input));
}

KtxStatus win_MLSetTransparency(Widget* widget, void* input, void*, Screen*)
{
    const WinTransparency* transparency = static_cast<const WinTransparency*>(input);
    MenuListControl* list = listOf(widget);
    list->transparency = transparency->flag;
    list->transparentColor = transparency->color;
    return KTX_SUCCESS;
}

KtxStatus win_MLSetOffset(Widget* widget, void* input, void*, Screen* screen)
{
    const MenuListOffset* offset = static_cast<const MenuListOffset*>(input);
    MenuListControl* list = listOf(widget);
    list->layout.topExtension = offset->topExtension;
    list->layout.bottomOffset = offset->bottomOffset;
    // Neither offset enters into win_MLComputeLayout, so a redraw is enough and the cells stay
    // where they are.
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnML);
}

KtxStatus win_MLGetElement(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = listOf(widget)->current;
    return KTX_SUCCESS;
}

KtxStatus win_MLSetElement(Widget* widget, void* input, void*, Screen* screen)
{
    return setElement(widget, *static_cast<const int32_t*>(input), screen);
}

KtxStatus win_MLSelect(Widget* widget, void* input, void*, Screen* screen)
{
    MenuListControl* list = listOf(widget);
    // Only the value 1 selects; any other value deselects.
    const int32_t selected = *static_cast<const int32_t*>(input) == 1 ? 1 : 0;
    if (selected == list->selected) {
        return KTX_SUCCESS;
    }
    list->selected = selected;
    return win_UpdRefreshNoData(widget, screen, wgl_SelectOnML);
}

KtxStatus win_MLSetMenuItem(Widget* widget, void* input, void*, Screen* screen)
{
    const MenuItemInput* change = static_cast<const MenuItemInput*>(input);
    MenuListControl* list = listOf(widget);
    // A local copy, because its address is handed to the drawing step below.
    int32_t item = change->item;
    if (item < 0 || item >= list->count) {
        return WIN_ERR_RANGE;
    }
    if (list->itemTypes[item] == WIN_ML_BITMAP) {
        return WIN_ERR_STATE;
    }
    if (change->text) {
        list->itemTypes[item] = WIN_ML_PLAIN;
        // Only the pointer is kept, so the caller's text must stay valid for as long as the item
        // uses it. With a text given, the code in the input is ignored.
        list->itemStrings[item] = change->text;
    } else {
        list->itemTypes[item] = WIN_ML_LANGUAGE;
        list->itemCodes[item] = change->code;
        list->itemStrings[item] = cl_GetLangString(change->code);
    }
    // An item off the page is only stored, and its new string shows once the list scrolls to it.
    if (!isVisible(list, item)) {
        return KTX_SUCCESS;
    }
    return win_UpdRefreshWithData(widget, screen, wgl_RedrawItemOnML, &item);
}

KtxStatus win_MLLangChange(Widget* widget, void*, void*, Screen* screen)
{
    MenuListControl* list = listOf(widget);
    for (int32_t i = 0; i < list->count; ++i) {
        // Plain items keep their text, as it was given directly and not looked up by a code.
        if (list->itemTypes[i] == WIN_ML_LANGUAGE || list->itemTypes[i] == WIN_ML_BITMAP) {
            list->itemStrings[i] = cl_GetLangString(list->itemCodes[i]);
        }
    }
    return win_UpdRefreshNoData(widget, screen, wgl_RedrawItemsOnML);
}

KtxStatus win_MLKbdDown(Widget* widget, void*, void* output, Screen* screen)
{
    return pressKey(widget, output, screen, Key::Down);
}

KtxStatus win_MLKbdUp(Widget* widget, void*, void* output, Screen* screen)
{
    return pressKey(widget, output, screen, Key::Up);
}

KtxStatus win_MLKbdRight(Widget* widget, void*, void* output, Screen* screen)
{
    return pressKey(widget, output, screen, Key::Right);
}

KtxStatus win_MLKbdLeft(Widget* widget, void*, void* output, Screen* screen)
{
    return pressKey(widget, output, screen, Key::Left);
}

KtxStatus win_MLKbdConfirm(Widget* widget, void*, void* output, Screen*)
{
    MenuListControl* list = listOf(widget);
    // Confirming makes the current item the one that a following Abort returns to.
    list->previous = list->current;
    answer(output, WIN_ANSWER_CONFIRMED, list->current);
    return KTX_SUCCESS;
}

KtxStatus win_MLKbdAbort(Widget* widget, void*, void* output, Screen* screen)
{
    MenuListControl* list = listOf(widget);
    // The previous item is passed by value, so it survives setElement overwriting that field with
    // the item being left. The answer then carries the restored item.
    const KtxStatus set = setElement(widget, list->previous, screen);
    if (!ktx_IsFatal(set)) {
        answer(output, WIN_ANSWER_ABORTED, list->current);
    }
    return set;
}
