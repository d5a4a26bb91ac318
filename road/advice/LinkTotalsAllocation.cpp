/*
 * Allocates zeroed totals, turning a failed allocation into null.
 */
#include "road/advice/LinkTotalsAllocation.h"

#include <cstddef>
#include <new>

int32_t* AllocateLinkTotals(int32_t count)
{
    return new (std::nothrow) int32_t[static_cast<size_t>(count)]();
}
