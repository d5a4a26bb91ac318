// The scrolled text box: a titled window with a draw area for rows of text
// and graphics, a vertical and a horizontal scroll bar with arrow buttons,
// up to 100 text rows of 256 characters with a record per row, a cursor row
// and a horizontal offset, and a small state machine for opening, focusing
// and closing. Its window descriptor is built at run time in the record the
// caller owns; the record holds toolkit records with pointers, a plain
// struct never stored (29596 bytes on the device).
#pragma once

#include "platform/ktx_status.h"
#include "ui/wex_sbar.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int DATBOX_ROWS = 100;
constexpr int DATBOX_ROW_CHARS = 256;
constexpr int32_t DATBOX_MARGIN = 4;
constexpr int32_t DATBOX_NO_TITLE = -99;
constexpr int32_t DATBOX_TITLE_SPACE = 6;       // added to the title font's height
constexpr int32_t DATBOX_HORIZONTAL_STEP = 12;

// Colours.
constexpr uint16_t DATBOX_COLOR_BORDER = 0x8410;
constexpr uint16_t DATBOX_COLOR_LIGHT = 0xBDF7;
constexpr uint16_t DATBOX_COLOR_TITLE = 0xFFE0;

// States.
constexpr int32_t DATBOX_NOT_INITIALISED = 0;
constexpr int32_t DATBOX_HIDDEN = 1;
constexpr int32_t DATBOX_READY = 2;
constexpr int32_t DATBOX_OPEN = 3;
constexpr int32_t DATBOX_FOCUSED = 4;

// Commands.
constexpr int32_t DATBOX_HIDE = 0;
constexpr int32_t DATBOX_ENABLE = 1;
constexpr int32_t DATBOX_CLOSE = 2;
constexpr int32_t DATBOX_OPEN_UNFOCUSED = 3;
constexpr int32_t DATBOX_OPEN_FOCUSED = 4;

// Init flags: where the text starts.
constexpr uint32_t DATBOX_FLAG_31 = 0x80000000u;
constexpr uint32_t DATBOX_FLAG_30 = 0x40000000u;
constexpr uint32_t DATBOX_FROM_START = 0x20000000u;   // offset 0, cursor 0
constexpr uint32_t DATBOX_FROM_END = 0x10000000u;     // the last rows, cursor on the last visible

// Scroll-bar kinds.
constexpr uint32_t DATBOX_VERTICAL_BAR = 0x80000002u;
constexpr uint32_t DATBOX_HORIZONTAL_BAR = 0x80000001u;

// Directions of DATBox_VertMoveLine: the scroll-bar key masks.
constexpr int32_t DATBOX_UP = 16;
constexpr int32_t DATBOX_DOWN = 32;

// The rectangles in descriptor order.
enum DATBoxRectangle : int {
    DATBOX_FRAME,
    DATBOX_V_UP,
    DATBOX_V_DOWN,
    DATBOX_V_TRACK,
    DATBOX_V_THUMB,
    DATBOX_H_LEFT,
    DATBOX_H_RIGHT,
    DATBOX_H_TRACK,
    DATBOX_H_THUMB,
    DATBOX_RECTANGLES
};
constexpr int DATBOX_BITMAPS = 4;   // arrows up, down, left, right

// One text row's record: a row of a block of rows that describes one object.
struct RowRecord {
    int32_t multiRow;      // 1 when the object takes more than one row
    int32_t extraRows;     // rows of the object after this one
    int32_t objectIndex;
    int32_t emphasis;
};
static_assert(sizeof(RowRecord) == 16);

// An axis of the box: the scroll bar's list state (total, visible, first
// shown, cursor, step, bar shown) and whether the cursor steps.
struct DATBoxAxis {
    SbListState list;
    int32_t stepping;
};

struct DATBox {
    int32_t state;
    Screen* screen;
    int32_t width;
    int32_t height;
    uint32_t* graphicMemory;
    int32_t titleCode;
    int32_t titleFont;
    int32_t titleHeight;
    int32_t bitmapTable;
    // The run-time descriptor and the window instance.
    WnInit windowInit;
    DrawAreaInit areaInit;
    RectangleInit rectangleInits[DATBOX_RECTANGLES];
    BitmapInit bitmapInits[DATBOX_BITMAPS];
    WinInitInfo descriptor;
    WD frame;
    Widget area;
    DrawAreaControl areaControl;
    Widget rectangles[DATBOX_RECTANGLES];
    RectangleControl rectangleControls[DATBOX_RECTANGLES];
    Widget bitmaps[DATBOX_BITMAPS];
    BitmapControl bitmapControls[DATBOX_BITMAPS];
    ScrollBar verticalBar;
    ScrollBar horizontalBar;
    DATBoxAxis horizontal;   // columns; step 12
    DATBoxAxis vertical;     // rows; step 1
    char text[DATBOX_ROWS][DATBOX_ROW_CHARS];
    RowRecord rows[DATBOX_ROWS];
};

KtxStatus DATBox_Create(DATBox* box, uint32_t* graphicMemory, Screen* screen, int32_t titleCode, int32_t titleFont,
                        int32_t bitmapTable, int32_t width, int32_t height);
KtxStatus DATBox_Init(DATBox* box, uint32_t flags, FontSpec* font, int32_t visibleColumns, int32_t visibleRows,
                      int32_t horizontalAlways, int32_t horizontalAuto, int32_t verticalAlways, int32_t verticalAuto,
                      int32_t totalColumns, int32_t totalRows);
KtxStatus DATBox_Command(DATBox* box, int32_t command);
int32_t DATBox_WithFocus(const DATBox* box);
KtxStatus DATBox_SetFocus(DATBox* box, int32_t focused);
KtxStatus DATBox_SetTitle(DATBox* box, int32_t focused, int32_t ignored, int32_t state);
KtxStatus DATBox_VertMoveLine(DATBox* box, int32_t direction);
// The first row of the object, or the row count when no row holds it.
int32_t DATBox_GetElementIndex(const DATBox* box, int32_t objectIndex);
// How far the horizontal offset reaches past the end of the cursor row.
int32_t DATBox_GetOutStep(const DATBox* box);

KtxStatus DATBox_InitDrawArea(DATBox* box);
KtxStatus DATBox_InitWindow(DATBox* box);
KtxStatus DATBox_InitRectangles(DATBox* box);
KtxStatus DATBox_InitCommonRectFields(RectangleInit* rectangle, int32_t x, int32_t y, int32_t width,
                                      int32_t height);
KtxStatus DATBox_InitBitmaps(DATBox* box);
KtxStatus DATBox_Attach(DATBox* box);
KtxStatus DATBox_HorzScrollInit(DATBox* box, uint32_t flags, int32_t always, int32_t automatic, int32_t total,
                                int32_t visible);
KtxStatus DATBox_VertScrollInit(DATBox* box, uint32_t flags, int32_t always, int32_t automatic, int32_t total,
                                int32_t visible);
KtxStatus DATBox_Resize(DATBox* box);
