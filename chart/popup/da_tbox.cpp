// The scrolled text box: its run-time descriptor, its scroll state, its
// state machine and the cursor's movement by blocks of rows.
#include "chart/popup/da_tbox.h"

#include "ui/graphics.h"
#include "ui/ui_status.h"
#include "ui/wgl_border.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds and runs a text window with optional scroll bars, all of its state held in one DATBox.
// DATBox_Create stores the size and title, fills the control tables and attaches them. DATBox_Init
// then decides which bars show, refits the tables, attaches again and makes the box ready. After
// that DATBox_Command moves it between hidden, ready, open and focused, and DATBox_VertMoveLine
// moves the cursor. The two axis lists are the shared scroll state: first is the row or column at
// the window's edge, cursor the offset from it, and their sum the current position.
constexpr int32_t kArea = 0;
constexpr int32_t kButton = 14;          // buttons, track thickness
constexpr int32_t kThumb = 28;
constexpr int32_t kArrow = 8;
constexpr int32_t kBarRoom = 14;         // what an unused bar leaves to the draw area
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint32_t kNoPattern = WIN_ATTR_NO_PATTERN | WGL_CORNERS_SQUARE;
constexpr uint32_t kFrameAttributes = kNoPattern | WGL_BORDER_BEVEL2_SUNKEN;
constexpr uint32_t kButtonAttributes = kNoPattern | WGL_BORDER_BEVEL2_RAISED;
constexpr uint32_t kTrackAttributes = kNoPattern | WGL_BORDER_OUTLINE;
constexpr uint32_t kAreaAttributes = 0x02000005u;   // no border, no patterns
constexpr uint32_t kBitmapAttributes = WIN_BITMAP_DEFAULT_ATTRIB;
// Title modes: a titled box starts unfocused, and DATBox_SetFocus switches between the two.
constexpr int32_t kTitleFocused = 1;
constexpr int32_t kTitleUnfocused = 2;

// The size of a bar's axis: shown when asked always and automatic, never
// when only always; when only automatic, when the text does not fit.
int32_t barShown(int32_t always, int32_t automatic, int32_t total, int32_t visible)
{
    // Both flags force the bar even when the text fits, so the fit is measured only when automatic
    // stands alone: 30 rows in 10 visible give a bar, 10 in 10 do not.
    if (always && automatic) {
        return 1;
    }
    if (always) {
        return 0;
    }
    if (automatic) {
        return total > visible ? 1 : 0;
    }
    return 0;
}

// Fills one axis from the caller's numbers. DATBox_Init runs it before DATBox_Resize, which reads
// barNeeded, and the scroll init functions run it again, which also puts the position back to
// where the flags say.
void setAxis(DATBoxAxis* axis, uint32_t flags, int32_t always, int32_t automatic, int32_t total, int32_t visible,
             int32_t step)
{
    SbListState& list = axis->list;
    list.count = total;
    list.visible = visible;
    list.step = step;
    list.barNeeded = barShown(always, automatic, total, visible);
    // DATBox_Command reads this: an open box takes the focus only if at least one axis has
    // stepping set, that is, was set up without automatic.
    axis->stepping = automatic == 0 ? 1 : 0;
    if (flags & DATBOX_FROM_START) {
        list.first = 0;
        list.cursor = 0;
    } else if (flags & DATBOX_FROM_END) {
        // Shows the last page with the cursor on its bottom line: 30 rows with 10 visible give
        // first 20 and cursor 9, which is row 29.
        list.first = std::max(total - visible, 0);
        list.cursor = visible - 1;
    } else {
        list.first = 0;
        list.cursor = 0;
    }
}

// True for flag pairs that contradict each other. DATBox_Init then returns success but leaves the
// box uninitialised, so later commands answer WIN_ERR_STATE.
bool ignoredFlags(uint32_t flags)
{
    return ((flags & DATBOX_FLAG_31) && (flags & DATBOX_FLAG_30)) ||
           ((flags & DATBOX_FROM_START) && (flags & DATBOX_FROM_END));
}

// Rows the box holds records for.
int32_t rowCount(const DATBox* box) { return std::clamp(box->vertical.list.count, 0, DATBOX_ROWS); }

