// The marine trip record of the settings page (72 bytes from PC_TRIP_DATA):
// four doubles, three words the computation leaves alone, then the times,
// the moving period's state and the sample count.
#pragma once

#include <cstddef>

namespace marine_trip {

constexpr size_t kTotalDistance = 0;   // double, nautical miles, kept by the reset
constexpr size_t kDistance = 8;        // double, average speed x travel time
constexpr size_t kAverageSpeed = 16;   // double, knots
constexpr size_t kMaximumSpeed = 24;   // double, knots
constexpr size_t kTravelTime = 44;     // time offset hhmmss of the current period
constexpr size_t kEarlierTime = 48;    // time offset hhmmss of the earlier periods
constexpr size_t kMoving = 52;         // 1 while a moving period runs
constexpr size_t kDays = 56;           // midnights passed in the current period
constexpr size_t kDayLatch = 60;       // 1 after a midnight was counted
constexpr size_t kPeriodStart = 64;    // packed hhmmss of the period's start
constexpr size_t kSamples = 68;        // divisor of the next average update
constexpr size_t kSize = 72;
static_assert(kSamples + 4 == kSize);

} // namespace marine_trip
