// Port services (layer 188): the symbol of a service by its category from
// the port-services table (values 1-54).
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

namespace {

// Looks up a port service's bitmap by category and hands the category back, so that the edition's
// own rule can add symbols for higher numbers.
constexpr uint8_t kPsgiio = 214;
constexpr uint16_t kCatser = 204;
constexpr uint8_t N = PL_NO_ICON;

// By category 1-54: port-services bitmaps.
constexpr uint8_t kPortServices[55] = {
    N,  14, 14, 1,  27, 27, 26, 22, 8,  8,  8,  8,  21, 8,  0,  17, 17, 17, 22, 25, 25, 11, 1,  24, 24, 10, 1, 3,
    3,  3,  3,  16, 5,  18, 4,  4,  2,  6,  6,  7,  23, 23, 13, 12, 1,  15, 15, 15, 19, 28, 20, 9,  20, 8,  N};

} // namespace

// The category is reported even when the table has no symbol for it, and stays 0 for another class
// or an unread attribute. Category 14 gives bitmap 0, a real symbol, which is why the test is
// against N and not zero.
KtxStatus pl_PortServiceSymbol(const PointStatics& s, MapContext* map, FeatureInfo* feature, IconChoice* icon,
                               uint32_t* category)
{
    *category = 0;
    if (feature->code != kPsgiio) {
        return KTX_SUCCESS;
    }
    const Attr value = Get(map, feature, kCatser);
    if (!value.present) {
        return Ok(value.status);
    }
    const uint32_t c = value.first();
    *category = c;
    if (c >= 1 && c <= 54 && kPortServices[c] != N) {
        Choose(s, icon, Large(s) ? PL_OE_ICON_TABLE_PSGII.id : PL_ICON_TABLE_PSGII.id, kPortServices[c]);
    }
    return KTX_SUCCESS;
}
