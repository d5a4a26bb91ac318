// The ski edition's seabed symbols (alone in this file, so that another
// edition's take their place at the link): springs by an outdoor symbol.
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

KtxStatus pl_DrawNatureofSeabed(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature,
                                IconChoice* icon)
{
    constexpr uint8_t kSpring = 138;
    if (feature->code == kSpring) {
        Choose(s, icon, kOutdoor, 88);
        return KTX_SUCCESS;
    }
    return pl_SeabedSymbol(s, map, feature, icon);
}
