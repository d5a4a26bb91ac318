// The popups' decorations in drawing area 0 of a frame: filled rectangles,
// transparent bitmaps, texts, bands of lines, engraved separators and
// patterned frames.
#include "chart/xp/xp_utils.h"

#include "ui/graphics.h"
#include "ui/wn_api.h"

namespace {

// Draws the popups' shapes and texts by setting up drawing area 0 of a frame and then issuing the
// drawing call. Colour, transparency, mode, tool and pattern are settings of the area and outlast
// a call, so each function sets what it depends on first, and some put a setting back at the end.
// A fatal status ends a sequence early and is returned, while a status that is not fatal lets it
// go on.
constexpr int32_t kArea = 0;
constexpr int32_t kTransparencyOn = 1;
constexpr int32_t kTransparencyOff = 0;
constexpr int32_t kToolPen = 0;
constexpr int32_t kToolBrush = 1;

KtxStatus setDrawingColour(WD* frame, uint16_t colour)
{
    WinColorInput input = {XP_DRAWING_COLOR_SLOT, colour};
    return WN_DASetColor(frame, kArea, &input, nullptr);
}

KtxStatus setTransparency(WD* frame, int32_t flag, uint16_t colour)
{
    WinTransparency transparency = {flag, colour};
    return WN_DASetTransparency(frame, kArea, &transparency);
}

// dx and dy are extents from the start point, not an end point: a horizontal line has dy 0, a
// vertical one dx 0.
KtxStatus line(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine l = {x, y, dx, dy};
    return WN_DADrawLine(frame, kArea, &l, screen);
}

} // namespace

// After a fatal failure to read the position, size is left untouched.
KtxStatus xp_GetPosDimOfDrawArea(WD* frame, WinPosition* position, WinDimension* size)
{
    const KtxStatus result = WN_DAGetPos(frame, kArea, position);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_DAGetDim(frame, kArea, size);
}

// The colour and the replace mode remain set in the area afterwards.
KtxStatus xp_DrawActiveRect(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                            uint16_t colour)
{
    KtxStatus result = setDrawingColour(frame, colour);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_DASetGMode(frame, kArea, GR_MODE_REPLACE, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WglRect rect = {x, y, width, height};
    return WN_DADrawRectangle(frame, kArea, &rect, screen);
}

KtxStatus xp_DrawBitMapAtCursor(WD* frame, Screen* screen, const WinPosition* position, DaBitmap* bitmap)
{
    // Transparency stays on afterwards.
    const KtxStatus result = setTransparency(frame, kTransparencyOn, XP_COLOR_LIGHT_GREY);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_DADrawBitmap(frame, kArea, position->x, position->y, bitmap, screen);
}

KtxStatus xp_PrintStringOnDrawArea(WD* frame, Screen* screen, FontSpec* font, int32_t x, int32_t y, uint16_t colour,
                                   uint16_t transparent, const char* text)
{
    // Transparency must be on before the text is printed, so that the given colour does not cover
    // what lies beneath. It is switched off again as the last step, since the setting would
    // otherwise apply to later drawing.
    KtxStatus result = setTransparency(frame, kTransparencyOn, transparent);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = setDrawingColour(frame, colour);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_DAPrintString(frame, kArea, font, x, y, text, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return setTransparency(frame, kTransparencyOff, transparent);
}

// Builds a band from single lines one pixel apart. A vertical band grows to the right: x 5 with
// count 3 gives columns 5, 6 and 7, each starting at y + 1. A horizontal band grows upwards: y 20
// with count 3 gives rows 20, 19 and 18. A count of 0 or less draws nothing but still sets the
// colour.
KtxStatus xp_DrawMultipleLines(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t length, int32_t vertical,
                               int32_t count, uint16_t colour)
{
    KtxStatus result = setDrawingColour(frame, colour);
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        // A horizontal band starts at the area's left edge whatever x is.
        result = vertical ? line(frame, screen, x + i, y + 1, 0, length) : line(frame, screen, 0, y - i, length, 0);
    }
    return result;
}

KtxStatus xp_Draw3DTypeLines(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t length, int32_t vertical,
                             int32_t thickness)
{
    // Each shade gets half the thickness, rounded down but at least one line: 5 gives 2 + 2 lines,
    // and 1 gives 1 + 1.
    const int32_t half = thickness > 1 ? thickness >> 1 : 1;
    const KtxStatus result = xp_DrawMultipleLines(frame, screen, x, y, length, vertical, half, XP_COLOR_MID_GREY);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The light band starts half further on so that it touches the grey one without covering it.
    // For a horizontal separator at y 20 with thickness 4, grey takes rows 20 and 19 and light
    // takes 22 and 21, because bands grow upwards.
    return vertical ? xp_DrawMultipleLines(frame, screen, x + half, y, length, vertical, half, XP_COLOR_LIGHT_GREY)
                    : xp_DrawMultipleLines(frame, screen, x, y + half, length, vertical, half, XP_COLOR_LIGHT_GREY);
}

KtxStatus xp_DrawPatternBorder(WD* frame, Screen* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint16_t colour, uint8_t pattern, int32_t pixelSize)
{
    KtxStatus result = setDrawingColour(frame, colour);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Lines wider than one pixel are drawn with the brush, others with the pen.
    result = WN_DASetDrawingTool(frame, kArea, pixelSize > 1 ? kToolBrush : kToolPen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_DASetPixelSize(frame, kArea, pixelSize);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WN_DAUsePattern(frame, kArea, 1);
    uint8_t lineType[3] = {pattern, 1, 1};
    result = WN_DASetLineType(frame, kArea, lineType);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Each row is start x, start y, dx, dy, in the order top, bottom, left, right. With x 10 and
    // width 50 the right side stands at x 60.
    const int32_t sides[4][4] = {
        {x, y, width, 0}, {x, y + height, width, 0}, {x, y, 0, height}, {x + width, y, 0, height}};
    for (const auto& side : sides) {
        result = line(frame, screen, side[0], side[1], side[2], side[3]);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The pattern goes off and the pen comes back so that later lines in the area are drawn plain.
    // Colour, pixel size and line type keep the values set here.
    result = WN_DAUsePattern(frame, kArea, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_DASetDrawingTool(frame, kArea, kToolPen);
}
