// The resort, hut and park lists of the ski and hiking editions and the
// selectors of the four place lists.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

PortInfoList gp_ResortInfo;
PortInfoList gp_HutInfo;
PortInfoList gp_ParkInfo;

PortInfoList* gp_places::listOf(int32_t kind)
{
    switch (kind) {
    case GP_RESORTS: return &gp_ResortInfo;
    case GP_HUTS: return &gp_HutInfo;
    case GP_PARKS: return &gp_ParkInfo;
    default: return kind >= GP_FIND_FIRST && kind <= GP_FIND_LAST ? &gp_SearchInfo : nullptr;
    }
}

PortInfoList* gp_places::loadedListOf(int32_t kind)
{
    return kind >= GP_RESORTS && kind <= GP_PARKS ? listOf(kind) : nullptr;
}

const PortInfoEntry* gp_places::entryAt(int32_t kind, int32_t index)
{
    const PortInfoList* list = listOf(kind);
    return list ? entryOf(*list, index) : nullptr;
}