// Rows that follow the first one in the block this row belongs to; a negative record counts as
// none. The row is not checked here, so callers pass one inside the rows array.
int32_t extraRows(const DATBox* box, int32_t row) { return std::max(box->rows[row].extraRows, 0); }

KtxStatus openWindow(DATBox* box) { return WN_WinOpen(&box->frame, -1, -1, box->screen); }
KtxStatus closeWindow(DATBox* box) { return WN_WinClose(&box->frame, -1, -1, box->screen); }


} // namespace

// Gives a rectangle the look of a raised button; DATBox_InitRectangles then replaces the
// attributes for the frame and the tracks.
KtxStatus DATBox_InitCommonRectFields(RectangleInit* rectangle, int32_t x, int32_t y, int32_t width, int32_t height)
{
    *rectangle = RectangleInit{};
    rectangle->head = {x, y, width, height, kButtonAttributes, DATBOX_COLOR_BORDER, DATBOX_COLOR_LIGHT};
    rectangle->borderBytes[0] = rectangle->borderBytes[1] = 1;
    rectangle->fillBytes[0] = rectangle->fillBytes[1] = 1;
    rectangle->border4 = DATBOX_COLOR_BORDER;
    rectangle->border3 = DATBOX_COLOR_BORDER;
    rectangle->border2 = DATBOX_COLOR_LIGHT;
    rectangle->border1 = kWhite;
    return KTX_SUCCESS;
}

KtxStatus DATBox_InitDrawArea(DATBox* box)
{
    // Positions count y upwards from the bottom, so the title height only shortens heights and
    // lowers the top edge; it is never added to a y near the bottom.
    const int32_t m = DATBOX_MARGIN, w = box->width, h = box->height, t = box->titleHeight;
    // Sized for both bars. The 18 taken off each way is 2 for the frame at either side and 14 for
    // a bar: with a width of 220 and a margin of 4 the area runs from x 6 to 200, where the
    // vertical bar begins.
    box->areaInit = {{m + 2, m + 16, w - 2 * m - 18, h - t - 2 * m - 18, kAreaAttributes, kWhite, 0},
                     DATBOX_COLOR_BORDER, DATBOX_COLOR_BORDER, DATBOX_COLOR_LIGHT, kWhite, kWhite, 0};
    return KTX_SUCCESS;
}

KtxStatus DATBox_InitWindow(DATBox* box)
{
    WnInit& wn = box->windowInit;
    wn = WnInit{};
    wn.width = box->width;
    wn.height = box->height;
    // A box without a title gets title code 0 here, so DATBOX_NO_TITLE itself does not reach the
    // window descriptor.
    wn.titleMode = box->titleCode == DATBOX_NO_TITLE ? WIN_TITLE_NONE : kTitleUnfocused;
    wn.titleCode = box->titleCode == DATBOX_NO_TITLE ? 0 : box->titleCode;
    wn.titleFont = box->titleFont;
    wn.plain[0] = 257;
    wn.background = DATBOX_COLOR_LIGHT;
    wn.second = kWhite;
    wn.titleColor1 = DATBOX_COLOR_TITLE;
    wn.titleColor2 = DATBOX_COLOR_BORDER;
    wn.border4 = DATBOX_COLOR_BORDER;
    wn.border3 = DATBOX_COLOR_BORDER;
    wn.border2 = DATBOX_COLOR_LIGHT;
    wn.border1 = kWhite;
    return KTX_SUCCESS;
}

