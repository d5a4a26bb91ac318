// Composition of the screen: video mode, the preparation of a widget's
// copy, show, refresh, hide and move, and the show list.
#include "ui/wgl_screen.h"

#include "ui/win_control.h"
#include "ui/win_drawarea.h"
#include "ui/win_internal.h"

// Keeps the screen in step with the contexts the widgets draw in. A drawing first fills a Prep,
// which settles the context to draw in and where the copies to window and screen go; show and
// refresh then carry those copies out. The Screen keeps a show list from the lowest widget to the
// highest and a list of rectangles that name their owner. When the rectangles run out, overflow is
// set and composition falls back on the show list. Moving or removing a widget needs
// wgl_RemakeShList before the next refresh.
Screen scrfull;

namespace {

bool isChartArea(const Widget* widget) { return widget->kind == WK_CHART_AREA; }

const ChartAreaControl* chartAreaOf(const Widget* widget)
{
    return static_cast<const ChartAreaControl*>(widget->control);
}

// The list starts as one rectangle over the whole screen, which wgl_UpdateTessellation is then
// given to work on, widget by widget.
void resetScreenList(Screen* screen, int32_t width, int32_t height)
{
    wgl_ResetTessellation(screen->rects, WGL_SCREEN_RECTS);
    screen->count = 0;
    screen->head = WGL_LIST_END;
    ScreenRect whole{};
    whole.rect = {0, 0, width, height};
    whole.underX = 0;
    whole.underY = 0;
    int32_t position = WGL_LIST_FIRST;
    wgl_InsRectToList(screen->rects, WGL_SCREEN_RECTS, &screen->count, &screen->head, &position, &whole);
}

bool inShowList(const Screen* screen, const Widget* widget)
{
    for (const Widget* w = screen->showList; w; w = w->next) {
        if (w == widget) {
            return true;
        }
    }
    return false;
}

// Copies the part of a shown widget that lies in a screen rectangle.
void copyWidgetPart(Widget* widget, const WglRect& part, GrContext* screenContext)
{
    GrContext* own = win_WidgetGetGC(widget);
    WglRect whole{};
    win_GetRectObj(widget, &whole);
    WglRect cut{};
    if (!own || !wgl_RectsInters(&whole, &part, &cut)) {
        return;
    }
    // From screen to widget coordinates: a widget at x 50 cut at x 60 is read from 10. A chart
    // area shows a section of a larger drawing, so its shuttle position is added; shuttleX 200
    // gives 210.
    int32_t sx = cut.x - whole.x, sy = cut.y - whole.y;
    if (isChartArea(widget)) {
        sx += chartAreaOf(widget)->shuttleX;
        sy += chartAreaOf(widget)->shuttleY;
    }
    gr_SetClipArea(own, sx, sy, cut.width, cut.height);
    gr_CopyScreen(own, sx, sy, cut.width, cut.height, screenContext, cut.x, cut.y);
}

// Without a usable list: repaints a part of the screen from the shown
// widgets in list order, starting at one of them (or at the first), and
// leaving out one (or none).
void composeFromShowList(Screen* screen, const WglRect& part, const Widget* from, const Widget* leaveOut,
                         GrContext* screenContext)
{
    // Later widgets are copied over earlier ones, so list order puts the upper ones on top. A from
    // that is not in the list leads to no copy at all.
    bool started = from == nullptr;
    for (Widget* w = screen->showList; w; w = w->next) {
        started = started || w == from;
        if (started && w != leaveOut) {
            copyWidgetPart(w, part, screenContext);
        }
    }
}

int32_t firstOwned(const Screen* screen, const Widget* widget)
{
    // Indices chain the rectangles and a negative one ends the chain. Callers test for it, so a
    // widget that owns nothing just skips their loops.
    for (int32_t i = screen->head; i >= 0; i = screen->rects[i].next) {
        if (screen->rects[i].owner == widget) {
            return i;
        }
    }
    return WGL_LIST_END;
}

} // namespace

// ---- Video mode and contexts ----

KtxStatus win_SetVideoGraphMode(Screen* screen, int32_t width, int32_t height, uint32_t* buffer)
{
    if (!buffer) {
        buffer = static_cast<uint32_t*>(gr_GetVideoBufferAddress());
    }
    return wgl_SetVideoGraphMode(screen, width, height, buffer);
}

