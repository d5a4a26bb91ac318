// What the tests and the benchmark need to know of the build they run on:
// build_outdoor.cpp and build_road.cpp define it.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

class CMapMatcher;

struct BuildTraits {
    const char* name;
    // Installs the road-type query where the build has one: in the library,
    // in a matcher of the test's own.
    void (*installTypeRoad)(MMTypeRoadCallback query);
    void (*setTypeRoad)(CMapMatcher& matcher, MMTypeRoadCallback query);
    // Fixes after a trace enters a new leg of its path (a junction, a turn)
    // whose answers the trace check does not hold to the truth: in free
    // matching, along the route, and after the U-turn at the dead end.
    int32_t freeWindow;
    int32_t routeWindow;
    int32_t uTurnWindow;
    // A heading east (90) at which a route successor two places ahead is
    // taken only after the route chain has oriented it: outdoor 145 (55
    // degrees off, beyond the 54 of the weighted list), road 90 (the
    // successor does not join the current segment).
    int32_t chainHeading;
    // The speed word of a fix at this speed as the build's host writes it.
    int32_t (*speedWord)(int32_t speed);
};

extern const BuildTraits kBuild;