KtxStatus DATBox_InitRectangles(DATBox* box)
{
    const int32_t m = DATBOX_MARGIN, w = box->width, h = box->height, t = box->titleHeight;
    struct Box {
        int32_t x, y, width, height;
        uint32_t attributes;
    };
    // Laid out in the order of the DATBOX_ rectangle indices, which pick entries out by position:
    // the frame, then the vertical bar's parts, then the horizontal bar's. Each track overlaps the
    // button at its far end by one pixel. With height 200, margin 4 and title 20 the vertical
    // track covers rows 33 to 160 and the upper button starts at row 160.
    const Box boxes[DATBOX_RECTANGLES] = {
        {m, m, w - 2 * m, h - 2 * m - t, kFrameAttributes},
        {w - m - 16, h - m - t - 16, kButton, kButton, kButtonAttributes},
        {w - m - 16, m + 15, kButton, kButton, kButtonAttributes},
        {w - m - 16, m + 29, kButton, h - 2 * m - t - 44, kTrackAttributes},
        {w - m - 16, m + 29, kButton, kThumb, kButtonAttributes},
        {m + 2, m + 2, kButton, kButton, kButtonAttributes},
        {w - m - 29, m + 2, kButton, kButton, kButtonAttributes},
        {m + 16, m + 2, w - 2 * m - 44, kButton, kTrackAttributes},
        {m + 16, m + 2, kThumb, kButton, kButtonAttributes},
    };
    for (int i = 0; i < DATBOX_RECTANGLES; ++i) {
        DATBox_InitCommonRectFields(&box->rectangleInits[i], boxes[i].x, boxes[i].y, boxes[i].width,
                                    boxes[i].height);
        box->rectangleInits[i].head.attributes = boxes[i].attributes;
    }
    box->rectangleInits[DATBOX_FRAME].head.color2 = kWhite;
    return KTX_SUCCESS;
}

KtxStatus DATBox_InitBitmaps(DATBox* box)
{
    const int32_t m = DATBOX_MARGIN, w = box->width, h = box->height, t = box->titleHeight;
    // Arrows for up, down, left and right. The index is also the image number in the bitmap table,
    // so the table's images must follow this order; DATBox_Attach relies on it too when it starts
    // the horizontal bar at bitmap 2.
    const int32_t at[DATBOX_BITMAPS][2] = {
        {w - m - 12, h - m - t - 12}, {w - m - 12, m + 17}, {m + 4, m + 5}, {w - m - 25, m + 5}};
    for (int i = 0; i < DATBOX_BITMAPS; ++i) {
        BitmapInit& b = box->bitmapInits[i];
        b = BitmapInit{};
        b.head = {at[i][0], at[i][1], kArrow, kArrow, kBitmapAttributes, 0, DATBOX_COLOR_LIGHT};
        b.table = static_cast<uint8_t>(box->bitmapTable);
        b.image = static_cast<uint8_t>(i);
        b.transparency = 1;
        b.transparentColor = DATBOX_COLOR_LIGHT;
    }
    return KTX_SUCCESS;
}

// Creates the window from the tables as they stand, so any change of geometry must come before it.
// The descriptor points into the box itself, which therefore must stay at its address afterwards.
KtxStatus DATBox_Attach(DATBox* box)
{
    WinInitInfo& d = box->descriptor;
    d = WinInitInfo{};
    // Run-time state from an earlier attach is wiped here, including the font, which is why
    // DATBox_Init sets the font only after attaching.
    box->frame = WD{};
    box->area = Widget{};
    box->areaControl = DrawAreaControl{};
    for (int i = 0; i < DATBOX_RECTANGLES; ++i) {
        box->rectangles[i] = Widget{};
        box->rectangleControls[i] = RectangleControl{};
    }
    for (int i = 0; i < DATBOX_BITMAPS; ++i) {
        box->bitmaps[i] = Widget{};
        box->bitmapControls[i] = BitmapControl{};
    }
    const int area = win_PositionOf(WK_DRAW_AREA), rectangle = win_PositionOf(WK_RECTANGLE),
              bitmap = win_PositionOf(WK_GBITMAP);
    d.pixelArea = box->graphicMemory;
    d.windowInit = &box->windowInit;
    d.counts[area] = 1;
    d.initArrays[area] = &box->areaInit;
    d.widgetArrays[area] = &box->area;
    d.controlArrays[area] = &box->areaControl;
    d.counts[rectangle] = DATBOX_RECTANGLES;
    d.initArrays[rectangle] = box->rectangleInits;
    d.widgetArrays[rectangle] = box->rectangles;
    d.controlArrays[rectangle] = box->rectangleControls;
    d.counts[bitmap] = DATBOX_BITMAPS;
    d.initArrays[bitmap] = box->bitmapInits;
    d.widgetArrays[bitmap] = box->bitmaps;
    d.controlArrays[bitmap] = box->bitmapControls;
    const KtxStatus made = WN_WinCreate(&box->frame, &box->descriptor);
    if (ktx_IsFatal(made)) {
        return made;
    }
    wex_SBAttachWidgets(&box->verticalBar, &box->rectangles[DATBOX_V_UP], &box->bitmaps[0]);
    wex_SBAttachWidgets(&box->horizontalBar, &box->rectangles[DATBOX_H_LEFT], &box->bitmaps[2]);
    return made;
}

