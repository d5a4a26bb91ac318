// The description of one route end: six NUL-terminated texts in the map
// data's single-byte character set, stored as they are in the
// route-information file (536 bytes, no padding).
#pragma once

#include <cstddef>

struct RouteInfoRecord {
    char shortText1[12];   // a short part of a selected address
    char placeText[128];   // the place line: the city
    char nameText[128];    // the location's name, or the street
    char nameText2[128];   // the name of the one kind of selection that does not use nameText
    char detailText[128];  // a further part of a selected address
    char shortText2[12];   // a second short part of a selected address
};

static_assert(sizeof(RouteInfoRecord) == 536);
static_assert(offsetof(RouteInfoRecord, placeText) == 12 && offsetof(RouteInfoRecord, nameText) == 140 &&
              offsetof(RouteInfoRecord, nameText2) == 268 && offsetof(RouteInfoRecord, detailText) == 396 &&
              offsetof(RouteInfoRecord, shortText2) == 524);
