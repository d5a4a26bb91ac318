// Answers of the map matcher and the values its callbacks exchange.
#pragma once

#include <cstdint>

// Answers of the library's functions.
constexpr int32_t MM_NOT_DONE = 0;  // refused, rejected or not matched
constexpr int32_t MM_DONE = 1;      // done; for a match: matched
constexpr int32_t MM_NO_ROUTE = 3;  // matching along the route without an installed route

// Callback answers: 0 fails, anything else succeeds.
constexpr int16_t MM_CALLBACK_FAILED = 0;
constexpr int16_t MM_CALLBACK_DONE = 1;

// Use cases.
constexpr int16_t MM_USE_FREE = 0;   // free matching
constexpr int16_t MM_USE_ROUTE = 1;  // matching along the installed route

// Travel restrictions of the one-way query.
constexpr int16_t MM_ONEWAY_BOTH = 0;      // both ways
constexpr int16_t MM_ONEWAY_FORWARD = 1;   // only in the digitised direction
constexpr int16_t MM_ONEWAY_BACKWARD = 2;  // only against it
constexpr int16_t MM_ONEWAY_CLOSED = 3;    // no travel

// Capacity of the id array handed to the segments callback.
constexpr int16_t MM_MAX_SEGMENTS_IN_RECT = 100;

// No segment.
constexpr int32_t MM_NO_SEGMENT = -1;
