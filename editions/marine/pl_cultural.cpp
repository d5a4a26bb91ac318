// The marine edition's cultural features (layer 32): by the presentation
// setting, pylons apart in the full presentation; no attribute read.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_rules.h"
#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

KtxStatus pl_DrawCulturalFeatures(const PointStatics& s, MapContext*, ResourceContext*, FeatureInfo* feature,
                                  IconChoice* icon)
{
    constexpr uint8_t kBuilding = 9;
    constexpr uint8_t kPylon = 17;
    switch (s.presentation) {
    case 2:
        Choose(s, icon, PointBySize(s), feature->code == PL_PYLONS ? kPylon : kBuilding);
        break;
    case 1:
        Choose(s, icon, PointBySize(s), kBuilding);
        break;
    default:
        Choose(s, icon, 0, PL_NO_ICON);
        break;
    }
    return KTX_SUCCESS;
}
