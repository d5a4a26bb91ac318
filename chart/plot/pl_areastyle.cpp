// The style of an area feature: the layer's defaults refined by the rules of
// its object class and attributes; depth areas graded against the user's
// safety depth.
#include "chart/plot/pl_area.h"

#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_util.h"
#include "platform/sys_display.h"

#include <array>
#include <cmath>

namespace {

// Works out how an area feature is painted. pl_ProcessAreaData copies the layer's defaults from
// kLayers, kBorders and plFills into an AreaStyle, lets classRule change them by object class and
// attributes, and then derives the drawing kind from the border and fills that remain. Fills are
// painted in list order, so a plain colour comes before the patterns that lie on it. The land
// colour in plFills is shared state that plt_SetAreaLayerColor can change, so it must be set
// before the styles that use it are built.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint8_t kPlain = 1;       // pattern table of the plain fills
constexpr uint8_t kHatch = 3;       // 105 x 105 patterns
constexpr uint8_t kSymbols = 4;     // 104 x 104 patterns
// Limits how many values of one list attribute become fills, so a long list cannot crowd out what
// follows it.
constexpr int kListValues = 15;

// The kind here answers pl_AreaLayerKind; for a feature it is worked out again after the class
// rules have run.
struct LayerDefault {
    int32_t kind;
    int8_t border;                  // index into kBorders, -1 none
    int8_t fill;                    // index into plFills, -1 none
};

// The first three fields are colour, pattern and width, in the order setBorder uses. kLayers
// refers to the rows by position, so a row inserted in the middle would shift the borders of the
// layers after it.
constexpr LineStyle kBorders[19] = {
    {0xEA1F, 0, 1, 0, 0},   // 0: 10 Admin Area
    {0x0F45, 4, 1, 0, 0},   // 1: 14 Anchorage Area
    {0xEA1F, 255, 1, 0, 0}, // 2: 26 Cables
    {0xE041, 4, 1, 0, 0},   // 3: 50 Fish Area
    {0xE041, 4, 1, 0, 0},   // 4: 82 Military areas
    {0x0000, 2, 1, 0, 0},   // 5: 86 Nature of seabed
    {0x0000, 2, 1, 0, 0},   // 6: 94 Obstruction
    {0x0000, 4, 1, 0, 0},   // 7: 98 Offshore struct.
    {0x0000, 4, 1, 0, 0},   // 8: 102 Pipeline
    {0xE041, 4, 1, 0, 0},   // 9: 118 Restricted Area
    {0x0000, 2, 1, 0, 0},   // 10: 126
    {0xEA1F, 4, 1, 0, 0},   // 11: 130 Services
    {0xEA1F, 4, 1, 0, 0},   // 12: 146 Tides and Current
    {0xEA1F, 0, 1, 0, 0},   // 13: 150 Track Routes
    {0x0000, 4, 1, 0, 0},   // 14: 158 Unsurveyed Areas
    {0x0000, 4, 1, 0, 0},   // 15: 162 Various
    {0xE041, 4, 1, 0, 0},   // 16: 170 Waste Area
    {0x0000, 4, 1, 0, 0},   // 17: 178 Wrecks
    {0xEA1F, 4, 1, 0, 0},   // 18: 182 Swept Area
};

constexpr int kLandFill = 10;
// Not constant, because plt_SetAreaLayerColor rewrites the land entry. Row 3 also serves
// depthColourRule as a starting fill. As with kBorders, kLayers refers to rows by position, and
// kLandFill must keep pointing at the land row.
FillStyle plFills[17] = {
    {0xEA1F, kHatch, 0},            // 0: 14 Anchorage Area
    {0x0000, kPlain, PL_NO_PATTERN}, // 1: 22 Buildings
    {0x8410, kPlain, PL_NO_PATTERN}, // 2: 34 Cultural Feature
    {0xFFFF, kPlain, PL_NO_PATTERN}, // 3: 38 Depth
    {0xEA1F, kPlain, 0},            // 4: 42 ENCtrf
    {0xEA1F, kPlain, 0},            // 5: 46 Ferry Way
    {0x001F, kPlain, PL_NO_PATTERN}, // 6: 58 Lake
    {0x8410, kPlain, 0},            // 7: 66 Landmark
    {0xEA1F, kPlain, PL_NO_PATTERN}, // 8: 70 Magnetic Anomalies
    {0xEA1F, kPlain, 0},            // 9: 74
    {0x0860, kPlain, PL_NO_PATTERN}, // 10: 62 Land, set before each drawing
    {0x8410, kPlain, PL_NO_PATTERN}, // 11: 106 Port
    {0x8410, kPlain, PL_NO_PATTERN}, // 12: 134
    {0x8410, kPlain, PL_NO_PATTERN}, // 13: 138 Shore line construction
    {0xFFFF, kPlain, PL_NO_PATTERN}, // 14: 158 Unsurveyed Areas
    {0x9F20, kPlain, PL_NO_PATTERN}, // 15: 166 Vegetation
    {0x001F, kPlain, PL_NO_PATTERN}, // 16: 174 Water Lines
};

constexpr std::array<LayerDefault, PL_LAYER_INDEXES> kLayers = [] {
    std::array<LayerDefault, PL_LAYER_INDEXES> t{};
    for (LayerDefault& d : t) {
        // Zeroed entries would name row 0 of both tables, so the unused slots are first marked
        // with -1.
        d = {PL_AREA_NOTHING, -1, -1};
    }
    auto set = [&t](int code, int32_t kind, int border, int fill) {
        // The codes used here lie at least 4 apart, so dropping the two low bits gives each its
        // own slot: 14 goes to slot 3 and 182 to slot 45. Readers go through plu_GetIndex, which
        // has to agree with this shift.
        t[code >> 2] = {kind, static_cast<int8_t>(border), static_cast<int8_t>(fill)};
    };
    set(10, PL_AREA_BORDER, 0, -1);
    set(14, PL_AREA_FILL_AND_BORDER, 1, 0);
    set(22, PL_AREA_FILL, -1, 1);
    set(26, PL_AREA_BORDER, 2, -1);
    set(34, PL_AREA_FILL, -1, 2);
    set(38, PL_AREA_FILL, -1, 3);
    set(42, PL_AREA_FILL, -1, 4);
    set(46, PL_AREA_FILL, -1, 5);
    set(50, PL_AREA_BORDER, 3, -1);
    set(58, PL_AREA_FILL, -1, 6);
    set(62, PL_AREA_FILL, -1, kLandFill);
    set(66, PL_AREA_FILL, -1, 7);
    set(70, PL_AREA_FILL, -1, 8);
    set(74, PL_AREA_FILL, -1, 9);
    set(82, PL_AREA_BORDER, 4, -1);
    set(86, PL_AREA_BORDER, 5, -1);
    set(94, PL_AREA_BORDER, 6, -1);
    set(98, PL_AREA_BORDER, 7, -1);
    set(102, PL_AREA_BORDER, 8, -1);
    set(106, PL_AREA_FILL, -1, 11);
    set(118, PL_AREA_BORDER, 9, -1);
    set(126, PL_AREA_BORDER, 10, -1);
    set(130, PL_AREA_BORDER, 11, -1);
    set(134, PL_AREA_FILL, -1, 12);
    set(138, PL_AREA_FILL, -1, 13);
    set(146, PL_AREA_BORDER, 12, -1);
    set(150, PL_AREA_BORDER, 13, -1);
    set(158, PL_AREA_FILL_AND_BORDER, 14, 14);
    set(162, PL_AREA_BORDER, 15, -1);
    set(166, PL_AREA_FILL, -1, 15);
    set(170, PL_AREA_BORDER, 16, -1);
    set(174, PL_AREA_FILL, -1, 16);
    set(178, PL_AREA_BORDER, 17, -1);
    set(182, PL_AREA_BORDER, 18, -1);
    return t;
}();

void setFills(AreaStyle* style, std::initializer_list<FillStyle> fills)
{
    // Replaces the whole list, including the layer's default fill, but leaves the border alone.
    // There is no bound check as in appendFill; the longest list passed here has 4 fills against
    // room for PL_AREA_FILLS.
    style->fillCount = 0;
    for (const FillStyle& f : fills) {
        style->fills[style->fillCount++] = f;
    }
}

void appendFill(AreaStyle* style, FillStyle fill)
{
    // Once the list is full, further fills are dropped without an error.
    if (style->fillCount < PL_AREA_FILLS) {
        style->fills[style->fillCount++] = fill;
    }
}

void setBorder(AreaStyle* style, uint16_t colour, uint8_t pattern, uint8_t width)
{
    style->borderCount = 1;
    style->border = {colour, pattern, width, 0, 0};
}

// The list values of an attribute: 0 values when absent.
KtxStatus readList(MapContext* map, FeatureInfo* feature, uint16_t code, AttributeValue* value)
{
    const KtxStatus result = pl_ReadAttribute(map, feature, code, value);
    if (result != KTX_SUCCESS) {
        // Clearing the count makes an absent or unreadable attribute look like an empty list, so
        // callers can loop over it or search it without a separate test.
        value->number = 0;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// The enumerated value of an attribute, or -1 when absent.
KtxStatus readEnum(MapContext* map, FeatureInfo* feature, uint16_t code, int32_t* out)
{
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, code, &value);
    *out = result == KTX_SUCCESS ? static_cast<int32_t>(value.number) : -1;
    // An absent attribute is not an error: the caller gets KTX_SUCCESS with -1, and only a fatal
    // code is passed on.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Appends one fill per value of the first 15 that the map names.
template <typename Map>
KtxStatus appendPerValue(MapContext* map, FeatureInfo* feature, uint16_t code, AreaStyle* style, Map fillOf)
{
    AttributeValue list{};
    const KtxStatus result = readList(map, feature, code, &list);
    // Values are taken in list order and repeated values are not merged, so a value listed twice
    // adds its fill twice. After a fatal read the list is empty and nothing is added.
    for (uint32_t i = 0; i < list.number && i < kListValues; ++i) {
        FillStyle fill{};
        if (fillOf(list.bytes[i], &fill)) {
            appendFill(style, fill);
        }
    }
    return result;
}

// The one value of a category list, or the first of a recognised pair.
int32_t categoryOf(const AttributeValue& list, std::initializer_list<std::pair<uint8_t, uint8_t>> pairs)
{
    if (list.number == 1) {
        return list.bytes[0];
    }
    if (list.number == 2) {
        for (const auto& [a, b] : pairs) {
            // The order within a pair does not matter. With the pair {2, 12}, both the list 2, 12
            // and the list 12, 2 give 2, while 2, 5 gives -1 and leaves the caller with its
            // default.
            if ((list.bytes[0] == a && list.bytes[1] == b) || (list.bytes[0] == b && list.bytes[1] == a)) {
                return a;
            }
        }
    }
    return -1;
}

bool undefinedDepth(int32_t d) { return d == PL_DEPTH_UNDEFINED || d == PL_DEPTH_UNDEFINED_2; }

// Whole units (metres) of a depth in the chart's kind; 0 below one unit.
int32_t wholeUnits(int32_t depth, uint8_t kind)
{
    constexpr double kFeetPerMetre = 3.280839895;
    constexpr double kFathomsPerMetre = 0.54701999;
    if (kind == 3) {
        // Divides to reach metres and cuts off the fraction: 33 feet give 10, and 10 fathoms in
        // the branch below give 18.
        return static_cast<int32_t>(depth / kFeetPerMetre);
    }
    if (kind == 4) {
        return static_cast<int32_t>(depth / kFathomsPerMetre);
    }
    return depth;
}

// Chooses the colour of a depth area from its band. The tests run in order: a greatest depth of
// zero or less wins over the safety depth, and with no safety depth set the fill keeps its default
// colour.
void depthColourRule(const AreaLayerContext* context, AreaStyle* style)
{
    const int32_t least = context->depth1, greatest = context->depth2;
    FillStyle& fill = style->fills[0];
    if (style->fillCount == 0) {
        style->fillCount = 1;
        fill = plFills[3];
    }
    // The undefined markers are huge positive numbers, so they are ruled out by name and not by
    // size.
    if (!undefinedDepth(greatest) && greatest <= 0) {
        fill.colour = __getgreen();
    } else if (context->safetyDepth != 0) {
        int32_t safety = context->safetyDepth;
        // The safety depth is converted for the comparison with the least depth, so without a
        // defined least depth there is nothing to convert it for.
        if (!undefinedDepth(least)) {
            pl_ConvertDepthValue(&safety, context->depthKind, context->depthUnit);
        }
        // Band depths are in tenths, hence the factor 10, and 64 bits keep the product from
        // overflowing. A converted safety depth of 10 gives 100, so a least depth of 100 is
        // painted white and one of 99 is graded.
        const int64_t comparison = int64_t{10} * safety;
        if (!undefinedDepth(least) && least >= comparison) {
            fill.colour = kWhite;
        } else if (!undefinedDepth(least) && !undefinedDepth(greatest)) {
            // A least depth of 57 tenths is first cut to 5 whole units, then turned into metres
            // for the grading. Anything from 1 to 9 tenths becomes 0 and so gets the shallow end
            // of the scale.
            fill.colour = least == 0 ? __getcyan() : pl_GetDepthAreaColor(wholeUnits(least / 10, context->depthKind));
        } else {
            fill.colour = __getcyan();
        }
    }
}

void whiteRule(const AreaLayerContext* context, AreaStyle* style)
{
    // Acts only on a first fill that is still white, so it must run after any rule that colours
    // the area.
    if (style->fillCount == 0 || style->fills[0].colour != kWhite) {
        return;
    }
    constexpr int32_t kPhotoUnderAreas = 2;
    if (context->photoOverlay != kPhotoUnderAreas) {
        // White is painted only in the one overlay mode tested above. Otherwise the fill is
        // dropped and what lies beneath stays visible.
        style->fillCount = 0;
    }
    if (context->palette == PL_DARK_PALETTE) {
        style->fills[0].colour = kBlack;
    }
}

KtxStatus landRule(MapContext* map, FeatureInfo* feature, AreaStyle* style)
{
    AttributeValue land{};
    KtxStatus result = readList(map, feature, PL_ATTR_CATLND, &land);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A list that is neither a single value nor the recognised pair gives -1 and keeps the layer's
    // default land fill.
    switch (categoryOf(land, {{2, 12}})) {
    case 2:
    case 12:
        style->borderCount = 0;
        setFills(style, {{0x07FF, kPlain, PL_NO_PATTERN}, {0x8430, kHatch, 13}, {0x001F, kHatch, 14}});
        break;
    case 8:
        setFills(style, {{0x07FF, kPlain, PL_NO_PATTERN}, {0x8400, kHatch, 15}, {0x8410, kHatch, 16},
                         {0x001F, kHatch, 17}});
        break;
    case 9: {
        AttributeValue vegetation{};
        result = readList(map, feature, PL_ATTR_CATVEG, &vegetation);
        // The first match wins, so a list holding both 74 and 75 takes the fills for 74. With
        // neither, the default land fill stays.
        if (pl_ListHolds(vegetation, 74)) {
            setFills(style, {{0xD7EE, kPlain, PL_NO_PATTERN}, {0x0C66, kHatch, 21}, {0xEFE6, kHatch, 22},
                             {0x8400, kHatch, 23}});
        } else if (pl_ListHolds(vegetation, 75)) {
            setFills(style, {{0xEFB8, kPlain, PL_NO_PATTERN}, {0x8198, kHatch, 24}, {0xAD02, kHatch, 25}});
        }
        break;
    }
    case 11:
        // With the fills removed, only this 5 wide border is left, and the feature ends up as
        // PL_AREA_BORDER.
        setBorder(style, 0x2380, 0, 5);
        style->fillCount = 0;
        break;
    case 18:
        setFills(style, {{0xC618, kPlain, PL_NO_PATTERN}, {0x0000, kHatch, 19}, {0xFFFF, kHatch, 20}});
        break;
    case 20:
        setFills(style, {{0xDEE0, kPlain, PL_NO_PATTERN}, {0x8400, kHatch, 18}});
        break;
    case 21:
        setFills(style, {{0xFFFF, kPlain, PL_NO_PATTERN}, {0xCE79, kSymbols, 2}});
        break;
    default:
        break;
    }
    return result;
}

KtxStatus vegetationRule(MapContext* map, FeatureInfo* feature, AreaStyle* style)
{
    AttributeValue vegetation{};
    const KtxStatus result = readList(map, feature, PL_ATTR_CATVEG, &vegetation);
    // A pair is reduced to its first member, so the list 20, 4 is handled as 4. Single values
    // reach the switch unchanged, which is why 20, 15 and 21 have labels of their own.
    const int32_t value = categoryOf(vegetation, {{1, 2}, {4, 20}, {5, 15}, {7, 21}});
    bool matched = true;
    switch (value) {
    case 1:
    case 2:
        setFills(style, {{0xA7EE, kPlain, PL_NO_PATTERN}});
        break;
    case 4:
    case 6:
    case 20:
    case 58:
        setFills(style, {{0xD7EE, kPlain, PL_NO_PATTERN}, {0x4E80, kHatch, 26}, {0x8400, kHatch, 27}});
        break;
    case 5:
    case 14:
    case 15:
        setFills(style, {{0x65C0, kPlain, PL_NO_PATTERN}, {0x0400, kHatch, 28}, {0x8400, kHatch, 29}});
        break;
    case 7:
    case 21:
        setFills(style, {{0xFFFF, kPlain, PL_NO_PATTERN}, {0x6DC8, kSymbols, 0}});
        break;
    case 10:
        setFills(style, {{0xEF70, kPlain, PL_NO_PATTERN}, {0x7C10, kHatch, 30}, {0xEC70, kHatch, 31}});
        break;
    case 11:
        setFills(style, {{0x07FF, kPlain, PL_NO_PATTERN}, {0x8400, kHatch, 32}, {0x001F, kHatch, 33}});
        break;
    case 12:
        setFills(style, {{0x2380, kPlain, PL_NO_PATTERN}});
        break;
    default:
        matched = false;
        break;
    }
    // The border is cleared only for a recognised category; other values leave the whole default
    // style untouched.
    if (matched) {
        style->borderCount = 0;
    }
    return result;
}

// Selects by layer code first and by object class within the layer. A class without a rule here
// keeps the defaults. Cases that return early skip the white rule at the end, so the depth layer's
// case must leave by break.
KtxStatus classRule(MapContext* map, FeatureInfo* feature, const AreaLayerContext* context, AreaStyle* style)
{
    const uint8_t cls = feature->code;
    // Read anew for each feature, so a land colour set beforehand reaches bridges, pontoons and
    // shore constructions as well as the land itself.
    const uint16_t land = plt_GetAreaLayerColor(PL_LAYER_LAND_AREA);
    int32_t value = -1;
    KtxStatus result = KTX_SUCCESS;
    switch (context->code) {
    case 10:
        if (cls == PL_ADMARE) {
            result = readEnum(map, feature, PL_ATTR_JRSDTN, &value);
            if (value == 2) {
                setBorder(style, 0x0000, 253, 1);
                style->fillCount = 0;
            }
        }
        break;
    case 14:
        if (cls == PL_SPLARE) {
            // Changes the base pattern from 0 to 10 before the restriction patterns are added.
            // This class returns without reading its anchorage category.
            setFills(style, {{0xEA1F, kHatch, 10}});
            return pl_ProcessRestrnAttr(map, feature, style);
        }
        // Restriction fills come first and category fills after them, so the category patterns are
        // painted on top. Both are added to the layer's default fill.
        result = pl_ProcessRestrnAttr(map, feature, style);
        if (ktx_IsFatal(result)) {
            return result;
        }
        return appendPerValue(map, feature, PL_ATTR_CATACH, style, [](uint8_t v, FillStyle* f) {
            const int index = v == 1 ? 0 : v == 4 ? 7 : v == 5 ? 1 : v == 6 ? 2 : -1;
            *f = {0xEA1F, kHatch, static_cast<uint8_t>(index)};
            // An index of -1 has already been narrowed to a byte in the fill, so the result false
            // is what keeps it from being used.
            return index >= 0;
        });
    case 34:
        if (cls == PL_BRIDGE) {
            setBorder(style, 0x0000, 0, 1);
            setFills(style, {{land, kPlain, PL_NO_PATTERN}});
        } else if (cls == PL_BUAARE) {
            result = readEnum(map, feature, PL_ATTR_CATBUA, &value);
            if (value == 11) {
                style->borderCount = 0;
                setFills(style, {{0x0F45, kPlain, PL_NO_PATTERN}});
            }
        }
        break;
    case PL_LAYER_DEPTH_AREA:
        if (cls == PL_DRGARE) {
            setBorder(style, 0x0000, 4, 1);
        }
        // Has to come before the white rule at the end of this function, which looks at the colour
        // chosen here.
        depthColourRule(context, style);
        break;
    case 58:
        if (cls == PL_LAKARE) {
            AttributeValue status{};
            result = readList(map, feature, PL_ATTR_STATUS, &status);
            if (pl_ListHolds(status, 5)) {
                style->borderCount = 0;
                setFills(style, {{0x001F, kPlain, PL_NO_PATTERN}, {0xFFFF, kHatch, 12}});
            }
        }
        break;
    case PL_LAYER_LAND_AREA:
        if (cls == PL_LNDRGN) {
            result = landRule(map, feature, style);
        }
        break;
    case 82:
        style->fillCount = 0;
        result = pl_ProcessRestrnAttr(map, feature, style);
        if (ktx_IsFatal(result)) {
            return result;
        }
        return appendPerValue(map, feature, PL_ATTR_CATMPA, style, [](uint8_t v, FillStyle* f) {
            const int index = v == 3 ? 11 : v == 4 ? 7 : v == 5 ? 8 : -1;
            *f = {0xEA1F, kHatch, static_cast<uint8_t>(index)};
            return index >= 0;
        });
    case 106:
        if (cls == PL_PONTON) {
            // Only the colour is replaced. This relies on the layer having a default fill, since
            // fillCount is not raised here.
            style->fills[0].colour = land;
        }
        break;
    case 118:
        if (cls == PL_RESARE) {
            result = pl_ProcessRestrnAttr(map, feature, style);
            if (ktx_IsFatal(result)) {
                return result;
            }
            return appendPerValue(map, feature, PL_ATTR_CATREA, style, [](uint8_t v, FillStyle* f) {
                // Values 4 to 7, 22 and 23 share one pattern, so a list holding 4 and 5 adds that
                // pattern twice.
                const bool closed = (v >= 4 && v <= 7) || v == 22 || v == 23;
                const int index = closed ? 9 : v == 9 ? 7 : v == 14 ? 8 : -1;
                *f = {0xEA1F, kHatch, static_cast<uint8_t>(index)};
                return index >= 0;
            });
        }
        break;
    case 138:
        if (cls == PL_SLCONS) {
            style->fills[0].colour = land;
        }
        break;
    case 150:
        if (cls == PL_TSEZNE) {
            style->borderCount = 0;
            setFills(style, {{0xEA1F, kPlain, 5}});
        }
        break;
    case 158:
        whiteRule(context, style);
        break;
    case 162:
        if (cls == PL_ICEARE) {
            result = readEnum(map, feature, PL_ATTR_CATICE, &value);
            if (value == 5) {
                style->borderCount = 0;
                setFills(style, {{0xFFFF, kPlain, PL_NO_PATTERN}, {0x155F, kSymbols, 1}});
            }
        }
        break;
    case 166:
        if (cls == PL_VEGATN) {
            result = vegetationRule(map, feature, style);
        }
        break;
    case 174:
        if (cls == PL_RAPIDS) {
            style->borderCount = 0;
            setFills(style, {{0x001F, kPlain, PL_NO_PATTERN}, {0x0000, kHatch, 12}});
        } else if (cls == PL_RIVERS) {
            AttributeValue status{};
            result = readList(map, feature, PL_ATTR_STATUS, &status);
            if (pl_ListHolds(status, 5)) {
                style->borderCount = 0;
                setFills(style, {{0x001F, kPlain, PL_NO_PATTERN}, {0xFFFF, kHatch, 12}});
            }
        } else if (cls == PL_DAMCON) {
            setBorder(style, 0x0000, 0, 1);
            setFills(style, {{0x8410, kPlain, PL_NO_PATTERN}});
        }
        break;
    default:
        break;
    }
    if (context->code == PL_LAYER_DEPTH_AREA) {
        whiteRule(context, style);
    }
    return result;
}

} // namespace

KtxStatus pl_ProcessRestrnAttr(MapContext* map, FeatureInfo* feature, AreaStyle* style)
{
    // Adds to the fills already in the style and does not clear them. Values without a case add
    // nothing, so the list 1, 2, 7 adds two patterns, 3 and then 5.
    return appendPerValue(map, feature, PL_ATTR_RESTRN, style, [](uint8_t v, FillStyle* f) {
        switch (v) {
        case 1:
            *f = {0xEA1F, kHatch, 3};
            return true;
        case 3:
            *f = {0xEA1F, kHatch, 6};
            return true;
        case 7:
            *f = {0xE041, kHatch, 5};
            return true;
        case 11:
            *f = {0xEA1F, kHatch, 4};
            return true;
        default:
            return false;
        }
    });
}

KtxStatus pl_ProcessAreaData(MapContext* map, FeatureInfo* feature, const AreaLayerContext* context,
                             AreaStyle* style)
{
    // Held by reference into the constant table, while its border and fill are copied into the
    // style, so the rules can change them without touching the defaults.
    const LayerDefault& d = kLayers[plu_GetIndex(context->code)];
    *style = AreaStyle{};
    style->kind = d.kind;
    if (d.border >= 0) {
        style->borderCount = 1;
        style->border = kBorders[d.border];
    }
    if (d.fill >= 0) {
        style->fillCount = 1;
        style->fills[0] = plFills[d.fill];
    }
    const KtxStatus result = classRule(map, feature, context, style);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The rules may have added or removed a border or fills, so the kind is taken from what is
    // left. A layer that fills by default becomes PL_AREA_NOTHING when its fill was dropped, and
    // the feature is then skipped.
    style->kind = style->borderCount && style->fillCount ? PL_AREA_FILL_AND_BORDER
                  : style->borderCount                   ? PL_AREA_BORDER
                  : style->fillCount                     ? PL_AREA_FILL
                                                         : PL_AREA_NOTHING;
    // A black border would vanish on the dark palette, so it turns white. Other border colours and
    // the fills are not changed here.
    if (style->borderCount && context->palette == PL_DARK_PALETTE && plLcdType != 0 &&
        style->border.colour == kBlack) {
        style->border.colour = kWhite;
    }
    return KTX_SUCCESS;
}

// Grades a depth in metres between two cyan shades on a logarithmic scale, so shallow depths
// differ more from each other than deep ones.
uint16_t pl_GetDepthAreaColor(int32_t depth)
{
    const uint16_t low = __getcyan(), high = __getlightcyan();
    if (depth < 1) {
        return low;   // the logarithm of a depth below one whole unit has no use
    }
    // A depth of 1 gives 0, the low colour, and 20 gives 1, the high colour. A depth of 4 gives
    // about 0.46.
    const double t = std::log(static_cast<double>(depth)) / std::log(20.0);
    // Each colour part is blended on its own, as mixing the packed 16-bit values would carry from
    // one part into the next. At depth 4 a part running from 0 to 31 becomes 14.
    auto channel = [&](int shift, uint16_t mask) {
        const int a = (low >> shift) & mask, b = (high >> shift) & mask;
        return static_cast<uint16_t>(((a + static_cast<int>(t * (b - a))) & mask) << shift);
    };
    return channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F);
}

// Lets plt_DrawAreaLayer leave out a whole layer before reading its features. Since this looks
// only at the defaults, a class rule for a layer without an entry in kLayers would not be reached
// from there.
int32_t pl_AreaLayerKind(uint8_t layerCode) { return kLayers[plu_GetIndex(layerCode)].kind; }

// The land colour is the answer for any layer code.
uint16_t plt_GetAreaLayerColor(uint8_t /*layerCode*/) { return plFills[kLandFill].colour; }

KtxStatus plt_SetAreaLayerColor(uint8_t layerCode, uint16_t colour)
{
    // Other layer codes are accepted without effect and still return KTX_SUCCESS.
    if (layerCode == PL_LAYER_LAND_AREA) {
        plFills[kLandFill].colour = colour;
    }
    return KTX_SUCCESS;
}

// Gathers what the rules need from the layer and the settings. plt_DrawAreaLayer builds it once,
// so all features of the layer are judged by the same depth band, safety depth and palette.
AreaLayerContext pl_AreaLayerContext(const PlotSettings* settings, const LayerInfo* layer)
{
    AreaLayerContext context{};
    context.code = layer->code;
    context.depth1 = layer->value1;
    context.depth2 = layer->value2;
    context.depthKind = layer->displayUnit;
    context.photoOverlay = settings->photoOverlay;
    context.safetyDepth = settings->safetyDepth;
    context.depthUnit = settings->depthUnit;
    context.palette = settings->palette;
    return context;
}
