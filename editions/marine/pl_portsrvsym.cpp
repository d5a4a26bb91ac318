// The marine edition's port-services symbols: the port-services table
// alone (categories from 54 up without a symbol).
#include "chart/plot/pl_rules.h"

KtxStatus pl_DrawPortServices(const PointStatics& s, MapContext* map, ResourceContext*, FeatureInfo* feature,
                              IconChoice* icon)
{
    uint32_t category = 0;
    return pl_PortServiceSymbol(s, map, feature, icon, &category);
}
