// The rectangle (kind 10), line (kind 9) and bitmap (kind 8) widgets.
#pragma once

#include "ui/win_dispatch.h"

// ---- Rectangle ----

struct RectangleInit {
    // win_RectangleInit passes the head to win_ControlCoreInit and copies the fields below it if
    // that does not fail fatally.
    ControlInitHead head;
    uint8_t borderPattern;
    uint8_t borderBytes[2];     // carried into the control, not read
    uint8_t fillPatternType;
    uint8_t fillPattern;        // 8: no fill
    uint8_t fillBytes[2];       // carried into the control, not read
    // The eighth single byte after the head, so the 16-bit colours start on an even offset without
    // padding.
    uint8_t unread;
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
};

// Fill colour: the core's colour 2. Attributes: bits 2-5 border style,
// bits 6-10 corner value.
struct RectangleControl {
    ControlCore core;
    uint8_t borderPattern;
    uint8_t borderBytes[2];
    uint8_t fillPatternType;
    // A control that was just reset holds WGL_NO_PATTERN here until win_RectangleInit copies the
    // record's value in.
    uint8_t fillPattern;
    uint8_t fillBytes[2];
    // win_RectSetColor reaches these four by slot: 6 for this one, down to 3 for border1.
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
};

// Bits 24 and 10: the border style field is 0 and bits 6-10 hold 0x400, which is 16 counted from
// bit 6.
constexpr uint32_t WIN_RECT_DEFAULT_ATTRIB = 0x01000400u;

extern const WinEventTable RectangleProcessEventTable;

// Has to run before any handler, since it sets the widget's control pointer that they cast.
KtxStatus win_RectangleReset(Widget* widget, void* control);
KtxStatus win_RectangleInit(Widget* widget, Widget* parent, void* control, const void* init);
// The handlers share one signature so that one table can hold them. input is untyped and its
// meaning depends on the event: a uint32_t for win_RectSetAttrib, a WinColorInput for
// win_RectSetColor.
KtxStatus win_RectDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_RectRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_RectResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_RectSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_RectSetColor(Widget* widget, void* input, void* output, Screen* screen);
// Also the drawing area's: a control inside a window, smaller than the window.
KtxStatus win_RectSetDimension(Widget* widget, void* input, void* output, Screen* screen);
// The callback form that win_DrawObject, win_RefreshObject and win_GenCtrlSetAttrib are given.
// wgl_DrawRectangle below does the painting and needs no widget, just a control, a context and a
// box.
KtxStatus wgl_DrawOnRT(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawRectangle(const RectangleControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                            int32_t height);

// ---- Line ----

struct LineInit {
    ControlInitHead head;
    uint8_t pattern[4];         // line-pattern index, two bytes carried along, one unused
};

// Colours: the core's colour 1 and 2. Attributes: bits 26-27 the form.
struct LineControl {
    ControlCore core;
    // One byte fewer than the init record's pattern, whose unused byte has no place here.
    uint8_t pattern[3];
};

// A two-bit field, to be masked and then compared whole: the vertical double's 0x0C000000 contains
// the bits of both other forms, so testing a single bit would confuse them.
constexpr uint32_t WIN_LINE_FORM_MASK = 0x0C000000u;
constexpr uint32_t WIN_LINE_SINGLE = 0x04000000u;
constexpr uint32_t WIN_LINE_DOUBLE_HORIZONTAL = 0x08000000u;
constexpr uint32_t WIN_LINE_DOUBLE_VERTICAL = 0x0C000000u;
// Masked with WIN_LINE_FORM_MASK this gives 0x04000000, the single line; bit 24 lies outside the
// form.
constexpr uint32_t WIN_LINE_DEFAULT_ATTRIB = 0x05000000u;

extern const WinEventTable LineProcessEventTable;

KtxStatus win_LineReset(Widget* widget, void* control);
KtxStatus win_LineInit(Widget* widget, Widget* parent, void* control, const void* init);
KtxStatus win_LineDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LineRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LineResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LineSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LineSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus wgl_DrawOnLN(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawLine(const LineControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                       int32_t height);

// ---- GBitmap ----

struct BitmapInit {
    ControlInitHead head;
    uint8_t table;
    uint8_t image;
    uint8_t bytes[2];           // carried along
    int32_t transparency;       // 1: pixels of the transparent colour are not drawn
    uint16_t transparentColor;
};

// Attributes: bits 0-1 value 2 shows the image XOR colour 2.
struct BitmapControl {
    ControlCore core;
    uint8_t table;
    uint8_t image;
    uint8_t bytes[2];
    int32_t transparency;
    uint16_t transparentColor;
};

// A value of the two-bit field in bits 0-1, not a flag: 3 has this bit set as well but is another
// value.
constexpr uint32_t WIN_BITMAP_INVERTED = 2;
// Bits 0-1 hold 1 here, so by default the image is not XORed with colour 2.
constexpr uint32_t WIN_BITMAP_DEFAULT_ATTRIB = 0x01000001u;

// SetBitmap (70) input.
struct WinBitmapSelection {
    // The same fields in the same order as in BitmapInit and BitmapControl: a selection covers
    // table, image and the two carried bytes, but not the transparency.
    uint8_t table;
    uint8_t image;
    uint8_t bytes[2];
};

extern const WinEventTable GBitmapProcessEventTable;

KtxStatus win_BitmapReset(Widget* widget, void* control);
KtxStatus win_BitmapInit(Widget* widget, Widget* parent, void* control, const void* init);
KtxStatus win_BitmDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmSetBitmap(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_BitmSetTransp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus wgl_DrawOnBM(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_SetBitmapOnBM(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawBitmap(const BitmapControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                         int32_t height);

// ---- Shared by the control classes ----
