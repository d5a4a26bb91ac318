// What the controller's tests set and read of its calls up
// (controller_fakes.cpp): a navigator, views and windows that record every
// call by name ("CMapView::Update 8") and answer what the test sets, and a
// clock the test moves.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/CNewRVXController.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/CPoiList.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"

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
    // The route points: CalculateRoute appends, ClearRoute empties (and
    // drops the links).
    std::vector<SELECTEDLOCATION> route;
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

    // User data: the stored route every load reads.
    int16_t safeSpeed = 0;
    bool routeStored = false;
    std::vector<tagVERTEX> storedRoute;
    std::string currentRouteName = "ROUTE1.rte";
    int16_t deleteResult = 1;
    RouteInfoRecord routeInfo{};
    // The records stored as route ends: the kind and the record's name text.
    std::vector<std::pair<int32_t, std::string>> routeEnds;

    // What the route points, the selection and the key handlers read: the
    // via limit, the nearest POIs, the map view's POI index, schematic
    // answer and origin, the windows' shown flags and records, and the
    // data utility's answers (a usable road, object positions and names,
    // the town, a road to avoid, the object name at the cursor).
    bool viaPointsFull = false;
    std::vector<POIINFO> nearestPois;
    int16_t selectedNearPoi = -1;
    bool schematicToggles = false;
    tagVERTEX viewOrigin{10, 10};
    bool categoryFlag = false;
    bool win34Shown = false;
    bool navigationListPending = false;
    bool viaPointRemembered = false;
    SELECTEDLOCATION viaPoint;
    int16_t viaPointIndex = -1;
    std::string win27Title;
    int32_t locFlagType = FLAG_DESTINATION;
    ADDRESS currentAddress;
    SELECTEDADDRESS selectedAddress;
    SELECTEDPOI selectedPoi;
    RecentLocation poiEntry;
    bool markerSelected = false;
    FAVOURITE marker;
    bool roadFound = true;
    std::map<int32_t, tagVERTEX> objectPositions;
    std::map<int32_t, std::string> objectNames;
    std::string town;
    bool roadToAvoid = false;
    std::string displayName;
    std::vector<std::string> instructions;
    CONFIRMCALLBACK confirmCallback = nullptr;

    // The clock, and the distance the navigation maths answer.
    time_t now = 0;
    double distance = -1.0;

    int Count(const std::string& call) const;
    bool Called(const std::string& call) const { return Count(call) > 0; }
};

// Records the call and answers its result (0x80000000 when none is set).
uint32_t FakeCall(const std::string& name);
// "x,y role r kind k id i name", as the fakes record a point.
std::string PointText(const SELECTEDLOCATION& point);

// Fresh fakes, the test clock in place, the Enter state and the start-up
// satellite flag back to their start values.
ControllerFakes& Fakes();
void ResetFakes();
// The GPS input's last sentence time becomes `at` (the reader starts and
// ends at once), and its records are cleared.
void StampGpsInput(time_t at);
// Puts the fake clock back to the system's.
void ReleaseFakeClock();
