// Point symbol rules by layer: control points, fishing areas, land points,
// landmarks, obstructions, elevation peaks, restricted areas, rocks,
// services, shoreline constructions, track and route points, water
// features, wrecks, panoramic photos, route markers, valley bottoms and the
// general bitmaps.
#include "chart/plot/pl_rules.h"

#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_nav.h"
#include "chart/plot/pl_rules_priv.h"
#include "chart/plot/pl_util.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/chart_status.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// Chooses the bitmap, pivot and sometimes the label of a point feature, with one rule for each
// kind of layer. A rule reads the feature's attributes, combines them with the settings in its
// PointStatics argument and fills the icon; where nothing fits it leaves the icon as the caller
// cleared it and still succeeds. The globals here belong to the plotting and legend path and reach
// the rules only as a copy, because the 3D view calls the same rules with settings of its own. A
// rule must therefore take its settings from that argument.
int32_t Presentation = 1;
int32_t LightSectorOn = 1;
// The legend mode of pl_ProcessPointLayer overwrites this with 1; the next pl_StartPointLayer sets
// it from the settings again.
int32_t OldEyesOn = 1;
int32_t DisplayMode = 1;
// In radians; pl_DrawPP converts it to degrees.
double RotAngle = 0.0;
// Changes with the layer being drawn and is written before each feature's symbol is chosen.
uint8_t Catann = 0;

// A snapshot, so the globals and the pivot table have to be set before the call. The last field
// marks drawing as on; pl_ProcessPointLayer clears it for the legend.
PointStatics pl_DrawingStatics()
{
    return PointStatics{Presentation, LightSectorOn, OldEyesOn, DisplayMode, RotAngle, Catann, Pivot_Table_Point, 1};
}

using namespace plrules;

namespace {

// Attributes.
constexpr uint16_t kCatctr = 19, kCatlnd = 37, kCatslo = 63, kFunctn = 89, kCatlmk = 36, kCatpra = 48;
constexpr uint16_t kCatsil = 59, kWatlev = 151, kCatwrk = 70, kCatslc = 62, kOrient = 110, kTrafic = 136;
constexpr uint16_t kComcha = 74, kObjnam = 109, kCatrea = 52, kCatmrk = 257, kLvxtrt = 230, kLvxtri = 256;

// Classes.
constexpr uint8_t kCtrpnt = 35, kMarcul = 92, kLndrgn = 77, kSlogrd = 132, kBuisgl = 19, kForstc = 57;
constexpr uint8_t kLndmrk = 76, kPrdare = 107, kSiltnk = 128, kLndelv = 75, kResare = 120, kCgusta = 27;
constexpr uint8_t kPilbop = 100, kRscsta = 123, kSistat = 129, kSistaw = 130, kSlcons = 131, kRdocal = 117;
constexpr uint8_t kRapids = 114, kWatfal = 156, kDamcon = 39, kWrecks = 159, kPoiwrk = 213, kPanpho = 215;
constexpr uint8_t kRutmrk = 216, kVlybot = 217;
constexpr int32_t kTextColourSlot = 10;  // the chart area's drawing (text) colour

uint8_t RockTable(bool large) { return large ? PL_OE_ICON_TABLE_WRO.id : PL_ICON_TABLE_WRO.id; }

// Near: the rock table (large in size 2) with n; far: the small rock table
// with n - 1, or the rock table with n in size 2.
void RockChoice(const PointStatics& s, IconChoice* icon, bool near, int32_t n)
{
    if (near) {
        Choose(s, icon, RockTable(Large(s)), static_cast<uint8_t>(n));
    } else if (Large(s)) {
        Choose(s, icon, PL_ICON_TABLE_WRO.id, static_cast<uint8_t>(n));
    } else {
        Choose(s, icon, PL_ICON_TABLE_SMALLWRO.id, static_cast<uint8_t>(n - 1));
    }
}

// The text of a text-id attribute into the label, at most 1023 characters.
KtxStatus Label(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint16_t code, IconChoice* icon)
{
    const Attr a = Get(map, feature, code);
    if (!a.present) {
        return a.status;
    }
    // Goes in as the room available, one less than the buffer to leave space for the terminator,
    // and comes back as the text's length.
    int32_t length = PL_LABEL_CHARS - 1;
    const KtxStatus result = xp_ch2_GetResourceText(static_cast<uint16_t>(a.value.number), resources,
                                                    reinterpret_cast<uint8_t*>(icon->text), &length);
    if (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT) {
        icon->text[0] = '\0';
        return result;
    }
    // The returned length is limited at both ends before it is used as an index, so the terminator
    // lands inside the buffer.
    icon->text[length < 0 ? 0 : length > PL_LABEL_CHARS - 1 ? PL_LABEL_CHARS - 1 : length] = '\0';
    return KTX_SUCCESS;
}

} // namespace

