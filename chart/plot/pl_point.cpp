// The point layers of a map: each feature the chart-details rules let
// through gets its symbol and label; annotations are placed by their
// display control, soundings printed in the label colour.
#include "chart/plot/pl_point.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_marks.h"
#include "chart/plot/pl_util.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

// Draws one point layer on the chart area: the layer's state is set up once, then features are
// read one by one, filtered by the chart-details rules and drawn as a sounding, an annotation or a
// plain symbol with text. The setup has to come first, because it fills the point statics and the
// label colour that the later steps read. Positions are turned and scaled before anything is
// drawn, and symbols are chosen by pl_ProcessPointLayer. A fatal status stops the layer at once; a
// non-fatal one from drawing a feature does not.
constexpr uint8_t kAnnotationLayer = 16;
constexpr uint16_t kDspcnt = 164;
constexpr int32_t kTextColourSlot = 10;  // the chart area's drawing (text) colour
constexpr uint16_t kDarkLabel = 0xFFFF;
constexpr uint16_t kPhotoLabel = 0xE380;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kPhotoOverlayLabels = 3;
constexpr uint8_t kPlainAnnotation = 10;  // keeps the label colour
constexpr uint8_t kDarkAnnotation = 40;   // a white label outside the dark palette

// Set by pl_StartPointLayer from the palette and photo overlay, and read later by the annotation
// and sounding drawing, so it holds for the whole layer.
uint16_t plLabelColour = kBlack;

KtxStatus SetTextColour(uint16_t colour)
{
    WinColorInput input{kTextColourSlot, colour};
    return WN_CHSetColor(plChartLayoutWin, &input, plscrfull);
}

bool Large(const PlotSettings* settings) { return settings->symbolSize == PL_SIZE_LARGE; }

// The display-control record of an annotation for the view: the index
// counts from the feature's highest range level down to the view's (moved
// by a negative stored-pixel shift); the records run from the feature's
// lowest level. False without the attribute or with the index outside.
KtxStatus DisplayControlFor(MapContext* map, FeatureInfo* feature, DisplayControl* record, bool* decoded)
{
    *decoded = false;
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, kDspcnt, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A missing attribute, or one of another kind, is no error: decoded stays false, and the
    // annotation is drawn without an offset and without its label.
    if (result != KTX_SUCCESS || value.kind != CH2_VALUE_DISPLAY) {
        return KTX_SUCCESS;
    }
    const int32_t shift = map->chartView.storedPixelShift < 0 ? map->chartView.storedPixelShift : 0;
    // For a feature with levels 3 to 6 and a view at level 5 the index is 1 and the record is
    // levels[4]; a shift of -1 gives index 0 and levels[3].
    const int64_t index = int64_t{feature->highestLevel} + shift - map->chartView.rangeLevel;
    const int64_t entries = int64_t{feature->highestLevel} - feature->lowestLevel + 1;
    const int64_t level = feature->lowestLevel + index;
    // Both the feature's own span and the array size are checked before levels is read; the 64-bit
    // sums cannot wrap on the way here.
    if (index < 0 || index >= entries || level >= CH2_RANGE_LEVELS) {
        return KTX_SUCCESS;
    }
    *record = value.levels[level];
    *decoded = true;
    return KTX_SUCCESS;
}

