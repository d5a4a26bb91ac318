// The places whose names have a word beginning with a pattern.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_getPortNdxsWithPattern(int32_t kind, int32_t* indexes, const char* pattern)
{
    indexes[GP_PATTERN_COUNT] = 0;
    if (const PortInfoList* list = gp_places::listOf(kind)) {
        gp_places::patternIndexes(*list, indexes, pattern);
    }
    return KTX_SUCCESS;
}
