// Port services (layer 188): the symbol of a service by its category, from
// the port-services table (values 1-54) or the outdoor table (55-93).
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

namespace {

constexpr uint8_t kPsgiio = 214;
constexpr uint16_t kCatser = 204;
constexpr uint8_t N = PL_NO_ICON;

// By category 1-54: port-services bitmaps; 55-93: outdoor bitmaps.
constexpr uint8_t kPortServices[55] = {
    N,  14, 14, 1,  27, 27, 26, 22, 8,  8,  8,  8,  21, 8,  0,  17, 17, 17, 22, 25, 25, 11, 1,  24, 24, 10, 1, 3,
    3,  3,  3,  16, 5,  18, 4,  4,  2,  6,  6,  7,  23, 23, 13, 12, 1,  15, 15, 15, 19, 28, 20, 9,  20, 8,  N};
constexpr uint8_t kOutdoorServices[39] = {8,  35, 20, 29, 22, 20, 29, 6,  10, 9,  32, 27, 13,
                                          37, 25, 5,  36, 26, 31, 27, 7,  15, 23, 16, 11, 34,
                                          18, 18, 18, 30, 17, 21, 19, 12, 14, 33, 11, 11, 24};

} // namespace

KtxStatus pl_DrawPortServices(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature, IconChoice* icon)
{
    if (feature->code != kPsgiio) {
        return KTX_SUCCESS;
    }
    const Attr category = Get(map, feature, kCatser);
    if (!category.present) {
        return Ok(category.status);
    }
    const uint32_t c = category.first();
    if (c >= 1 && c <= 54) {
        if (kPortServices[c] != N) {
            Choose(s, icon, Large(s) ? PL_OE_ICON_TABLE_PSGII.id : PL_ICON_TABLE_PSGII.id, kPortServices[c]);
        }
    } else if (c >= 55 && c <= 93) {
        Choose(s, icon, kOutdoor, kOutdoorServices[c - 55]);
    }
    return KTX_SUCCESS;
}
