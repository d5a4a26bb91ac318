// The progress bar's events: its value, limits and step, and the arrow keys
// that move the value along the bar's axis.
#include "ui/win_progbar.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"

// Maps the progress bar's events to handlers that change the control and then, where the picture
// changes, redraw it. Two values carry the state: the arrow keys move current alone, Confirm
// copies it to confirmed, and Abort copies confirmed back. SetValue writes both. The scale is
// derived from the size, frame, direction and limits, so Init and SetLimitValues compute it after
// storing the limits. Init has to run first, because the handlers reach the control through the
// widget without checking it.
constinit const WinEventTable ProgBarProcessEventTable =
    win_ControlEventTable(win_PBDraw, win_PBRefresh, win_PBResetAttrib, win_PBSetAttrib, win_PBSetColor,
                          {
                              {WEV_GetValue, win_PBGetValue},
                              {WEV_SetValue, win_PBSetValue},
                              {WEV_SetLimitValues, win_PBSetLimitValues},
                              {WEV_SetStep, win_PBSetStep},
                              {WEV_KbdUp, win_PBKbdUp},
                              {WEV_KbdDown, win_PBKbdDown},
                              {WEV_KbdLeft, win_PBKbdLeft},
                              {WEV_KbdRight, win_PBKbdRight},
                              {WEV_KbdConfirm, win_PBKbdConfirm},
                              {WEV_KbdAbort, win_PBKbdAbort},
                          });

KtxStatus win_ProcessEventOnProgBar(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(ProgBarProcessEventTable, widget, code, input, output, screen);
}

namespace {

ProgBarControl* barOf(const Widget* widget) { return static_cast<ProgBarControl*>(widget->control); }

enum class Key { Up, Down, Left, Right };

// +1 increments, -1 decrements, 0: the key does not belong to the axis.
int keyStep(uint32_t direction, Key key)
{
    // The direction arrives as masked attribute bits. A value outside the four known ones gives 0
    // for every key, so such a bar cannot be moved by keys.
    switch (direction) {
    case WIN_PB_LEFT_TO_RIGHT:
        return key == Key::Right ? 1 : key == Key::Left ? -1 : 0;
    // The key pointing the way the bar grows increments, so here Left raises the value and Right
    // lowers it.
    case WIN_PB_RIGHT_TO_LEFT:
        return key == Key::Left ? 1 : key == Key::Right ? -1 : 0;
    case WIN_PB_UPWARDS:
        return key == Key::Up ? 1 : key == Key::Down ? -1 : 0;
    case WIN_PB_DOWNWARDS:
        return key == Key::Down ? 1 : key == Key::Up ? -1 : 0;
    default:
        return 0;
    }
}

void answer(void* output, int32_t code, int32_t value)
{
    // Callers that do not want the answer may pass a null output.
    if (output) {
        *static_cast<KeyAnswer*>(output) = {code, value, nullptr};
    }
}

// One step up or down; past a limit the value wraps to the other one.
KtxStatus moveByKey(Widget* widget, void* output, Screen* screen, Key key)
{
    ProgBarControl* bar = barOf(widget);
    const int step = keyStep(bar->core.attributes & WIN_PB_DIRECTION_MASK, key);
    // A key of the other axis leaves the value, the output and the screen untouched.
    if (step == 0) {
        return WIN_ERR_STATE;
    }
    // Added in 64 bits, so a large step near the int32 limits is compared with the limits before
    // it is narrowed.
    int64_t v = int64_t{bar->current} + int64_t{step} * bar->step;
    // The limit itself can be reached, and the overshoot is dropped: with limits 0 and 100 and
    // step 30, 70 goes to 100, but 90 goes to 0, not 20.
    if (step > 0 && v > bar->maximum) {
        v = bar->minimum;
    } else if (step < 0 && v < bar->minimum) {
        v = bar->maximum;
    }
    // The confirmed value is left alone here, so Abort can still undo a whole run of key presses.
    bar->current = static_cast<int32_t>(v);
    answer(output, WIN_ANSWER_CHANGED, bar->current);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawBarOnPB);
}

} // namespace

double win_ProgBarScale(const ProgBarControl* bar)
{
    const ControlCore& core = bar->core;
    // A frame takes one pixel at both ends of the axis. A framed bar 202 wide with limits 0 and
    // 100 has 200 pixels inside, which gives 2 pixels per unit.
    const int32_t frame = (core.attributes & WIN_PB_FRAME_MASK) == WIN_PB_NO_FRAME ? 0 : 2;
    int32_t length = 0;
    switch (core.attributes & WIN_PB_DIRECTION_MASK) {
    case WIN_PB_LEFT_TO_RIGHT:
    case WIN_PB_RIGHT_TO_LEFT:
        length = core.width - frame;
        break;
    case WIN_PB_UPWARDS:
    case WIN_PB_DOWNWARDS:
        length = core.height - frame;
        break;
    default:
        return 0.0;
    }
    // The span is taken in double because maximum minus minimum can exceed int32. Equal limits
    // would divide by zero, so both callers refuse them first.
    return static_cast<double>(length) / (static_cast<double>(bar->maximum) - bar->minimum);
}

// Does not set the limits, step, pattern or scale, which Init fills in. It also clears the
// widget's next pointer, so Init calls it before attaching to the parent.
KtxStatus win_ProgBarReset(Widget* widget, void* control)
{
    ProgBarControl* bar = static_cast<ProgBarControl*>(control);
    widget->control = control;
    widget->next = nullptr;
    bar->confirmed = bar->drawn = bar->current = 0;
    bar->borderColor = 0xFFFF;
    return win_ControlCoreReset(&bar->core);
}

