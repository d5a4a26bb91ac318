// Graphics context set-up, state setters and the global font, bitmap and
// pattern tables.
#include "ui/fonts.h"
#include "ui/gr_internal.h"

#include "platform/sys_display.h"

#include <cmath>

// Keeps the drawing state of a context and the font, bitmap and pattern tables that all contexts
// share. gr_InitGC comes first; the setters then change single fields, and the selectors copy a
// table pointer into the context. Such a copied pointer does not follow later table changes until
// the selection is made again. Public y coordinates grow upwards while stored rows grow downwards,
// so values are converted on the way in and out. Many setters store the value even when they
// return a warning.
const GrFont* FontsRack[GR_FONT_SLOTS];
GrBitmapInfo BitmapInfo[GR_BITMAP_TYPES];
GrPatternInfo PatternInfo[GR_PATTERN_TYPES];
int32_t gPixelType;
int32_t gPixelRatio;

GrRect gr_ClipRect(const GrContext* ctx) { return {ctx->clipLeft, ctx->clipTop, ctx->clipRight, ctx->clipBottom}; }

// Edges are inclusive, so a surface of width 0 gives a right edge of -1, an empty rectangle.
GrRect gr_SurfaceRect(const GrContext* ctx) { return {0, 0, ctx->width - 1, ctx->height - 1}; }

GrRect gr_PublicBox(const GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Sums are formed in 64 bits so that large sizes cannot wrap. A box at x 10 with width 5
    // covers columns 10 to 14.
    const int32_t x2 = gr_Sat(int64_t{x} + w - 1);
    const int32_t y2 = gr_Sat(int64_t{y} + h - 1);
    // Ordering the corners lets a negative size run the other way. The larger y becomes the top
    // because rows count downwards.
    return {std::min(x, x2), gr_Row(ctx, std::max(y, y2)), std::max(x, x2), gr_Row(ctx, std::min(y, y2))};
}

// Shrinks the box in place. On false nothing is visible and the box is left with crossed edges, so
// it must not be drawn.
bool gr_ClipBox(const GrContext* ctx, GrRect* box)
{
    box->left = std::max(box->left, ctx->clipLeft);
    box->right = std::min(box->right, ctx->clipRight);
    box->top = std::max(box->top, ctx->clipTop);
    box->bottom = std::min(box->bottom, ctx->clipBottom);
    return box->left <= box->right && box->top <= box->bottom;
}

// Finds which steps of a straight walk can touch the clip box, so callers can skip the rest. The
// outputs are written only when it returns true.
bool gr_VisibleSteps(const GrContext* ctx, int64_t x0, int64_t row0, int64_t x1, int64_t row1, int64_t count,
                     int64_t margin, int64_t* first, int64_t* last)
{
    // Liang-Barsky on the box grown by the margin, in steps of the walk.
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {static_cast<double>(x1 - x0), static_cast<double>(row1 - row0)};
    const double p0[2] = {static_cast<double>(x0), static_cast<double>(row0)};
    const double lo[2] = {static_cast<double>(ctx->clipLeft - margin), static_cast<double>(ctx->clipTop - margin)};
    const double hi[2] = {static_cast<double>(ctx->clipRight + margin), static_cast<double>(ctx->clipBottom + margin)};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement on this axis the walk is either wholly outside or not limited by it;
        // dividing would fail.
        if (d[axis] == 0) {
            if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        double a = (lo[axis] - p0[axis]) / d[axis], b = (hi[axis] - p0[axis]) / d[axis];
        // A walk towards smaller coordinates meets the high side first.
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) {
        return false;
    }
    // The range is widened by one step at either end to absorb rounding, then held within 0 to
    // count. For 100 steps, t0 = 0.25 and t1 = 0.5 give steps 24 to 51.
    const double steps = static_cast<double>(count);
    *first = std::clamp<int64_t>(static_cast<int64_t>(std::floor(t0 * steps)) - 1, 0, count);
    *last = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(t1 * steps)) + 1, 0, count);
    return true;
}

