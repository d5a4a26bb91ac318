// The router's way-description record that the advice generator reads, one
// per manoeuvre; its map point is the router's.
//
// Temporary: the router's way-description library owns the record. When
// that library is built, its header takes its place and this one goes.
#pragma once

#include "road/core/RVXSTRING.h"
#include "road/router/RouterTypes.h"

#include <cstdint>

// Filled by the router's way description; the record owns its three texts,
// and copies copy them.
struct ROUTESECTION {
    uint16_t firstLinkIndex = 0;    // route link index of the first link covered
    int16_t lastLinkIndex = 0;      // route link index of the last link covered
    uint16_t sectionLinkCount = 0;  // links of a composite edge of kind 6, else 0
    int32_t time = 0;               // travel time of the links covered
    int32_t length = 0;             // metres of the links covered, up to the manoeuvre
    uint8_t dirClass = 0;           // coarse direction class
    uint8_t manoeuvre = 0;          // kind of junction or special point
    uint8_t qualifier = 0;          // location postfix, road change, exit or lane code
    uint8_t direction = 0;          // direction code; a via point's number
    RVXSTRING roadName;             // the road taken after the manoeuvre
    RVXSTRING signpostText;
    RVXSTRING roadNumber;           // the road's number, the name when roadName is empty
};
