// The update field (kind 11): one live value formatted by the field's
// format into at most 15 characters and redrawn without repainting what
// lies behind it: the text on screen is printed again in XOR mode to remove
// it, then the new one. Missing or out-of-range values show dashes.
#pragma once

#include "ui/win_dispatch.h"

// Format byte: bits 0-5 the format code, bit 6 with bit 7 clear fills
// numbers with leading zeros (else spaces).
constexpr uint8_t WIN_UF_CODE_MASK = 0x3F;
constexpr uint8_t WIN_UF_FILL_MASK = 0xC0;
constexpr uint8_t WIN_UF_ZERO_FILL = 0x40;

// Format codes.
constexpr int32_t WIN_UF_INTEGER = 0;           // and 1
constexpr int32_t WIN_UF_SIGNED = 2;
constexpr int32_t WIN_UF_AUTO_DECIMALS = 3;
constexpr int32_t WIN_UF_ANGLE = 4;             // and 10
constexpr int32_t WIN_UF_LATITUDE = 5;
constexpr int32_t WIN_UF_LONGITUDE = 6;
constexpr int32_t WIN_UF_FRACTION = 7;
constexpr int32_t WIN_UF_STRING = 8;
constexpr int32_t WIN_UF_UP_TO_999 = 9;
constexpr int32_t WIN_UF_ANGLE_2 = 10;
constexpr int32_t WIN_UF_DURATION = 11;
constexpr int32_t WIN_UF_DATE_MONTH_NAME = 12;
constexpr int32_t WIN_UF_TIME = 13;
constexpr int32_t WIN_UF_TWO_DIGITS = 14;       // and 15
constexpr int32_t WIN_UF_LANG_ABBREVIATION = 16;
constexpr int32_t WIN_UF_UP_TO_9999 = 17;
constexpr int32_t WIN_UF_SIGNED_999 = 18;
constexpr int32_t WIN_UF_LANG_STRING = 19;
constexpr int32_t WIN_UF_PERCENTAGE = 20;
constexpr int32_t WIN_UF_EAST_WEST = 21;
constexpr int32_t WIN_UF_FOUR_DIGITS = 22;
constexpr int32_t WIN_UF_SIGNED_BY_SIZE = 23;
constexpr int32_t WIN_UF_SIGNED_ANGLE = 24;
constexpr int32_t WIN_UF_DATE_DMY = 25;
constexpr int32_t WIN_UF_DATE_MDY = 26;
constexpr int32_t WIN_UF_FORMATS = 27;

// Characters a field holds, without its terminator.
constexpr int WIN_UF_TEXT_CHARS = 15;

// The system's degree sign.
constexpr char WIN_DEGREE_SIGN = '\x7F';

// Colour 1 is the background, colour 2 the text; attributes as the labels'.
struct UpdFieldInit {
    ControlInitHead head;
    FontSpec font;              // only the font index is used
    int32_t formatWord;         // low byte: the format byte
    int32_t langBase;           // first language-string code (formats 12, 16, 19)
    int32_t length;             // digits or characters, by format
    int32_t decimals;
};
static_assert(sizeof(UpdFieldInit) == 52);

struct UpdFieldControl {
    ControlCore core;
    uint8_t format;
    FontSpec font;
    int32_t length;
    int32_t decimals;
    int32_t langBase;
    int32_t badValue;           // 1 while the dashes are shown after SetBadValue
    char text[WIN_UF_TEXT_CHARS + 1];       // the formatted text
    char drawn[WIN_UF_TEXT_CHARS + 1];      // the text now on screen
    int32_t alternateFont;      // font for texts that come out at offset 0; -1 none
};

constexpr uint32_t WIN_UF_DEFAULT_ATTRIB = 0x01200001u;

// ChangeFormat (11) input.
struct UfChangeFormat {
    WinValue value;
    int32_t format;
};

extern const WinEventTable UpdFieldProcessEventTable;

KtxStatus win_ProcessEventOnUpdField(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_UpdFieldReset(Widget* widget, void* control);
KtxStatus win_UpdFieldInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_UFDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFAppendFont(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFUpdateField(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFSetBadValue(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_UFChangeFormat(Widget* widget, void* input, void* output, Screen* screen);

// ---- Formatting ----

// The field's text for a value: success, WIN_BOUNDED for a value shown as
// dashes (or, format 13, clamped), WIN_ERR_FORMAT for a format code of 27 or
// more (the text is then unchanged). A language string the table lacks
// shows the dashes.
KtxStatus win_UFFormatValue(const UpdFieldControl* field, const WinValue& value, char text[WIN_UF_TEXT_CHARS + 1]);
// The dashes of the field's format; WIN_ERR_FORMAT as above.
KtxStatus win_UFBadValueText(const UpdFieldControl* field, char text[WIN_UF_TEXT_CHARS + 1]);

// ---- Drawing ----

// Draw and Refresh: the window has just painted the background, so nothing
// is erased before the text is printed.
KtxStatus wgl_DrawOnUF(Widget* widget, Widget* parent, Screen* screen);
// The drawn text printed again (which removes it), then the new text.
KtxStatus wgl_UpdateOnUF(Widget* widget, Widget* parent, Screen* screen);