// Sets the state that means nothing to draw: the drawing code tests the index against PL_NO_ICON
// and the text for being empty.
void pl_ClearIcon(IconChoice* icon)
{
    icon->table = 0;
    icon->index = PL_NO_ICON;
    icon->zoomX = 1;
    icon->zoomY = 1;
    icon->text[0] = '\0';
    icon->pivotX = 0;
    icon->pivotY = 0;
}

// Leaves the text alone, so a label may be read before or after the symbol. With no icon the pivot
// lookup is skipped and the pivot is (0, 0).
void pl_ChooseIcon(IconChoice* icon, uint8_t table, uint8_t index, const PlPivot* pointPivots)
{
    icon->table = table;
    icon->index = index;
    icon->zoomX = 1;
    icon->zoomY = 1;
    int32_t x = 0, y = 0;
    if (index != PL_NO_ICON) {
        pl_TablePivot(table, index, &x, &y, pointPivots);
    }
    icon->pivotX = x;
    icon->pivotY = y;
}

// Covers layers that have no rule in pl_PointRuleOf and use one bitmap for all their features. Any
// other code returns general 0, and then no symbol is chosen.
PointDefault pl_PointDefault(uint8_t layerCode)
{
    switch (layerCode) {
    case 12: return {1, 0};
    case 20: return {1, 2};
    case 52: return {1, 10};
    case 68: return {1, 22};
    case 72: return {1, 10};
    case 80: return {1, 18};
    case 96: return {1, 32};
    case 132: return {1, 10};
    case 144: return {1, 49};
    case 152: return {1, 10};
    case 160: return {1, 8};
    case 164: return {1, 10};
    case 168: return {1, 19};
    default: return {0, PL_NO_ICON};
    }
}

