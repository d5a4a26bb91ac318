// The position of the place at an index.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_getPortCoordAtIndex(int32_t kind, int32_t index, int32_t point[2])
{
    const PortInfoEntry* entry = gp_places::entryAt(kind, index);
    point[0] = entry ? entry->x : 0;
    point[1] = entry ? entry->y : 0;
    return KTX_SUCCESS;
}
