// The results of the user-data classes: small signed values that callers
// test for USERDATA_OK.
#pragma once

#include <cstdint>

constexpr int16_t USERDATA_OK = 1;
// A refused step (an empty folder, a file that is not removed, no route).
constexpr int16_t USERDATA_REFUSED = 0;
// A file that cannot be opened or created.
constexpr int16_t USERDATA_NO_FILE = -1;
constexpr int16_t USERDATA_EMPTY_PATH = -2;
// A record not found or an index out of range.
constexpr int16_t USERDATA_NOT_FOUND = -3;
constexpr int16_t USERDATA_ROUTER_REFUSED = -5;
// An avoided-road entry already handed to the router.
constexpr int16_t USERDATA_ALREADY_APPLIED = -6;
// An empty name or nothing to write.
constexpr int16_t USERDATA_NO_NAME = -10;
// A route file that cannot be opened, created or written.
constexpr int16_t USERDATA_NO_ROUTE_FILE = -20;
// Any failure of the setup record.
constexpr int16_t USERDATA_SETUP_FAILED = -101;
