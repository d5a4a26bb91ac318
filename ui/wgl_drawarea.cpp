// Drawing in drawing and chart areas: every drawing event prepares the
// area's context and clip box, puts the area's drawing state on the context,
// makes one library call, puts the context back and refreshes.
#include "ui/win_drawarea.h"

#include "ui/cl_lang.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_system.h"

#include <algorithm>

namespace {

// The cast is unchecked, so the functions here must be given widgets whose control really is a
// DrawAreaControl.
DrawAreaControl* areaOf(const Widget* widget) { return static_cast<DrawAreaControl*>(widget->control); }

// Chooses which parts of the area's state AreaDrawing puts on the context. Raster mode and drawing
// colour are not listed because they are applied for every drawing.
struct Rules {
    bool linePattern;           // lines use the area's line pattern when patterns are chosen
    bool areaTransparency;      // text and bitmaps keep the area's transparency
    bool toolAndSize;           // drawing tool and pixel size of the area
};

constexpr Rules kFill = {false, false, true};
constexpr Rules kLines = {true, false, true};
// Used by the safe polyline: the drawing tool and pixel size stay as the context has them, while
// the line pattern still applies.
constexpr Rules kSafeLines = {true, false, false};
constexpr Rules kImages = {false, true, true};

// Brackets one library call. The constructor prepares the context and saves the pattern it
// replaces, the caller draws through ctx with ox and oy added to area positions, and finish puts
// the context back and refreshes. Whatever a caller changes beyond that, such as font, zoom or
// fill pattern, it must restore itself before finish runs.
class AreaDrawing {
public:
    AreaDrawing(Widget* widget, Widget* parent, Screen* screen, Rules rules)
        : widget_(widget), screen_(screen), area_(areaOf(widget))
    {
        wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep_);
        ctx = prep_.drawing;
        // No drawing context means nothing to draw on: ctx stays null, no state is touched, and
        // drawInArea returns success without calling the drawing step.
        if (!ctx) {
            return;
        }
        ox = prep_.originX;
        oy = prep_.originY;
        // Type and index are saved before they are overwritten, and patterned_ tells finish to
        // restore them. Without the flag finish would write back the zeros the saved fields start
        // with.
        if (rules.linePattern && (area_->core.attributes & WIN_ATTR_PATTERN_MASK) == WIN_ATTR_USE_PATTERN) {
            patterned_ = true;
            savedType_ = ctx->patternType;
            savedIndex_ = ctx->patternIndex;
            gr_SetPatternStatus(ctx, 1);
            gr_SetPatternType(ctx, 0);
            gr_SetPatternIndex(ctx, area_->lineType[0]);
        }
        if (rules.areaTransparency) {
            gr_SetTranspAttr(ctx, area_->transparency == 1 ? 1 : 0, area_->transparentColor);
        } else {
            // The setter takes the flag and the colour together, so the context's own transparent
            // colour is passed back to switch transparency off without losing it.
            gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
        }
        gr_SetGMode(ctx, area_->rasterMode);
        if (rules.toolAndSize) {
            gr_SetDrawingTool(ctx, area_->drawingTool);
            gr_SetPixelSize(ctx, area_->pixelSize);
        }
        gr_SetColor(ctx, area_->drawingColor);
    }

    // After the library call: a fatal result leaves the context as it is.
    KtxStatus finish(KtxStatus result)
    {
        if (!ctx) {
            return KTX_SUCCESS;
        }
        // Returning here also skips the refresh, so a failed drawing is not copied on.
        if (ktx_IsFatal(result)) {
            return result;
        }
        // These are fixed defaults, not saved values: replace mode, pen tool and pixel size 1 are
        // what the next user of the context finds, even when the rules left tool and size alone.
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        gr_SetDrawingTool(ctx, GR_TOOL_PEN);
        gr_SetPixelSize(ctx, 1);
        if (patterned_) {
            gr_SetPatternType(ctx, savedType_);
            gr_SetPatternIndex(ctx, savedIndex_);
            gr_SetPatternStatus(ctx, 0);
        }
        const KtxStatus refreshed = wgl_RefreshOrMark(widget_, &prep_, screen_);
        // Results that are not fatal, from the library call or from the refresh, are reduced to
        // KTX_SUCCESS, so callers see either success or a fatal status.
        return ktx_IsFatal(refreshed) ? refreshed : KTX_SUCCESS;
    }

