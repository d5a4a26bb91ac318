// Screens: the video surface composed from the widgets' own contexts
// through a show list and a tessellation of the screen into rectangles.
#pragma once

#include "ui/win_types.h"

// The program's screen, the video surface once SetVideoMode has run.
extern Screen scrfull;

// A widget's copy onto its window's context and the screen.
struct Prep {
    Widget* composed;           // the widget, or its window when drawn inside one
    GrContext* drawing;         // where the widget's content is drawn
    GrContext* window;          // first copy destination, or null
    GrContext* screen;          // second copy destination, or null
    int32_t originX;            // drawing origin in the drawing context
    int32_t originY;
    int32_t sourceX;            // copy source in the drawing context
    int32_t sourceY;
    int32_t windowX;            // position in the window context
    int32_t windowY;
    int32_t screenX;            // position in the screen context
    int32_t screenY;
    int32_t copyWidth;
    int32_t copyHeight;
    int32_t clipWidth;
    int32_t clipHeight;
};

// SetVideoMode (92) input.
struct WinVideoMode {
    int32_t width;
    int32_t height;
    uint32_t* buffer;           // null: the video memory
};

// ---- Video mode and contexts ----

KtxStatus win_SetVideoGraphMode(Screen* screen, int32_t width, int32_t height, uint32_t* buffer);
KtxStatus wgl_SetVideoGraphMode(Screen* screen, int32_t width, int32_t height, uint32_t* buffer);
KtxStatus win_ResetVideoGraphMode(Screen* screen, void* input);
KtxStatus wgl_ResetVideoGraphMode(Screen* screen, void* input);
KtxStatus wgl_ResetGrContext(GrContext* ctx);
KtxStatus wgl_GrContextInit(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels);
KtxStatus win_GrContextInit(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels);

// ---- Copies, show, refresh and hide ----

KtxStatus wgl_UpdateAndRefreshPrep(Widget* widget, Widget* parent, Screen* screen, Prep* prep);
KtxStatus wgl_ShowAll(const Prep* prep, Screen* screen);
KtxStatus wgl_RefreshAll(const Prep* prep, Screen* screen);
// The end of a drawing callback: refresh mode 1 copies the change on
// (wgl_RefreshAll), any other mode sets the widget's refresh request.
KtxStatus wgl_RefreshOrMark(Widget* widget, const Prep* prep, Screen* screen);
// Prepares a widget's copy, runs draw(context, x, y) at the widget's origin
// in the drawing context and refreshes or marks. A fatal drawing is
// returned at once; otherwise the drawing's status unless the refresh fails.
template <typename Draw>
KtxStatus wgl_DrawPrepared(Widget* widget, Widget* parent, Screen* screen, Draw draw)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const KtxStatus drawn = draw(prep.drawing, prep.originX, prep.originY);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    const KtxStatus refreshed = wgl_RefreshOrMark(widget, &prep, screen);
    return ktx_IsFatal(refreshed) ? refreshed : drawn;
}
void wgl_ShowNewOrRefreshWidget(Widget* widget, GrContext* screenContext, Screen* screen);
void wgl_RemoveObjectFromScreen(Widget* widget, GrContext* screenContext, Screen* screen);
void wgl_RemakeShList(Screen* screen);
int32_t win_AppendWidgetWithGcInShList(Widget* widget, Widget** head);
void win_DelWidgetFromShList(Widget** head, Widget* widget);

KtxStatus wgl_ShowOnWidget(Widget* widget, Widget* parent, Screen* screen);
KtxStatus wgl_RefreshOnWidget(Widget* widget, Widget* parent, Screen* screen, int32_t force);
KtxStatus wgl_HideOnWidget(Widget* widget, Widget* parent, GrContext* own, GrContext* screenContext, Screen* screen);
KtxStatus wgl_PrepareForAdjust(Widget* widget, Screen* screen);
KtxStatus wgl_ResetAfterAdjust(Widget* widget, Screen* screen);
int32_t wgl_IsWidgetShown(const Widget* widget);
int32_t wgl_IsWidgetHidden(const Widget* widget);

// ---- Widget geometry ----

void win_GetWidgetPosition(WinPosition* out, const Widget* widget);
void win_GetWidgetDimension(WinDimension* out, const Widget* widget);
// Position and size; a chart area's size is its shuttle's.
void win_GetRectObj(const Widget* widget, WglRect* out);

// ---- Rectangle geometry (pure) ----

int32_t wgl_RectContainPoint(const WglRect* r, GrPoint p);
int32_t wgl_RectContainLine(const WglRect* r, GrPoint a, GrPoint b);
// For a horizontal or vertical segment: 1 when it crosses the rectangle's edge.
int32_t wgl_RectIntersectLine(const WglRect* r, GrPoint a, GrPoint b);
int32_t wgl_RectsOverlap(const WglRect* a, const WglRect* b);
void wgl_GetRectsInters(const WglRect* a, const WglRect* b, WglRect* out);
int32_t wgl_RectsInters(const WglRect* a, const WglRect* b, WglRect* out);
int32_t wgl_RectsMerge(const WglRect* a, const WglRect* b, WglRect* out);
// Crossing point of a vertical and a horizontal segment: 1 when they cross.
int32_t wgl_IntersectSegment(GrPoint a0, GrPoint a1, GrPoint b0, GrPoint b1, GrPoint* out);
// The parts of e outside its intersection i (above, left, right, below); their count.
int32_t wgl_RectRemaining(const WglRect* e, const WglRect* i, WglRect out[4]);

// ---- Rectangle list ----

void wgl_ResetRectangle(ScreenRect* entry);
void wgl_ResetTessellation(ScreenRect* rects, int32_t size);
// Lowest free entry, or -1.
int32_t wgl_GetFreeListItem(const ScreenRect* rects, int32_t size);
// Inserts a copy of item after position *p (before the head when *p is -1);
// *p then names the new entry. False when no entry is free.
bool wgl_InsRectToList(ScreenRect* rects, int32_t size, int32_t* count, int32_t* head, int32_t* p,
                       const ScreenRect* item);
// Unlinks and frees entry *p; *p moves to its previous entry.
void wgl_DelRectFromList(ScreenRect* rects, int32_t* count, int32_t* head, int32_t* p);
void wgl_CompressRectList(ScreenRect* rects, int32_t* count, int32_t* head);
// Splits the rectangles a newly shown widget covers. False when the list
// could not hold them (it is then left incomplete).
bool wgl_UpdateTessellation(Widget* widget, int32_t* count, int32_t* head, ScreenRect* rects, int32_t size);
