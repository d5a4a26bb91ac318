// The ski edition's port-services symbols (alone in this file, so that
// another edition's take their place at the link): categories 55-93 from
// the outdoor table.
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

namespace {

constexpr uint8_t kOutdoorServices[39] = {8,  35, 20, 29, 22, 20, 29, 6,  10, 9,  32, 27, 13,
                                          37, 25, 5,  36, 26, 31, 27, 7,  15, 23, 16, 11, 34,
                                          18, 18, 18, 30, 17, 21, 19, 12, 14, 33, 11, 11, 24};

} // namespace

KtxStatus pl_DrawPortServices(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature,
                              IconChoice* icon)
{
    uint32_t c = 0;
    const KtxStatus result = pl_PortServiceSymbol(s, map, feature, icon, &c);
    if (result == KTX_SUCCESS && c >= 55 && c <= 93) {
        Choose(s, icon, kOutdoor, kOutdoorServices[c - 55]);
    }
    return result;
}
