// Navaids and lights standing at one position: each feature opens the next
// group of its kind with the attributes its rule reads, and gets the symbol
// of its group; a light with a sector takes the sector-light bitmaps.
#include "chart/plot/pl_point.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

namespace {

// Gives each navaid or light at a position its own group record and picks the icon drawn for it.
// pl_GroupNavaidOrLight sends a feature to GroupLight or GroupNavaid, which takes the next free
// slot of the caller's table, copies the attributes into it and turns them into a bitmap through
// pl_FillGroupIcon. A light's symbol also depends on the navaid table, so the navaids of a
// position have to be grouped before its lights. The tables must be cleared before a position
// starts, because absent attributes leave some slots untouched.
constexpr uint8_t kLights = 71;
constexpr uint16_t kColour = 72, kCatlit = 35, kLitvis = 102, kSectr1 = 122, kSectr2 = 123;
constexpr uint16_t kCatras = 51, kTopshp = 135, kMarsys = 103, kBoyshp = 2, kBcnshp = 1, kCatcam = 11;
constexpr uint8_t kSectorLight = 52, kSectorLightOnNavaid = 53;

// Up to 15 values of a list (or the single value) into the slots; the count.
KtxStatus CopyValues(MapContext* map, FeatureInfo* feature, uint16_t code, int32_t* slots, int32_t* count)
{
    const Attr a = Get(map, feature, code);
    // Only a fatal status ends the read; a milder one, such as an attribute listed without a
    // value, goes on and counts as absent.
    if (ktx_IsFatal(a.status)) {
        return a.status;
    }
    int32_t n = 0;
    // An absent attribute leaves the slots as they were but still reports a count of 0, so the
    // unset marks must already be there from clearing the table.
    if (a.present) {
        if (a.value.kind == CH2_VALUE_LIST) {
            // The loop is bounded by the list's own count, the bytes a value can hold and the 15
            // slots, so a list of 20 colours fills 15 slots at most.
            for (uint32_t i = 0; i < a.value.number && i < CH2_VALUE_BYTES && n < PL_GROUP_VALUES; ++i) {
                slots[n++] = a.value.bytes[i];
            }
        } else {
            slots[n++] = static_cast<int32_t>(a.value.number);
        }
    }
    if (count) {
        *count = n;
    }
    return KTX_SUCCESS;
}

// Unlike CopyValues this writes the slot for an absent attribute too, as PL_UNSET; only a fatal
// read leaves it alone.
KtxStatus SingleValue(MapContext* map, FeatureInfo* feature, uint16_t code, int32_t* slot)
{
    const Attr a = Get(map, feature, code);
    if (ktx_IsFatal(a.status)) {
        return a.status;
    }
    *slot = a.present ? static_cast<int32_t>(a.first()) : PL_UNSET;
    return KTX_SUCCESS;
}

// A sector limit: a present value is stored and sets the flag; one listed
// without a value sets the flag and stays unset.
KtxStatus SectorLimit(MapContext* map, FeatureInfo* feature, uint16_t code, double* limit, int32_t* flag)
{
    const Attr a = Get(map, feature, code);
    if (ktx_IsFatal(a.status)) {
        return a.status;
    }
    // Neither branch clears the flag, so the calls for the two limits combine: one limit, even
    // without a value, is enough to mark a sector. An attribute that isn't listed changes nothing.
    if (a.present) {
        *limit = a.real();
        *flag = 1;
    } else if (a.status == CH2_NO_VALUE) {
        *flag = 1;
    }
    return KTX_SUCCESS;
}

// Whether the navaids of the position hold a beacon or a buoy.
bool OnNavaid(const NavaidGroupData* navaids, int32_t presentation)
{
    // last is the index of the newest group, hence the inclusive test; an empty table has -1 and
    // skips the loop.
    for (int32_t i = 0; i <= navaids->last && i < PL_POSITION_GROUPS; ++i) {
        const uint8_t c = navaids->classes[i];
        const bool buoy = c >= 12 && c <= 16;
        // Classes 12 to 16 count in either presentation, 5 to 9 and 11 only in presentation 2.
        // Class 7 thus gives true for presentation 2 and false for 1, while class 10 never counts.
        if (buoy || (presentation == 2 && (c == 11 || (c >= 5 && c <= 9)))) {
            return true;
        }
    }
    return false;
}

PlSymbol SectorLightSymbol(const PointStatics& s, const MapContext* map, bool onNavaid, int32_t symbolSize)
{
    const bool large = symbolSize == PL_SIZE_LARGE;
    const uint8_t point = large ? PL_OE_ICON_TABLE_POINT.id : PL_ICON_TABLE_POINT.id;
    // Outside presentation 2 there is one sector-light bitmap, whatever the light stands on; only
    // the table follows the symbol size.
    if (s.presentation != 2) {
        return {point, kSectorLight};
    }
    if (onNavaid) {
        return {point, kSectorLightOnNavaid};
    }
    bool known = false;
    if (Near(map, &known)) {
        return {large ? PL_OE_ICON_TABLE_NEW_LIGHTS.id : PL_ICON_TABLE_NEW_LIGHTS.id, 0};
    }
    // When Near is false the symbol drops one step: the large size takes the bitmap that the
    // normal size uses when Near is true, and the normal size takes one from the small-lights
    // table.
    return large ? PlSymbol{PL_ICON_TABLE_NEW_LIGHTS.id, 0} : PlSymbol{PL_ICON_TABLE_SMALL_LIGHTS.id, 4};
}

KtxStatus GroupLight(const PointStatics& s, MapContext* map, FeatureInfo* feature, LightGroupData* lights,
                     const NavaidGroupData* navaids, int32_t symbolSize, int32_t information, int32_t sectors,
                     IconChoice* icon)
{
    // With all 30 groups taken (last is 29) the light is skipped: the call succeeds and the icon
    // keeps what the caller had in it.
    if (lights->last + 1 >= PL_POSITION_GROUPS) {
        return KTX_SUCCESS;
    }
    // One index serves both arrays, so sectors[n] belongs to groups[n]. The slot is counted before
    // the reads, so it stays counted when one of them fails fatally.
    const int32_t n = ++lights->last;
    LightGroup& group = lights->groups[n];
    LightSector& sector = lights->sectors[n];
    KtxStatus result = CopyValues(map, feature, kColour, group.colours, nullptr);
    if (!ktx_IsFatal(result)) {
        result = CopyValues(map, feature, kCatlit, group.catlit, nullptr);
    }
    if (!ktx_IsFatal(result)) {
        result = CopyValues(map, feature, kLitvis, group.litvis, nullptr);
    }
    // Limits are read only if the caller asks for sectors and the settings have them on. Otherwise
    // the flag keeps its cleared state and the light gets an ordinary bitmap below.
    if (!ktx_IsFatal(result) && sectors && s.lightSectorOn == 2) {
        result = SectorLimit(map, feature, kSectr1, &sector.sectr1, &sector.flag);
        if (!ktx_IsFatal(result)) {
            result = SectorLimit(map, feature, kSectr2, &sector.sectr2, &sector.flag);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Looks at the navaids grouped so far; one added later doesn't change the icon chosen here.
    const bool onNavaid = OnNavaid(navaids, s.presentation);
    // A sector light's symbol ignores colours, catlit and litvis; these stay in the group but only
    // steer the ordinary light bitmap.
    if (sector.flag) {
        pl_FillGroupIcon(SectorLightSymbol(s, map, onNavaid, symbolSize), s.pointPivots, nullptr, icon, nullptr);
    } else {
        pl_FillGroupIcon(pl_ProcessLightBitmaps(map, onNavaid ? PL_ON_NAVAID : 0, &group, s.presentation, symbolSize,
                                                information),
                         s.pointPivots, nullptr, icon, nullptr);
    }
    return KTX_SUCCESS;
}

KtxStatus GroupNavaid(const PointStatics& s, MapContext* map, FeatureInfo* feature, NavaidGroupData* navaids,
                      int32_t symbolSize, IconChoice* icon)
{
    if (navaids->last + 1 >= PL_POSITION_GROUPS) {
        return KTX_SUCCESS;
    }
    const int32_t n = ++navaids->last;
    // Kept at the same index as the group; OnNavaid later reads it to tell whether a light stands
    // on a buoy or beacon.
    navaids->classes[n] = feature->code;
    NavaidGroup& group = navaids->groups[n];
    KtxStatus result = CopyValues(map, feature, kColour, group.colours, &group.colourCount);
    const struct {
        uint16_t code;
        int32_t* slot;
    } singles[] = {{kCatras, &group.catras}, {kTopshp, &group.topshp}, {kMarsys, &group.marsys},
                   {kBoyshp, &group.boyshp}, {kBcnshp, &group.bcnshp}, {kCatcam, &group.catcam}};
    // After a fatal status the remaining attributes are passed over, so the first failure is the
    // one returned.
    for (const auto& single : singles) {
        if (!ktx_IsFatal(result)) {
            result = SingleValue(map, feature, single.code, single.slot);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    pl_FillGroupIcon(pl_ProcessNavaidBitmaps(map, feature->code, &group, s.presentation, symbolSize), s.pointPivots,
                     nullptr, icon, nullptr);
    return KTX_SUCCESS;
}

} // namespace

namespace {

// Runs during static initialization for the tables below, so pl_ClearLightGroupData must not rely
// on objects of other source files that are themselves set up at run time.
LightGroupData ClearedLights()
{
    LightGroupData table{};
    pl_ClearLightGroupData(&table);
    return table;
}

NavaidGroupData ClearedNavaids()
{
    NavaidGroupData table{};
    pl_ClearNavaidGroupData(&table);
    return table;
}

} // namespace

LightGroupData wkLGD = ClearedLights();
NavaidGroupData wkNGD = ClearedNavaids();
LightGroupData gLGD = ClearedLights();
NavaidGroupData gNGD = ClearedNavaids();

PointStatics pl_PointStaticsOf(int32_t presentation, int32_t lightSectors, int32_t symbolSize, int32_t palette)
{
    PointStatics s{};
    s.presentation = presentation == 2 ? 2 : 1;
    // Folds the setting and the palette into 2 (on) or 1 (off): setting 3 gives 2 with palette 2
    // and 1 with palette 1, while setting 2 gives 2 with either.
    s.lightSectorOn = lightSectors == 2 || (lightSectors == 3 && palette == PL_DARK_PALETTE) ? 2 : 1;
    s.oldEyesOn = symbolSize == PL_SIZE_LARGE ? 2 : 1;
    s.displayMode = palette;
    s.rotAngle = 0.0;
    s.catann = 0;
    s.pointPivots = Pivot_Table_Point_PLTK;
    s.drawing = 0;
    return s;
}

KtxStatus pl_GroupNavaidOrLight(const PointStatics& s, MapContext* map, FeatureInfo* feature, LightGroupData* lights,
                                NavaidGroupData* navaids, int32_t symbolSize, int32_t information, int32_t sectors,
                                IconChoice* icon)
{
    // Every class other than 71 is stored as a navaid without a further check, so callers must
    // pass only lights and navaids.
    if (feature->code == kLights) {
        return GroupLight(s, map, feature, lights, navaids, symbolSize, information, sectors, icon);
    }
    return GroupNavaid(s, map, feature, navaids, symbolSize, icon);
}
