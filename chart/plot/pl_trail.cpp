// The edition's trail symbolisation: strokes by trail type and difficulty,
// the difficulty diamonds, trail-type and lift icons, and the trail state
// the line plotter and the chart legend read.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"

// Picks the strokes for a trail from its type list, difficulty list, the view range and OpMode,
// and selects the icons that go with it. pl_SetLinePerDifficoulties fills the caller's
// LineDescription and leaves its side results in the globals below, which serve as shared state
// for the icon selectors and getters. pl_SelectIconPerDiamonAttr depends on the diamond that call
// recorded, so it must run after it for the same trail. Name, direction and diamond are set but
// not cleared on every path, so pl_ClearTrailState has to run before values from an earlier trail
// can be ruled out.
int32_t bShowTRTIconOnLine = 0;
int32_t bShowDirectionOnLine = 0;
int32_t bShowNameOnLine = 0;
int32_t isLineofOpMode = 0;
DiamondInfo drawDiamondInfo = {0, 0};

namespace {

constexpr int32_t kSkiEdition = 3;
constexpr int32_t kHikingEdition = 4;
constexpr uint32_t kOneWay = 3;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kLightGrey = 0xBDF7;
constexpr uint16_t kRed = 0xE041;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGreen = 0x0F45;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint8_t kFirstDiamond = 11;
constexpr uint8_t kLastDiamond = 13;

// Trail type to the outdoor point table; 255 none.
constexpr uint8_t kTrailIcons[21] = {255, 43, 55, 53, 52, 38, 45, 46, 39, 47, 39,
                                     41,  54, 49, 50, 42, 40, 48, 44, 255, 51};
// Lift category 3-9 to the outdoor point table.
constexpr uint8_t kLiftIcons[7] = {0, 1, 4, 2, 2, 3, 4};

LineStyle stroke(uint16_t colour, uint8_t pattern, uint8_t width) { return LineStyle{colour, pattern, width, 0, 0}; }

// Restarts the list, so earlier styles are dropped; callers may then append a centre stroke at
// d->count. At most two styles result in this file.
void set(LineDescription* d, std::initializer_list<LineStyle> styles)
{
    d->count = 0;
    for (const LineStyle& s : styles) {
        d->styles[d->count++] = s;
    }
}

// The difficulty at a trail-type position: the value there, the last one of
// a shorter list, 0 without a list.
KtxStatus difficultyAt(MapContext* map, FeatureInfo* feature, uint32_t position, uint8_t* difficulty)
{
    AttributeValue list{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRY, &list);
    *difficulty = 0;
    // Types and difficulties are parallel lists. With difficulties {6, 8}, position 1 gives 8 and
    // position 3 also gives 8.
    if (result == KTX_SUCCESS && list.number > 0) {
        *difficulty = list.bytes[position < list.number ? position : list.number - 1];
    }
    // A missing attribute is not an error: the caller gets success with difficulty 0.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Last step for each trail type the edition recognises: it turns the name on, decides on direction
// arrows and marks the line as belonging to the edition.
KtxStatus nameStep(MapContext* map, FeatureInfo* feature)
{
    bShowNameOnLine = 1;
    AttributeValue traffic{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_TRAFIC, &traffic);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A missing traffic attribute, or a value other than one-way, clears the flag, so no direction
    // is left over from an earlier trail.
    bShowDirectionOnLine = result == KTX_SUCCESS && traffic.number == kOneWay ? 1 : 0;
    isLineofOpMode = 1;
    return KTX_SUCCESS;
}

// Strokes for trails the edition has no rule for. A range of exactly 1.0 still takes the
// two-stroke close-up form; the icon flag is off only for a missing or zero type.
void defaultStep(bool missingOrZero, float range, LineDescription* d)
{
    if (missingOrZero) {
        bShowTRTIconOnLine = 0;
        set(d, {stroke(kBlack, 4, 1)});
    } else if (range > 1.0f) {
        bShowTRTIconOnLine = 1;
        set(d, {stroke(kGrey, 0, 1)});
    } else {
        bShowTRTIconOnLine = 1;
        set(d, {stroke(kGrey, 0, 2), stroke(kWhite, 4, 1)});
    }
}

// Difficulties without a case, including the 0 that stands for no list, come out light grey.
uint16_t skiColour(uint8_t difficulty)
{
    switch (difficulty) {
    case 5:
    case 10:
        return kGreen;
    case 6:
        return kBlue;
    case 7:
        return kRed;
    case 8:
    case 11:
    case 12:
    case 13:
        return kBlack;
    default:
        return kLightGrey;
    }
}

} // namespace

void pl_ClearTrailState()
{
    bShowTRTIconOnLine = 0;
    bShowDirectionOnLine = 0;
    bShowNameOnLine = 0;
    isLineofOpMode = 0;
    drawDiamondInfo = {0, 0};
}

// Recognised types return early through nameStep; everything else falls to defaultStep with
// isLineofOpMode left at 0. A fatal read returns at once, possibly with the trail state partly
// updated.
KtxStatus pl_SetLinePerDifficoulties(MapContext* map, FeatureInfo* feature, LineDescription* d)
{
    float range = 0.0f;
    KtxStatus result = ctk2r_GetViewRange(map, &range);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Both limits are inclusive: 0.25 gives 5, 1.0 gives 3 and 1.5 gives 2.
    const uint8_t w = range <= 0.25f ? 5 : range <= 1.0f ? 3 : 2;
    const bool near = range <= 1.0f;
    AttributeValue types{};
    result = pl_ReadAttribute(map, feature, PL_ATTR_LVXTRT, &types);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool present = result == KTX_SUCCESS;
    const uint32_t n = present ? types.number : 0;
    isLineofOpMode = 0;
    bool zero = false;
    if (OpMode == kSkiEdition && present) {
        // Position of the first type 1 or 20, kept because it also selects the difficulty. The
        // 64-bit type holds any uint32_t index beside the -1 for none.
        int64_t run = -1;
        bool two = false;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t t = types.bytes[i];
            if ((t == 1 || t == 20) && run < 0) {
                run = i;
            }
            two = two || t == 2;
            zero = zero || t == 0;
        }
        // Type 1 or 20 wins over type 2 wherever they stand in the list, and a zero type matters
        // only if neither rule applies.
        if (run >= 0) {
            bShowTRTIconOnLine = 0;
            uint8_t difficulty = 0;
            result = difficultyAt(map, feature, static_cast<uint32_t>(run), &difficulty);
            if (ktx_IsFatal(result)) {
                return result;
            }
            set(d, {stroke(skiColour(difficulty), 0, w)});
            // Difficulties 11 to 13 share the black stroke, so the diamond is what tells them
            // apart.
            if (difficulty >= kFirstDiamond && difficulty <= kLastDiamond) {
                drawDiamondInfo = {1, difficulty};
            }
            return nameStep(map, feature);
        }
        if (two) {
            bShowTRTIconOnLine = 0;
            set(d, {stroke(kBlue, 0, w)});
            if (near) {
                d->styles[d->count++] = stroke(kWhite, 4, 1);
            }
            return nameStep(map, feature);
        }
    } else if (OpMode == kHikingEdition && present) {
        bool eighteen = false, three = false;
        // Unlike the ski search, this keeps the last match: types {6, 3, 6} give position 2.
        int64_t six = -1;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t t = types.bytes[i];
            eighteen = eighteen || t == 18;
            three = three || t == 3;
            zero = zero || t == 0;
            if (t == 6) {
                six = i;
            }
        }
        // Precedence is 18, then 6, then 3, whatever the order in the list.
        if (eighteen) {
            bShowTRTIconOnLine = 0;
            set(d, {stroke(kRed, 0, w)});
            if (near) {
                d->styles[d->count++] = stroke(kBlack, 0, 1);
            }
            return nameStep(map, feature);
        }
        if (six >= 0) {
            bShowTRTIconOnLine = 0;
            uint8_t difficulty = 0;
            result = difficultyAt(map, feature, static_cast<uint32_t>(six), &difficulty);
            if (ktx_IsFatal(result)) {
                return result;
            }
            // A difficulty outside 1 to 4, including a missing one, gets a single thin patterned
            // black stroke instead of the red one.
            if (difficulty >= 1 && difficulty <= 4) {
                set(d, {stroke(kRed, 0, w)});
                if (near) {
                    static constexpr LineStyle kCentre[4] = {
                        {kYellow, 0, 1, 0, 0}, {kYellow, 4, 1, 0, 0}, {kYellow, 2, 1, 0, 0}, {kBlack, 0, 1, 0, 0}};
                    // Difficulty 3 takes entry 2, the yellow centre with pattern 2, drawn over the
                    // red stroke.
                    d->styles[d->count++] = kCentre[difficulty - 1];
                }
            } else {
                set(d, {stroke(kBlack, 4, 1)});
            }
            return nameStep(map, feature);
        }
        if (three) {
            bShowTRTIconOnLine = 0;
            set(d, {stroke(kBlue, 0, w)});
            if (near) {
                d->styles[d->count++] = stroke(kWhite, 4, 1);
            }
            return nameStep(map, feature);
        }
    }
    if (present && OpMode != kSkiEdition && OpMode != kHikingEdition) {
        for (uint32_t i = 0; i < n; ++i) {
            zero = zero || types.bytes[i] == 0;
        }
    }
    // A present but empty list counts as neither missing nor zero, so it gets the grey strokes.
    defaultStep(!present || zero, range, d);
    return KTX_SUCCESS;
}

