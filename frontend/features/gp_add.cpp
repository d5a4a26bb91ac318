// A place added to its chart's block of a place list.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <algorithm>
#include <cstring>

KtxStatus gp_DataAddPortToList(const PortInfoEntry* entry, int32_t chartId, int32_t kind)
{
    PortInfoList* list = gp_places::loadedListOf(kind);
    if (!list || !entry) {
        return KTX_SUCCESS;
    }
    const int32_t count = gp_places::countOf(*list);
    if (count >= std::clamp(list->capacity, 0, GP_CAPACITY)) {
        return KTX_SUCCESS;
    }
    const int32_t blocks = std::clamp(list->chartCount, 0, GP_CHART_BLOCKS);
    int32_t block = static_cast<int32_t>(std::find(list->chartIds, list->chartIds + blocks, chartId) - list->chartIds);
    if (block == blocks) {
        if (blocks == GP_CHART_BLOCKS) {
            return KTX_SUCCESS;
        }
        list->chartEnds[block] = count;
        list->chartIds[block] = chartId;
        list->chartCount = blocks + 1;
    }
    const int32_t end = std::clamp(list->chartEnds[block], 0, count);
    std::memmove(&list->entries[end + 1], &list->entries[end], sizeof(PortInfoEntry) * static_cast<size_t>(count - end));
    list->entries[end] = *entry;
    list->entries[end].name[GP_NAME_BYTES - 1] = '\0';
    list->count = count + 1;
    for (int32_t k = block; k < list->chartCount; ++k) {
        ++list->chartEnds[k];
    }
    return KTX_SUCCESS;
}
