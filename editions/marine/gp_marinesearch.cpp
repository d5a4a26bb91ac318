// The name searches of the marine place list, whatever list number they
// are given.
#include "editions/marine/gp_marine.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_getPortNdxsWithPattern(int32_t, int32_t* indexes, const char* pattern)
{
    gp_places::patternIndexes(gp_MarinePortInfo, indexes, pattern);
    return KTX_SUCCESS;
}

KtxStatus gp_getCharsWithPattern(int32_t, const char* pattern, char* characters)
{
    gp_places::charsWithPattern(gp_MarinePortInfo, pattern, characters);
    return KTX_SUCCESS;
}
