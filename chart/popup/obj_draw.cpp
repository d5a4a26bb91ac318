// One object block of the information box: its symbol square, how the
// chart draws the object inside it, its text rows and separators.
#include "chart/popup/obj_info.h"

#include "chart/chart_neighbours.h"
#include "chart/xp/xp_utils.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws one block of the object-information box into the frame of ObjectInfoTBox, taking symbols
// and styles from ObjectInfoListCtx. ObjInfo_PrintRow leads: it prints the object's text rows,
// paints the symbol square, lets ObjInfo_PrintBitmaps fill it as a point, line or area, and ends
// the block with two separators. Vertical positions grow upward, so a block hangs down from its
// top and later rows have smaller y. A fatal drawing result ends the block early and goes back to
// the caller. The last functions draw nothing; they reduce an object's colours to one monochrome
// square colour.
constexpr int32_t kArea = 0;
constexpr int32_t kTextX = 32;
constexpr int32_t kRowStep = 13;
constexpr int32_t kSymbolX = 14;
constexpr int32_t kSeparatorX = 24;
constexpr int32_t kSquareX = 2;
constexpr int32_t kSquareWidth = 26;
constexpr int32_t kSquareHeight = 34;
constexpr int32_t kTallSquareHeight = 44;
constexpr int32_t kLineLength = 22;
constexpr int32_t kNightMode = 2;
constexpr uint8_t kTopmark = 143;
constexpr uint8_t kConveyor = 30;
constexpr uint8_t kRecreationTrack = 115;
constexpr uint8_t kRoadEdge = 208;
constexpr uint8_t kNoPattern = 99;
constexpr int32_t kTool = 0;   // pen

FontSpec fontOf(int32_t font) { return FontSpec{font, 1, 1, {0, 0}, 0}; }

// Pixels a block takes: 13 per text row plus 22, or 44 for a one-row object. An object of three
// rows has extraRows 2 and takes 13 * 3 + 22 = 61. ObjInfo_DrawAndHighlight and
// ObjInfo_HighlightRow work out the same sum themselves, so a change here has to be made there
// too, or blocks and highlight drift apart.
int32_t heightOf(const RowRecord& r) { return r.multiRow ? kRowStep * (std::max(r.extraRows, 0) + 1) + 22 : 44; }

KtxStatus setColour(DATBox* box, uint16_t colour)
{
    WinColorInput input = {XP_DRAWING_COLOR_SLOT, colour};
    return WN_DASetColor(&box->frame, kArea, &input, box->screen);
}

