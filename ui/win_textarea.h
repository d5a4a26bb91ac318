// The text area (kind 4): a bordered box into which free text is printed
// string by string at a cursor; it keeps no text.
#pragma once

#include "ui/win_drawarea.h"

// The drawing area's layout: the head, border colours 4 to 1, the clear
// colour and the text colour.
using TextAreaInit = DrawAreaInit;
static_assert(sizeof(TextAreaInit) == 36);

// Colour 1 fills the area when it is drawn. Attributes: bits 2-5 the border
// style (wgl_border.h).
struct TextAreaControl {
    ControlCore core;
    int32_t curX;               // where the next string goes, relative to the area
    int32_t curY;
    FontSpec font;
    uint8_t filling[4];         // stored only
    uint8_t rasterMode;
    int32_t transparency;       // 1: strings are printed with the context's transparency on
    uint16_t transparentColor;  // stored only
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
    uint16_t clearColor;
    uint16_t textColor;
};

constexpr uint32_t WIN_TA_DEFAULT_ATTRIB = 0x01000001u;

extern const WinEventTable TextAreaProcessEventTable;

KtxStatus win_ProcessEventOnTextArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_TextAreaReset(Widget* widget, void* control);
KtxStatus win_TextAreaInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_TADraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TARefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TAResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetFont(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetCurPos(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetGMode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetTransparency(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TASetFilling(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TAPrintString(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TAClearAll(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TAClearArea(Widget* widget, void* input, void* output, Screen* screen);

KtxStatus wgl_DrawOnTA(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_PrintStringOnTA(Widget* widget, Widget* parent, Screen* screen, void* data);
KtxStatus wgl_ClearAllOnTA(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_ClearAreaOnTA(Widget* widget, Widget* parent, Screen* screen, void* data);
