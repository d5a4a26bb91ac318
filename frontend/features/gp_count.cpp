// The number of places of a list.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

int32_t gp_getNumberOfPorts(int32_t kind)
{
    const PortInfoList* list = gp_places::listOf(kind);
    return list ? gp_places::countOf(*list) : 0;
}
