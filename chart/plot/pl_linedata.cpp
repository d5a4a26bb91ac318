// The strokes of a line feature that both editions share: the layer's
// default refined by the rules of its object class and attributes; the
// edition's own classes are in pl_linestyle.cpp.
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
// The test is strictly greater, so level 9 still gets the full road strokes and level 10 the cut
// form.
constexpr int32_t kCutRangeLevel = 9;
constexpr uint8_t kFootKind = 3;
constexpr uint8_t kFathomKind = 4;
// Only this exact overlay value changes the contour colour.
constexpr int32_t kPhotoOverContours = 3;

LineLayerDefault makeDefault(uint16_t colour, uint8_t pattern) { return {colour, pattern, 1}; }

// Replaces whatever strokes d held. The list must fit d->styles; the calls in this file pass one
// or two.
void set(LineDescription* d, std::initializer_list<LineStyle> styles)
{
    d->count = 0;
    for (const LineStyle& s : styles) {
        d->styles[d->count++] = s;
    }
}

LineStyle stroke(uint16_t colour, uint8_t pattern, uint8_t width) { return LineStyle{colour, pattern, width, 0, 0}; }

// Reads the table at the time of the call, so a colour set through plt_SetLineLayerColor shows in
// the next description built.
LineStyle layerStroke(uint8_t code)
{
    const LineLayerDefault& d = plLineLayerDefaults[plu_GetIndex(code)];
    return stroke(d.colour, d.pattern, static_cast<uint8_t>(d.width));
}

// Layers whose default is black or 0x8410 and which become white on the dark palette. Other black
// layers, such as 21 and 89, are not listed and keep their colour. The list matters only for
// features that reach the default branch of pl_CommonLineData.
bool turnsWhite(uint8_t code)
{
    switch (code) {
    case 37:
    case 61:
    case 85:
    case 93:
    case 97:
    case 101:
    case 137:
    case 157:
    case 161:
        return true;
    default:
        return false;
    }
}

// Relies on the caller having emptied d: success with a count of 0 means that this contour gets no
// line, either because its depth could not be read or because it lies beyond the limit.
KtxStatus contourRule(MapContext* map, FeatureInfo* feature, const LineLayerContext* context, LineDescription* d)
{
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_VALDCO, &value);
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    if (context->contourLimit != PL_NO_CONTOUR_LIMIT) {
        // Converted in a local copy, because the same context serves the next features of the
        // layer.
        int32_t limit = context->contourLimit;
        pl_ConvertDepthValue(&limit, value.unit, context->depthUnit);
        // Adding 0.5 before the cast rounds positive depths to the nearest whole number: with a
        // converted limit of 20, a depth of 20.4 counts as 20 and is drawn, 20.5 counts as 21 and
        // is not.
        if (static_cast<int64_t>(value.real + 0.5) > limit) {
            return KTX_SUCCESS;
        }
    }
    // The dark palette is tested first, so white wins over the photo overlay's colour.
    const uint16_t colour = context->palette == PL_DARK_PALETTE            ? kWhite
                            : context->photoOverlay == kPhotoOverContours ? 0xE380
                                                                           : 0x8410;
    set(d, {stroke(colour, 0, 1)});
    return KTX_SUCCESS;
}

} // namespace

// Sets the layer's own stroke before reading the elevation, so a contour without a readable value
// is still drawn plainly. A height on a 200 metre step then replaces that stroke.
KtxStatus pl_ElevationLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                               LineDescription* d)
{
    constexpr double kFeetPerMetre = 3.280839895;
    constexpr double kFathomsPerMetre = 0.54701999;
    constexpr int64_t kMarkedEvery = 200;
    set(d, {layerStroke(context->code)});
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_ELEVAT, &value);
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    double metres = value.real;
    // The step is tested in metres, so feet and fathoms are converted first; any other unit is
    // taken as metres.
    if (value.unit == kFootKind) {
        metres /= kFeetPerMetre;
    } else if (value.unit == kFathomKind) {
        metres /= kFathomsPerMetre;
    }
    // The fraction is cut off, not rounded: 656.2 feet is 200.01 metres, becomes 200 and is
    // marked, while 199.9 metres becomes 199 and is not. Heights that cut to 0 are marked too.
    if (static_cast<int64_t>(metres) % kMarkedEvery == 0) {
        set(d, {stroke(0x8000, 0, 1)});
    }
    return KTX_SUCCESS;
}

