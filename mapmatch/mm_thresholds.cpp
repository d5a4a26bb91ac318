// Library-wide values of the map matcher.
#include "mapmatch/mm_thresholds.h"

namespace {

// The initialisers below and MMResetThresholds both read these constants, so a default changed
// here reaches start-up and reset alike; the globals are what the host's settings may move.
constexpr float kMinWeight = 2.0f;
constexpr float kConfirmWeight = 6.0f;
constexpr int32_t kSearchBufferRadius = 100;
constexpr int32_t kMaxPerpLength = 20;

} // namespace

float MIN_WEIGHT = kMinWeight;
float CONFIRM_WEIGHT = kConfirmWeight;
int32_t SEARCH_BUFFER_RADIUS = kSearchBufferRadius;
int32_t MAX_PERP_LENGTH = kMaxPerpLength;

void MMResetThresholds()
{
    MIN_WEIGHT = kMinWeight;
    CONFIRM_WEIGHT = kConfirmWeight;
    SEARCH_BUFFER_RADIUS = kSearchBufferRadius;
    MAX_PERP_LENGTH = kMaxPerpLength;
}
