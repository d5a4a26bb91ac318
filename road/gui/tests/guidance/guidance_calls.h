// The test data model of the guidance views: a navigator whose advice,
// instruction texts, units, route and trip summary the tests set, a voice
// prompt player that records the prompts it is handed, and the controller's
// key handling and view state.
#pragma once

#include "road/advice/ADVICEINFO.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/navigator/CTripSummary.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CNavigator;

struct GuidanceCalls {
    ADVICEINFO advice;
    // The pending instruction text, taken once.
    std::string instruction;
    int32_t adviceState = 0;
    int32_t units = 0;
    int32_t routeLinks = 5;
    int32_t routeLength = 0;
    int32_t routeTime = 0;
    int32_t routeCount = 2;
    std::vector<std::string> routePoints;
    float tripSpeed = 0.0f;
    // The trip summary's values when set (else only the speed above), and
    // its travel time in seconds.
    std::optional<TRIPVALUES> trip;
    int32_t travelTime = 0;
    // The map positions of the route points, by index (missing: none).
    std::vector<std::pair<int32_t, int32_t>> routePositions;
    std::string tripArrival = "12:34";
    // The spoken phrase of each distance; a distance without one fails.
    std::map<int32_t, std::string> phrases;
    bool noGenerator = false;
    bool anotherViewActive = false;
    bool infoWindowOn = true;
    // "prompt a,b|c|d", "SPEECH_Initialise folder", "player", "player stopped",
    // "ProcessKey n", "ActivateMapViewIfIdle", "GetNextAdvice", "str_TrimAfterChar name".
    std::vector<std::string> calls;
    int getNextAdviceCalls = 0;

    std::vector<std::string> Prompts() const;
    int Count(const std::string& prefix) const;
};

GuidanceCalls& Guidance();
void ResetGuidance();
CNavigator& GuidanceNavigator();