KtxStatus pl_SelectIconPerLVXTRTAttr(uint32_t trailType, IconChoice* icon)
{
    icon->table = PL_TABLE_LVX_POINT;
    icon->zoomX = icon->zoomY = 1;
    // Types past the table's 21 entries get no icon, as do types 0 and 19.
    icon->index = trailType < sizeof kTrailIcons ? kTrailIcons[trailType] : PL_NO_ICON;
    // Without an icon the pivots stay as the caller left them; the index must not be used on the
    // pivot table then.
    if (icon->index != PL_NO_ICON) {
        icon->pivotX = LVX_Pivot_Table_Point[icon->index].x;
        icon->pivotY = LVX_Pivot_Table_Point[icon->index].y;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_SelectIconPerCATCONAttr(MapContext* map, FeatureInfo* feature, IconChoice* icon)
{
    icon->table = PL_TABLE_LVX_POINT;
    icon->zoomX = icon->zoomY = 1;
    icon->index = PL_NO_ICON;
    AttributeValue value{};
    const KtxStatus result = pl_ReadAttribute(map, feature, PL_ATTR_CATCON, &value);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The range check keeps the subtraction inside the seven entries: category 5 reads entry 2,
    // which is icon 4.
    if (result == KTX_SUCCESS && value.number >= 3 && value.number <= 9) {
        icon->index = kLiftIcons[value.number - 3];
        icon->pivotX = LVX_Pivot_Table_Point[icon->index].x;
        icon->pivotY = LVX_Pivot_Table_Point[icon->index].y;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_SelectIconPerDiamonAttr(IconChoice* icon)
{
    icon->table = PL_TABLE_LVX_DIAMOND;
    icon->zoomX = icon->zoomY = 1;
    icon->index = PL_NO_ICON;
    // The value is checked as well as the flag because it becomes a table index: 11 to 13 map to
    // bitmaps 0 to 2.
    if (drawDiamondInfo.flag && drawDiamondInfo.value >= kFirstDiamond && drawDiamondInfo.value <= kLastDiamond) {
        icon->index = static_cast<uint8_t>(drawDiamondInfo.value - kFirstDiamond);
        icon->pivotX = LVX_Pivot_Table_Diamon_Point[icon->index].x;
        icon->pivotY = LVX_Pivot_Table_Diamon_Point[icon->index].y;
    }
    return KTX_SUCCESS;
}

int32_t pl_getShowTRTIconOnLine() { return bShowTRTIconOnLine; }

int32_t pl_getDiamondonTrailInfo() { return drawDiamondInfo.flag; }
