// The allocation of a route's per-link totals, in a source of its own.
#pragma once

#include <cstdint>

// count 32-bit values, all zero, to be freed with delete[]; null when they
// cannot be allocated.
int32_t* AllocateLinkTotals(int32_t count);
