// The name reads and comparison of the place lists, the reset and sort by
// name of one list, and the word-start match of a pattern.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <algorithm>

namespace {

// Compares and searches place names without case, folding just a to z, so other bytes must match
// exactly. Entry names are read within GP_NAME_BYTES, whereas the pattern search reads up to a NUL
// and needs terminated strings.
unsigned char folded(char c) { return static_cast<unsigned char>(gp_ToUpper(static_cast<unsigned char>(c))); }

} // namespace

int32_t gp_places::nameLength(const PortInfoEntry& entry)
{
    // Without a NUL, find returns the end and the length is the full 52.
    return static_cast<int32_t>(std::find(entry.name, entry.name + GP_NAME_BYTES, '\0') - entry.name);
}

int gp_places::compareNames(const PortInfoEntry& a, const PortInfoEntry& b)
{
    const int32_t na = nameLength(a), nb = nameLength(b);
    for (int32_t i = 0; i < na && i < nb; ++i) {
        const unsigned char ca = folded(a.name[i]), cb = folded(b.name[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // When one name begins the other, the shorter sorts first: "Hut" before "hut 2".
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

KtxStatus gp_ResetSinglePortList(PortInfoList* list)
{
    gp_places::resetList(list);
    return KTX_SUCCESS;
}

// The merge compares just the next entry of each block, so the result is in name order only if
// every block already is.
KtxStatus gp_sortListByName(PortInfoList* list)
{
    gp_places::sortByName(list);
    return KTX_SUCCESS;
}

int32_t gp_ToUpper(int32_t character)
{
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

int32_t gp_ToLower(int32_t character)
{
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

int32_t gp_getIndexAfterPattern(const char* name, const char* pattern)
{
    if (!name || name[0] == '\0') {
        return -1;
    }
    for (int32_t start = 0;; ++start) {
        if (start == 0 || name[start - 1] == ' ') {
            int32_t i = 0;
            while (pattern[i] != '\0' && name[start + i] != '\0' && folded(name[start + i]) == folded(pattern[i])) {
                ++i;
            }
            // "Bad Ischl" with "is" matches at 4 and returns 6. A result equal to the pattern's
            // length means the first word matched, which patternIndexes uses to separate its two
            // passes.
            if (pattern[i] == '\0') {
                return start + i;
            }
        }
        if (name[start] == '\0') {
            return -1;
        }
    }
}
