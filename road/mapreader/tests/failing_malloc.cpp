/*
 * Counts down the direct mallocs of one chosen size, fails the one that finds the count at zero,
 * then disarms itself.
 */
#include "road/mapreader/tests/failing_malloc.h"

#include <atomic>

extern "C" void* __real_malloc(size_t size);

namespace {

std::atomic<size_t> g_size{0};
std::atomic<int> g_left{0};

}  // namespace

void failing_malloc_Set(size_t size, int n)
{
    // The count goes in before the size, so a malloc matching the new size finds the new count.
    g_left.store(n);
    g_size.store(size);
}

extern "C" void* __wrap_malloc(size_t size)
{
    if (size != 0 && size == g_size.load() && g_left.fetch_sub(1) == 0) {
        g_size.store(0);
        return nullptr;
    }
    return __real_malloc(size);
}