KtxStatus pl_ProcessGeneralBitmaps(const PointStatics& s, uint8_t layerCode, IconChoice* icon)
{
    const PointDefault d = pl_PointDefault(layerCode);
    if (d.general) {
        Choose(s, icon, PointBySize(s), d.bitmap);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawControlPoint(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    const Attr category = Get(map, feature, kCatctr);
    // Without a category there is no symbol in any presentation, not even the general bitmap 8.
    if (!category.present) {
        return Ok(category.status);
    }
    if (s.presentation == 2 && feature->code == kCtrpnt) {
        static const uint8_t byCategory[5] = {PL_NO_ICON, 45, 31, 17, 1};
        const uint32_t c = category.first();
        // The range check guards the table; a category above 4 is drawn without a symbol.
        if (c >= 1 && c <= 4) {
            Choose(s, icon, PointBySize(s), byCategory[c]);
        }
    } else if (s.presentation == 1 || s.presentation == 2) {
        Choose(s, icon, PointBySize(s), 8);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawFisharea(const PointStatics& s, MapContext*, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (s.presentation == 2) {
        Choose(s, icon, PointBySize(s), feature->code == kMarcul ? 23 : 16);
    } else if (s.presentation == 1) {
        Choose(s, icon, PointBySize(s), 16);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawLandPoint(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code == kLndrgn) {
        const Attr a = Get(map, feature, kCatlnd);
        if (ktx_IsFatal(a.status)) {
            return a.status;
        }
        // For a list, number holds the count of entries and bytes the entries; a plain value
        // counts as one. Zero, or three and more, falls through to the general symbol at the end.
        const uint32_t n = a.present ? (a.value.kind == CH2_VALUE_LIST ? a.value.number : 1) : 0;
        if (n == 1) {
            switch (a.first()) {
            case 2:
            case 12: Choose(s, icon, kOutdoor, 82); return KTX_SUCCESS;
            case 11: Choose(s, icon, kOutdoor, 16); return KTX_SUCCESS;
            case 13: Choose(s, icon, kOutdoor, 84); return KTX_SUCCESS;
            case 14:
            case 17: Choose(s, icon, kOutdoor, 83); return KTX_SUCCESS;
            case 18: Choose(s, icon, kPoint, 24); return KTX_SUCCESS;
            default: break;
            }
        } else if (n == 2) {
            const uint8_t x = a.value.bytes[0], y = a.value.bytes[1];
            // The entries may come in either order, so {12, 2} and {2, 12} both give 82. A mixed
            // pair such as {2, 14} gets the general symbol.
            if ((x == 2 && y == 12) || (x == 12 && y == 2)) {
                Choose(s, icon, kOutdoor, 82);
                return KTX_SUCCESS;
            }
            if ((x == 14 && y == 17) || (x == 17 && y == 14)) {
                Choose(s, icon, kOutdoor, 83);
                return KTX_SUCCESS;
            }
        }
    } else if (feature->code == kSlogrd) {
        const Attr a = Get(map, feature, kCatslo);
        if (ktx_IsFatal(a.status)) {
            return a.status;
        }
        if (a.present && a.first() == 4) {
            Choose(s, icon, kOutdoor, 72);
            return KTX_SUCCESS;
        }
    }
    Choose(s, icon, kPoint, 20);
    return KTX_SUCCESS;
}

// All four attributes are read first, and a fatal status on one of them stops the rule even when
// the class would not use it. The simple presentation shows one bitmap for everything; the
// detailed one goes by class, then category, with the function refining some choices.
KtxStatus pl_DrawLandmark(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    const Attr function = Get(map, feature, kFunctn);
    const Attr landmark = Get(map, feature, kCatlmk);
    const Attr production = Get(map, feature, kCatpra);
    const Attr silo = Get(map, feature, kCatsil);
    for (const Attr* a : {&function, &landmark, &production, &silo}) {
        if (ktx_IsFatal(a->status)) {
            return a->status;
        }
    }
    if (s.presentation == 1) {
        Choose(s, icon, PointBySize(s), 21);
        return KTX_SUCCESS;
    }
    if (s.presentation != 2) {
        return KTX_SUCCESS;
    }
    // 255 stands for no function and lies outside all the ranges tested below.
    const uint32_t f = function.present ? function.first() : 255;
    const bool building = f == 20 || f == 21;
    const bool religious = f >= 29 && f <= 31;
    int32_t index = 21;
    switch (feature->code) {
    case kBuisgl:
        // Functions 20 and 21 give 4, 22 to 25 give 42, 26 and 27 give 28, 35 gives 43; anything
        // else, or no function, gives 2.
        index = building ? 4 : (f >= 22 && f <= 25) ? 42 : (f == 26 || f == 27) ? 28 : f == 35 ? 43 : 2;
        break;
    case kForstc:
        index = 15;
        break;
    case kLndmrk:
        switch (landmark.present ? landmark.first() : 0) {
        case 1:
            // The one landmark taken from the navaid tables, so it returns here instead of going
            // through the point table below.
            Choose(s, icon, Large(s) ? PL_OE_ICON_TABLE_NAVAIDS.id : PL_ICON_TABLE_NAVAIDS.id, 152);
            return KTX_SUCCESS;
        case 2: index = 7; break;
        case 3: index = 5; break;
        case 4: index = 11; break;
        case 5: index = 14; break;
        case 6: index = 13; break;
        case 7: index = religious ? 29 : 30; break;
        case 9:
        case 10:
        case 12:
        case 13: index = 25; break;
        case 15: index = building ? 4 : 21; break;
        // Category 17 with function 20 gives 4, with function 30 gives 46, and without a function
        // 47.
        case 17: index = building ? 4 : religious ? 46 : 47; break;
        case 18: index = 51; break;
        case 19: index = 50; break;
        case 20: index = building ? 4 : (f == 26 || f == 27) ? 28 : 21; break;
        default: index = 21; break;
        }
        break;
    case kPrdare:
        switch (production.present ? production.first() : 0) {
        case 1:
        case 2: index = 24; break;
        case 5: index = 13; break;
        case 8: index = 43; break;
        case 9: index = 50; break;
        default: index = 41; break;
        }
        break;
    case kSiltnk:
        switch (silo.present ? silo.first() : 0) {
        case 2: index = 44; break;
        case 3: index = 47; break;
        case 4: index = 48; break;
        default: index = 43; break;
        }
        break;
    default:
        break;
    }
    Choose(s, icon, PointBySize(s), static_cast<uint8_t>(index));
    return KTX_SUCCESS;
}

// The feature itself is not read; nearness, size and palette decide. RockChoice does not fit here,
// because the light bitmap is 0 in the small table too, while the dark one moves from 9 to 8.
KtxStatus pl_DrawObstructions(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo*, IconChoice* icon)
{
    bool known = false;
    const bool near = Near(map, &known);
    const bool dark = s.displayMode == PL_DARK_PALETTE;
    if (near) {
        Choose(s, icon, RockTable(Large(s)), dark ? 9 : 0);
    } else if (Large(s)) {
        Choose(s, icon, PL_ICON_TABLE_WRO.id, dark ? 9 : 0);
    } else {
        Choose(s, icon, PL_ICON_TABLE_SMALLWRO.id, dark ? 8 : 0);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_ProcessElevationPeak(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kLndelv) {
        return KTX_SUCCESS;
    }
    const Attr name = Get(map, feature, kObjnam);
    if (ktx_IsFatal(name.status)) {
        return name.status;
    }
    // The name only selects the symbol; its text is not put into the label.
    Choose(s, icon, name.present ? kOutdoor : kPoint, name.present ? 72 : 10);
    return KTX_SUCCESS;
}

KtxStatus pl_ProcessRestrictedArea(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kResare) {
        return KTX_SUCCESS;
    }
    const Attr category = Get(map, feature, kCatrea);
    if (ktx_IsFatal(category.status)) {
        return category.status;
    }
    // Looks through the whole list, so 5 counts in any place. Other restricted areas get no
    // symbol.
    if (category.present && category.contains(5)) {
        Choose(s, icon, kOutdoor, 85);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawRocks(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    const Attr level = Get(map, feature, kWatlev);
    if (ktx_IsFatal(level.status)) {
        return level.status;
    }
    const bool dark = s.displayMode == PL_DARK_PALETTE;
    int32_t n = 2;
    // Levels 3 and 5 have bitmaps of their own for the dark palette, level 4 is the same in both.
    // Level 3 in the dark gives 10, which is bitmap 9 of the small table when far in normal size.
    switch (level.present ? level.first() : 0) {
    case 3: n = dark ? 10 : 3; break;
    case 4: n = 4; break;
    case 5: n = dark ? 11 : 5; break;
    default: n = 2; break;
    }
    bool known = false;
    RockChoice(s, icon, Near(map, &known), n);
    return KTX_SUCCESS;
}

KtxStatus pl_DrawServices(const PointStatics& s, MapContext*, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    const uint8_t c = feature->code;
    if (s.presentation == 2) {
        const uint8_t index = c == kCgusta ? 3 : c == kPilbop ? 33 : c == kRscsta ? 36
                              : (c == kSistat || c == kSistaw) ? 38 : 17;
        Choose(s, icon, PointBySize(s), index);
    } else if (s.presentation == 1) {
        // The simple presentation tells only pilot boarding places from the rest.
        Choose(s, icon, PointBySize(s), c == kPilbop ? 33 : 38);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawShoreline(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kSlcons) {
        Choose(s, icon, PointBySize(s), 27);
        return KTX_SUCCESS;
    }
    const Attr category = Get(map, feature, kCatslc);
    if (ktx_IsFatal(category.status)) {
        return category.status;
    }
    // Shoreline constructions show a symbol for category 12 only, whereas other classes of the
    // layer get bitmap 27 without any attribute being read.
    if (category.present && category.first() == 12) {
        Choose(s, icon, PointBySize(s), 34);
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawTrackRoute(const PointStatics& s, MapContext* map, ResourceContext* resources, FeatureInfo* feature, IconChoice* icon)
{
    const Attr orient = Get(map, feature, kOrient);
    const Attr traffic = Get(map, feature, kTrafic);
    if (ktx_IsFatal(orient.status)) {
        return orient.status;
    }
    if (ktx_IsFatal(traffic.status)) {
        return traffic.status;
    }
    const uint8_t table = Large(s) ? PL_OE_ICON_TABLE_TRACKROUTE.id : PL_ICON_TABLE_TRACKROUTE.id;
    const double o = orient.present ? orient.real() : 0.0;
    if (feature->code != kRdocal) {
        // The index layout is 0 for no usable traffic value, 1 to 16 for one-way, 17 to 24 for
        // two-way and 25 for other classes.
        Choose(s, icon, table, 25);
    } else if (o >= 0.0 && o <= 360.0) {
        const uint32_t t = traffic.present ? traffic.first() : 0;
        if (t == 3) {
            // Sixteen steps of 22.5 degrees: 100 is step 4, so index 5. 360 would be step 16 and
            // is held at 15 to stay out of the two-way bitmaps.
            const int32_t step = static_cast<int32_t>(o / 22.5);
            Choose(s, icon, table, static_cast<uint8_t>(1 + (step > 15 ? 15 : step)));
        } else if (t == 4) {
            // Two-way traffic looks the same after half a turn, so eight steps are enough: 200
            // becomes 20, step 0, index 17. 360 becomes 180, step 8, and is held at 7.
            const double half = o >= 180.0 ? o - 180.0 : o;
            const int32_t step = static_cast<int32_t>(half / 22.5);
            Choose(s, icon, table, static_cast<uint8_t>(17 + (step > 7 ? 7 : step)));
        } else {
            Choose(s, icon, table, 0);
        }
    }
    WinColorInput colour{kTextColourSlot, 0x0000};
    // The legend and the 3D view must not touch the chart area. When plotting, this makes black
    // the colour in which pl_DrawPointFeature prints the label.
    if (s.drawing && plChartLayoutWin) {
        const KtxStatus result = WN_CHSetColor(plChartLayoutWin, &colour, plscrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return Ok(Label(map, resources, feature, kComcha, icon));
}

KtxStatus pl_ProcessWaterLines(const PointStatics& s, MapContext*, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    switch (feature->code) {
    case kRapids: Choose(s, icon, kOutdoor, 86); break;
    case kWatfal: Choose(s, icon, kOutdoor, 89); break;
    case kDamcon: Choose(s, icon, kOutdoor, 87); break;
    default: Choose(s, icon, kPoint, 12); break;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_DrawWrecks(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code == kPoiwrk) {
        // Takes the full-size rock table without asking whether the view is near, unlike the
        // wrecks below.
        Choose(s, icon, RockTable(Large(s)), 1);
        return KTX_SUCCESS;
    }
    if (feature->code != kWrecks) {
        return KTX_SUCCESS;
    }
    const Attr category = Get(map, feature, kCatwrk);
    if (ktx_IsFatal(category.status)) {
        return category.status;
    }
    const uint32_t c = category.present ? category.first() : 0;
    // Category 2 gives 7, or 12 in the dark palette, category 5 gives 8, and everything else, a
    // missing category included, gives 6.
    const int32_t n = c == 2 ? (s.displayMode == PL_DARK_PALETTE ? 12 : 7) : c == 5 ? 8 : 6;
    bool known = false;
    RockChoice(s, icon, Near(map, &known), n);
    return KTX_SUCCESS;
}

KtxStatus pl_DrawPP(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kPanpho) {
        return KTX_SUCCESS;
    }
    const Attr orient = Get(map, feature, kOrient);
    if (ktx_IsFatal(orient.status)) {
        return orient.status;
    }
    const uint8_t table = Large(s) ? PL_OE_ICON_TABLE_PANOROMIC.id : PL_ICON_TABLE_PANOROMIC.id;
    if (!orient.present) {
        Choose(s, icon, table, 0);
        return KTX_SUCCESS;
    }
    // An infinite or undefined angle is replaced first, since converting it to an integer below
    // would be undefined.
    const double limited = std::isfinite(s.rotAngle) ? s.rotAngle : 0.0;
    const int32_t d = static_cast<int32_t>(std::fmod(limited * 57.29577951308, 360.0));
    // The arrow is drawn relative to the turned chart. Orientation 10 at a rotation of 30 gives
    // -20, and at 200 it gives 10 + 160 = 170.
    double v = d > 180 ? orient.real() + (360 - d) : orient.real() - d;
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    // These three steps bring the value into 0 to 360: -20 becomes 340 in the first, 380 becomes
    // 20 in the second. -400 becomes -40 in the first and 320 in the third.
    if (v < 0.0) {
        v = 360.0 - std::fabs(v);
    }
    if (v >= 360.0) {
        v = std::fmod(v, 360.0);
    }
    if (v < 0.0) {
        v = std::fmod(v, 360.0) + 360.0;
    }
    // 340 gives 351.25 / 22.5, cut to 15. The remainder by 16 brings values near the full circle
    // back to 0: 350 gives 16, which becomes 0.
    const uint8_t index =
        (v < 22.5 || v == 360.0) ? 0 : static_cast<uint8_t>(static_cast<int32_t>((v + 11.25) / 22.5) % 16);
    Choose(s, icon, table, index);
    return KTX_SUCCESS;
}

KtxStatus pl_ProcessRouteMarker(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kRutmrk) {
        return KTX_SUCCESS;
    }
    const Attr category = Get(map, feature, kCatmrk);
    // No category means no symbol, and so does any category other than 1 and 3.
    if (!category.present) {
        return Ok(category.status);
    }
    const uint32_t c = category.first();
    if (c == 1) {
        const Attr types = Get(map, feature, kLvxtrt);
        if (ktx_IsFatal(types.status)) {
            return types.status;
        }
        if (!types.present) {
            return KTX_SUCCESS;
        }
        // The groups are in order of priority and stand for bitmaps 74 to 78. A marker with types
        // 10 and 6 gets 74, because the first group is searched through before the second,
        // whatever the order in the feature's list.
        static const std::initializer_list<uint8_t> kinds[5] = {
            {6, 12, 13, 15, 16, 18}, {8, 10, 14}, {2, 3, 4, 11}, {5, 9, 17}, {7}};
        for (int k = 0; k < 5; ++k) {
            for (uint8_t v : kinds[k]) {
                if (types.contains(v)) {
                    Choose(s, icon, kOutdoor, static_cast<uint8_t>(74 + k));
                    return KTX_SUCCESS;
                }
            }
        }
    } else if (c == 3) {
        const Attr type = Get(map, feature, kLvxtri);
        if (ktx_IsFatal(type.status)) {
            return type.status;
        }
        static const uint8_t byType[18] = {PL_NO_ICON, 72, 56, 57, 70, 71, 64, 65, 66,
                                           67,         68, 69, 58, 59, 60, 61, 62, 63};
        const uint32_t t = type.present ? type.first() : 0;
        // A missing type reads as 0 and stays without a symbol; type 8 gives bitmap 66.
        if (t >= 1 && t <= 17) {
            Choose(s, icon, kOutdoor, byType[t]);
        }
    }
    return KTX_SUCCESS;
}

KtxStatus pl_ProcessValleyBottom(const PointStatics& s, MapContext*, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code == kVlybot) {
        Choose(s, icon, kOutdoor, 79);
    }
    return KTX_SUCCESS;
}

// The label is read for each class before the symbol is chosen, and a non-fatal failure there just
// leaves it empty. Plotted annotations are then placed by DrawAnnotation, which also picks the
// label colour from the bitmap index chosen here.
KtxStatus pl_DrawAnnotation(const PointStatics& s, MapContext* map, ResourceContext* resources, FeatureInfo* feature, IconChoice* icon)
{
    constexpr uint8_t kAnnota = 201;
    // Compared with the layer's catann value, not with its layer code, which is 16 for
    // annotations.
    constexpr uint8_t kAnnotationLayer = 208;
    constexpr uint16_t kSubcat = 199;
    const KtxStatus label = Label(map, resources, feature, kObjnam, icon);
    if (ktx_IsFatal(label)) {
        return label;
    }
    if (feature->code != kAnnota) {
        // Bitmap 10 is the index for which DrawAnnotation keeps the layer's label colour.
        Choose(s, icon, PointBySize(s), 10);
        return KTX_SUCCESS;
    }
    // Annotations of other layer kinds consist of text alone.
    if (s.catann != kAnnotationLayer) {
        return KTX_SUCCESS;
    }
    const Attr sub = Get(map, feature, kSubcat);
    if (ktx_IsFatal(sub.status)) {
        return sub.status;
    }
    // An absent or unlisted subcategory also leaves only the text.
    switch (sub.present ? sub.first() : 0) {
    case 1: Choose(s, icon, PointBySize(s), 40); break;
    case 2: Choose(s, icon, PointBySize(s), 39); break;
    case 3: Choose(s, icon, PointBySize(s), 35); break;
    case 5: Choose(s, icon, PointBySize(s), 6); break;
    default: break;
    }
    return KTX_SUCCESS;
}
