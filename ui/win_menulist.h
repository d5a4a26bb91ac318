// The menu list (kind 15): up to 40 items (plain strings, language strings
// or bitmaps) in a grid of cells, with a selector box on the current item,
// two-line items, and a page that scrolls when a single column or a single
// row holds fewer cells than there are items. A one-cell list shows only the
// current item and turns through all of them with Up and Down.
#pragma once

#include "ui/win_listcolors.h"

constexpr int WIN_ML_ITEMS = 40;
constexpr int WIN_ML_COLUMNS = 20;
constexpr int WIN_ML_CELLS = 40;

// Item types; the type of item 0 decides whether the list draws bitmaps.
constexpr int32_t WIN_ML_PLAIN = 0;         // NUL-terminated string, set by SetMenuItem
constexpr int32_t WIN_ML_LANGUAGE = 1;      // language string of the item's code
constexpr int32_t WIN_ML_BITMAP = 2;        // bitmap of the item's code (index)

// Scroll modes.
constexpr uint8_t WIN_ML_NO_SCROLL = 0;
constexpr uint8_t WIN_ML_VERTICAL = 1;      // one column, fewer rows than items
constexpr uint8_t WIN_ML_HORIZONTAL = 2;    // one row, fewer columns than items

// Attributes (stored unmasked by SetAttrib).
constexpr uint32_t WIN_ML_FRAME_MASK = 0x3Cu;         // 4: no frame, else a 1-pixel frame
constexpr uint32_t WIN_ML_NO_FRAME = 4u;
constexpr uint32_t WIN_ML_ALIGN_MASK = 0x300000u;     // WGL_ALIGN_ in the selector box
constexpr uint32_t WIN_ML_GRID_MASK = 0xC00000u;
constexpr uint32_t WIN_ML_GRID_LINES = 0x400000u;
constexpr uint32_t WIN_ML_NO_GAP = 0x800000u;
constexpr uint32_t WIN_ML_FILL_PLAIN = 0x2000000u;    // background: plain fill in colour 1
constexpr uint32_t WIN_ML_FILL_PATTERN = 0x1000000u;  // fill with the pattern unless its index is 8
constexpr uint32_t WIN_ML_SELECTOR_MASK = 0x30000000u;
constexpr uint32_t WIN_ML_SELECTOR_OUTLINE = 0x20000000u;   // else a filled box
constexpr uint32_t WIN_ML_DEFAULT_ATTRIB = 0x12800004u;

// Vertical alignment of the layout; any other value is the bottom.
constexpr int32_t WIN_ML_ALIGN_TOP = 0;
constexpr int32_t WIN_ML_ALIGN_MIDDLE = 1;

// The twelve layout words, in the order of the init record and the control.
struct MenuListLayout {
    int32_t selectorXBase;
    int32_t outerMargin;
    int32_t textInset;
    int32_t verticalInset;
    int32_t columnExtra;
    int32_t rowSpacing;
    int32_t topExtension;
    int32_t bottomOffset;
    int32_t autoDimension;      // 1: the widget takes the size of its grid
    int32_t verticalAlign;      // WIN_ML_ALIGN_
    int32_t twoLine;            // 1: a text holding "//" prints on two lines
    int32_t lineGap;
};

// Colour 1 is the background, colour 2 the text colour.
struct MenuListInit {
    ControlInitHead head;
    FontSpec font;              // font index used
    uint8_t pattern[4];         // pattern type, pattern index, two bytes carried along
    int32_t count;
    int32_t columns;
    int32_t rows;
    int32_t oneCell;
    int32_t columnWidths[WIN_ML_COLUMNS];
    int32_t bitmapWidth;
    int32_t bitmapHeight;
    int32_t itemTypes[WIN_ML_ITEMS];
    uint8_t bitmapType;
    uint8_t spare[3];
    int32_t itemCodes[WIN_ML_ITEMS];
    MenuListLayout layout;
    WinListColors colors;
    uint8_t spare2[2];
};
static_assert(sizeof(MenuListInit) == 524);

// Selector position of a cell, relative to the widget (y upwards).
struct MenuListCell {
    int32_t x;
    int32_t y;
};

struct MenuListControl {
    ControlCore core;
    int32_t selected;
    FontSpec font;
    uint8_t pattern[4];
    int32_t count;
    int32_t previous;           // un-highlighted by the next selector move; where KbdAbort returns to
    int32_t current;
    int32_t columns;
    int32_t rows;
    int32_t oneCell;
    int32_t transparency;       // for bitmap items
    uint16_t transparentColor;
    int32_t columnWidths[WIN_ML_COLUMNS];
    int32_t endRowHeight;       // first and last row
    int32_t middleRowHeight;
    MenuListCell cells[WIN_ML_CELLS];   // row by row from the top
    int32_t bitmapWidth;
    int32_t bitmapHeight;
    uint8_t bitmapType;
    int32_t itemTypes[WIN_ML_ITEMS];
    int32_t itemCodes[WIN_ML_ITEMS];
    // Plain items: the caller's NUL-terminated string, which must outlive
    // the list; other items: the counted language string, or null.
    const void* itemStrings[WIN_ML_ITEMS];
    MenuListLayout layout;
    uint8_t scrollMode;         // WIN_ML_
    int32_t firstVisible;
    int32_t lastVisible;
    int32_t previousCell;
    int32_t cell;               // selector cell
    WinListColors colors;
};

// SetMenuItem (75) input: with a text the item becomes a plain string,
// without one a language item of the code.
struct MenuItemInput {
    int32_t item;
    int32_t code;
    const char* text;
};

// SetOffset (76) input.
struct MenuListOffset {
    int32_t topExtension;
    int32_t bottomOffset;
};

extern const WinEventTable MenuListProcessEventTable;

KtxStatus win_ProcessEventOnMenuList(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_MenuListReset(Widget* widget, void* control);
// Counts the control's arrays cannot hold (more than 40 items or cells, more
// than 20 columns), no rows or columns, no items, and a grid of rows and
// columns with fewer cells than items are refused with WIN_ERR_RANGE.
KtxStatus win_MenuListInit(Widget* widget, Widget* parent, void* control, const void* init);
// Row heights, selector positions and, with the auto-dimension flag, the size.
KtxStatus win_MLComputeLayout(MenuListControl* list);
// Height of a selector box's content (without top extension and bottom offset).
int32_t win_MLContentHeight(const MenuListControl* list);
// The cell an item is shown in (visible items only).
int32_t win_MLItemCell(const MenuListControl* list, int32_t item);
bool win_MLDrawsBitmaps(const MenuListControl* list);

KtxStatus win_MLDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetTransparency(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetOffset(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLGetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSelect(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLSetMenuItem(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLLangChange(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdDown(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdUp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdRight(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdLeft(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdConfirm(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_MLKbdAbort(Widget* widget, void* input, void* output, Screen* screen);

// Drawing: the whole list (frame, background, grid, items, selector); the
// selector put on or taken off the current item after Select; the selector
// moved from the previous item and cell to the current ones; one item drawn
// again (data: its int32 index); every visible item drawn again.
KtxStatus wgl_DrawOnML(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_SelectOnML(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_MoveSelectorOnML(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_RedrawItemOnML(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_RedrawItemsOnML(Widget* widget, Widget* parent, Screen* screen);