    const DrawAreaControl& area() const { return *area_; }

    GrContext* ctx = nullptr;
    int32_t ox = 0;
    int32_t oy = 0;

private:
    Widget* widget_;
    Screen* screen_;
    DrawAreaControl* area_;
    // Filled by the constructor and needed again by finish for the refresh, so the object has to
    // live across the whole drawing.
    Prep prep_{};
    bool patterned_ = false;
    uint8_t savedType_ = 0;
    uint8_t savedIndex_ = 0;
};

// Whether a rotation turns the picture; no rotation context turns nothing.
bool rotated(const GrRotContext* rotation) { return rotation && rotation->angle != 0.0; }

// Overrides the state AreaDrawing has just applied. With the area's raster mode left at XOR, for
// example, a clear would mix with the old pixels instead of replacing them.
KtxStatus fillRectangle(GrContext* ctx, uint16_t color, int32_t x, int32_t y, int32_t w, int32_t h)
{
    gr_SetColor(ctx, color);
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
    return gr_DrawRectangle(ctx, x, y, w, h);
}

// The words of a polyline block, walked without reading past its count.
class PolylineWalk {
public:
    PolylineWalk(GrContext* ctx, DaPolyline* block, bool tripled) : ctx_(ctx), block_(block), tripled_(tripled) {}

    // A pair other than 0, 0 is a relative line. A 0, 0 pair starts a five-word jump whose last
    // two words are an absolute position; its third word is not read. From (10, 10), the nine
    // words 3, 4, 0, 0, w, 20, 30, 5, 0 draw to (13, 14), jump to (20, 30) and draw to (25, 30).
    KtxStatus run()
    {
        // A negative count is treated as an empty block: no word is read and no pixel is set.
        const int32_t n = std::max(block_->count, 0);
        const int32_t* words = block_->words;
        cur_ = {block_->curX, block_->curY};
        int32_t i = 0;
        KtxStatus result = KTX_SUCCESS;
        while (i + 1 < n && !ktx_IsFatal(result)) {
            const int32_t dx = words[i], dy = words[i + 1];
            if (dx != 0 || dy != 0) {
                result = line(dx, dy);
                i += 2;
            } else if (i + 4 < n) {
                result = jump(words[i + 3], words[i + 4]);
                i += 5;
            } else {
                break;      // a jump cut short by the count
            }
        }
        // Closes the last run, also after a jump that was cut short. A count above 0 without a
        // single line still sets one pixel at the current position.
        if (!ktx_IsFatal(result) && n > 0) {
            result = endRun();
        }
        // The reached position goes back into the caller's block, also after a fatal result, so
        // the block must be writable and a later walk of it starts from there.
        block_->curX = cur_.x;
        block_->curY = cur_.y;
        return result;
    }

private:
    KtxStatus line(int32_t dx, int32_t dy)
    {
        // Only the first line of a run gets the extra pixels behind its start; later segments join
        // the previous one. The pen is then placed on the start, because the line is drawn from
        // the pen.
        if (tripled_ && !runHasLine_) {
            const KtxStatus blown = wgl_BlowEdgePixel(ctx_, cur_.x, cur_.y, dx, dy, -1);
            if (ktx_IsFatal(blown)) {
                return blown;
            }
            gr_SetAbsPenPos(ctx_, cur_.x, cur_.y);
        }
        const GrPoint to = {cur_.x + dx, cur_.y + dy};
        KtxStatus result = gr_DrawAbsLine(ctx_, to.x, to.y);
        if (tripled_ && !ktx_IsFatal(result)) {
            // Two more copies of the segment, one pixel to the side and one pixel up or down, each
            // in the direction of travel. For dx = 4, dy = -2 the shifts are (1, 0) and (0, -1); a
            // zero component counts as positive.
            const int32_t sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
            const GrPoint shifts[2] = {{sx, 0}, {0, sy}};
            for (const GrPoint& s : shifts) {
                gr_SetAbsPenPos(ctx_, cur_.x + s.x, cur_.y + s.y);
                result = gr_DrawAbsLine(ctx_, to.x + s.x, to.y + s.y);
                if (ktx_IsFatal(result)) {
                    return result;
                }
            }
            // The last copy leaves the pen off the path, so it returns to the true end point,
            // where the next segment starts.
            gr_SetAbsPenPos(ctx_, to.x, to.y);
        }
        cur_ = to;
        drawn_ = true;
        runHasLine_ = true;
        last_ = {dx, dy};
        return result;
    }

