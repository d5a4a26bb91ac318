// The map contexts, map directories and resource contexts of the chart,
// panoramic-photo and port-guide families.
#include "chart/cha.h"

// Owns one map context, map directory and resource context for each of the three families with
// maps, and hands out pointers to them by family number. The three getters share pick, so they
// treat a family alike.
MapContext QX2MapContext, PPMapContext, PSGMapContext;
MapDirectory QX2MapDirectory, PPMapDirectory, PSGMapDirectory;
ResourceContext QX2ResourceContext, PPResourceContext, PSGResourceContext;

namespace {

template <typename T>
KtxStatus pick(T** out, int family, T& chart, T& panoramic, T& portGuide)
{
    switch (family) {
    case CHA_FAMILY_CHART:
        *out = &chart;
        break;
    case CHA_FAMILY_PANORAMIC:
        *out = &panoramic;
        break;
    case CHA_FAMILY_PORT_GUIDE:
        *out = &portGuide;
        break;
    default:
        // Any other family leaves the caller's pointer as it was and still returns KTX_SUCCESS, so
        // set the pointer to null before the call and test it afterwards.
        break;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus fe_GetMapContext(MapContext** context, int family)
{
    return pick(context, family, QX2MapContext, PPMapContext, PSGMapContext);
}

KtxStatus fe_GetMapDirectory(MapDirectory** directory, int family)
{
    return pick(directory, family, QX2MapDirectory, PPMapDirectory, PSGMapDirectory);
}

KtxStatus fe_GetResourceContext(ResourceContext** context, int family)
{
    return pick(context, family, QX2ResourceContext, PPResourceContext, PSGResourceContext);
}