KtxStatus wgl_SetVideoGraphMode(Screen* screen, int32_t width, int32_t height, uint32_t* buffer)
{
    // The lists come first, so they are in their starting state even if the context fails below.
    screen->showList = nullptr;
    screen->overflow = 0;
    resetScreenList(screen, width, height);
    KtxStatus result = gr_InitGC(&screen->context, width, height, buffer);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = wgl_ResetGrContext(&screen->context);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The mode is switched last, when the context has its size, buffer and attributes.
    return gr_SetVideoGraphMode(&screen->context);
}

KtxStatus win_ResetVideoGraphMode(Screen* screen, void* input) { return wgl_ResetVideoGraphMode(screen, input); }

KtxStatus wgl_ResetVideoGraphMode(Screen* screen, void*) { return gr_ResetVideoGraphMode(&screen->context); }

// Sets the drawing attributes back and leaves size and buffer alone; wgl_GrContextInit starts with
// gr_InitGC instead.
KtxStatus wgl_ResetGrContext(GrContext* ctx)
{
    gr_SetFontType(ctx, 0);
    gr_SetFontDirection(ctx, GR_FONT_UPRIGHT);
    gr_SetFontZoom(ctx, 1, 1);
    gr_SetPatternType(ctx, 0);
    gr_SetPatternZoom(ctx, 1, 1);
    gr_SetPatternIndex(ctx, 0);
    gr_SetBitmapType(ctx, 0);
    gr_SetBitmapDirection(ctx, 0);
    gr_SetBitmapZoom(ctx, 1, 1);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetDrawingTool(ctx, GR_TOOL_PEN);
    gr_SetPixelSize(ctx, 1);
    gr_SetColor(ctx, 0);
    gr_SetPatternStatus(ctx, 1);
    return KTX_SUCCESS;
}

