// The way-description record handed to the router's callers, one per
// manoeuvre of a described route. The caller allocates the records; the
// way description fills them.
#pragma once

#include "road/core/RVXSTRING.h"

#include <cstdint>

// The record owns its three texts, and copies copy them.
struct ROUTESECTION {
    uint16_t firstLinkIndex = 0;    // route link index of the first link covered
    int16_t lastLinkIndex = 0;      // route link index of the last link covered (before the manoeuvre)
    uint16_t sectionLinkCount = 0;  // links of a composite edge of kind 6, else 0
    int32_t time = 0;               // travel time of the links covered
    int32_t length = 0;             // length of the links covered
    uint8_t dirClass = 0;           // coarse direction class; 2 for start, end and via points
    uint8_t manoeuvre = 0;          // manoeuvre code, 0 for none
    uint8_t qualifier = 0;          // qualifier of the manoeuvre, 0 for none
    uint8_t direction = 0;          // direction code; 0 at the start, 1 at the end, a via point's number
    RVXSTRING roadName;             // the road taken: its name before the first "("
    RVXSTRING signpostText;         // empty when none
    RVXSTRING roadNumber;           // the text inside the road name's brackets
};

// Manoeuvre codes.
constexpr uint8_t WAYMAN_VIA_POINT = 16;
constexpr uint8_t WAYMAN_ROUNDABOUT = 17;
constexpr uint8_t WAYMAN_KIND1 = 19;
constexpr uint8_t WAYMAN_KIND2 = 21;
constexpr uint8_t WAYMAN_BRANCH = 22;
constexpr uint8_t WAYMAN_T_JUNCTION = 23;
constexpr uint8_t WAYMAN_KIND5_END = 25;
constexpr uint8_t WAYMAN_RIGHTMOST = 27;
constexpr uint8_t WAYMAN_CLASS_CHANGE = 29;

// Qualifier codes.
constexpr uint8_t WAYQUAL_NEXT_KIND1 = 18;
constexpr uint8_t WAYQUAL_NEXT_KIND2 = 20;
constexpr uint8_t WAYQUAL_NEXT_KIND5 = 26;
constexpr uint8_t WAYQUAL_CLASS_CHANGE = 28;
constexpr uint8_t WAYQUAL_BRANCH_NONE = 6;
constexpr uint8_t WAYQUAL_RIGHT = 30;
constexpr uint8_t WAYQUAL_LEFT = 90;

// Direction codes.
constexpr uint8_t WAYDIR_START = 0;
constexpr uint8_t WAYDIR_END = 1;
constexpr uint8_t WAYDIR_TURN_RIGHT = 3;
constexpr uint8_t WAYDIR_BEAR_RIGHT = 4;
constexpr uint8_t WAYDIR_KEEP_RIGHT = 5;
constexpr uint8_t WAYDIR_STRAIGHT = 6;
constexpr uint8_t WAYDIR_KEEP_LEFT = 7;
constexpr uint8_t WAYDIR_BEAR_LEFT = 8;
constexpr uint8_t WAYDIR_TURN_LEFT = 9;
constexpr uint8_t WAYDIR_SHARP_LEFT = 10;
constexpr uint8_t WAYDIR_U_TURN = 11;
constexpr uint8_t WAYDIR_SHARP_RIGHT = 12;
constexpr uint8_t WAYDIR_NONE = 13;
