// Cultural features (layer 32): airfields, bridges, built-up areas, pylons
// and runways, always from the normal-size tables.
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

namespace {

constexpr uint8_t kAirare = 4, kBridge = 17, kBuaare = 18, kPylons = 108, kRunway = 125;
constexpr uint16_t kCatair = 8, kCatbua = 10, kCatrun = 56;

} // namespace

KtxStatus pl_DrawCulturalFeatures(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    switch (feature->code) {
    case kAirare: {
        const Attr category = Get(map, feature, kCatair);
        // Without the attribute no icon is chosen and the status goes back through Ok; the
        // built-up areas and runways below do the same.
        if (!category.present) {
            return Ok(category.status);
        }
        // The whole list is searched here, while the two category tests below look at the first
        // value only.
        if (category.contains(4)) {
            Choose(s, icon, kOutdoor, 80);
        } else {
            Choose(s, icon, PL_ICON_TABLE_PSGII.id, 0);
        }
        return KTX_SUCCESS;
    }
    case kBridge:
        Choose(s, icon, kOutdoor, 81);
        return KTX_SUCCESS;
    case kBuaare: {
        const Attr category = Get(map, feature, kCatbua);
        if (!category.present) {
            return Ok(category.status);
        }
        // A list of 11, 2 takes icon 16, but 2, 11 takes icon 9.
        if (category.first() == 11) {
            Choose(s, icon, kOutdoor, 16);
        } else {
            Choose(s, icon, kPoint, 9);
        }
        return KTX_SUCCESS;
    }
    case kPylons:
        Choose(s, icon, kPoint, 17);
        return KTX_SUCCESS;
    case kRunway: {
        const Attr category = Get(map, feature, kCatrun);
        if (!category.present) {
            return Ok(category.status);
        }
        // Runways share the airfields' pair of icons, so a change to one pair has to be repeated
        // in the other if they are to stay alike.
        if (category.first() == 2) {
            Choose(s, icon, kOutdoor, 80);
        } else {
            Choose(s, icon, PL_ICON_TABLE_PSGII.id, 0);
        }
        return KTX_SUCCESS;
    }
    default:
        // Other classes on the layer still get an icon, the same one as a built-up area whose
        // first category is not 11.
        Choose(s, icon, kPoint, 9);
        return KTX_SUCCESS;
    }
}
