// What the guidance views compute alike from the navigator's advice: the
// distance texts, how far the next manoeuvre is, road names, the arrival
// text and the route's totals.
#pragma once

#include "road/advice/ADVICEINFO.h"
#include "road/core/IView.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct GuidanceDistances {
    char next[64] = "";
    int16_t nextUnit = 0;
    char remaining[64] = "";
    int16_t remainingUnit = 0;
};

// The next and the remaining distance as texts with their unit codes.
GuidanceDistances guidance_Distances(const ADVICEINFO& advice, uint16_t units);

// The distance in thousands of metres (metric) or of yards (imperial), in
// single precision; 0 in any other unit system.
float guidance_Thousands(int32_t metres, int32_t units);

// A road name without its blanks, or the unnamed text of the travel mode.
std::string guidance_RoadName(const RVXSTRING& name);

// The advice's pictogram of the arrival at the destination.
constexpr int16_t GUIDANCE_DESTINATION_CODE = 1;

// The road after the advice's manoeuvre. The arrival has none (an empty
// name, or the unnamed text the navigator put in its place): the
// destination's own name stands there (the unnamed text when it has none
// either).
std::string guidance_NextRoadName(CRVXDataModel* model, const ADVICEINFO& advice);

// The arrival clock time: the trip summary's in a simulation, else now plus
// the seconds.
void guidance_Arrival(CNewRVXController* controller, int32_t seconds, char* text, size_t size);

// The route's length (metres), travel time (seconds) and the count the
// navigator returns after them.
struct RouteTotals {
    int32_t length = 0;
    int32_t time = 0;
    int32_t count = 0;
};
RouteTotals guidance_RouteTotals(CRVXDataModel* model);
