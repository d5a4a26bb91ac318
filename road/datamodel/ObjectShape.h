// The ends of an object record as the map data reader gives it: a point's
// position, the first and last points of a line's shape blob or of a
// polygon's decoded (long) shape blob.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// False, outputs untouched, for a null record or a shape without points.
bool object_shape_ends(uint8_t kind, const uint8_t* record, tagVERTEX* first, tagVERTEX* last);
