// Recording test definitions of the navigator's neighbours for the guidance
// tests: the map data reader and the data utility over scripted objects,
// the advice generator, the router's way descriptions, the map matcher, the
// route plan over a scripted route, the route deviator, the simulator, the
// trip summary, the tooltip and object information, the sensor board, the
// window layer and the trip log. Every call that matters is logged in order.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/IView.h"
#include "road/navigator/ROUTERESULT.h"
#include "road/router/ROUTESECTION.h"
#include "road/userdata/TripLog.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct GuidanceFakes {
    std::vector<std::string> log;

    // ---- Map data reader ----
    int32_t nextUseCase = 0;
    std::vector<int32_t> registered;
    std::vector<int32_t> released;
    // Line shapes by object id (the reader's records are built from them).
    std::map<int32_t, std::vector<tagVERTEX>> shapes;
    std::vector<int32_t> shapeUseCases;  // the use case of each object request
    // Names by id; an id without one is left out of the answer.
    std::map<int32_t, std::string> names;
    std::vector<std::vector<int32_t>> nameRequests;
    std::map<int32_t, uint8_t> attributes;
    int32_t searchResult = 1;
    std::vector<int32_t> searchFound;
    std::set<int32_t> roads;  // ids that pass the road test
    std::map<int32_t, int32_t> featureCodes;
    std::set<int32_t> enabledCodes;
    std::vector<int32_t> radiusFound;
    int32_t radiusResult = 1;
    std::vector<std::string> radiusRequests;
    std::map<int32_t, tagVERTEX> locations;
    std::map<std::pair<int32_t, int32_t>, std::string> nearestRoads;
    bool hasNetworkRect = true;
    std::string tooltipText;
    int32_t tooltipResult = 0;

    // ---- Router's way descriptions: a route described one record per
    // recordLinks links; ranges starting at an index in emptyFrom give no
    // record ----
    int32_t recordLinks = 10;
    std::set<int32_t> emptyFrom;
    std::vector<std::pair<int16_t, int16_t>> wayDescWindows;

    // ---- Advice generator: the scripted answers of the dynamic advice ----
    struct Advice {
        int32_t code;
        int16_t linkIndex;
        std::string text;
        int32_t distance;
        std::string road;
    };
    std::vector<Advice> advices;
    size_t nextAdvice = 0;
    // Spoken distances: "<distance> 1089 " appended, or none without a
    // generator.
    bool noGenerator = false;

    // ---- Map matcher ----
    int16_t matcherUseCase = 0;
    bool matcherExists = false;
    int32_t matchAnswer = 0;
    int16_t routeInfoCount = -1;

    // ---- Route plan: the route a complete list gets ----
    int32_t routeLinks = 30;
    int32_t routeLength = 5000;
    bool findRoute = true;
    bool cancelDuring = false;  // the user cancels inside the computation
    bool rerouteFinds = true;

    // ---- Route deviator ----
    bool offRoute = false;
    int32_t planResult = 1;
    bool stitch = false;
    int32_t viasSkipped = 0;

    // ---- Simulator: positions handed out before the end ----
    int32_t simPoints = 0;
    bool simActive = false;

    // ---- Window layer, sensor board ----
    int32_t travelMode = 3;
    int32_t currentWindow = 0;
    bool rerouteSwitch = true;
    int16_t cancelled = 0;
    int32_t rawAltitude = 0;
    uint8_t clockSet = 0;
    std::string tripLogFolder;
    int32_t tooltipFill = 0;
    int32_t objectFill = 0;

    // ---- Trip computer and trip log ----
    int32_t totalDistance = 0;
    int32_t runTime = 0;
    int32_t stopDuration = 0;
    float currentSpeed = 0.0f;
    // The points the trip log took; a point on another road than the last
    // writes a track line ("TRIPLOG_UpdateSummary n" logs the lines then).
    std::vector<TRIPLOG_POINT> tripPoints;
    int32_t tripLines = 0;
};

GuidanceFakes& fakes();
// Fresh fakes, the callbacks' globals cleared.
void fakes_Reset();
// The logged calls that begin with the prefix.
std::vector<std::string> fakes_Calls(const std::string& prefix);

// A view that records the codes it is told.
class RecordingView : public IView {
public:
    uint32_t Update(enumWHATCHANGED what) override
    {
        codes.push_back(what);
        return 0x80000000u;
    }
    void SetActiveStatus(bool) override {}
    bool GetActiveStatus() override { return true; }
    void Initialise(CRVXDataModel*, CNewRVXController*) override {}
    std::vector<int32_t> codes;
};
