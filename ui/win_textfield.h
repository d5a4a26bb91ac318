// The text field (kind 13), the toolkit's editor: a text of at most 15
// characters edited one cell at a time. Left and Right move a cursor over the
// editable cells, Up and Down turn the character under it through the values
// its type allows there, Confirm keeps the text and Abort goes back to the
// text saved before.
#pragma once

#include "ui/win_dispatch.h"

// Field types (the low byte of the init record's type word).
constexpr uint8_t WIN_TF_INTEGER = 0;       // n digits, leading zeros
constexpr uint8_t WIN_TF_NAME = 1;          // n characters of the character set
constexpr uint8_t WIN_TF_LATITUDE = 2;      // DD°MM.mmm'H
constexpr uint8_t WIN_TF_LONGITUDE = 3;     // DDD°MM.mmm'H
constexpr uint8_t WIN_TF_BEARING = 4;       // 3 digits, with 1 or 2 decimals for lengths 5 and 6
constexpr uint8_t WIN_TF_DECIMAL = 5;       // integer digits, decimal point, decimals
constexpr uint8_t WIN_TF_HALF_HOURS = 6;    // HH:MM, turned in steps of 30 minutes
constexpr uint8_t WIN_TF_DATE = 7;          // DD/MM/YY, or DD MMM YY with month names
constexpr uint8_t WIN_TF_DECIMAL_2 = 8;     // as WIN_TF_DECIMAL
constexpr uint8_t WIN_TF_MIN_SEC = 9;       // MM'SS"
constexpr uint8_t WIN_TF_LAST_TYPE = WIN_TF_MIN_SEC;

// Characters a field holds, without its terminator.
constexpr int WIN_TF_TEXT_CHARS = 15;
// Characters of a character set that are read.
constexpr int WIN_TF_CHARSET_CHARS = 512;

// Colour 1 is the background, colour 2 the text. Attributes: bits 28-29
// value 2 (WIN_TF_OUTLINE_CURSOR) draws the cursor cell as an outline, any
// other value as a filled box.
struct TextFieldInit {
    ControlInitHead head;
    FontSpec font;              // only the font index is used
    int32_t monthCode;          // dates: language code of January, the next eleven the other months; 0 numeric
    int32_t typeWord;           // low byte: the field type
    int32_t length;
    int32_t decimals;
    uint16_t cursorColor;
    uint16_t cursorTextColor;
};
static_assert(sizeof(TextFieldInit) == 56);

struct TextFieldControl {
    ControlCore core;
    int32_t selected;           // 1: the cursor is shown and Left/Right are taken
    uint8_t type;
    FontSpec font;
    int32_t length;             // character cells n
    int32_t cursor;             // 0..n - 1
    int32_t drawnCursor;        // cell the last drawing showed as the cursor
    int32_t decimals;
    int32_t monthCode;
    char text[WIN_TF_TEXT_CHARS + 1];
    char saved[WIN_TF_TEXT_CHARS + 1];     // restored by KbdAbort
    uint16_t cursorColor;
    uint16_t cursorTextColor;
    int32_t topOffset;          // shape of the cursor cell
    int32_t bottomOffset;
    double minimum;             // latitudes and longitudes: the southern (western) magnitude
    double maximum;             // the northern (eastern) one
    const char* charSet;        // pairs (low, high) of byte ranges; null: the built-in cycle
};

constexpr uint32_t WIN_TF_CURSOR_SHAPE_MASK = 0x30000000u;
constexpr uint32_t WIN_TF_OUTLINE_CURSOR = 0x20000000u;
constexpr uint32_t WIN_TF_DEFAULT_ATTRIB = 0x11004000u;

// SetColor slots beyond background (0) and text (1).
constexpr int32_t WIN_TF_SLOT_CURSOR = 11;
constexpr int32_t WIN_TF_SLOT_CURSOR_TEXT = 12;

// SetOffset (76) input.
struct TfOffsets {
    int32_t top;
    int32_t bottom;
};

// The character sets of the name and hemisphere fields.
extern const char Dos_CharSet[];
extern const char HsprCharSet[];

extern const WinEventTable TextFieldProcessEventTable;

KtxStatus win_ProcessEventOnTextField(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_TextFieldReset(Widget* widget, void* control);
// A type above 9 is refused with WIN_ERR_FORMAT.
KtxStatus win_TextFieldInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_TFDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetOffset(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSelect(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFGetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetTextString(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetTextFromVal(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetCharSet(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFSetLimitValues(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdLeft(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdRight(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdUp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdDown(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdConfirm(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TFKbdAbort(Widget* widget, void* input, void* output, Screen* screen);

// ---- Formatting and editing ----

// The field's text for a value (SetTextFromVal): numbers are clamped to
// what the field holds; WIN_ERR_FORMAT for a type above 9 (the text is then
// unchanged).
KtxStatus win_TFFormatValue(const TextFieldControl* field, const WinValue& value, char text[WIN_TF_TEXT_CHARS + 1]);
// The cursor one editable cell to the right (step 1) or left (-1).
void win_TFMoveCursor(TextFieldControl* field, int32_t step);
// Turns the character at the cursor up or down. True when the type stores
// the whole text again afterwards (types 6, 7 and 9).
bool win_TFTurnChar(TextFieldControl* field, bool up);

// ---- Drawing ----

// The whole field.
KtxStatus wgl_DrawOnTF(Widget* widget, Widget* parent, Screen* screen);
// The cell last drawn as the cursor back in the normal colours, then the cursor cell.
KtxStatus wgl_MoveCursorOnTF(Widget* widget, Widget* parent, Screen* screen);
// The cursor cell after its character changed.
KtxStatus wgl_ChangeCharOnTF(Widget* widget, Widget* parent, Screen* screen);
// The cursor cell in the cursor colours while selected, else in the normal ones.
KtxStatus wgl_SelectOnTF(Widget* widget, Widget* parent, Screen* screen);
