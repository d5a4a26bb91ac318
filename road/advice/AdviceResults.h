// The results of the dynamic advice (ADVICEGEN_GetDynamicAdvice) and the
// kinds of its announcements.
#pragma once

#include <cstdint>

// On a leg's first or last link off the leg's start or end part, or no leg
// current: the advice stays cleared.
constexpr int16_t ADVICE_OFF_EDGE_PART = 0;
// The advice for the position (off the route: the cleared advice).
constexpr int16_t ADVICE_GIVEN = 1;
// The end of the last leg, the destination, is reached.
constexpr int16_t ADVICE_DESTINATION_REACHED = 6;
// A via point is reached: the next leg is current, the records are gone
// until the navigator hands over the next leg's.
constexpr int16_t ADVICE_VIA_POINT_REACHED = 7;
// The link lies on another leg, or no record covers it: the leg is located
// again.
constexpr int16_t ADVICE_LEG_LOCATED_AGAIN = 8;

// Announcement kinds.
constexpr int32_t ANNOUNCE_FIRST_FAR = 0;        // far announcement of the route's first manoeuvre
constexpr int32_t ANNOUNCE_FAR = 1;              // far announcement ("A1")
constexpr int32_t ANNOUNCE_MIDDLE = 2;           // middle announcement ("A2")
constexpr int32_t ANNOUNCE_FINAL = 3;            // final announcement ("A3")
constexpr int32_t ANNOUNCE_DESTINATION_FAR = 4;  // far announcement of the destination
