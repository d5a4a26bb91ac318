// Reading the store's entries: the real number of a value, the slots in use.
#include "chart/xp/xp_store.h"

#include <cstring>

namespace {

constexpr size_t kRealOffset = 4;

} // namespace

double xp_GetAttributeReal(const ObjectAttribute* value)
{
    double real;
    std::memcpy(&real, reinterpret_cast<const uint8_t*>(value) + kRealOffset, sizeof real);
    return real;
}

void xp_SetAttributeReal(ObjectAttribute* value, double real)
{
    std::memcpy(reinterpret_cast<uint8_t*>(value) + kRealOffset, &real, sizeof real);
}

int32_t xp_EntrySlots(const ObjectInfoEntry* entry)
{
    return entry->count < 0 ? 0 : entry->count > XP_ENTRY_SLOTS ? XP_ENTRY_SLOTS : entry->count;
}