    KtxStatus jump(int32_t x, int32_t y)
    {
        // Before the first line there is no run to close, so a leading jump sets no pixel. The end
        // pixel has to be set before cur_ moves on, since endRun works at cur_.
        if (drawn_) {
            const KtxStatus closed = endRun();
            if (ktx_IsFatal(closed)) {
                return closed;
            }
        }
        cur_ = {x, y};
        runHasLine_ = false;
        return gr_SetAbsPenPos(ctx_, x, y);
    }

    // The last pixel of a run, which the line rule leaves out.
    KtxStatus endRun()
    {
        const KtxStatus set = gr_SetPixel(ctx_, cur_.x, cur_.y);
        // A run without a line has no direction of its own; last_ would still hold that of an
        // earlier run, so only the single pixel is set.
        if (ktx_IsFatal(set) || !tripled_ || !runHasLine_) {
            return set;
        }
        return wgl_BlowEdgePixel(ctx_, cur_.x, cur_.y, last_.x, last_.y, 1);
    }

    GrContext* ctx_;
    DaPolyline* block_;
    bool tripled_;
    GrPoint cur_{};
    // Step of the latest segment, which gives endRun the direction for the extra pixels beyond the
    // end.
    GrPoint last_{};
    // Stays true once any line has been drawn, whereas runHasLine_ starts again at false with each
    // jump.
    bool drawn_ = false;
    bool runHasLine_ = false;
};

// One drawing event: the area's state on its context, the drawing, the
// context put back and the change copied on.
template <typename Draw>
KtxStatus drawInArea(Widget* widget, Widget* parent, Screen* screen, Rules rules, Draw draw)
{
    AreaDrawing d(widget, parent, screen, rules);
    // The drawing step is skipped entirely here, so it may use ctx without a check of its own.
    if (!d.ctx) {
        return KTX_SUCCESS;
    }
    return d.finish(draw(d));
}

// Tells printText how to read its untyped pointer: Nul takes it as the characters themselves, Lang
// and Code as the address of an int32_t that is looked up in the matching string table.
enum class TextSource { Nul, Lang, Code };

KtxStatus printText(Widget* widget, Widget* parent, Screen* screen, const void* text, TextSource source)
{
    return drawInArea(widget, parent, screen, kImages, [&](AreaDrawing& d) {
        const DrawAreaControl& area = d.area();
        GrContext* ctx = d.ctx;
        // Font, zoom and direction belong to the context and not to the area, so they are saved
        // here and put back once the print has not failed fatally.
        const int32_t savedFont = ctx->fontIndex, savedDirection = ctx->printingDirection;
        const uint8_t savedZoomX = ctx->fontZoomX, savedZoomY = ctx->fontZoomY;
        gr_SetFontType(ctx, area.font.font);
        gr_SetFontZoom(ctx, area.font.zoomX, area.font.zoomY);
        // Text starts at the area's current position, which is relative to the area; the origin
        // turns it into a context position. Printing does not advance curX or curY.
        gr_SetAbsPenPos(ctx, d.ox + area.curX, d.oy + area.curY);
        gr_SetPrintingDirection(ctx, area.printingDirection);
        KtxStatus printed = KTX_SUCCESS;
        if (source == TextSource::Nul) {
            printed = gr_PrintString(ctx, static_cast<const char*>(text));
        } else {
            const int32_t code = *static_cast<const int32_t*>(text);
            printed =
                gr_PrintLangString(ctx, source == TextSource::Lang ? cl_GetLangString(code) : cl_GetCodeString(code));
        }
        if (!ktx_IsFatal(printed)) {
            // The direction goes back too: other text in a shared context is upright.
            gr_SetTranspAttr(ctx, 0, ctx->transparentColor);
            gr_SetFontType(ctx, savedFont);
            gr_SetFontZoom(ctx, savedZoomX, savedZoomY);
            gr_SetPrintingDirection(ctx, savedDirection);
        }
        return printed;
    });
}