KtxStatus drawBitmaps(DATBox* box, const ObjectLegend& legend, int32_t x, int32_t y, int32_t lift)
{
    // lastSymbol is an index, not a count, so the loop includes it; the limit keeps it inside the
    // slots.
    const int last = std::min<int>(legend.lastSymbol, XP_LEGEND_SLOTS - 1);
    for (int i = 0; i <= last; ++i) {
        const ObjectLegendSlot& slot = legend.slots[i];
        // A slot without an icon loses its text as well, since the text is printed later in the
        // same pass.
        if (xp_LegendIndex(slot.icon) == PL_NO_ICON) {
            continue;
        }
        // The slot's offsets shift the bitmap from the shared point: with x 14 and xOffset 5 it is
        // placed at x 9. lift moves the bitmap but not the text.
        WinPosition at = {x - slot.xOffset, y - slot.yOffset + lift};
        DaBitmap bitmap = {xp_LegendTable(slot.icon), xp_LegendIndex(slot.icon), 1, 1};
        KtxStatus result = xp_DrawBitMapAtCursor(&box->frame, box->screen, &at, &bitmap);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (slot.text[0] != '\0') {
            char text[XP_LEGEND_TEXT];
            std::memcpy(text, slot.text, XP_LEGEND_TEXT);
            text[XP_LEGEND_TEXT - 1] = '\0';
            FontSpec font = fontOf(OBJINFO_SYMBOL_FONT);
            const uint16_t colour = fe_GetDispModeFromConstDB() == kNightMode ? OBJINFO_COLOR_WHITE : 0x0000;
            result = xp_PrintStringOnDrawArea(&box->frame, box->screen, &font, x, y - 2, colour,
                                              OBJINFO_COLOR_TRANSPARENT, text);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus drawLineStyle(DATBox* box, const LineStyle& style, int32_t x, int32_t y)
{
    KtxStatus result = setColour(box, style.colour);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WN_DASetDrawingTool(&box->frame, kArea, kTool);
    WN_DASetPixelSize(&box->frame, kArea, style.width > 1 ? style.width : 1);
    // A pattern applies only to lines at most one pixel wide; a wider line is drawn solid whatever
    // its pattern.
    const bool dashed = style.width <= 1 && style.pattern != kNoPattern;
    WN_DAUsePattern(&box->frame, kArea, dashed ? 1 : 0);
    if (dashed) {
        uint8_t type[3] = {style.pattern, 1, 1};
        WN_DASetLineType(&box->frame, kArea, type);
    }
    // With x 14 the line starts at 4, inside the square that begins at 2 and is 26 wide.
    DaLine line = {x - 10, y, kLineLength, 0};
    result = WN_DADrawLine(&box->frame, kArea, &line, box->screen);
    // Pattern and width are put back before the result is returned, so a failed draw does not pass
    // them on to the next drawing.
    WN_DAUsePattern(&box->frame, kArea, 0);
    WN_DASetPixelSize(&box->frame, kArea, 1);
    return result;
}

bool hasPointSymbol(const ObjectLegend& legend)
{
    return legend.symbolFlag == 1 && xp_LegendIndex(legend.slots[0].icon) != PL_NO_ICON;
}

// Monochrome colour of a set of colours: grey when they differ, black when
// they are all white, else white.
uint16_t bwOf(const uint16_t* colours, int n)
{
    // Having no colours counts like having different ones; returning here also keeps an unset
    // colours[0] from being read.
    if (n <= 0) {
        return OBJINFO_COLOR_TRANSPARENT;
    }
    for (int i = 1; i < n; ++i) {
        if (colours[i] != colours[0]) {
            return OBJINFO_COLOR_TRANSPARENT;
        }
    }
    return colours[0] == OBJINFO_COLOR_WHITE ? 0x0000 : OBJINFO_COLOR_WHITE;
}

} // namespace

// Paints the fills in turn into the same 21 by 21 square centred on the point: for x 14 it covers
// 4 to 24. A later fill can cover an earlier one, so their order matters. object must already be a
// valid index; ObjInfo_PrintRow clamps it.
KtxStatus ObjInfo_DrawAreaOnlyObject(int32_t object, int32_t x, int32_t y)
{
    DATBox* box = &ObjectInfoTBox;
    const AreaStyle& style = ObjectInfoListCtx.areas[object];
    const int n = std::min<int>(style.fillCount, PL_AREA_FILLS);
    for (int i = 0; i < n; ++i) {
        const FillStyle& fill = style.fills[i];
        KtxStatus result = setColour(box, fill.colour);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const bool patterned = fill.index != kNoPattern;
        if (patterned) {
            uint8_t filling[4] = {fill.table, fill.index, 1, 1};
            WN_DASetFilling(&box->frame, kArea, filling);
        }
        WN_DAUsePattern(&box->frame, kArea, patterned ? 1 : 0);
        WglRect square = {x - 10, y - 10, 21, 21};
        result = WN_DADrawRectangle(&box->frame, kArea, &square, box->screen);
        // Switched off before the result is looked at, so an error cannot leave the pattern on.
        WN_DAUsePattern(&box->frame, kArea, 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus ObjInfo_PrintBitmaps(int32_t object, int32_t x, int32_t y)
{
    DATBox* box = &ObjectInfoTBox;
    const ObjectInfoList& list = ObjectInfoListCtx;
    const ObjectLegend& legend = list.legends[object];
    const ObjectLegendSlot& first = legend.slots[0];
    // The first slot's kind alone chooses the drawing; a kind other than these three draws nothing
    // and still succeeds.
    switch (first.kind) {
    case XP_KIND_POINT:
        return drawBitmaps(box, legend, x, y, -2);
    case XP_KIND_LINE: {
        const LineDescription& lines = list.lines[object];
        // Only these three line classes get an icon with their line. For a conveyor the line moves
        // 10 pixels down and the icon is shifted by -2 instead of 2.
        const bool withIcon = (first.classCode == kRoadEdge || first.classCode == kConveyor ||
                               first.classCode == kRecreationTrack) &&
                              hasPointSymbol(legend);
        const int32_t lineY = withIcon && first.classCode == kConveyor ? y - 10 : y;
        // Both styles are drawn at the same height, so a narrow second one leaves the edges of a
        // wide first one visible.
        for (int i = 0; i < std::min<int>(lines.count, 2); ++i) {
            const KtxStatus result = drawLineStyle(box, lines.styles[i], x, lineY);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        if (withIcon) {
            return drawBitmaps(box, legend, x, y, first.classCode == kConveyor ? -2 : 2);
        }
        return KTX_SUCCESS;
    }
    case XP_KIND_AREA: {
        const AreaStyle& style = list.areas[object];
        if (style.kind == PL_AREA_FILL_AND_BORDER || style.kind == PL_AREA_FILL) {
            const KtxStatus result = ObjInfo_DrawAreaOnlyObject(object, x, y);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        // The border comes after the fill, which would otherwise paint over it.
        if ((style.kind == PL_AREA_FILL_AND_BORDER || style.kind == PL_AREA_BORDER) && style.borderCount > 0) {
            const LineStyle& border = style.border;
            return xp_DrawPatternBorder(&box->frame, box->screen, x - 10, y - 10, 20, 20, border.colour,
                                        border.pattern, border.width > 1 ? border.width : 1);
        }
        return KTX_SUCCESS;
    }
    default:
        return KTX_SUCCESS;
    }
}

// row must be the first row of an object's block and top the y of its upper edge. With top 100 and
// three rows the texts stand at 80, 67 and 54, the symbol at 100 - 61 / 2 = 70, and the block ends
// at 39, the top of the next one.
KtxStatus ObjInfo_PrintRow(int32_t row, int32_t top, int32_t highlighted)
{
    DATBox* box = &ObjectInfoTBox;
    const RowRecord& r = box->rows[row];
    const int32_t height = heightOf(r);
    // Clamped because it indexes the legends here and the lines and areas in ObjInfo_PrintBitmaps.
    const int32_t object = std::clamp(r.objectIndex, 0, XP_MAX_OBJECTS - 1);
    const uint16_t textColour = highlighted ? OBJINFO_COLOR_HIGHLIGHT_TEXT : OBJINFO_COLOR_TEXT;
    // Text rows.
    int32_t y = top - (r.multiRow ? 20 : 18);
    const int32_t rows = r.multiRow ? std::max(r.extraRows, 0) + 1 : 1;
    for (int32_t k = 0; k < rows && row + k < DATBOX_ROWS; ++k, y -= kRowStep) {
        FontSpec font = fontOf(k == 0 && r.emphasis ? OBJINFO_EMPHASIS_FONT : OBJINFO_TEXT_FONT);
        const KtxStatus result = xp_PrintStringOnDrawArea(&box->frame, box->screen, &font, kTextX, y, textColour,
                                                          OBJINFO_COLOR_TRANSPARENT, box->text[row + k]);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The symbol square and the symbol.
    const int32_t symbolY = r.multiRow ? top - height / 2 : top - 22;
    const ObjectLegend& legend = ObjectInfoListCtx.legends[object];
    // A topmark in a used slot makes the square 10 pixels taller. Its lower edge stays at symbolY
    // - 16, so the extra room is above the symbol.
    bool tall = false;
    if (legend.slots[0].kind == XP_KIND_POINT) {
        for (int i = 0; i <= std::min<int>(legend.lastSymbol, XP_LEGEND_SLOTS - 1); ++i) {
            tall = tall || legend.slots[i].classCode == kTopmark;
        }
    }
    const uint16_t square = fe_GetDispModeFromConstDB() == kNightMode ? 0x0000 : OBJINFO_COLOR_WHITE;
    // The square has to be painted before the symbol, which it would otherwise cover.
    KtxStatus result = xp_DrawActiveRect(&box->frame, box->screen, kSquareX, symbolY - 16, kSquareWidth,
                                         tall ? kTallSquareHeight : kSquareHeight, square);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ObjInfo_PrintBitmaps(object, kSymbolX, symbolY);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Separators.
    WinPosition position{};
    WinDimension size{};
    xp_GetPosDimOfDrawArea(&box->frame, &position, &size);
    // Both separators start at the block's lower edge: this one is as long as the block is high,
    // the next as long as the draw area is wide.
    result = xp_Draw3DTypeLines(&box->frame, box->screen, kSeparatorX, top - height, height, 1, 2);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return xp_Draw3DTypeLines(&box->frame, box->screen, 0, top - height, size.width, 0, 2);
}

// Looks at no more than the two styles ObjInfo_PrintBitmaps draws. Two red styles give white, two
// white ones black, and red with white the transparent colour.
uint16_t ObjInfo_GetBWLineSquareColor(int32_t object)
{
    const LineDescription& lines = ObjectInfoListCtx.lines[object];
    uint16_t colours[2];
    const int n = std::min<int>(lines.count, 2);
    for (int i = 0; i < n; ++i) {
        colours[i] = lines.styles[i].colour;
    }
    return bwOf(colours, n);
}

uint16_t ObjInfo_GetBWAreaSquareColor(int32_t object)
{
    const AreaStyle& style = ObjectInfoListCtx.areas[object];
    uint16_t colours[PL_AREA_FILLS];
    const int n = std::min<int>(style.fillCount, PL_AREA_FILLS);
    for (int i = 0; i < n; ++i) {
        colours[i] = style.fills[i].colour;
    }
    return bwOf(colours, n);
}

uint16_t ObjInfo_BWAreaSquareColor(int32_t object, int32_t kind)
{
    // The clamp serves both helpers, which index with object directly.
    object = std::clamp(object, 0, XP_MAX_OBJECTS - 1);
    switch (kind) {
    case 1:
        return OBJINFO_COLOR_WHITE;
    case 3:
        return ObjInfo_GetBWLineSquareColor(object);
    case 4:
        return ObjInfo_GetBWAreaSquareColor(object);
    default: {
        // For other kinds lines and fills must agree: white from one and black from the other
        // gives the transparent colour.
        const uint16_t line = ObjInfo_GetBWLineSquareColor(object);
        return line == ObjInfo_GetBWAreaSquareColor(object) ? line : OBJINFO_COLOR_TRANSPARENT;
    }
    }
}
