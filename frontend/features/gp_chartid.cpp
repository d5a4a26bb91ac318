// The chart of the block that holds a place.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_GetChartIdByIndex(int32_t kind, int32_t index, int32_t* chartId)
{
    const PortInfoList* list = gp_places::loadedListOf(kind);
    *chartId = list ? gp_places::chartIdOf(*list, index) : -1;
    return KTX_SUCCESS;
}