KtxStatus wgl_GrContextInit(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels)
{
    const KtxStatus result = win_RunSteps(
        [&] { return gr_InitGC(ctx, width, height, pixels); }, [&] { return gr_SetFontType(ctx, 0); },
        [&] { return gr_SetFontDirection(ctx, GR_FONT_UPRIGHT); }, [&] { return gr_SetFontZoom(ctx, 1, 1); },
        [&] { return gr_SetPatternType(ctx, 0); }, [&] { return gr_SetPatternZoom(ctx, 1, 1); },
        [&] { return gr_SetPatternIndex(ctx, 0); }, [&] { return gr_SetBitmapType(ctx, 0); },
        [&] { return gr_SetBitmapZoom(ctx, 1, 1); }, [&] { return gr_SetGMode(ctx, GR_MODE_REPLACE); },
        [&] { return gr_SetColor(ctx, 0); }, [&] { return gr_SetDrawingTool(ctx, GR_TOOL_PEN); },
        [&] { return gr_SetPixelSize(ctx, 1); });
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus win_GrContextInit(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels)
{
    return wgl_GrContextInit(ctx, width, height, pixels);
}

// ---- Widget geometry ----

void win_GetWidgetPosition(WinPosition* out, const Widget* widget)
{
    // A window keeps its place in its own control record, the other kinds in the shared core. For
    // a widget in a window the place is relative to that window.
    if (widget->kind == WK_WINDOW) {
        *out = {win_WindowControlOf(widget)->x, win_WindowControlOf(widget)->y};
    } else {
        *out = {win_CoreOf(widget)->x, win_CoreOf(widget)->y};
    }
}

void win_GetWidgetDimension(WinDimension* out, const Widget* widget)
{
    if (widget->kind == WK_WINDOW) {
        *out = {win_WindowControlOf(widget)->width, win_WindowControlOf(widget)->height};
    } else {
        *out = {win_CoreOf(widget)->width, win_CoreOf(widget)->height};
    }
}

void win_GetRectObj(const Widget* widget, WglRect* out)
{
    WinPosition at{};
    WinDimension size{};
    win_GetWidgetPosition(&at, widget);
    win_GetWidgetDimension(&size, widget);
    // A chart area covers only its shuttle on the screen, though its dimension is that of the
    // whole drawing.
    if (isChartArea(widget)) {
        size = {chartAreaOf(widget)->shuttleWidth, chartAreaOf(widget)->shuttleHeight};
    }
    *out = {at.x, at.y, size.width, size.height};
}

// ---- Copies ----

KtxStatus wgl_UpdateAndRefreshPrep(Widget* widget, Widget* parent, Screen* screen, Prep* prep)
{
    WinPosition at{};
    WinDimension size{};
    win_GetWidgetPosition(&at, widget);
    win_GetWidgetDimension(&size, widget);
    GrContext* own = win_WidgetGetGC(widget);
    *prep = Prep{};
    prep->composed = widget;
    prep->copyWidth = size.width;
    prep->copyHeight = size.height;
    int32_t shuttleWidth = size.width, shuttleHeight = size.height;
    // Copies from the area's own context span the whole drawing, offset by the shuttle, while the
    // clip area of the target cuts them to the shuttle's size.
    if (isChartArea(widget)) {
        const ChartAreaControl* area = chartAreaOf(widget);
        shuttleWidth = area->shuttleWidth;
        shuttleHeight = area->shuttleHeight;
        prep->sourceX = area->shuttleX;
        prep->sourceY = area->shuttleY;
    }
    prep->clipWidth = shuttleWidth;
    prep->clipHeight = shuttleHeight;
    if (own) {
        prep->drawing = own;
    }
    WinPosition parentAt{};
    if (parent) {
        prep->composed = parent;
        win_GetWidgetPosition(&parentAt, parent);
        GrContext* parentContext = win_WindowControlOf(parent)->context;
        if (parentContext && own) {
            prep->window = parentContext;
            prep->windowX = at.x;
            prep->windowY = at.y;
            gr_SetClipArea(parentContext, at.x, at.y, prep->clipWidth, prep->clipHeight);
        } else if (parentContext) {
            // Without a context of its own the widget is drawn straight into the window at its
            // place. window stays null, so copyToWindow has nothing to do, and the screen copy
            // reads from the same place.
            prep->drawing = parentContext;
            prep->originX = prep->sourceX = at.x;
            prep->originY = prep->sourceY = at.y;
            prep->copyWidth = shuttleWidth;
            prep->copyHeight = shuttleHeight;
        }
    }
    if (screen) {
        if (prep->drawing) {
            prep->screen = &screen->context;
            // Places in a window are relative to it: a widget at x 10 in a window at x 100 goes to
            // 110 on the screen.
            prep->screenX = at.x + parentAt.x;
            prep->screenY = at.y + parentAt.y;
            gr_SetClipArea(prep->screen, prep->screenX, prep->screenY, prep->clipWidth, prep->clipHeight);
        } else {
            // Last choice: draw on the screen directly. prep->screen stays null, so show and
            // refresh make no copy to it.
            prep->drawing = &screen->context;
            prep->originX = at.x + parentAt.x;
            prep->originY = at.y + parentAt.y;
            prep->copyWidth = shuttleWidth;
            prep->copyHeight = shuttleHeight;
        }
    }
    // window and screen are null as well in this case, so a later show or refresh does nothing.
    if (!prep->drawing) {
        return KTX_SUCCESS;
    }
    return gr_SetClipArea(prep->drawing, prep->originX, prep->originY, prep->copyWidth, prep->copyHeight);
}

static void copyToWindow(const Prep* prep)
{
    if (prep->window) {
        gr_CopyScreen(prep->drawing, prep->sourceX, prep->sourceY, prep->copyWidth, prep->copyHeight, prep->window,
                      prep->windowX, prep->windowY);
    }
}

KtxStatus wgl_ShowAll(const Prep* prep, Screen* screen)
{
    copyToWindow(prep);
    if (prep->screen) {
        // This copy does not ask what lies above the widget; wgl_RefreshAll leaves it out and
        // relies on the composition alone.
        gr_CopyScreen(prep->drawing, prep->sourceX, prep->sourceY, prep->copyWidth, prep->copyHeight, prep->screen,
                      prep->screenX, prep->screenY);
        wgl_ShowNewOrRefreshWidget(prep->composed, prep->screen, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_RefreshAll(const Prep* prep, Screen* screen)
{
    copyToWindow(prep);
    if (prep->screen) {
        wgl_ShowNewOrRefreshWidget(prep->composed, prep->screen, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_RefreshOrMark(Widget* widget, const Prep* prep, Screen* screen)
{
    // In other modes the drawing stays in the context and the request flag asks for the refresh
    // later.
    if (win_RefreshModeRef(widget) == WIN_REFRESH_AT_ONCE) {
        return wgl_RefreshAll(prep, screen);
    }
    win_RefreshRequestRef(widget) = 1;
    return KTX_SUCCESS;
}

void wgl_ShowNewOrRefreshWidget(Widget* widget, GrContext* screenContext, Screen* screen)
{
    // True only for a widget with a context that was not in the list yet. Nothing is copied for it
    // here: its pixels must already be on the screen, as wgl_ShowAll sees to.
    if (win_AppendWidgetWithGcInShList(widget, &screen->showList)) {
        if (!screen->overflow &&
            !wgl_UpdateTessellation(widget, &screen->count, &screen->head, screen->rects, WGL_SCREEN_RECTS)) {
            // Stays set until wgl_RemakeShList or a new video mode clears it.
            screen->overflow = 1;
        }
        return;
    }
    if (screen->overflow) {
        // This widget and every one shown above it, over its rectangle.
        if (inShowList(screen, widget)) {
            WglRect whole{};
            win_GetRectObj(widget, &whole);
            composeFromShowList(screen, whole, widget, nullptr, screenContext);
        }
        return;
    }
    GrContext* own = win_WidgetGetGC(widget);
    // Relies on the rectangles of one owner standing next to each other in the list: the loop ends
    // at the first with another owner.
    for (int32_t i = firstOwned(screen, widget); i >= 0 && screen->rects[i].owner == widget;
         i = screen->rects[i].next) {
        const ScreenRect& r = screen->rects[i];
        gr_CopyScreen(own, r.ownerX, r.ownerY, r.rect.width, r.rect.height, screenContext, r.rect.x, r.rect.y);
    }
}

// Uncovers what the widget hides. It must run while the rectangles and the widget's place still
// describe the screen, so before the widget moves or leaves the show list.
void wgl_RemoveObjectFromScreen(Widget* widget, GrContext* screenContext, Screen* screen)
{
    if (screen->overflow) {
        if (inShowList(screen, widget)) {
            WglRect whole{};
            win_GetRectObj(widget, &whole);
            gr_SetClipArea(screenContext, whole.x, whole.y, whole.width, whole.height);
            composeFromShowList(screen, whole, nullptr, widget, screenContext);
        }
        return;
    }
    for (int32_t i = firstOwned(screen, widget); i >= 0 && screen->rects[i].owner == widget;
         i = screen->rects[i].next) {
        const ScreenRect& r = screen->rects[i];
        gr_SetClipArea(screenContext, r.rect.x, r.rect.y, r.rect.width, r.rect.height);
        GrContext* under = r.under ? win_WidgetGetGC(r.under) : nullptr;
        // With no widget underneath, the pixels of this part stay as they are.
        if (under) {
            // The under widget's own drawing (a map picture drawn straight
            // into its context) keeps the clip box it had.
            const int32_t clip[4] = {under->clipLeft, under->clipTop, under->clipRight, under->clipBottom};
            gr_SetClipArea(under, r.underX, r.underY, r.rect.width, r.rect.height);
            gr_CopyScreen(under, r.underX, r.underY, r.rect.width, r.rect.height, screenContext, r.rect.x, r.rect.y);
            under->clipLeft = clip[0];
            under->clipTop = clip[1];
            under->clipRight = clip[2];
            under->clipBottom = clip[3];
        }
    }
}

void wgl_RemakeShList(Screen* screen)
{
    // Starts over from the bare screen and adds the widgets in list order. Clearing overflow gives
    // the rectangles another chance, as the widgets now shown may fit.
    resetScreenList(screen, screen->context.width, screen->context.height);
    screen->overflow = 0;
    for (Widget* w = screen->showList; w; w = w->next) {
        if (!wgl_UpdateTessellation(w, &screen->count, &screen->head, screen->rects, WGL_SCREEN_RECTS)) {
            screen->overflow = 1;
            return;
        }
    }
}

int32_t win_AppendWidgetWithGcInShList(Widget* widget, Widget** head)
{
    if (!win_WidgetGetGC(widget)) {
        return 0;
    }
    // link walks the next pointers themselves, so it ends at the place to fill, also in an empty
    // list. The link lives in the widget, which can therefore be in one such list at a time.
    Widget** link = head;
    for (; *link; link = &(*link)->next) {
        if (*link == widget) {
            return 0;
        }
    }
    widget->next = nullptr;
    *link = widget;
    return 1;
}

void win_DelWidgetFromShList(Widget** head, Widget* widget)
{
    for (Widget** link = head; *link; link = &(*link)->next) {
        if (*link == widget) {
            *link = widget->next;
            widget->next = nullptr;
            return;
        }
    }
}

// ---- Widget-level entry points ----

KtxStatus wgl_ShowOnWidget(Widget* widget, Widget* parent, Screen* screen)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    wgl_ShowAll(&prep, screen);
    return KTX_SUCCESS;
}

KtxStatus wgl_RefreshOnWidget(Widget* widget, Widget* parent, Screen* screen, int32_t force)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    // Only a force of 0 respects the widget's refresh mode; other values refresh at once.
    if (force == 0) {
        wgl_RefreshOrMark(widget, &prep, screen);
    } else {
        wgl_RefreshAll(&prep, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_HideOnWidget(Widget* widget, Widget* parent, GrContext* own, GrContext* screenContext, Screen* screen)
{
    if (screenContext->videoMode && win_WidgetGetGC(widget)) {
        // The order is fixed: the removal reads the old rectangles, and the rebuilding must no
        // longer find the widget in the show list.
        wgl_RemoveObjectFromScreen(widget, screenContext, screen);
        win_DelWidgetFromShList(&screen->showList, widget);
        wgl_RemakeShList(screen);
        return KTX_SUCCESS;
    }
    WglRect r{};
    win_GetRectObj(widget, &r);
    // On the video screen the window's place has to be added; a context that is not in video mode
    // takes the relative place unchanged.
    if (screenContext->videoMode && parent) {
        WinPosition parentAt{};
        win_GetWidgetPosition(&parentAt, parent);
        r.x += parentAt.x;
        r.y += parentAt.y;
    }
    gr_SetClipArea(screenContext, r.x, r.y, r.width, r.height);
    // Saves the area into the widget's own context before the rectangle below covers it.
    if (own) {
        gr_SetClipArea(own, 0, 0, r.width, r.height);
        gr_CopyScreen(screenContext, r.x, r.y, r.width, r.height, own, 0, 0);
    }
    gr_DrawRectangle(screenContext, r.x, r.y, r.width, r.height);
    return KTX_SUCCESS;
}

KtxStatus wgl_PrepareForAdjust(Widget* widget, Screen* screen)
{
    // Runs before a change of place or size, while the old area can still be uncovered;
    // wgl_ResetAfterAdjust is its counterpart afterwards.
    if (screen && wgl_IsWidgetShown(widget) && win_RefreshModeRef(widget) == WIN_REFRESH_AT_ONCE) {
        wgl_RemoveObjectFromScreen(widget, &screen->context, screen);
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_ResetAfterAdjust(Widget* widget, Screen* screen)
{
    if (!screen || !wgl_IsWidgetShown(widget)) {
        return KTX_SUCCESS;
    }
    // The rectangles still describe the old place and have to be rebuilt before the refresh reads
    // them.
    wgl_RemakeShList(screen);
    const bool window = widget->kind == WK_WINDOW;
    const KtxStatus refreshed = wgl_RefreshOnWidget(widget, win_ParentOf(widget), screen, window ? 1 : 0);
    return ktx_IsFatal(refreshed) ? refreshed : KTX_SUCCESS;
}

int32_t wgl_IsWidgetShown(const Widget* widget)
{
    const int32_t state = win_StateRef(widget);
    if (win_IsShownState(state)) {
        return 1;
    }
    // A widget drawn into a window is on the screen when that window is; a window has no such
    // second way.
    return widget->kind != WK_WINDOW && win_IsDrawnInWindow(state) && win_IsShownState(win_ParentState(widget));
}

int32_t wgl_IsWidgetHidden(const Widget* widget)
{
    const int32_t state = win_StateRef(widget);
    // Leans on the order of the state constants: the range from WST_ALONE to WST_IN_WINDOW_GC has
    // to hold the hidden states and no others.
    return state >= WST_ALONE && state <= WST_IN_WINDOW_GC;
}
