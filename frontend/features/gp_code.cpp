// The database code of the place at an index.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_getPortCodeAtIndex(int32_t kind, int32_t index, int32_t* code)
{
    const PortInfoEntry* entry = gp_places::entryAt(kind, index);
    *code = entry ? entry->code : -1;
    return KTX_SUCCESS;
}