// Bitmaps at the current position, upright or turned by the rotation context.
KtxStatus printBitmap(Widget* widget, Widget* parent, Screen* screen, const DaBitmap* bitmap, bool turned)
{
    return drawInArea(widget, parent, screen, kImages, [&](AreaDrawing& d) {
        const DrawAreaControl& area = d.area();
        const uint8_t savedZoomX = d.ctx->bitmapZoomX, savedZoomY = d.ctx->bitmapZoomY;
        gr_SetBitmapZoom(d.ctx, bitmap->zoomX, bitmap->zoomY);
        gr_SetAbsPenPos(d.ctx, d.ox + area.curX, d.oy + area.curY);
        // The presence of a rotation context decides, not its angle: an angle of 0 still takes the
        // rotating call, and without a context the bitmap is printed upright.
        const KtxStatus printed = turned && area.rotation
                                      ? gr_PrintRotatedBitmap(d.ctx, area.rotation, bitmap->table, bitmap->image)
                                      : gr_PrintBitmapWithType(d.ctx, bitmap->table, bitmap->image);
        if (!ktx_IsFatal(printed)) {
            gr_SetTranspAttr(d.ctx, 0, d.ctx->transparentColor);
            gr_SetBitmapZoom(d.ctx, savedZoomX, savedZoomY);
        }
        return printed;
    });
}

KtxStatus fill(Widget* widget, Widget* parent, Screen* screen, const WinPosition* at, bool safe)
{
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        const int32_t x = d.ox + at->x, y = d.oy + at->y;
        // The safe seed fill is used only when the area has a rotation context with a nonzero
        // angle; otherwise both fill events do the same.
        return safe && rotated(d.area().rotation) ? gr_SafeFillSeed(d.ctx, x, y) : gr_FillSeed(d.ctx, x, y);
    });
}

KtxStatus polyline(Widget* widget, Widget* parent, Screen* screen, DaPolyline* block, bool safe)
{
    return drawInArea(widget, parent, screen, safe ? kSafeLines : kLines, [&](AreaDrawing& d) {
        // Lines are tripled only for a safe polyline in an area that is really turned. The block's
        // positions are used as they stand, without adding the area's origin.
        return PolylineWalk(d.ctx, block, safe && rotated(d.area().rotation)).run();
    });
}

// A polygon command's polygon, moved by the area's origin.
GrPolygon movedPolygon(const AreaDrawing& d, const void* data)
{
    GrPolygon moved{};
    gr_PolygonTranslate(&static_cast<const WinPolygonCommand*>(data)->polygon, &moved, d.ox, d.oy);
    return moved;
}

} // namespace

// Draws the area's own frame and background rather than its content, so it skips AreaDrawing:
// colours and style go in as arguments and the drawing state is not applied. Masking the
// attributes gives the style value directly, for example 8 for an outline.
KtxStatus wgl_DrawOnDACH(Widget* widget, Widget* parent, Screen* screen)
{
    Prep prep{};
    wgl_UpdateAndRefreshPrep(widget, parent, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const DrawAreaControl* area = areaOf(widget);
    const KtxStatus framed = wgl_DrawRectAreaWithBorder(
        prep.drawing, {prep.originX, prep.originY}, {area->core.width, area->core.height},
        static_cast<int32_t>(area->core.attributes & WGL_BORDER_STYLE_MASK), WGL_CORNERS_SQUARE, 0, 0, 0, 0,
        area->core.color1, {area->border1, area->border2, area->border3, area->border4});
    if (ktx_IsFatal(framed)) {
        return framed;
    }
    return wgl_RefreshOrMark(widget, &prep, screen);
}

// Sets the three pixels that complete a 2 by 2 block around x, y, towards the line's direction for
// s = 1 and against it for s = -1. With (10, 10), dx = 5, dy = 3 and s = -1 these are (9, 10),
// (10, 9) and (9, 9). The pixel at x, y itself is left to the caller.
KtxStatus wgl_BlowEdgePixel(GrContext* ctx, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t s)
{
    const int32_t a = dx >= 0 ? s : -s, b = dy >= 0 ? s : -s;
    const GrPoint pixels[3] = {{x + a, y}, {x, y + b}, {x + a, y + b}};
    for (const GrPoint& p : pixels) {
        const KtxStatus set = gr_SetPixel(ctx, p.x, p.y);
        if (ktx_IsFatal(set)) {
            return set;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus wgl_ClearAllOnDACH(Widget* widget, Widget* parent, Screen* screen, void*)
{
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        const ControlCore& core = d.area().core;
        // The border style is needed so that a clear does not wipe out border parts, which only
        // wgl_DrawOnDACH would paint again.
        const WglRect r = wgl_ClearedRect(static_cast<int32_t>(core.attributes & WGL_BORDER_STYLE_MASK),
                                          {d.ox, d.oy, core.width, core.height});
        return fillRectangle(d.ctx, d.area().clearColor, r.x, r.y, r.width, r.height);
    });
}

KtxStatus wgl_ClearAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const WglRect* r = static_cast<const WglRect*>(data);
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        // The rectangle is relative to the area: with the origin at (100, 50), a rectangle at (10,
        // 5) is cleared from (110, 55). The border style is not considered here.
        return fillRectangle(d.ctx, d.area().clearColor, d.ox + r->x, d.oy + r->y, r->width, r->height);
    });
}

