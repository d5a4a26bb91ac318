// What the controller's tests set and read of its calls up
// (controller_fakes.cpp): a navigator, views and windows that record every
// call by name ("CMapView::Update 8") and answer what the test sets, and a
// clock the test moves.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/CNewRVXController.h"
#include "road/core/SELECTEDLOCATION.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ControllerFakes {
    std::vector<std::string> calls;
    // Results of calls by name (0x80000000 when none is set).
    std::map<std::string, uint32_t> results;

    // Windows.
    bool compassShown = false;
    bool confirmShown = false;
    bool startPanelShown = false;
    bool win27Shown = false;
    bool viewOptions[4] = {};
    int32_t distanceUnits = 0;
    int32_t compassWord = 0;
    int32_t travelMode = 3;
    // Zoom: keys at the end of the zoom levels.
    std::set<long> zoomLimits;

    // Map view: the sub-views on, the cursor.
    std::set<int32_t> subViews;
    tagVERTEX cursor{-1, -1};

    // Navigator.
    int32_t routeLinks = 0;
    uint16_t routePoints = 0;
    tagVERTEX position{-1, -1};
    bool hasDestination = false;
    int32_t simulationStep = 1;
    int32_t roadNetworkId = 0;
    int32_t poisFound = 1;
    int32_t remainingDistance = 0;
    int32_t sensorAltitude = 0;
    tagGPSMATCHEDINFO lastMatched{};
    enumMATCH lastMatchKind = NOT_MATCHED;
    int matchedUpdates = 0;
    int gpsFixes = 0;
    uint8_t poiSearchAtCursor = 0xFF;
    std::vector<std::string> tooltipThemes;

    // User data.
    int32_t safeSpeed = 0;
    bool routeStored = false;
    std::vector<tagVERTEX> storedRoute;

    // The clock, and the distance the navigation maths answer.
    time_t now = 0;
    double distance = -1.0;

    int Count(const std::string& call) const;
    bool Called(const std::string& call) const { return Count(call) > 0; }
};

// Fresh fakes, the test clock in place, the Enter state and the start-up
// satellite flag back to their start values.
ControllerFakes& Fakes();
void ResetFakes();
// The GPS input's last sentence time becomes `at` (the reader starts and
// ends at once), and its records are cleared.
void StampGpsInput(time_t at);
// Puts the fake clock back to the system's.
void ReleaseFakeClock();
