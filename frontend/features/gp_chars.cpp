// The letters that may follow a pattern at a word start of some place name.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

KtxStatus gp_getCharsWithPattern(int32_t kind, const char* pattern, char* characters)
{
    characters[0] = '\0';
    if (const PortInfoList* list = gp_places::listOf(kind)) {
        gp_places::charsWithPattern(*list, pattern, characters);
    }
    return KTX_SUCCESS;
}
