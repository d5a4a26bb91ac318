// Library-wide values of the map matcher, shared by its single instance and
// guarded by the library's lock.
#pragma once

#include <cstdint>

// A candidate's total weight must exceed it to be listed (2.0 at start).
extern float MIN_WEIGHT;
// The current segment stays confirmed only with at least this weight (6.0).
extern float CONFIRM_WEIGHT;
// Radius passed to the segments callback (100 at start).
extern int32_t SEARCH_BUFFER_RADIUS;
// Current buffer width: a candidate's perpendicular distance must be
// smaller (20 at start).
extern int32_t MAX_PERP_LENGTH;

// Puts the four back to their values at start.
void MMResetThresholds();