KtxStatus wgl_DrawArrowOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const DaArrow* a = static_cast<const DaArrow*>(data);
    return drawInArea(widget, parent, screen, kLines, [&](AreaDrawing& d) {
        gr_SetAbsPenPos(d.ctx, d.ox + a->x0, d.oy + a->y0);
        // The pen holds the start and the structure holds the end, both moved by the origin. The
        // kind is clamped before it is narrowed to a byte, so 300 becomes 255 and not 44, and -1
        // becomes 0 and not 255.
        GrArrow arrow = {d.ox + a->x1, d.oy + a->y1, a->headLength, a->headWidth,
                         static_cast<uint8_t>(std::clamp<int32_t>(a->kind, 0, 255)), {0, 0, 0}};
        return gr_DrawArrow(d.ctx, &arrow);
    });
}

KtxStatus wgl_DrawCircleOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const DaCircle* c = static_cast<const DaCircle*>(data);
    return drawInArea(widget, parent, screen, kLines, [&](AreaDrawing& d) {
        // The centre is passed on as the pen position, which is why the circle call itself gets 0,
        // 0.
        gr_SetAbsPenPos(d.ctx, d.ox + c->x, d.oy + c->y);
        return gr_DrawCircle(d.ctx, 0, 0, c->radius);
    });
}

KtxStatus wgl_DrawBitmapOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return printBitmap(widget, parent, screen, static_cast<const DaBitmap*>(data), false);
}

KtxStatus wgl_RotateGBitmapOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return printBitmap(widget, parent, screen, static_cast<const DaBitmap*>(data), true);
}

KtxStatus wgl_DrawLineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const DaLine* l = static_cast<const DaLine*>(data);
    return drawInArea(widget, parent, screen, kLines, [&](AreaDrawing& d) {
        gr_SetAbsPenPos(d.ctx, d.ox + l->x, d.oy + l->y);
        // Only the start needs the origin, as dx and dy are a distance. Unlike the polyline walk,
        // no end pixel is added.
        return gr_DrawRelLine(d.ctx, l->dx, l->dy);
    });
}

// The data is not const because the walk writes the end position back into the block.
KtxStatus wgl_DrawPolylineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return polyline(widget, parent, screen, static_cast<DaPolyline*>(data), false);
}

KtxStatus wgl_DrawSafePolylineOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return polyline(widget, parent, screen, static_cast<DaPolyline*>(data), true);
}

KtxStatus wgl_DrawRectangleOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const WglRect* r = static_cast<const WglRect*>(data);
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        const DrawAreaControl& area = d.area();
        // kFill sets no pattern, so the fill pattern is chosen here from filling, not from
        // lineType. It is restored in this function as well, since finish only knows about
        // patterns the constructor set.
        const bool patterned = (area.core.attributes & WIN_ATTR_PATTERN_MASK) == WIN_ATTR_USE_PATTERN;
        const uint8_t savedType = d.ctx->patternType, savedIndex = d.ctx->patternIndex;
        if (patterned) {
            gr_SetPatternType(d.ctx, area.filling[0]);
            gr_SetPatternIndex(d.ctx, area.filling[1]);
            gr_SetPatternStatus(d.ctx, 1);
        }
        const KtxStatus drawn = gr_DrawRectWithPttrn(d.ctx, d.ox + r->x, d.oy + r->y, r->width, r->height);
        if (patterned && !ktx_IsFatal(drawn)) {
            gr_SetPatternType(d.ctx, savedType);
            gr_SetPatternIndex(d.ctx, savedIndex);
            gr_SetPatternStatus(d.ctx, 0);
        }
        return drawn;
    });
}

