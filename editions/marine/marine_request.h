// The marine draw request's size, which the request layout and the DRAWCH
// queue's body share.
#pragma once

#include <cstdint>

// The request with its 4-byte type word.
constexpr int32_t MARINE_REQUEST_BYTES = 396;