KtxStatus DATBox_Create(DATBox* box, uint32_t* graphicMemory, Screen* screen, int32_t titleCode, int32_t titleFont,
                        int32_t bitmapTable, int32_t width, int32_t height)
{
    // The box stays unusable for commands until DATBox_Init succeeds, although the window is
    // already created at the end of this function.
    box->state = DATBOX_NOT_INITIALISED;
    box->screen = screen;
    box->width = width;
    box->height = height;
    box->graphicMemory = graphicMemory;
    box->titleCode = titleCode;
    box->titleFont = titleFont;
    // Must be known before the four table functions below run, since their heights and upper
    // positions subtract it.
    box->titleHeight = titleCode == DATBOX_NO_TITLE ? 0 : gr_GetFontHeight(titleFont) + DATBOX_TITLE_SPACE;
    box->bitmapTable = bitmapTable;
    box->horizontal = DATBoxAxis{};
    box->vertical = DATBoxAxis{};
    box->horizontal.list.step = DATBOX_HORIZONTAL_STEP;
    box->vertical.list.step = 1;
    std::memset(box->text, 0, sizeof box->text);
    std::memset(box->rows, 0, sizeof box->rows);
    DATBox_InitDrawArea(box);
    DATBox_InitWindow(box);
    DATBox_InitRectangles(box);
    DATBox_InitBitmaps(box);
    return DATBox_Attach(box);
}

// Sets the axis and starts its bar, but does not refit the geometry: a call that changes whether
// the bar is needed leaves the draw area at its old size until DATBox_Resize and DATBox_Attach
// run.
KtxStatus DATBox_HorzScrollInit(DATBox* box, uint32_t flags, int32_t always, int32_t automatic, int32_t total,
                                int32_t visible)
{
    setAxis(&box->horizontal, flags, always, automatic, total, visible, DATBOX_HORIZONTAL_STEP);
    return ScrollBar_Init(&box->horizontalBar, DATBOX_HORIZONTAL_BAR, &box->horizontal.list);
}

KtxStatus DATBox_VertScrollInit(DATBox* box, uint32_t flags, int32_t always, int32_t automatic, int32_t total,
                                int32_t visible)
{
    setAxis(&box->vertical, flags, always, automatic, total, visible, 1);
    return ScrollBar_Init(&box->verticalBar, DATBOX_VERTICAL_BAR, &box->vertical.list);
}