namespace {

// Picks the strokes by road category and hands category 8 to the caller's trail function, whose
// status, even a non-fatal one, is what this returns.
KtxStatus roadEdgeRule(MapContext* map, FeatureInfo* feature, LineDescription* d, PlTrailLineData trail)
{
    AttributeValue value{};
    KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_CATROA, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A missing category becomes -1, which no case matches, so the road gets the single black
    // stroke.
    const int32_t category = result == KTX_SUCCESS ? static_cast<int32_t>(value.number) : -1;
    // Forgets a non-fatal read failure, so that from here on only the trail function can change
    // the status.
    result = KTX_SUCCESS;
    switch (category) {
    case 1:
        set(d, {stroke(0x0010, 0, 4), stroke(kWhite, 0, 2)});
        break;
    case 2:
        set(d, {stroke(0xE041, 0, 3), stroke(0xFFE0, 0, 2)});
        break;
    case 3:
    case 4:
        set(d, {stroke(kBlack, 0, 2), stroke(0xE041, 0, 1)});
        break;
    case 5:
    case 6:
        set(d, {stroke(kBlack, 0, 2), stroke(kWhite, 0, 1)});
        break;
    case 8:
        result = trail(map, feature, d);
        break;
    default:
        set(d, {stroke(kBlack, 0, 1)});
        break;
    }
    // Beyond the cut level only the first stroke stays, at width 2: category 1 goes from widths 4
    // and 2 to one stroke of 2 in 0x0010. The count test spares a trail that was given no stroke.
    if (!ktx_IsFatal(result) && map->chartView.rangeLevel > kCutRangeLevel && d->count > 0) {
        d->count = 1;
        d->styles[0].width = 2;
    }
    return result;
}

} // namespace

// Starts with each layer marked as not drawn, so a code without a def line below, such as 53,
// gives no line by default. The table is not constant because the lake colour is changed at run
// time.
std::array<LineLayerDefault, PL_LAYER_INDEXES> plLineLayerDefaults = [] {
    std::array<LineLayerDefault, PL_LAYER_INDEXES> t{};
    for (LineLayerDefault& d : t) {
        d = makeDefault(0x0000, PL_LINE_NOT_DRAWN);
    }
    // The slot is the code divided by four, so 9 goes to slot 2 and 177 to slot 44; lookups
    // through plu_GetIndex must arrive at the same slot.
    auto def = [&t](int code, uint16_t colour, uint8_t pattern) { t[code >> 2] = makeDefault(colour, pattern); };
    def(9, 0xEA1F, 0);
    def(13, 0x0F45, 0);
    def(21, 0x0000, 0);
    def(25, 0xE041, 4);
    def(29, 0xE041, 0);
    def(33, 0x8410, 0);
    def(37, 0x8410, 0);
    def(41, 0xEA1F, 0);
    def(45, 0xEA1F, 3);
    def(49, 0xE041, 4);
    def(57, 0x0041, 0);   // lake shores: cyan, set before each drawing
    def(61, 0x0000, 0);
    def(65, 0x8410, 0);
    def(69, 0xEA1F, 0);
    def(73, 0xEA1F, 0);
    def(81, 0xE041, 0);
    def(85, 0x0000, 2);
    def(89, 0x0000, 0);
    def(93, 0x0000, 2);
    def(97, 0x0000, 0);
    def(101, 0x0000, 4);
    def(105, 0x8410, 0);
    def(109, 0x0000, 254);
    def(113, 0xBDF7, 0);
    def(117, 0xE041, 0);
    def(121, 0x0000, 0);
    def(125, 0x0000, 2);
    def(129, 0xEA1F, 0);
    def(133, 0x8410, 0);
    def(137, 0x8410, 0);
    def(145, 0xEA1F, 0);
    def(149, 0xEA1F, 0);
    def(153, 0x0000, 0);
    def(157, 0x0000, 4);
    def(161, 0x0000, 0);
    def(165, 0x5488, 0);
    def(169, 0xE041, 0);
    def(173, 0x001F, 0);
    def(177, 0x0000, 4);
    return t;
}();

