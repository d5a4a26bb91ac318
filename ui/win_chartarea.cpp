// Events of the chart area alone: its own context, the shuttle (the part of
// the area that is shown) and its size.
#include "ui/win_drawarea.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"

#include <algorithm>

namespace {

// Keeps the shuttle, the shown part of a chart area, inside the area while either of them changes,
// and manages the context the area draws on. Shuttle changes run through changeShuttle, which fits
// the wanted rectangle first and then stores it between wgl_PrepareForAdjust and
// wgl_ResetAfterAdjust. A size change uses the same fitting after it has checked that the attached
// buffer is large enough. The origin that results can differ from the one asked for, so several
// events write it back to the caller.
ChartAreaControl* chartOf(const Widget* widget) { return static_cast<ChartAreaControl*>(widget->control); }

// Corners of win_CheckRectArea.
constexpr int kLowerLeft = 0;
constexpr int kUpperLeft = 1;
constexpr int kUpperRight = 2;
constexpr int kLowerRight = 3;

// Checks a shuttle against the area and moves it back inside when it is
// not: WIN_OUTSIDE when it was moved, WIN_ERR_SHUTTLE when it is larger
// than the area. from: the origin before the change.
KtxStatus fitShuttle(const ChartAreaControl* chart, WglRect* s, GrPoint from, int32_t showInverted)
{
    const int32_t w = chart->area.core.width, h = chart->area.core.height;
    if (s->width > w || s->height > h) {
        return WIN_ERR_SHUTTLE;
    }
    const GrRotContext* rotation = chart->area.rotation;
    // Rotation counts only if a rotation context exists, its angle is not zero and showInverted is
    // not 1. Otherwise the check is made against the upright area.
    const bool turned = rotation && showInverted != 1 && rotation->angle != 0.0;
    const WglRect area = {0, 0, w, h};
    int32_t flags[4] = {};
    const KtxStatus checked = win_CheckRectArea(&area, turned ? rotation : nullptr, 0, s, flags);
    if (checked != WIN_OUTSIDE) {
        return checked;
    }
    KtxStatus result = KTX_SUCCESS;
    if (turned) {
        // Each entry pairs a direction of movement with the two corners on the leading side:
        // right, left, up, down, with y growing upwards. A move is undone unless both leading
        // corners are flagged. The axes are judged separately, so a diagonal move can lose its x
        // part and keep its y part.
        const bool keep[4] = {
            s->x > from.x && !(flags[kUpperRight] && flags[kLowerRight]),
            s->x < from.x && !(flags[kLowerLeft] && flags[kUpperLeft]),
            s->y > from.y && !(flags[kUpperLeft] && flags[kUpperRight]),
            s->y < from.y && !(flags[kLowerLeft] && flags[kLowerRight]),
        };
        if (keep[0] || keep[1]) {
            s->x = from.x;
            result = WIN_OUTSIDE;
        }
        if (keep[2] || keep[3]) {
            s->y = from.y;
            result = WIN_OUTSIDE;
        }
    }
    // The size test at the top keeps the upper bounds from going below zero, which std::clamp
    // needs. In an area 200 wide, a shuttle 80 wide asked to start at 150 ends up at 200 - 80 =
    // 120.
    const int32_t x = std::clamp(s->x, 0, w - s->width), y = std::clamp(s->y, 0, h - s->height);
    if (x != s->x || y != s->y) {
        s->x = x;
        s->y = y;
        result = WIN_OUTSIDE;
    }
    return result;
}

WglRect shuttleOf(const ChartAreaControl* chart)
{
    return {chart->shuttleX, chart->shuttleY, chart->shuttleWidth, chart->shuttleHeight};
}

void storeShuttle(ChartAreaControl* chart, const WglRect& s)
{
    chart->shuttleX = s.x;
    chart->shuttleY = s.y;
    chart->shuttleWidth = s.width;
    chart->shuttleHeight = s.height;
}

// Fits and stores a new shuttle, taking the area off the screen and back.
KtxStatus changeShuttle(Widget* widget, WglRect s, int32_t showInverted, Screen* screen)
{
    ChartAreaControl* chart = chartOf(widget);
    // Fitting works on a copy and comes before the area is taken off the screen, so a refused
    // shuttle leaves both the control and the screen untouched.
    const KtxStatus fitted = fitShuttle(chart, &s, {chart->shuttleX, chart->shuttleY}, showInverted);
    if (ktx_IsFatal(fitted)) {
        return fitted;
    }
    wgl_PrepareForAdjust(widget, screen);
    storeShuttle(chart, s);
    const KtxStatus finished = wgl_ResetAfterAdjust(widget, screen);
    // A fatal result from putting the area back wins; otherwise the caller gets the fitting result
    // and can tell that the shuttle was moved.
    return ktx_IsFatal(finished) ? finished : fitted;
}

void writeOrigin(const ChartAreaControl* chart, void* output)
{
    // Callers that do not need the origin may pass null.
    if (output) {
        *static_cast<WinPosition*>(output) = {chart->shuttleX, chart->shuttleY};
    }
}

} // namespace