KtxStatus wgl_FillAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return fill(widget, parent, screen, static_cast<const WinPosition*>(data), false);
}

KtxStatus wgl_SafeFillAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return fill(widget, parent, screen, static_cast<const WinPosition*>(data), true);
}

KtxStatus wgl_PrintCodeStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return printText(widget, parent, screen, data, TextSource::Code);
}

KtxStatus wgl_PrintLangStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return printText(widget, parent, screen, data, TextSource::Lang);
}

KtxStatus wgl_PrintStringOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return printText(widget, parent, screen, data, TextSource::Nul);
}

KtxStatus wgl_PutPixelOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    const WinPosition* p = static_cast<const WinPosition*>(data);
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        // Replaces the drawing colour already applied with the control's second colour; the area's
        // raster mode still governs how the pixel is set.
        gr_SetColor(d.ctx, d.area().core.color2);
        return gr_SetPixel(d.ctx, d.ox + p->x, d.oy + p->y);
    });
}

KtxStatus wgl_RotateAreaOnDACH(Widget* widget, Widget* parent, Screen* screen, void*)
{
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        const DrawAreaControl& area = d.area();
        const GrRotContext* rotation = area.rotation;
        if (!rotation) {
            // Leaves before transparency is touched. The value still passes through finish, which
            // hands it to the caller only if ktx_IsFatal counts it as fatal.
            return WIN_ERR_STATE;
        }
        // kFill has switched transparency off, so it is turned on here, with the area's colour,
        // for areas that ask for it.
        if (area.transparency == 1) {
            gr_SetTranspAttr(d.ctx, 1, area.transparentColor);
        }
        // Without a source there is nothing to turn or copy.
        const GrContext* source = rotation->areaSource;
        KtxStatus drawn = KTX_SUCCESS;
        // A zero angle needs no rotation, so the whole source is copied unscaled instead.
        if (rotated(rotation)) {
            drawn = gr_RotateScreen(d.ctx, rotation);
        } else if (source) {
            drawn = gr_CopyScreen(source, 0, 0, source->width, source->height, d.ctx, 0, 0);
        }
        // Runs whatever the outcome, so transparency is off again even after a fatal result.
        gr_SetTranspAttr(d.ctx, 0, d.ctx->transparentColor);
        return drawn;
    });
}

KtxStatus wgl_DrawPolygonOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    return drawInArea(widget, parent, screen, kFill, [&](AreaDrawing& d) {
        const GrPolygon moved = movedPolygon(d, data);
        const uint8_t savedType = d.ctx->patternType, savedIndex = d.ctx->patternIndex;
        // Type and index are set whatever the area's pattern attribute says, unlike in the
        // rectangle drawing, and the pattern status is not changed.
        gr_SetPatternType(d.ctx, d.area().filling[0]);
        gr_SetPatternIndex(d.ctx, d.area().filling[1]);
        const KtxStatus drawn = gr_PolygonDraw(d.ctx, &moved);
        if (!ktx_IsFatal(drawn)) {
            gr_SetPatternType(d.ctx, savedType);
            gr_SetPatternIndex(d.ctx, savedIndex);
        }
        return drawn;
    });
}

KtxStatus wgl_DrawPolygonBorderOnDACH(Widget* widget, Widget* parent, Screen* screen, void* data)
{
    // With kLines the constructor applies the area's line pattern and finish removes it, so the
    // border needs no saving or restoring here.
    return drawInArea(widget, parent, screen, kLines, [&](AreaDrawing& d) {
        const GrPolygon moved = movedPolygon(d, data);
        return gr_PolygonDrawBorder(d.ctx, &moved);
    });
}
