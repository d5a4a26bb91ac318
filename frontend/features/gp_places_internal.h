// What the place-list functions share: the list of a selector, the bounded
// name reads, and the list operations over a list of any capacity.
#pragma once

#include "frontend/features/gp_places.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <iterator>

namespace gp_places {

// The list of a selector 0-5, null for any other.
PortInfoList* listOf(int32_t kind);
// Kinds 0-2 only.
PortInfoList* loadedListOf(int32_t kind);
// The entry at an index of the list, null outside 0 to count - 1.
const PortInfoEntry* entryAt(int32_t kind, int32_t index);
// The name's length within its 52 bytes.
int32_t nameLength(const PortInfoEntry& entry);
// Case-insensitive comparison of two names within their 52 bytes.
int compareNames(const PortInfoEntry& a, const PortInfoEntry& b);

// The list's count held to its capacity and to the entry array.
template <int32_t N>
int32_t countOf(const PlaceList<N>& list)
{
    return std::clamp(list.count, 0, std::clamp(list.capacity, 0, N));
}

template <int32_t N>
const PortInfoEntry* entryOf(const PlaceList<N>& list, int32_t index)
{
    return index < 0 || index >= countOf(list) ? nullptr : &list.entries[index];
}

template <int32_t N>
void resetList(PlaceList<N>* list)
{
    list->count = 0;
    std::fill(std::begin(list->chartEnds), std::end(list->chartEnds), 0);
    std::fill(std::begin(list->chartIds), std::end(list->chartIds), -1);
    list->chartCount = 0;
    list->sortedCount = 0;
}

// The place written at the end of its chart's block; a full list or a 51st
// chart adds nothing.
template <int32_t N>
void addPlace(PlaceList<N>* list, const PortInfoEntry& entry, int32_t chartId)
{
    const int32_t count = countOf(*list);
    if (count >= std::clamp(list->capacity, 0, N)) {
        return;
    }
    const int32_t blocks = std::clamp(list->chartCount, 0, GP_CHART_BLOCKS);
    int32_t block = static_cast<int32_t>(std::find(list->chartIds, list->chartIds + blocks, chartId) - list->chartIds);
    if (block == blocks) {
        if (blocks == GP_CHART_BLOCKS) {
            return;
        }
        list->chartEnds[block] = count;
        list->chartIds[block] = chartId;
        list->chartCount = blocks + 1;
    }
    const int32_t end = std::clamp(list->chartEnds[block], 0, count);
    std::memmove(&list->entries[end + 1], &list->entries[end], sizeof(PortInfoEntry) * static_cast<size_t>(count - end));
    list->entries[end] = entry;
    list->entries[end].name[GP_NAME_BYTES - 1] = '\0';
    list->count = count + 1;
    for (int32_t k = block; k < list->chartCount; ++k) {
        ++list->chartEnds[k];
    }
}

// Merges the chart blocks into the sorted indexes: names compared without
// case (the lower block first on equal names), empty names and places of
// the same name and position left out.
template <int32_t N>
void sortByName(PlaceList<N>* list)
{
    list->sortedCount = 0;
    const int32_t count = countOf(*list);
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
        if (nameLength(entry) == 0) {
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
}

// The chart of the block that holds the entry, or -1.
template <int32_t N>
int32_t chartIdOf(const PlaceList<N>& list, int32_t index)
{
    if (index < 0 || index >= countOf(list)) {
        return -1;
    }
    const int32_t blocks = std::clamp(list.chartCount, 0, GP_CHART_BLOCKS);
    for (int32_t k = 0; k < blocks; ++k) {
        if (index < list.chartEnds[k]) {
            return list.chartIds[k];
        }
    }
    return -1;
}

// The entries whose first word begins with the pattern in name order, then
// those with a later word that does; at most GP_PATTERN_COUNT of them, the
// number stored at GP_PATTERN_COUNT.
template <int32_t N>
void patternIndexes(const PlaceList<N>& list, int32_t* indexes, const char* pattern)
{
    const int32_t length = static_cast<int32_t>(std::strlen(pattern));
    const int32_t sorted = std::clamp(list.sortedCount, 0, N);
    const int32_t count = countOf(list);
    int32_t found = 0;
    for (int pass = 0; pass < 2 && found < GP_PATTERN_COUNT; ++pass) {
        for (int32_t i = 0; i < sorted && found < GP_PATTERN_COUNT; ++i) {
            const int32_t index = list.sorted[i];
            if (index < 0 || index >= count) {
                continue;
            }
            char name[GP_NAME_BYTES + 1] = {};
            std::memcpy(name, list.entries[index].name, GP_NAME_BYTES);
            const int32_t after = gp_getIndexAfterPattern(name, pattern);
            if (after >= 0 && (after == length) == (pass == 0)) {
                indexes[found++] = index;
            }
        }
    }
    indexes[GP_PATTERN_COUNT] = found;
}

// The upper-case characters that may follow the pattern at a word start of
// some name, ascending and NUL-terminated.
template <int32_t N>
void charsWithPattern(const PlaceList<N>& list, const char* pattern, char* characters)
{
    std::bitset<256> set;
    const auto add = [&set](char c) { set.set(static_cast<size_t>(gp_ToUpper(static_cast<unsigned char>(c)))); };
    const int32_t count = countOf(list);
    for (int32_t i = 0; i < count; ++i) {
        char name[GP_NAME_BYTES + 1] = {};
        std::memcpy(name, list.entries[i].name, GP_NAME_BYTES);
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
}

} // namespace gp_places
