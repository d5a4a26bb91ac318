// The choice list (kind 14): at most 10 language strings shown side by side,
// one above the other, or only the chosen one, with a highlight box on the
// current choice; the arrow keys step through the choices cyclically.
#pragma once

#include "ui/win_listcolors.h"

constexpr int WIN_CL_CHOICES = 10;

// Attributes.
constexpr uint32_t WIN_CL_FRAME_MASK = 0x3Cu;        // 4: no frame, else a 1-pixel frame
constexpr uint32_t WIN_CL_NO_FRAME = 4u;
constexpr uint32_t WIN_CL_LAYOUT_MASK = 0x30000u;    // 0 is refused by every drawing
constexpr uint32_t WIN_CL_ROW = 0x10000u;            // side by side
constexpr uint32_t WIN_CL_COLUMN = 0x20000u;         // choice 0 at the top
constexpr uint32_t WIN_CL_SINGLE = 0x30000u;         // only the current choice
constexpr uint32_t WIN_CL_BOX_MASK = 0x30000000u;
constexpr uint32_t WIN_CL_BOX_OUTLINE = 0x20000000u; // else a filled box
constexpr uint32_t WIN_CL_BOX_NO_MARGIN = 0x30000000u;
constexpr uint32_t WIN_CL_DEFAULT_ATTRIB = 0x11010004u;

// Colour 1 is the background, colour 2 the text colour.
struct ChoiceListInit {
    ControlInitHead head;
    FontSpec font;              // font index used
    int32_t carried;            // low byte copied into the control, read by no operation
    int32_t count;
    int32_t width;              // of one choice
    int32_t height;
    int32_t spacing;
    int32_t codes[WIN_CL_CHOICES];
    WinListColors colors;
    uint8_t spare[2];
};
static_assert(sizeof(ChoiceListInit) == 104);

struct ChoiceListControl {
    ControlCore core;
    uint8_t carried;
    FontSpec font;
    int32_t count;
    int32_t current;
    int32_t confirmed;          // restored by KbdAbort
    int32_t drawn;              // highlighted by the last drawing
    int32_t width;
    int32_t height;
    int32_t spacing;
    int32_t codes[WIN_CL_CHOICES];
    const uint8_t* strings[WIN_CL_CHOICES];     // counted language strings, null when missing
    WinListColors colors;
    int32_t topExtension;       // shape of the highlight box
    int32_t bottomOffset;
};

// SetOffset (76) input.
struct ChoiceListOffset {
    int32_t topExtension;
    int32_t bottomOffset;
};

extern const WinEventTable ChoiceListProcessEventTable;

KtxStatus win_ProcessEventOnChoiceList(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ChoiceListReset(Widget* widget, void* control);
// More than 10 choices (or a negative count) are refused with WIN_ERR_RANGE.
KtxStatus win_ChoiceListInit(Widget* widget, Widget* parent, void* control, const void* init);

KtxStatus win_CLDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLSetOffset(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLGetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLSetElement(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLLangChange(Widget* widget, void* input, void* output, Screen* screen);
// KbdLeft and KbdUp: the previous choice; KbdRight and KbdDown: the next.
KtxStatus win_CLKbdPrevious(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLKbdNext(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLKbdSelect(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLKbdConfirm(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_CLKbdAbort(Widget* widget, void* input, void* output, Screen* screen);

// Drawing: the whole list; the highlight moved from the drawn choice to the
// current one. Both refuse layout code 0 with WIN_ERR_FORMAT.
KtxStatus wgl_DrawOnCL(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_MoveHighlightOnCL(Widget* widget, Widget* parent, Screen* screen);
