// The text label (kind 2), showing a string of the code table, and the
// language label (kind 3), showing a string of the active language and
// following language changes. Both print their text aligned on a filled
// background.
#pragma once

#include "ui/win_dispatch.h"

// Colour 1 is the background, colour 2 the text. Attributes: bits 0-1 value 2
// swaps the two, bits 20-21 the alignment (WGL_ALIGN_).
struct LabelInit {
    ControlInitHead head;
    FontSpec font;              // only the font index is used
    int32_t code;               // code-string (text label) or language-string (language label) code
};
static_assert(sizeof(LabelInit) == 40);

struct LabelControl {
    ControlCore core;
    FontSpec font;
    int32_t code;
    const uint8_t* string;      // counted string of the code, null when the table has none
};

constexpr uint32_t WIN_LABEL_DEFAULT_ATTRIB = 0x01200001u;

extern const WinEventTable TextLabelProcessEventTable;
extern const WinEventTable LangLabelProcessEventTable;

KtxStatus win_ProcessEventOnTextLabel(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnLangLabel(Widget* widget, int32_t code, void* input, void* output, Screen* screen);

KtxStatus win_TextLabelReset(Widget* widget, void* control);
KtxStatus win_LangLabelReset(Widget* widget, void* control);
KtxStatus win_TextLabelInit(Widget* widget, Widget* parent, void* control, const void* init);
KtxStatus win_LangLabelInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_TLDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TLRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TLResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TLSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TLSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_TLSetTextCode(Widget* widget, void* input, void* output, Screen* screen);

KtxStatus win_LLDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LLRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LLResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LLSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LLSetLangCode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_LLLangChange(Widget* widget, void* input, void* output, Screen* screen);

// Drawing: the background filled and the text printed over it. The text
// label refreshes even after a failed print; the language label returns it.
KtxStatus wgl_DrawOnTL(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawOnLL(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawLabel(Widget* widget, Widget* parent, Screen* screen, bool refreshAfterFailure);
// Both classes' reset and init, told apart by the kind.
KtxStatus win_LabelReset(Widget* widget, void* control);
KtxStatus win_LabelInit(Widget* widget, Widget* parent, void* control, const void* init, int32_t kind);
