// The letters that may follow a pattern at a word start of some place name.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <bitset>
#include <cstring>

KtxStatus gp_getCharsWithPattern(int32_t kind, const char* pattern, char* characters)
{
    characters[0] = '\0';
    const PortInfoList* list = gp_places::listOf(kind);
    if (!list) {
        return KTX_SUCCESS;
    }
    std::bitset<256> set;
    const auto add = [&set](char c) { set.set(static_cast<size_t>(gp_ToUpper(static_cast<unsigned char>(c)))); };
    const int32_t count = gp_places::countOf(*list);
    for (int32_t i = 0; i < count; ++i) {
        char name[GP_NAME_BYTES + 1] = {};
        std::memcpy(name, list->entries[i].name, GP_NAME_BYTES);
        if (pattern[0] == '\0') {
            // The first letter of every word.
            for (int32_t at = 0; name[at] != '\0'; ++at) {
                if (at == 0 || name[at - 1] == ' ') {
                    add(name[at]);
                }
            }
            continue;
        }
        // Each match is searched again from its end on.
        for (int32_t from = 0;;) {
            const int32_t after = gp_getIndexAfterPattern(name + from, pattern);
            if (after < 0 || name[from + after] == '\0') {
                break;
            }
            add(name[from + after]);
            from += after;
        }
    }
    int32_t n = 0;
    for (size_t c = 1; c < set.size(); ++c) {
        if (set.test(c)) {
            characters[n++] = static_cast<char>(c);
        }
    }
    characters[n] = '\0';
    return KTX_SUCCESS;
}
