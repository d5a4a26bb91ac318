// The text list (kind 7): up to 40 elements, language strings or bitmaps,
// laid out in rows and columns. The arrow keys move the current element,
// which the list shows highlighted while it is selected; Confirm keeps it and
// Abort goes back to the element confirmed last.
#pragma once

#include "ui/win_dispatch.h"

constexpr int WIN_TX_ELEMENTS = 40;

// Element types.
constexpr uint8_t WIN_TX_STRING = 0;        // any other value: a bitmap

// Colour 1 is the background, colour 2 the text. Elements are numbered row
// by row, row 0 at the top.
struct TextListInit {
    ControlInitHead head;
    FontSpec font;              // only the font index is used
    uint8_t pattern[4];         // background pattern type, pattern index, two bytes carried along
    int32_t count;              // at most 40
    int32_t rows;
    int32_t columns;
    int32_t stringWidth;        // cell of a string element
    int32_t stringHeight;
    int32_t bitmapWidth;        // cell of a bitmap element
    int32_t bitmapHeight;
    uint8_t bitmapType;
    uint8_t types[WIN_TX_ELEMENTS];
    uint8_t align[3];
    int32_t codes[WIN_TX_ELEMENTS];     // language-string code or bitmap index
    uint16_t frameColor;
    uint16_t highlightBackground;
    uint16_t highlightText;
    uint8_t align2[2];
};
static_assert(sizeof(TextListInit) == 280);

struct TextListControl {
    ControlCore core;
    int32_t selected;           // 1: the current element is highlighted and the arrow keys are taken
    FontSpec font;
    uint8_t pattern[4];
    int32_t count;
    int32_t confirmed;          // restored by KbdAbort
    int32_t drawn;              // element the last drawing highlighted
    int32_t current;
    int32_t columns;            // at least 1
    int32_t rows;               // at least 1
    int32_t stringWidth;
    int32_t stringHeight;
    int32_t bitmapWidth;
    int32_t bitmapHeight;
    uint8_t types[WIN_TX_ELEMENTS];
    uint8_t bitmapType;
    int32_t codes[WIN_TX_ELEMENTS];
    const uint8_t* strings[WIN_TX_ELEMENTS];  // counted strings of the string elements, null otherwise
    uint16_t frameColor;
    uint16_t highlightBackground;
    uint16_t highlightText;
};

// Attributes.
constexpr uint32_t WIN_TX_FRAME_MASK = 0x3Cu;
constexpr uint32_t WIN_TX_NO_FRAME = 4u;                // else a 1-pixel frame in the frame colour
constexpr uint32_t WIN_TX_INDENT_MASK = 0xC0000u;
constexpr uint32_t WIN_TX_INDENT = 0x40000u;            // texts one space width further right
constexpr uint32_t WIN_TX_LINES_MASK = 0xC00000u;
constexpr uint32_t WIN_TX_SEPARATORS = 0x400000u;       // lines between the elements
constexpr uint32_t WIN_TX_NO_GAP = 0x800000u;           // else a gap of 1 pixel between cells
constexpr uint32_t WIN_TX_HIGHLIGHT_MASK = 0xC0000000u;
constexpr uint32_t WIN_TX_HIGHLIGHT_COLORS = 0x80000000u;   // else the cell is inverted
constexpr uint32_t WIN_TX_HIGHLIGHT_RAISED = 0xC0000000u;   // colours, texts 2 pixels higher; moves invert
constexpr uint32_t WIN_TX_DEFAULT_ATTRIB = 0x41040404u;

// SetColor slots beyond colour 1 (0) and colour 2 (1).
constexpr int32_t WIN_TX_SLOT_FRAME = 2;
constexpr int32_t WIN_TX_SLOT_HIGHLIGHT = 11;
constexpr int32_t WIN_TX_SLOT_HIGHLIGHT_TEXT = 12;

extern const WinEventTable TextListProcessEventTable;

KtxStatus win_ProcessEventOnTextList(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_TextListReset(Widget* widget, void* control);
// A count outside 0..40 is refused with WIN_ERR_RANGE; rows and columns
// below 1 count as 1, above 40 as 40.
KtxStatus win_TextListInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_TXDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXGetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXSetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXSelect(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXLangChange(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdUp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdDown(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdLeft(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdRight(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdConfirm(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TXKbdAbort(Widget* widget, void* input, void* output, Screen* screen);

// ---- Geometry ----

// Layout kinds, derived from rows and columns.
constexpr int32_t WIN_TX_ONE_ROW = 1;
constexpr int32_t WIN_TX_ONE_COLUMN = 2;
constexpr int32_t WIN_TX_GRID = 4;

int32_t win_TXLayoutKind(const TextListControl* list);
// Elements drawn: the first min(count, rows x columns).
int32_t win_TXShownCount(const TextListControl* list);
// The cell of an element in the list's context coordinates, from the list's
// lower-left corner (x, y).
WglRect win_TXCellOf(const TextListControl* list, int32_t element, int32_t x, int32_t y);

// ---- Drawing ----

// The whole list.
KtxStatus wgl_DrawOnTX(Widget* widget, Widget* parent, Screen* screen);
// The highlight from the element last drawn to the current one (while selected).
KtxStatus wgl_MoveHighlightOnTX(Widget* widget, Widget* parent, Screen* screen);
// The current element highlighted while selected, else back to normal.
KtxStatus wgl_SelectOnTX(Widget* widget, Widget* parent, Screen* screen);
