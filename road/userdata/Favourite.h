// A saved location of the marker store (tagFavourite), fields in file
// order: 0 the home location, 1 a marker; x and y in map units; the name as
// entered and the display name of the nearest map object.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>

struct FAVOURITE {
    int32_t type = 0;
    int32_t x = 0;
    int32_t y = 0;
    MYSTRING name;
    MYSTRING description;
    bool operator==(const FAVOURITE&) const = default;
};