KtxStatus win_ProgBarInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const ProgBarInit* from = static_cast<const ProgBarInit*>(init);
    widget->kind = WK_PROG_BAR;
    win_ProgBarReset(widget, control);
    ProgBarControl* bar = barOf(widget);
    const KtxStatus core = win_ControlCoreInit(&bar->core, WK_PROG_BAR, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    // Refused before the attach at the end, so a bar with equal limits is not added to the parent.
    if (from->maximum == from->minimum) {
        return WIN_ERR_RANGE;
    }
    for (int i = 0; i < 4; ++i) {
        bar->pattern[i] = from->pattern[i];
    }
    bar->maximum = from->maximum;
    bar->minimum = from->minimum;
    bar->step = from->step;
    bar->borderColor = from->borderColor;
    // Needs the size and attributes from the core init as well as both limits, so it has to follow
    // them.
    bar->scale = win_ProgBarScale(bar);
    return win_AttachToParent(widget, parent, &bar->core);
}

KtxStatus win_PBDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnPB);
}

KtxStatus win_PBRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnPB);
}

// The default attributes give a left-to-right bar with a frame, since their frame bits are not the
// no-frame value.
KtxStatus win_PBResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_PB_DEFAULT_ATTRIB, wgl_DrawOnPB, screen);
}

KtxStatus win_PBSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnPB, screen);
}

// Slots count from 0, so slot 0 is colour 1. Nothing is redrawn here; a new colour shows when the
// bar is next drawn.
KtxStatus win_PBSetColor(Widget* widget, void* input, void*, Screen*)
{
    const WinColorInput* color = static_cast<const WinColorInput*>(input);
    ProgBarControl* bar = barOf(widget);
    switch (color->slot) {
    case 0:
        bar->core.color1 = color->color;
        return KTX_SUCCESS;
    case 1:
        bar->core.color2 = color->color;
        return KTX_SUCCESS;
    case 2:
        bar->borderColor = color->color;
        return KTX_SUCCESS;
    default:
        return WIN_ERR_COLOR_SLOT;
    }
}

// Gives the value as moved by the keys, even when it has not been confirmed yet. Unlike the key
// events, this needs a non-null output.
KtxStatus win_PBGetValue(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = barOf(widget)->current;
    return KTX_SUCCESS;
}

KtxStatus win_PBSetValue(Widget* widget, void* input, void*, Screen* screen)
{
    ProgBarControl* bar = barOf(widget);
    int32_t value = *static_cast<const int32_t*>(input);
    KtxStatus result = KTX_SUCCESS;
    // Clamps where the keys wrap: with limits 0 and 100, 130 is stored as 100 and reported as
    // WIN_CLAMPED.
    if (value > bar->maximum) {
        value = bar->maximum;
        result = WIN_CLAMPED;
    } else if (value < bar->minimum) {
        value = bar->minimum;
        result = WIN_CLAMPED;
    }
    // Setting both values makes this the one a later Abort returns to.
    bar->current = bar->confirmed = value;
    win_UpdRefreshNoData(widget, screen, wgl_DrawBarOnPB);
    return result;
}

// The scale follows the new limits; limits that are equal are refused.
KtxStatus win_PBSetLimitValues(Widget* widget, void* input, void*, Screen* screen)
{
    const PbLimits* limits = static_cast<const PbLimits*>(input);
    // Tested before anything is stored, so refused limits leave the old limits and scale in force.
    if (limits->maximum == limits->minimum) {
        return WIN_ERR_RANGE;
    }
    ProgBarControl* bar = barOf(widget);
    bar->maximum = limits->maximum;
    bar->minimum = limits->minimum;
    bar->scale = win_ProgBarScale(bar);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawBarOnPB);
}

// No redraw is needed, as the step first matters at the next arrow key.
KtxStatus win_PBSetStep(Widget* widget, void* input, void*, Screen*)
{
    barOf(widget)->step = *static_cast<const int32_t*>(input);
    return KTX_SUCCESS;
}

// Raises an upwards bar and lowers a downwards one; a horizontal bar answers WIN_ERR_STATE.
KtxStatus win_PBKbdUp(Widget* widget, void*, void* output, Screen* screen)
{
    return moveByKey(widget, output, screen, Key::Up);
}

KtxStatus win_PBKbdDown(Widget* widget, void*, void* output, Screen* screen)
{
    return moveByKey(widget, output, screen, Key::Down);
}

// Raises a right-to-left bar and lowers a left-to-right one; a vertical bar answers WIN_ERR_STATE.
KtxStatus win_PBKbdLeft(Widget* widget, void*, void* output, Screen* screen)
{
    return moveByKey(widget, output, screen, Key::Left);
}

KtxStatus win_PBKbdRight(Widget* widget, void*, void* output, Screen* screen)
{
    return moveByKey(widget, output, screen, Key::Right);
}

// The shown value does not change, so nothing is redrawn.
KtxStatus win_PBKbdConfirm(Widget* widget, void*, void* output, Screen*)
{
    ProgBarControl* bar = barOf(widget);
    bar->confirmed = bar->current;
    answer(output, WIN_ANSWER_CONFIRMED, bar->current);
    return KTX_SUCCESS;
}

KtxStatus win_PBKbdAbort(Widget* widget, void*, void* output, Screen* screen)
{
    ProgBarControl* bar = barOf(widget);
    // After SetValue 40 and two increments of 5 the bar shows 50; Abort brings back 40 unless
    // Confirm came in between.
    bar->current = bar->confirmed;
    answer(output, WIN_ANSWER_ABORTED, bar->current);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawBarOnPB);
}