// Puts a context into its starting state over a caller-owned pixel buffer. The bitmap and pattern
// selections are not set here; gr_InitBitmap and gr_SetPatternType fill those.
KtxStatus gr_InitGC(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    ctx->pixels = pixels;
    ctx->bytesPerPixel = 2;
    // Two 16-bit pixels share a word and an odd width rounds up: width 5 takes 3 words, or 12
    // bytes a row.
    ctx->wordsPerRow = (width + 1) / 2;
    ctx->bufferSize = height * ctx->wordsPerRow * 4;
    ctx->penX = 0;
    ctx->penRow = 0;
    ctx->rasterMode = GR_MODE_REPLACE;
    ctx->spare = 0;
    ctx->color = 0xFFFF;
    ctx->width = width;
    ctx->height = height;
    ctx->rows = height;
    ctx->clipLeft = 0;
    ctx->clipTop = 0;
    ctx->clipRight = width - 1;
    ctx->clipBottom = height - 1;
    ctx->fontIndex = 0;
    ctx->font = nullptr;
    ctx->fontDirection = GR_FONT_UPRIGHT;
    ctx->fontZoomX = 1;
    ctx->fontZoomY = 1;
    ctx->lastCharWidth = 0;
    ctx->spareWord = 0;
    ctx->transparency = 0;
    ctx->videoMode = 0;
    ctx->printingDirection = 0;
    ctx->pixelSize = 1;
    ctx->drawingTool = GR_TOOL_PEN;
    return KTX_SUCCESS;
}

KtxStatus gr_SetColor(GrContext* ctx, uint16_t color)
{
    ctx->color = color;
    return KTX_SUCCESS;
}

uint16_t gr_GetColor(const GrContext* ctx) { return ctx->color; }

// The mode is stored even when the warning is returned. gr_SetDrawingTool tests the same pair with
// its own code, so the warning appears whichever of the two is set last.
KtxStatus gr_SetGMode(GrContext* ctx, uint8_t mode)
{
    ctx->rasterMode = mode;
    return (mode == GR_MODE_XOR && ctx->drawingTool == GR_TOOL_BRUSH) ? GR_WARN_XOR_BRUSH : KTX_SUCCESS;
}

KtxStatus gr_SetDrawingTool(GrContext* ctx, int32_t tool)
{
    ctx->drawingTool = tool;
    return (tool == GR_TOOL_BRUSH && ctx->rasterMode == GR_MODE_XOR) ? GR_WARN_BRUSH_XOR : KTX_SUCCESS;
}

KtxStatus gr_SetPixelSize(GrContext* ctx, int32_t size)
{
    if (size <= 0) {
        return GR_ERR_PIXEL_SIZE;
    }
    ctx->pixelSize = size;
    return KTX_SUCCESS;
}

KtxStatus gr_SetPixelRatio(uint32_t a, uint32_t b)
{
    if (a == 0) {
        return GR_ERR_RATIO_FIRST;
    }
    if (b == 0) {
        return GR_ERR_RATIO_SECOND;
    }
    // Equal values must leave here, as the logarithm of zero would follow.
    if (a == b) {
        gPixelType = 0;
        gPixelRatio = 0;
        return KTX_SUCCESS;
    }
    const double v = static_cast<double>(std::min(a, b)) / static_cast<double>(std::max(a, b));
    // Finds the whole number r for which 1 - 1/2^r comes close to the smaller value over the
    // larger. For 3 and 4 that is 0.75, so r is 2; for 1 and 4 it rounds to 0, which counts as no
    // correction.
    gPixelRatio = static_cast<int32_t>(std::floor(std::fabs(std::log(1.0 - v) / std::log(2.0)) + 0.5));
    gPixelType = gPixelRatio == 0 ? 0 : (a > b ? 2 : 1);
    return KTX_SUCCESS;
}

