// What the data utility's tests and benchmark set for the calls up and what
// those record (tests/datamodel_neighbours.cpp): the controller's map
// variables and category names, the map display engine's conversion and
// answers, the router's placement, the user data and the windows.
#pragma once

#include "road/core/RVX_CAT_NAMES_VAIABLES.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct AvoidedRoadCall {
    int32_t id;
    MYSTRING name;
    MYSTRING city;
};

struct ConfirmCall {
    MSGBOXREQUEST request;
    int32_t x;
    int32_t y;
};

struct DataModelCalls {
    // The controller.
    RVX_MAP_VARIABLES mapVariables;
    RVX_CAT_NAMES_VAIABLES catNames;
    bool hasCatNames = true;
    int32_t roadNetworkId = 7;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    std::vector<ROUTEPOINT> routePoints;
    int showObjectAtCursor = 0;
    std::vector<std::pair<std::vector<int32_t>, int32_t>> roadsAvoided;
    std::vector<int32_t> selectionClasses;

    // The map display engine: a screen point (120 + dx, 160 + dy) is the map
    // point origin + unitsPerPixel x (dx, -dy) turned by rotation degrees.
    bool hasEngine = true;
    double rotation = 0.0;
    double unitsPerPixel = 2.0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t scale = 1000;
    // Visible layer counts by theme; a theme not listed is unknown.
    std::map<std::string, uint8_t> visibleLayers;
    // (theme, code) pairs that the road-class table does not admit.
    std::set<std::pair<std::string, int32_t>> disabledLayers;
    std::vector<bool> undoRotation;
    // The drawing flag as each layer count query found it; set clearDrawing
    // to clear the flag there, as a key would during the search.
    std::vector<int32_t> keepDrawingSeen;
    bool clearDrawing = false;

    // The router.
    int16_t locateResult = 1;
    int32_t locateLink = 0;
    std::vector<std::pair<int32_t, int32_t>> locateHandlesAndX;

    // The user data.
    std::vector<FAVOURITE> favourites;
    std::vector<AvoidedRoadCall> avoidedRoads;
    std::vector<std::pair<MYSTRING, std::vector<tagVERTEX>>> savedRoutes;
    int32_t saveRouteResult = 1;
    std::vector<MYSTRING> deletedRoutes;
    // MakeRecord, SetEndRecord and Save calls in order, as text.
    std::vector<std::string> routeInfo;

    // The windows.
    int32_t travelMode = 3;
    std::vector<std::pair<MSGBOXREQUEST, int32_t>> messageBoxes;
    std::vector<ConfirmCall> confirms;
    uint32_t confirmResult = 0x80000000u;
    uint32_t gotoMenuResult = 0x80000000u;
    uint32_t favouriteResult = 1;
    // The window calls in order, as text ("31 show", "via 2", "34 show",
    // "favourite NAME", "goto close").
    std::vector<std::string> windows;
    std::vector<ROUTEPOINT> viaPoints;

    // The zoom-limit test, the layer visibility by feature code, window 26,
    // the language code and the setup applied to the router.
    int32_t scaleFactor = 1000;
    std::vector<int32_t> zoomScaleFactors;
    // (theme, code) pairs whose layer is not drawn at the current scale.
    std::set<std::pair<std::string, int32_t>> hiddenCodes;
    bool win26Pending = false;
    int32_t win26List = 0;
    std::string languageCode = "En";
    int16_t setupApplyResult = 1;
    std::vector<int32_t> setupAppliedHandles;
};

// The one record, reset by dm_ResetCalls.
DataModelCalls& dm_Calls();
void dm_ResetCalls();
