// The marine edition's seabed symbols: every class through the seabed
// choice (springs without a symbol of their own).
#include "chart/plot/pl_rules.h"

KtxStatus pl_DrawNatureofSeabed(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature,
                                IconChoice* icon)
{
    return pl_SeabedSymbol(s, map, feature, icon);
}