KtxStatus gr_SetClipArea(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h)
{
    const GrRect box = gr_PublicBox(ctx, x, y, w, h);
    // The inner maximum keeps the upper bound from falling below 0 on an empty surface, which
    // std::clamp does not allow. A box wholly outside collapses onto the nearest edge: on width
    // 100, columns 200 to 249 become 99 to 99, with a warning.
    const GrRect clamped = {std::clamp(box.left, 0, std::max(ctx->width - 1, 0)),
                            std::clamp(box.top, 0, std::max(ctx->height - 1, 0)),
                            std::clamp(box.right, 0, std::max(ctx->width - 1, 0)),
                            std::clamp(box.bottom, 0, std::max(ctx->height - 1, 0))};
    ctx->clipLeft = clamped.left;
    ctx->clipTop = clamped.top;
    ctx->clipRight = clamped.right;
    ctx->clipBottom = clamped.bottom;
    const bool cut = clamped.left != box.left || clamped.top != box.top || clamped.right != box.right ||
                     clamped.bottom != box.bottom;
    return cut ? GR_WARN_CLIPPED : KTX_SUCCESS;
}

// The pen moves even when it lands outside the clip box; the warning only reports it.
KtxStatus gr_SetAbsPenPos(GrContext* ctx, int32_t x, int32_t y)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    ctx->penX = x;
    ctx->penRow = gr_Row(ctx, y);
    return gr_InClip(ctx, ctx->penX, ctx->penRow) ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gr_SetRelPenPos(GrContext* ctx, int32_t dx, int32_t dy)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    ctx->penX = gr_Sat(int64_t{ctx->penX} + dx);
    // Moving up by dy means a smaller row, hence the subtraction.
    ctx->penRow = gr_Sat(int64_t{ctx->penRow} - dy);
    return gr_InClip(ctx, ctx->penX, ctx->penRow) ? KTX_SUCCESS : GR_WARN_CLIPPED;
}

KtxStatus gr_GetLogicPosition(const GrContext* ctx, int32_t out[2])
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    out[0] = ctx->penX;
    out[1] = gr_Row(ctx, ctx->penRow);
    return KTX_SUCCESS;
}

// Moves the pen to the pixel whether or not anything is drawn.
KtxStatus gr_SetPixel(GrContext* ctx, int32_t x, int32_t y)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    ctx->penX = x;
    ctx->penRow = gr_Row(ctx, y);
    if (!gr_InClip(ctx, ctx->penX, ctx->penRow)) {
        return GR_WARN_CLIPPED;
    }
    // A gap in the pattern is a normal result, not clipping, so it counts as success.
    if (!gf_CheckPattern(ctx)) {
        return KTX_SUCCESS;
    }
    if (ctx->drawingTool == GR_TOOL_BRUSH && ctx->pixelSize > 1) {
        gf_PutBrushPixel(ctx, ctx->penX, ctx->penRow, 0, 0);
    } else {
        gr_Plot(ctx, ctx->penX, ctx->penRow);
    }
    return KTX_SUCCESS;
}

// ---- Fonts ----

KtxStatus gr_AddFont(const GrFont* font, int32_t index)
{
    if (index < 0 || index >= GR_FONT_SLOTS) {
        return GR_ERR_FONT_INDEX;
    }
    // The rack keeps the pointer, so the font must outlive its use. A null empties the slot.
    FontsRack[index] = font;
    return KTX_SUCCESS;
}

KtxStatus gr_SetFontType(GrContext* ctx, int32_t index)
{
    if (index < 0 || index >= GR_FONT_SLOTS) {
        return GR_ERR_FONT_INDEX;
    }
    ctx->fontIndex = index;
    ctx->font = FontsRack[index];
    return KTX_SUCCESS;
}

KtxStatus gr_SetFontZoom(GrContext* ctx, uint8_t zx, uint8_t zy)
{
    ctx->fontZoomX = zx;
    ctx->fontZoomY = zy;
    return KTX_SUCCESS;
}

