// The name of the place at an index.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <cstring>

// Copies the name out and terminates it, leaving an empty string when the index names no entry;
// text needs room for GP_NAME_BYTES.
KtxStatus gp_getPortNameAtIndex(int32_t kind, int32_t index, char* text)
{
    const PortInfoEntry* entry = gp_places::entryAt(kind, index);
    const int32_t length = entry ? gp_places::nameLength(*entry) : 0;
    if (entry) {
        std::memcpy(text, entry->name, static_cast<size_t>(length));
    }
    // A name filling all 52 bytes loses its last one to the NUL.
    text[length < GP_NAME_BYTES ? length : GP_NAME_BYTES - 1] = '\0';
    return KTX_SUCCESS;
}
