// The tests' allocation of the per-link totals, in place of the library's:
// the library's own, unless a test has it fail.
#include "road/advice/LinkTotalsAllocation.h"
#include "road/advice/tests/advice_test_support.h"

#include <cstddef>
#include <new>

int advice_TestAllocationsBeforeFailure = -1;

int32_t* AllocateLinkTotals(int32_t count)
{
    if (advice_TestAllocationsBeforeFailure == 0) {
        advice_TestAllocationsBeforeFailure = -1;
        return nullptr;
    }
    if (advice_TestAllocationsBeforeFailure > 0) {
        --advice_TestAllocationsBeforeFailure;
    }
    return new (std::nothrow) int32_t[static_cast<size_t>(count)]();
}
