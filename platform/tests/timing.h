// Timing helpers for the tests of the waits.
#pragma once

#include <chrono>

namespace k5test {

inline double ElapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// True when twenty calls of a wait that must not sleep together take less
// than ten ticks: a single tick of sleep per call would take twenty. One
// preemption on a loaded machine cannot make it fail.
template <class Call>
bool NeverSleeps(Call call)
{
    constexpr int kCalls = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) {
        call();
    }
    return ElapsedMs(start) < 100.0;
}

} // namespace k5test
