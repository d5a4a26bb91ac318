// The marine trip page's update fields and text labels, by number.
#pragma once

#include <cstdint>

namespace marine_trippage {

constexpr int32_t kTotalField = 0, kTimeField = 1, kCoveredField = 2, kAverageField = 3, kMaximumField = 4;
constexpr int32_t kHoursLabel = 0, kMinutesLabel = 1, kAverageUnitLabel = 2, kMaximumUnitLabel = 3,
                  kCoveredUnitLabel = 4, kTotalUnitLabel = 5;

} // namespace marine_trippage
