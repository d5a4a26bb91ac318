// What the navigator calls in parts of the road program not built yet,
// declared with their owners' names and types; the program defines them
// until their owners land, the navigator's tests define their own.
#pragma once

#include <cstdint>

// ---- The NMEA log generator ----

// Destroys the log generator's global object, if one exists, and clears its
// pointer; 1, also without one.
int32_t LOGGEN_Destroy();
