// The marine place list: adding a chart's ports, the reset and the sort by
// name.
#include "editions/marine/gp_marine.h"
#include "frontend/features/gp_places_internal.h"

MarinePortInfoList gp_MarinePortInfo;

KtxStatus gp_DataAddPortToList(const PortInfoEntry* entry, int32_t chartId, int32_t kind)
{
    if (entry && (kind == 0 || kind == 1)) {
        gp_places::addPlace(&gp_MarinePortInfo, *entry, chartId);
    }
    return KTX_SUCCESS;
}

KtxStatus gp_resetPortInfo()
{
    gp_places::resetList(&gp_MarinePortInfo);
    return KTX_SUCCESS;
}

KtxStatus gp_sortPortLists()
{
    gp_places::sortByName(&gp_MarinePortInfo);
    return KTX_SUCCESS;
}

KtxStatus gp_sortPortListByName(int32_t)
{
    return gp_sortPortLists();
}
