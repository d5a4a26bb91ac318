// The map data's shared items as the tests define them: a 3 MiB
// MapWorkBuffer2 and a map data version the test sets (3 at start).
#pragma once

#include <cstdint>

void SetTestMapDataVersion(uint8_t version);