KtxStatus win_ChartAreaReset(Widget* widget, void* control)
{
    ChartAreaControl* chart = static_cast<ChartAreaControl*>(control);
    win_DrawAreaReset(widget, &chart->area);
    // Set after the draw area's own reset, so that the widget ends up pointing at the whole chart
    // control.
    widget->control = control;
    storeShuttle(chart, {0, 0, 0, 0});
    chart->shuttleWords[0] = chart->shuttleWords[1] = 0;
    // With 1 the fitting ignores rotation until a caller sets another value.
    chart->showInverted = 1;
    // No context has been measured yet; the first size change with one attached records its
    // capacity.
    chart->sizedContext = nullptr;
    chart->contextCapacity = 0;
    return KTX_SUCCESS;
}

// Only points inside the area but outside the shuttle are answered here; the rest, including
// points outside the area, go to the draw area's check. The far edges are excluded: a shuttle at x
// 20 with width 100 covers 20 to 119.
KtxStatus win_CHCheckPoint(Widget* widget, void* input, void* output, Screen* screen)
{
    const WinPosition* p = static_cast<const WinPosition*>(input);
    const ChartAreaControl* chart = chartOf(widget);
    const bool inArea = p->x >= 0 && p->x < chart->area.core.width && p->y >= 0 && p->y < chart->area.core.height;
    const bool inShuttle = p->x >= chart->shuttleX && p->x < chart->shuttleX + chart->shuttleWidth &&
                           p->y >= chart->shuttleY && p->y < chart->shuttleY + chart->shuttleHeight;
    if (inArea && !inShuttle) {
        *static_cast<int32_t*>(output) = 0;
        return WIN_OUTSIDE_SHUTTLE;
    }
    return win_DACheckPoint(widget, input, output, screen);
}

// Moves the shuttle without changing its size. The output receives the origin actually stored,
// which can differ from the request after fitting.
KtxStatus win_CHSetShuttleOrig(Widget* widget, void* input, void* output, Screen* screen)
{
    const WinPosition* to = static_cast<const WinPosition*>(input);
    const ChartAreaControl* chart = chartOf(widget);
    const KtxStatus result =
        changeShuttle(widget, {to->x, to->y, chart->shuttleWidth, chart->shuttleHeight}, chart->showInverted, screen);
    if (!ktx_IsFatal(result)) {
        writeOrigin(chart, output);
    }
    return result;
}

// Keeps the origin where the new size allows it. Growing can still shift it: in an area 200 wide,
// a shuttle at 150 widened to 80 moves to 120. That new origin is not reported here;
// win_CHGetShuttle returns it.
KtxStatus win_CHSetShuttleDim(Widget* widget, void* input, void*, Screen* screen)
{
    const WinDimension* size = static_cast<const WinDimension*>(input);
    const ChartAreaControl* chart = chartOf(widget);
    return changeShuttle(widget, {chart->shuttleX, chart->shuttleY, size->width, size->height}, chart->showInverted,
                         screen);
}

KtxStatus win_CHSetShuttle(Widget* widget, void* input, void*, Screen* screen)
{
    const ChShuttle* in = static_cast<const ChShuttle*>(input);
    // The new showInverted already governs this fitting, although it is stored only once the
    // change has succeeded. A fatal result therefore keeps the old flag and words along with the
    // old shuttle.
    const KtxStatus result = changeShuttle(widget, {in->x, in->y, in->width, in->height}, in->showInverted, screen);
    if (!ktx_IsFatal(result)) {
        ChartAreaControl* chart = chartOf(widget);
        chart->shuttleWords[0] = in->words[0];
        chart->shuttleWords[1] = in->words[1];
        chart->showInverted = in->showInverted;
    }
    return result;
}

KtxStatus win_CHAdjustShuttle(Widget* widget, void* input, void* output, Screen* screen)
{
    ChAdjustShuttle* in = static_cast<ChAdjustShuttle*>(input);
    ChartAreaControl* chart = chartOf(widget);
    // Moving the area needs its own prepare and reset around the new position, so the pair is
    // skipped when the position is unchanged. The shuttle follows as a separate change.
    if (in->areaX != chart->area.core.x || in->areaY != chart->area.core.y) {
        wgl_PrepareForAdjust(widget, screen);
        chart->area.core.x = in->areaX;
        chart->area.core.y = in->areaY;
        wgl_ResetAfterAdjust(widget, screen);
    }
    const KtxStatus result = win_CHSetShuttle(widget, &in->shuttle, nullptr, screen);
    if (!ktx_IsFatal(result)) {
        writeOrigin(chart, output);
    }
    return result;
}

