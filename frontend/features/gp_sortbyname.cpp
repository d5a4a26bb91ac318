// The sort by name of one place list.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_sortPortListByName(int32_t kind)
{
    PortInfoList* list = gp_places::listOf(kind);
    return list ? gp_sortListByName(list) : KTX_SUCCESS;
}