// Accepts any layer code but changes only the lake line; the others are ignored and still report
// success.
KtxStatus plt_SetLineLayerColor(uint8_t layerCode, uint16_t colour)
{
    if (layerCode == PL_LAYER_LAKE_LINE_CODE) {
        plLineLayerDefaults[plu_GetIndex(layerCode)].colour = colour;
    }
    return KTX_SUCCESS;
}

LineLayerContext pl_LineLayerContext(const PlotSettings* settings, const LayerInfo* layer)
{
    // Filled by position, so these values must keep the member order of LineLayerContext.
    return LineLayerContext{layer->code, settings->photoOverlay, settings->lineOption, settings->depthUnit,
                            settings->palette};
}

// The object class decides first and the layer's default serves the classes without a case. The
// trail function is passed in so that each edition can bring its own for road category 8.
KtxStatus pl_CommonLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                            LineDescription* d, PlTrailLineData trail)
{
    d->count = 0;
    const bool dark = context->palette == PL_DARK_PALETTE;
    switch (feature->code) {
    case PL_CBLOHD:
        set(d, {stroke(0xE041, 0, 1)});
        return KTX_SUCCESS;
    case PL_CBLSUB:
        set(d, {stroke(0xEA1F, 255, 1)});
        return KTX_SUCCESS;
    case PL_DEPARE:
    case PL_DEPCNT:
        return contourRule(map, feature, context, d);
    case PL_PIPOHD:
        set(d, {stroke(dark ? kWhite : kBlack, 0, 1)});
        return KTX_SUCCESS;
    case PL_PONTON:
    case PL_SLCONS:
        set(d, {stroke(plt_GetAreaLayerColor(PL_LAYER_LAND_AREA), 0, 1)});
        return KTX_SUCCESS;
    case PL_RECTRC: {
        AttributeValue value{};
        const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_CATTRK, &value);
        // Only a fatal status stops here; an attribute that is merely missing counts as not 1 and
        // gives pattern 1.
        if (ktx_IsFatal(result)) {
            return result;
        }
        set(d, {stroke(dark ? kWhite : kBlack, result == KTX_SUCCESS && value.number == 1 ? 0 : 1, 1)});
        return KTX_SUCCESS;
    }
    case PL_RIVERS: {
        set(d, {layerStroke(context->code)});
        AttributeValue value{};
        const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_STATUS, &value);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Only colour and pattern are replaced; the width stays that of the layer.
        if (result == KTX_SUCCESS && pl_ListHolds(value, 5)) {
            d->styles[0].colour = 0x001F;
            d->styles[0].pattern = 4;
        }
        return KTX_SUCCESS;
    }
    case PL_ROAEDG:
        return roadEdgeRule(map, feature, d, trail);
    default:
        // For a layer marked as not drawn the count stays 0, which the drawing loop takes as
        // nothing to draw.
        if (plLineLayerDefaults[plu_GetIndex(context->code)].pattern != PL_LINE_NOT_DRAWN) {
            set(d, {layerStroke(context->code)});
            // Recolours the copy in d, so the table keeps its colour for the light palettes.
            if (dark && turnsWhite(context->code)) {
                d->styles[0].colour = kWhite;
            }
        }
        return KTX_SUCCESS;
    }
}
