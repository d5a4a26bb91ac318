// Whether an index names no place of a list.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

int32_t fe_Chk_PortIdx(int32_t kind, int32_t index)
{
    const PortInfoList* list = gp_places::listOf(kind);
    if (!list) {
        return 0;
    }
    return gp_places::entryOf(*list, index) ? 0 : 1;
}
