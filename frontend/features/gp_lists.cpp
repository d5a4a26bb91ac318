// The four place lists, their reset and sort by name, and the word-start
// match of a pattern.
#include "frontend/features/gp_places.h"
#include "frontend/features/gp_places_internal.h"

#include <algorithm>
#include <iterator>

PortInfoList gp_ResortInfo;
PortInfoList gp_HutInfo;
PortInfoList gp_ParkInfo;
PortInfoList gp_SearchInfo;

namespace {

constexpr int32_t kNoChart = -1;

unsigned char folded(char c) { return static_cast<unsigned char>(gp_ToUpper(static_cast<unsigned char>(c))); }

} // namespace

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

int32_t gp_places::countOf(const PortInfoList& list)
{
    return std::clamp(list.count, 0, std::clamp(list.capacity, 0, GP_CAPACITY));
}

const PortInfoEntry* gp_places::entryAt(int32_t kind, int32_t index)
{
    const PortInfoList* list = listOf(kind);
    if (!list || index < 0 || index >= countOf(*list)) {
        return nullptr;
    }
    return &list->entries[index];
}

int32_t gp_places::nameLength(const PortInfoEntry& entry)
{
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
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

KtxStatus gp_ResetSinglePortList(PortInfoList* list)
{
    list->count = 0;
    std::fill(std::begin(list->chartEnds), std::end(list->chartEnds), 0);
    std::fill(std::begin(list->chartIds), std::end(list->chartIds), kNoChart);
    list->chartCount = 0;
    list->sortedCount = 0;
    return KTX_SUCCESS;
}

KtxStatus gp_sortListByName(PortInfoList* list)
{
    using gp_places::compareNames;
    list->sortedCount = 0;
    const int32_t count = gp_places::countOf(*list);
    const int32_t blocks = std::clamp(list->chartCount, 0, GP_CHART_BLOCKS);
    int32_t cursors[GP_CHART_BLOCKS] = {};
    int32_t ends[GP_CHART_BLOCKS] = {};
    for (int32_t k = 0; k < blocks; ++k) {
        cursors[k] = k == 0 ? 0 : ends[k - 1];
        ends[k] = std::clamp(list->chartEnds[k], cursors[k], count);
    }
    int32_t sorted = 0;
    for (int32_t step = 0; step < count; ++step) {
        int32_t chosen = -1;
        for (int32_t k = 0; k < blocks; ++k) {
            if (cursors[k] < ends[k] &&
                (chosen < 0 || compareNames(list->entries[cursors[k]], list->entries[cursors[chosen]]) < 0)) {
                chosen = k;
            }
        }
        if (chosen < 0) {
            break;
        }
        const int32_t index = cursors[chosen]++;
        const PortInfoEntry& entry = list->entries[index];
        if (gp_places::nameLength(entry) == 0) {
            continue;
        }
        bool duplicate = false;
        for (int32_t back = sorted - 1; back >= 0; --back) {
            const PortInfoEntry& kept = list->entries[list->sorted[back]];
            if (compareNames(kept, entry) != 0) {
                break;
            }
            if (kept.x == entry.x && kept.y == entry.y) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) {
            list->sorted[sorted++] = index;
        }
    }
    list->sortedCount = sorted;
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
            if (pattern[i] == '\0') {
                return start + i;
            }
        }
        if (name[start] == '\0') {
            return -1;
        }
    }
}
