// The places whose names have a word beginning with a pattern.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <algorithm>
#include <cstring>

KtxStatus gp_getPortNdxsWithPattern(int32_t kind, int32_t* indexes, const char* pattern)
{
    indexes[GP_PATTERN_COUNT] = 0;
    const PortInfoList* list = gp_places::listOf(kind);
    if (!list) {
        return KTX_SUCCESS;
    }
    const int32_t length = static_cast<int32_t>(std::strlen(pattern));
    const int32_t sorted = std::clamp(list->sortedCount, 0, GP_CAPACITY);
    const int32_t count = gp_places::countOf(*list);
    // First-word matches fill the list from the front in name order; the
    // others are appended after them in a second pass.
    int32_t found = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < sorted; ++i) {
            const int32_t index = list->sorted[i];
            if (index < 0 || index >= count) {
                continue;
            }
            char name[GP_NAME_BYTES + 1] = {};
            std::memcpy(name, list->entries[index].name, GP_NAME_BYTES);
            const int32_t after = gp_getIndexAfterPattern(name, pattern);
            if (after >= 0 && (after == length) == (pass == 0)) {
                indexes[found++] = index;
            }
        }
    }
    indexes[GP_PATTERN_COUNT] = found;
    return KTX_SUCCESS;
}
