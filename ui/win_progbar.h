// The progress bar (kind 12): an integer value between two limits shown as
// a filled bar, which the arrow keys of the bar's axis move by a step.
#pragma once

#include "ui/win_dispatch.h"

// Colour 1 is the empty part, colour 2 the bar. Attributes: bits 2-5 value 4
// no frame (else a 1-pixel frame in the border colour), bits 11-13 the
// direction (WIN_PB_), bits 24-25 the pattern choice of the bar.
struct ProgBarInit {
    ControlInitHead head;
    uint8_t pattern[4];         // fill pattern type, fill pattern index, two bytes carried along
    int32_t maximum;
    int32_t minimum;
    int32_t step;
    uint16_t borderColor;
};
static_assert(sizeof(ProgBarInit) == 44);

struct ProgBarControl {
    ControlCore core;
    uint8_t pattern[4];
    int32_t maximum;
    int32_t minimum;
    double scale;               // pixels per unit
    int32_t step;
    int32_t confirmed;          // restored by KbdAbort
    int32_t drawn;              // value of the bar last drawn
    int32_t current;            // value shown and moved by the keys
    uint16_t borderColor;
};

constexpr uint32_t WIN_PB_DIRECTION_MASK = 0x3800u;
constexpr uint32_t WIN_PB_LEFT_TO_RIGHT = 0x800u;
constexpr uint32_t WIN_PB_RIGHT_TO_LEFT = 0x1000u;
constexpr uint32_t WIN_PB_UPWARDS = 0x1800u;      // from the low-y edge
constexpr uint32_t WIN_PB_DOWNWARDS = 0x2000u;    // from the high-y edge
constexpr uint32_t WIN_PB_FRAME_MASK = 0x3Cu;
constexpr uint32_t WIN_PB_NO_FRAME = 4u;
constexpr uint32_t WIN_PB_DEFAULT_ATTRIB = 0x01000800u;

// SetLimitValues (73) input.
struct PbLimits {
    int32_t maximum;
    int32_t minimum;
};

extern const WinEventTable ProgBarProcessEventTable;

KtxStatus win_ProcessEventOnProgBar(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProgBarReset(Widget* widget, void* control);
// Limits that are equal are refused with WIN_ERR_RANGE (the bar would have no scale).
KtxStatus win_ProgBarInit(Widget* widget, Widget* parent, void* control, const void* init);
// Interior length over the limits' span; 0 for an unknown direction.
double win_ProgBarScale(const ProgBarControl* bar);

KtxStatus win_PBDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBResetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBSetAttrib(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBGetValue(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBSetValue(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBSetLimitValues(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBSetStep(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdUp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdDown(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdLeft(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdRight(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdConfirm(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_PBKbdAbort(Widget* widget, void* input, void* output, Screen* screen);

// The frame and the bar (Draw, Refresh), and the bar alone.
KtxStatus wgl_DrawOnPB(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_DrawBarOnPB(Widget* widget, Widget* parent, Screen* screen);
