// What the place-list functions share: the list of a selector and the
// bounded name reads.
#pragma once

#include "frontend/features/gp_places.h"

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
int32_t countOf(const PortInfoList& list);

} // namespace gp_places