KtxStatus gr_SetFontDirection(GrContext* ctx, uint8_t direction)
{
    ctx->fontDirection = direction;
    return KTX_SUCCESS;
}

KtxStatus gr_SetPrintingDirection(GrContext* ctx, int32_t degrees)
{
    // Angles are not wrapped: 360 and -90 are refused and the old direction stays.
    if (degrees < 0 || degrees >= 360) {
        return GR_ERR_DIRECTION;
    }
    ctx->printingDirection = degrees;
    return KTX_SUCCESS;
}

// Gives null for a bad index and for an empty slot alike, so the size getters answer 0 in both
// cases.
static const GrFont* rackFont(int32_t index)
{
    return (index >= 0 && index < GR_FONT_SLOTS) ? FontsRack[index] : nullptr;
}

int32_t gr_GetFontWidth(int32_t index)
{
    const GrFont* font = rackFont(index);
    return font ? font->cellWidth : 0;
}

int32_t gr_GetFontHeight(int32_t index)
{
    const GrFont* font = rackFont(index);
    return font ? font->cellHeight : 0;
}

int32_t gr_GetFontDescender(int32_t index)
{
    const GrFont* font = rackFont(index);
    return font ? font->descender : 0;
}

// ---- Bitmaps ----

static bool bitmapTypeValid(int32_t type) { return type >= 0 && type < GR_BITMAP_TYPES; }

// A refused type leaves the earlier selection in place. Printing looks the entry up again by
// bitmapType, so a later change to that entry shows at the next print.
KtxStatus gr_SetBitmapType(GrContext* ctx, int32_t type)
{
    if (!bitmapTypeValid(type)) {
        return GR_ERR_TABLE_INDEX;
    }
    const GrBitmapInfo& entry = BitmapInfo[type];
    ctx->bitmapType = static_cast<uint8_t>(type);
    ctx->bitmapIndex = 0;
    ctx->bitmap = entry.data ? entry.data + std::max(entry.bytesPerImage, 0) : nullptr;
    return KTX_SUCCESS;
}

KtxStatus gr_SetBitmapZoom(GrContext* ctx, uint8_t zx, uint8_t zy)
{
    ctx->bitmapZoomX = zx;
    ctx->bitmapZoomY = zy;
    return KTX_SUCCESS;
}

KtxStatus gr_SetBitmapDirection(GrContext* ctx, uint8_t direction)
{
    ctx->bitmapDirection = direction;
    return KTX_SUCCESS;
}

// The depth is stored unchecked, and one that cannot be drawn is refused at print time. Call this
// after gr_InitBitmap, which sets the depth back to 16.
KtxStatus gr_SetBmpColorDepth(int32_t type, uint8_t bits)
{
    if (!bitmapTypeValid(type)) {
        return GR_ERR_TABLE_INDEX;
    }
    BitmapInfo[type].colorDepth = bits;
    return KTX_SUCCESS;
}

KtxStatus gr_InitBitmap(GrContext* ctx, const uint8_t* data, int32_t type, int32_t width, int32_t height,
                        int32_t bytesPerImage)
{
    if (!bitmapTypeValid(type)) {
        return GR_ERR_TABLE_INDEX;
    }
    GrBitmapInfo& entry = BitmapInfo[type];
    entry.data = data;
    entry.width = width;
    entry.height = height;
    entry.colorDepth = 16;
    entry.bytesPerImage = bytesPerImage;
    // Deriving the row size from the image size takes in any row padding: 240 bytes over 10 rows
    // give 24. A height of 0 would divide by zero.
    entry.bytesPerRow = height > 0 ? bytesPerImage / height : 0;
    gr_SetBitmapType(ctx, type);
    ctx->bitmapDirection = 0;
    ctx->bitmapZoomX = 1;
    ctx->bitmapZoomY = 1;
    return KTX_SUCCESS;
}

// ---- Patterns ----

static bool patternTypeValid(int32_t type) { return type >= 0 && type < GR_PATTERN_TYPES; }

