// A place added to its chart's block of a place list.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_DataAddPortToList(const PortInfoEntry* entry, int32_t chartId, int32_t kind)
{
    PortInfoList* list = gp_places::loadedListOf(kind);
    if (list && entry) {
        gp_places::addPlace(list, *entry, chartId);
    }
    return KTX_SUCCESS;
}