// The descriptor's geometry for the bars in use: an unused bar's room goes
// to the draw area; a vertical bar alone reaches down over the horizontal
// bar's room.
KtxStatus DATBox_Resize(DATBox* box)
{
    // The tables are rebuilt at full two-bar size first, so the shifts below do not add up when
    // the box is resized again.
    DATBox_InitDrawArea(box);
    DATBox_InitRectangles(box);
    DATBox_InitBitmaps(box);
    const bool vertical = box->vertical.list.barNeeded != 0, horizontal = box->horizontal.list.barNeeded != 0;
    ControlInitHead& area = box->areaInit.head;
    if (!vertical) {
        area.width += kBarRoom;
    }
    if (!horizontal) {
        area.y -= kBarRoom;
        area.height += kBarRoom;
        if (vertical) {
            for (int r : {DATBOX_V_DOWN, DATBOX_V_TRACK, DATBOX_V_THUMB}) {
                box->rectangleInits[r].head.y -= kBarRoom;
            }
            // The track grows by what it moved down, so its upper end still meets the up button,
            // which stays in place.
            box->rectangleInits[DATBOX_V_TRACK].head.height += kBarRoom;
            // Bitmap 1 is the down arrow and has to move with its button.
            box->bitmapInits[1].head.y -= kBarRoom;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus DATBox_Init(DATBox* box, uint32_t flags, FontSpec* font, int32_t visibleColumns, int32_t visibleRows,
                      int32_t horizontalAlways, int32_t horizontalAuto, int32_t verticalAlways, int32_t verticalAuto,
                      int32_t totalColumns, int32_t totalRows)
{
    // Cleared first and set to ready only at the end, so a failure in between leaves a box that
    // refuses commands. Text and row records are not touched, so what was filled in after
    // DATBox_Create is kept.
    box->state = DATBOX_NOT_INITIALISED;
    if (ignoredFlags(flags)) {
        return KTX_SUCCESS;
    }
    setAxis(&box->horizontal, flags, horizontalAlways, horizontalAuto, totalColumns, visibleColumns,
            DATBOX_HORIZONTAL_STEP);
    setAxis(&box->vertical, flags, verticalAlways, verticalAuto, totalRows, visibleRows, 1);
    DATBox_Resize(box);
    KtxStatus result = DATBox_Attach(box);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_DASetFont(&box->frame, kArea, font, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = DATBox_HorzScrollInit(box, flags, horizontalAlways, horizontalAuto, totalColumns, visibleColumns);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = DATBox_VertScrollInit(box, flags, verticalAlways, verticalAuto, totalRows, visibleRows);
    if (ktx_IsFatal(result)) {
        return result;
    }
    box->state = DATBOX_READY;
    return result;
}

KtxStatus DATBox_SetFocus(DATBox* box, int32_t focused)
{
    WinTitleInput title = {WIN_TITLE_SELECTOR, WIN_TITLE_SET_MODE, focused ? kTitleFocused : kTitleUnfocused};
    return WN_WinSetTitle(&box->frame, &title, box->screen);
}

KtxStatus DATBox_SetTitle(DATBox* box, int32_t focused, int32_t, int32_t state)
{
    box->state = state;
    return DATBox_SetFocus(box, focused);
}

int32_t DATBox_WithFocus(const DATBox* box) { return box->state == DATBOX_FOCUSED ? 1 : 0; }

// Runs the state machine. A command with no transition from the current state answers
// WIN_UNCHANGED. Only the open and focused states have a window on screen, so hiding a ready box
// merely changes the state, while hiding from those two also closes the window.
KtxStatus DATBox_Command(DATBox* box, int32_t command)
{
    const auto open = [box](int32_t focused, int32_t state) {
        const KtxStatus titled = DATBox_SetTitle(box, focused, 0, state);
        return ktx_IsFatal(titled) ? titled : openWindow(box);
    };
    const auto close = [box](int32_t state) {
        box->state = state;
        return closeWindow(box);
    };
    switch (box->state) {
    case DATBOX_NOT_INITIALISED:
        return WIN_ERR_STATE;
    case DATBOX_HIDDEN:
        if (command == DATBOX_ENABLE) {
            box->state = DATBOX_READY;
        }
        return WIN_UNCHANGED;
    case DATBOX_READY:
        if (command == DATBOX_OPEN_UNFOCUSED) {
            return open(0, DATBOX_OPEN);
        }
        if (command == DATBOX_OPEN_FOCUSED) {
            return open(1, DATBOX_FOCUSED);
        }
        if (command == DATBOX_HIDE) {
            box->state = DATBOX_HIDDEN;
            return KTX_SUCCESS;
        }
        return WIN_UNCHANGED;
    case DATBOX_OPEN:
        if (command == DATBOX_CLOSE) {
            return close(DATBOX_READY);
        }
        if (command == DATBOX_OPEN_FOCUSED) {
            // This check applies to a box already open; from ready, the focused open goes ahead
            // without it.
            if (box->horizontal.stepping == 0 && box->vertical.stepping == 0) {
                return WIN_UNCHANGED;
            }
            return DATBox_SetTitle(box, 1, 0, DATBOX_FOCUSED);
        }
        if (command == DATBOX_HIDE) {
            return close(DATBOX_HIDDEN);
        }
        return WIN_UNCHANGED;
    case DATBOX_FOCUSED:
        if (command == DATBOX_CLOSE) {
            return close(DATBOX_READY);
        }
        if (command == DATBOX_OPEN_UNFOCUSED) {
            return DATBox_SetTitle(box, 0, 0, DATBOX_OPEN);
        }
        if (command == DATBOX_HIDE) {
            return close(DATBOX_HIDDEN);
        }
        return WIN_UNCHANGED;
    default:
        return WIN_UNCHANGED;
    }
}

// Moves the cursor by whole blocks, a block being a row plus its extra rows. Going down reads the
// count from a block's first row and going up from its last, so both must carry the same
// extraRows. An empty box or a cursor outside the rows leaves everything as it is.
KtxStatus DATBox_VertMoveLine(DATBox* box, int32_t direction)
{
    SbListState& v = box->vertical.list;
    const int32_t count = rowCount(box);
    const int32_t i = v.first + v.cursor;
    if (i < 0 || i >= count) {
        return KTX_SUCCESS;
    }
    const int32_t e = extraRows(box, i);
    if (direction == DATBOX_DOWN) {
        const int32_t next = i + e + 1;
        if (next >= count) {
            return KTX_SUCCESS;
        }
        const int32_t f = extraRows(box, next);
        // Three cases bring the cursor to the next block's first row: it fits on the page, so only
        // the cursor moves; the cursor is on the bottom line, so the page scrolls by the block; or
        // the block runs past the bottom, so the page scrolls just enough to put the next row on
        // the bottom line. With 5 visible, first 0, cursor 3 and 2 extra rows, the last case gives
        // first 2 and cursor 4, row 6.
        if (v.cursor + e + 1 < v.visible) {
            v.cursor += e + 1;
        } else if (v.cursor + 1 == v.visible) {
            v.first += e + 1;
        } else if (v.cursor + 1 < v.visible) {
            v.first = i + e - v.visible + 2;
            v.cursor = v.visible - 1;
        }
        // On reaching the last block the page scrolls on by its extra rows to show its end. With
        // three 2-row blocks and 3 visible, the second step down gives first 2, then 3, and the
        // cursor stands on row 5, the very last.
        if (v.first + v.cursor + f + 1 == count) {
            v.first += f;
        }
        return wex_SBVScroll(&box->verticalBar, DATBOX_DOWN);
    }
    if (direction != DATBOX_UP || i == 0) {
        return KTX_SUCCESS;
    }
    // Undoes that extra scroll, so the cursor is back on the last block's first row before the
    // block above is looked up.
    if (i == count - 1) {
        v.first = std::max(v.first - e, 0);
    }
    // The row just above is the last of the previous block; its count tells how far back that
    // block starts. If the start lies above the page, it becomes the top line.
    const int32_t before = std::max(v.first + v.cursor - 1, 0);
    const int32_t f = extraRows(box, before);
    if (v.cursor - f - 1 >= 0) {
        v.cursor -= f + 1;
    } else {
        v.first = std::max(v.first + v.cursor - f - 1, 0);
        v.cursor = 0;
    }
    return wex_SBVScroll(&box->verticalBar, DATBOX_UP);
}

// Returns the first row with this object index, so the start of a block whose rows share one. When
// none matches the result is the row count, which callers must test before using it as an index.
int32_t DATBox_GetElementIndex(const DATBox* box, int32_t objectIndex)
{
    const int32_t count = rowCount(box);
    for (int32_t row = 0; row < count; ++row) {
        if (box->rows[row].objectIndex == objectIndex) {
            return row;
        }
    }
    return count;
}

// Tells how many columns to scroll back so that the last character of the cursor's row is in view:
// 10 characters with first column 12 give 3, back to column 9. Rows outside the array count as
// empty.
int32_t DATBox_GetOutStep(const DATBox* box)
{
    const int32_t row = box->vertical.list.first + box->vertical.list.cursor;
    const int32_t length =
        row >= 0 && row < DATBOX_ROWS ? static_cast<int32_t>(strnlen(box->text[row], DATBOX_ROW_CHARS)) : 0;
    return std::max(box->horizontal.list.first - length + 1, 0);
}