// Returns the shuttle in the form win_CHSetShuttle takes, so a caller can save it and later set it
// again.
KtxStatus win_CHGetShuttle(Widget* widget, void*, void* output, Screen*)
{
    const ChartAreaControl* chart = chartOf(widget);
    *static_cast<ChShuttle*>(output) = {chart->shuttleX,
                                        chart->shuttleY,
                                        chart->shuttleWidth,
                                        chart->shuttleHeight,
                                        {chart->shuttleWords[0], chart->shuttleWords[1]},
                                        chart->showInverted};
    return KTX_SUCCESS;
}

// The present shuttle is not fitted again; the new flag takes effect at the next change of shuttle
// or size.
KtxStatus win_CHSetShowInvFlag(Widget* widget, void* input, void*, Screen*)
{
    chartOf(widget)->showInverted = *static_cast<const int32_t*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_CHSetDimension(Widget* widget, void* input, void* output, Screen* screen)
{
    const WinDimension* size = static_cast<const WinDimension*>(input);
    ChartAreaControl* chart = chartOf(widget);
    ControlCore& core = chart->area.core;
    GrContext* ctx = core.context;
    if (ctx) {
        // The context is set up again over the same buffer: the new size
        // must fit the buffer it was first attached with.
        if (chart->sizedContext != ctx) {
            // Recorded once for each newly seen context, not at every size change, so shrinking
            // the area does not lower the limit for growing it again.
            chart->sizedContext = ctx;
            chart->contextCapacity = ctx->bufferSize;
        }
        // Each pair of pixels in a row takes 4 units, and an odd width is rounded up to a full
        // pair. A size of 101 by 50 needs 51 * 4 = 204 per row and 10200 in all. The 64-bit
        // arithmetic keeps large sizes from overflowing before the comparison.
        const int64_t needed = int64_t{std::max(size->height, 0)} * ((int64_t{std::max(size->width, 0)} + 1) / 2) * 4;
        if (needed > chart->contextCapacity) {
            return WIN_TOO_LARGE;
        }
    }
    wgl_PrepareForAdjust(widget, screen);
    core.width = size->width;
    core.height = size->height;
    // A shuttle wider than the new area is cut to the full width, and its origin must then be 0.
    // Together with the same step for the height, this ensures the size test in fitShuttle passes.
    // A shuttle at 40 with width 100 in an area now 80 wide becomes 0 and 80.
    if (chart->shuttleWidth > size->width) {
        chart->shuttleX = 0;
        chart->shuttleWidth = size->width;
    }
    if (chart->shuttleHeight > size->height) {
        chart->shuttleY = 0;
        chart->shuttleHeight = size->height;
    }
    if (ctx) {
        gr_InitGC(ctx, size->width, size->height, ctx->pixels);
    }
    WglRect s = shuttleOf(chart);
    // Passing the shuttle's own origin as the starting point means no direction of movement is
    // seen, so only the clamp can shift it. A shuttle at 70 with width 30 in an area now 80 wide
    // moves to 50.
    const KtxStatus fitted = fitShuttle(chart, &s, {s.x, s.y}, chart->showInverted);
    if (ktx_IsFatal(fitted)) {
        return fitted;
    }
    storeShuttle(chart, s);
    const KtxStatus finished = wgl_ResetAfterAdjust(widget, screen);
    writeOrigin(chart, output);
    return ktx_IsFatal(finished) ? finished : fitted;
}

// A context can be attached only in the two states tested and only when none is present; replacing
// one takes a detach first. The control keeps just the pointer, so the context must outlive its
// use here.
KtxStatus win_CHAttachGC(Widget* widget, void* input, void*, Screen*)
{
    ControlCore& core = chartOf(widget)->area.core;
    if ((core.state != WST_ALONE && core.state != WST_IN_WINDOW) || core.context) {
        return WIN_ERR_STATE;
    }
    core.context = static_cast<GrContext*>(input);
    return KTX_SUCCESS;
}

// Hands the pointer back if the caller wants it and frees nothing. Detaching when no context is
// attached succeeds and returns null.
KtxStatus win_CHDetachGC(Widget* widget, void*, void* output, Screen*)
{
    ControlCore& core = chartOf(widget)->area.core;
    if (core.state != WST_ALONE && core.state != WST_IN_WINDOW) {
        return WIN_ERR_STATE;
    }
    if (output) {
        *static_cast<GrContext**>(output) = core.context;
    }
    core.context = nullptr;
    return KTX_SUCCESS;
}