// Places icon and label from one anchor, the feature's position moved by the display control. The
// drawing colour is changed for the label and set to black again at the end, since later features
// print in whatever colour is current.
KtxStatus DrawAnnotation(const PlotSettings* settings, MapContext* map, FeatureInfo* feature, GrPoint at,
                         const IconChoice& icon)
{
    DisplayControl record{};
    bool decoded = false;
    KtxStatus result = DisplayControlFor(map, feature, &record, &decoded);
    if (ktx_IsFatal(result)) {
        return result;
    }
    uint8_t kind = 0, placement = 0, hidden = 1, bit7 = 0, fontKind = 0;
    uint16_t wordLow = 0;
    int8_t x = 0, y = 0;
    if (decoded) {
        ch2_DecodeAttributeDisplayControl(&record, &kind, &placement, &hidden, &bit7, &fontKind, &wordLow, &x, &y);
    }
    const int32_t scale = Large(settings) ? 2 : 1;
    // The offsets are for the normal size and double in the large one: (5, -3) at (100, 100) gives
    // (105, 97), or (110, 94) when large.
    const GrPoint anchor{at.x + x * scale, at.y + y * scale};
    const int32_t length = static_cast<int32_t>(std::strlen(icon.text));
    const bool bitmap = icon.index != PL_NO_ICON;
    if (bitmap) {
        // Shifts the pivot by the text length, with three characters as the neutral case. One
        // character in normal size adds 6 to the pivot, which moves the bitmap 6 pixels left; five
        // characters move it 6 pixels right.
        const int32_t shift = (3 - length) * (Large(settings) ? 5 : 3);
        result = pl_DrawIcon(anchor.x, anchor.y, icon.pivotX + shift, icon.pivotY, icon.table, icon.index);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    uint16_t colour = plLabelColour;
    // Only a label on a bitmap other than the plain one leaves the layer's label colour, and only
    // while plLcdType is not 0.
    if (bitmap && icon.index != kPlainAnnotation && plLcdType != 0) {
        colour = icon.index == kDarkAnnotation && settings->palette != PL_DARK_PALETTE ? 0xFFFF : kBlack;
    }
    result = SetTextColour(colour);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (decoded && !hidden) {
        int32_t font = Large(settings) ? iFont12x21Idx : iFont06x11Idx;
        if (fontKind == 1) {
            font = Large(settings) ? iFont18x29Idx : iFont09x15Idx;
        }
        // The width is the font's width times the character count, so the placement relies on all
        // characters being equally wide.
        const GrPoint position =
            pl_AnnotationLabelPosition(placement, anchor, gr_GetFontWidth(font) * length, gr_GetFontHeight(font),
                                       gr_GetFontDescender(font));
        result = pl_PrintText(icon.text, font, position);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return SetTextColour(kBlack);
}

KtxStatus DrawSounding(const PlotSettings* settings, const LayerInfo* layer, const FeatureInfo* feature, GrPoint at)
{
    uint32_t whole = 0, decimal = 0;
    uint8_t flags = 0;
    ConvertSpotSoundings(feature->value, sdg_ChartUnitIndex(layer->displayUnit), sdg_UserUnitIndex(settings->depthUnit),
                         &whole, &decimal, &flags);
    KtxStatus result = SetTextColour(plLabelColour);
    if (!ktx_IsFatal(result)) {
        // The sign travels separately from the whole part, and -1 in place of the decimal tells
        // the printing that there is none.
        result = PrintSpotSoundings(plChartLayoutWin, plscrfull, at.x, at.y, (flags & SDG_NEGATIVE) ? 1 : 0, whole,
                                    (flags & SDG_NO_DECIMAL) ? -1 : static_cast<int32_t>(decimal),
                                    settings->symbolSize);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = SetTextColour(kBlack);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Sets the mode chosen by pl_StartPointLayer again, so the next feature starts from it
    // whatever the sounding printing left behind.
    return WN_CHSetGMode(plChartLayoutWin, GR_MODE_REPLACE, plscrfull);
}

} // namespace

uint16_t pl_PointLabelColour() { return plLabelColour; }

// The code is row times 3 plus column. For code 4, anchor (100, 100), width 24, height 11 and
// descender 3, x is 100 - 12 = 88 and y is 100 - (3 + 4) = 93.
GrPoint pl_AnnotationLabelPosition(int32_t placement, GrPoint anchor, int32_t width, int32_t height,
                                   int32_t descender)
{
    // Codes outside the twelve handled ones print at the anchor itself.
    if (placement < 0 || placement > 11) {
        return anchor;
    }
    // Columns: left, centred, right of the anchor; rows: below it, centred
    // on it, on it, on the descender.
    const int32_t column = placement % 3;
    const int32_t x = column == 0 ? anchor.x : column == 1 ? anchor.x - width / 2 : anchor.x - width;
    int32_t y = anchor.y;
    switch (placement / 3) {
    case 0: y = anchor.y - height; break;
    case 1: y = anchor.y - (descender + (height - descender) / 2); break;
    case 3: y = anchor.y - descender; break;
    default: break;
    }
    return GrPoint{x, y};
}

// The pivot is the bitmap pixel that lands on (x, y). Which pixels are left out depends on the
// transparent colour set in pl_StartPointLayer.
KtxStatus pl_DrawIcon(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, uint8_t table, uint8_t index)
{
    DaBitmap bitmap{table, index, 1, 1};
    return WN_CHDrawBitmap(plChartLayoutWin, x - pivotX, y - pivotY, &bitmap, plscrfull);
}

KtxStatus pl_PrintText(const char* text, int32_t font, GrPoint position)
{
    FontSpec fontSpec{font, 1, 1, {0, 0}, 0};
    return WN_CHPrintString(plChartLayoutWin, &fontSpec, position.x, position.y, text, plscrfull);
}

KtxStatus pl_StartPointLayer(const PlotSettings* settings, const LayerInfo* layer)
{
    const PointStatics s =
        pl_PointStaticsOf(settings->presentation, settings->lightSectors, settings->symbolSize, settings->palette);
    Presentation = s.presentation;
    LightSectorOn = s.lightSectorOn;
    OldEyesOn = s.oldEyesOn;
    DisplayMode = s.displayMode;
    // The rotation may be null, which means north-up.
    RotAngle = settings->rotation ? settings->rotation->angle : 0.0;

    // The dark palette wins over the photo overlay when both are set.
    plLabelColour = settings->palette == PL_DARK_PALETTE       ? kDarkLabel
                    : settings->photoOverlay == kPhotoOverlayLabels ? kPhotoLabel
                                                                    : kBlack;
    KtxStatus result = KTX_SUCCESS;
    if (layer->code == kAnnotationLayer || layer->code == PL_LAYER_SOUNDINGS || layer->code == PL_LAYER_SEABED) {
        result = SetTextColour(plLabelColour);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    result = WN_CHSetGMode(plChartLayoutWin, GR_MODE_REPLACE, plscrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinTransparency transparency{1, PL_POINT_TRANSPARENT};
    result = WN_CHSetTransparency(plChartLayoutWin, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A layer that stopped on a fatal status can leave a half-filled group behind; without this
    // its members would join the first position of this layer.
    pl_ClearLightGroupData(&wkLGD);
    pl_ClearNavaidGroupData(&wkNGD);
    return KTX_SUCCESS;
}

KtxStatus pl_DrawPointFeature(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                              const LayerInfo* layer, FeatureInfo* feature)
{
    GrPoint at{};
    KtxStatus result = pl_ManagePointOnChartArea(GrPoint{feature->pixelX, feature->pixelY}, 1, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Must precede pl_ProcessPointLayer, which copies Catann into the statics that the annotation
    // rule tests.
    Catann = static_cast<uint8_t>(layer->catann);
    if (layer->code == PL_LAYER_SOUNDINGS) {
        return DrawSounding(settings, layer, feature, at);
    }
    IconChoice icon{};
    result = pl_ProcessPointLayer(map, resources, feature, layer->code, 0, &icon);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (layer->code == kAnnotationLayer) {
        return DrawAnnotation(settings, map, feature, at, icon);
    }
    if (icon.index != PL_NO_ICON) {
        result = pl_DrawIcon(at.x, at.y, icon.pivotX, icon.pivotY, icon.table, icon.index);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Reached even without a bitmap, so a feature with only text still shows it.
    if (icon.text[0] != '\0') {
        result = pl_PrintText(icon.text, Large(settings) ? iFont12x21Idx : iFont06x11Idx, at);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus plt_DrawPointLayer(const PlotSettings* settings, MapContext* map, ResourceContext* resources,
                             LayerInfo* layer)
{
    if (!plu_GetChartAreaGC()) {
        return WIN_ERR_STATE;
    }
    KtxStatus result = pl_StartPointLayer(settings, layer);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t filter = pl_FeatureFilter(map);
    // Declared outside the loop because the reader gets the same record back on each call;
    // newRecord is set just for the first.
    FeatureInfo feature{};
    feature.newRecord = 1;
    for (;;) {
        result = ch2_GetFeature(map, layer, &feature, filter);
        // The loop has no other normal end: the end-of-layer status becomes success, and any other
        // status is handed to the caller even if it is not fatal.
        if (result != KTX_SUCCESS) {
            return result == CH2_NO_MORE_FEATURES ? KTX_SUCCESS : result;
        }
        int32_t draw = 0;
        result = pl_ProcessChartDetail(map, &feature, layer->code, &draw);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!draw) {
            continue;
        }
        result = pl_DrawPointFeature(settings, map, resources, layer, &feature);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
}