KtxStatus gr_InitPattern(const uint8_t* data, int32_t type, int32_t width, int32_t height, int32_t bytesPerPattern)
{
    if (!patternTypeValid(type)) {
        return GR_ERR_TABLE_INDEX;
    }
    // The pattern bytes are not copied, so they must stay valid while a context may use them.
    PatternInfo[type] = {data, width, height, bytesPerPattern};
    return KTX_SUCCESS;
}

KtxStatus gr_SetPatternType(GrContext* ctx, int32_t type)
{
    if (!patternTypeValid(type)) {
        return GR_ERR_TABLE_INDEX;
    }
    ctx->patternType = static_cast<uint8_t>(type);
    ctx->patternIndex = 0;
    ctx->pattern = PatternInfo[type].data;
    ctx->patternZoomX = 1;
    ctx->patternZoomY = 1;
    gf_ResetPattern(ctx);
    return KTX_SUCCESS;
}

KtxStatus gr_SetPatternIndex(GrContext* ctx, int32_t index)
{
    // The index is kept in one byte, hence the limit.
    if (index < 0 || index > 255) {
        return GR_ERR_TABLE_INDEX;
    }
    const GrPatternInfo& entry = PatternInfo[ctx->patternType % GR_PATTERN_TYPES];
    ctx->patternIndex = static_cast<uint8_t>(index);
    // The decorated line kinds are selectors, not patterns: they keep the
    // entry's first pattern for anything that reads pattern bits.
    const bool decorated = ctx->patternType == 0 && index >= GR_PATTERN_DASHED_CROSS;
    // With 32 bytes per pattern, index 3 points 96 bytes in. An entry without data stays null.
    ctx->pattern = (entry.data && !decorated) ? entry.data + int64_t{index} * std::max(entry.bytesPerPattern, 0)
                                              : entry.data;
    ctx->patternZoomX = 1;
    ctx->patternZoomY = 1;
    gf_ResetPattern(ctx);
    return KTX_SUCCESS;
}

KtxStatus gr_SetPatternZoom(GrContext* ctx, uint8_t zx, uint8_t zy)
{
    ctx->patternZoomX = zx;
    ctx->patternZoomY = zy;
    // The position counts steps at the old zoom, so it starts over.
    ctx->patternStep = 0;
    ctx->patternByte = 0;
    return KTX_SUCCESS;
}

KtxStatus gr_SetPatternStatus(GrContext* ctx, int32_t on)
{
    ctx->patternOn = on;
    gf_ResetPattern(ctx);
    return KTX_SUCCESS;
}

KtxStatus gr_ResetPattern(GrContext* ctx)
{
    gf_ResetPattern(ctx);
    return KTX_SUCCESS;
}

KtxStatus gr_SetTranspAttr(GrContext* ctx, int32_t transparency, uint16_t color)
{
    ctx->transparency = transparency;
    // Bitmap printing compares this with the final 16-bit colour, after any table lookup.
    ctx->transparentColor = color;
    return KTX_SUCCESS;
}

// ---- Video surface ----

KtxStatus gr_SetVideoGraphMode(GrContext* ctx)
{
    hw_SetVideoGraphMode();
    // From here on, the pen and bitmap calls refuse this context with GR_ERR_VIDEO_MODE.
    ctx->videoMode = 1;
    gf_ResetBmpCorresponceTable(ctx);
    return KTX_SUCCESS;
}

KtxStatus gr_ResetVideoGraphMode(GrContext* ctx)
{
    // The display is switched back only if this context had switched it, so a repeated call does
    // not touch the hardware.
    if (ctx->videoMode == 1) {
        hw_ResetVideoGraphMode();
    }
    ctx->videoMode = 0;
    return KTX_SUCCESS;
}

KtxStatus gr_SetPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue)
{
    hw_SetPaletteEntry(index, red, green, blue);
    return KTX_SUCCESS;
}

void* gr_GetVideoBufferAddress() { return hw_GetVideoBufferAddress(); }
