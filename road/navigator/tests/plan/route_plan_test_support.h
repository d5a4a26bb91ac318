// What the navigator's tests set for the calls their binary defines and
// what those record (tests/plan/route_plan_neighbours.cpp): the
// turn-instruction generator's static instructions, the router's way
// descriptions as a script of records, and the data utility's stored route
// and the language of the instruction texts.
//
// The way-description requests stand in for the router's own
// (road/router/RouterLibWayDesc.cpp, which this binary then never links):
// they hand out the script's records window by window, so that windows
// without a record and failures can be set up; routes are the real
// router's.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/router/ROUTESECTION.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct NavigatorCalls {
    // The turn-instruction generator: per record the template
    // "  <FIRST-LAST>  " (blanks around it), or only blanks for a record
    // whose road name is "blank"; 0 when generatorFails.
    bool generatorFails = false;
    int generatorCalls = 0;
    std::vector<std::pair<uint16_t, int16_t>> generated;

    // The way descriptions: a request for a window hands out the script's
    // records that lie inside it (first link index not before the window's
    // first, last link index not after its last), asking one record more
    // than those; the next position is one past the last record's last link
    // index, or past the window. Request k (from 1) of GetWayDescriptions
    // fails when failRequest is k.
    std::vector<ROUTESECTION> script;
    std::vector<std::pair<int16_t, int16_t>> windows;
    int builds = 0;
    int16_t builtLinkCount = 0;
    int resets = 0;
    int requests = 0;
    int failRequest = 0;

    // The travel mode's stored route.
    int32_t saveRouteResult = 1;
    std::vector<std::vector<SELECTEDLOCATION>> savedRoutes;

    // The loading thread's calls into the window layer and the setup.
    int travelModeApplied = 0;
    std::vector<int32_t> setupHandles;
};

NavigatorCalls& nav_Calls();
void nav_ResetCalls();

// A way-description record covering the links first to last.
ROUTESECTION nav_Section(uint16_t first, int16_t last, uint16_t sectionLinks = 0, const char* name = "");
