// The map controller's neighbours as the render tests, benchmark and fuzz
// target define them: the road program's controller (its setup record,
// cursor and fix answers, its configuration's rotation tolerance and
// presentation list), the navigator (matched positions, use case, limit of
// invalid signals, route links, units, route points and sections, the
// route's road ids and advice data), the map view (its sub-views, cursor
// and map-complete flag), the scale panel and the map settings. Every
// answer is what the test sets; calls that act are recorded by name.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapController;
class CMapView;
class CNavigator;
class CNewRVXController;

struct MapScreenFakes {
    // The controller: GetController answers null while noController is set.
    bool noController = false;
    bool noSetup = false;
    uint8_t presentationIndex = 0;
    uint8_t fixQuality = '3';
    int32_t appMode = 0;
    bool cursorViewState = false;
    POINT cursorMapPosition{-1, -1};
    // The navigator's current and previous matched positions and codes.
    tagGPSMATCHEDINFO current{0, -1, -1, {0, 0}, {0, 0}, 0, 0, 0, 0, 0.0f};
    int32_t currentStatus = 0;
    tagGPSMATCHEDINFO previous{0, -1, -1, {0, 0}, {0, 0}, 0, 0, 0, 0, 0.0f};
    int32_t previousStatus = 0;
    int16_t maxInvalidSignals = 3;
    int32_t routeLinks = 0;
    int32_t distanceUnits = 0;
    // The map view's sub-views (cursor, near POI) and its cursor point.
    bool cursorView = false;
    bool nearPoiView = false;
    POINT cursorScreen{0, 0};
    // The map view's map controller, and the navigator's current route as
    // the road program's controller hands it out (SetPointList), with the
    // number of times it was asked.
    CMapController* mapController = nullptr;
    std::vector<int32_t> navigatorRoute;
    int32_t navigatorRouteReads = 0;
    // The navigator's route points (with their roles, when given), its
    // way-description sections and the route's road ids and leg end pieces
    // as its plan hands them to the map.
    std::vector<POINT> routePoints;
    std::vector<int32_t> routePointRoles;
    struct Section {
        int32_t firstLink = 0;
        int32_t lastLink = 0;
        std::vector<int32_t> links;
        int32_t following = 0;
    };
    std::vector<Section> sections;
    std::vector<int32_t> routeIds;
    std::vector<std::vector<POINT>> startLines;
    std::vector<std::vector<POINT>> endLines;
    // The advice data: advice i's two positions (none when not `known`) and
    // its junction position (none when negative).
    struct Advice {
        bool known = false;
        int16_t first = 0;
        int16_t second = 0;
        int16_t junction = -1;
    };
    std::vector<Advice> advice;
    // What was called: "wm_MapScaleDraw <scale> <units>",
    // "wm_MapScaleShowHide <n>", "CMapView::SetCursorActive".
    std::vector<std::string> calls;
};

MapScreenFakes& MapFakes();
// Everything back to its start, the map settings' rotation on and the
// automatic zoom option off.
void ResetMapFakes();

// The one controller, navigator and map view of the fakes (the map view
// of map_view_fake.cpp, or a test's own).
CNewRVXController& FakeController();
CNavigator& FakeNavigator();
CMapView& FakeMapView();

// A matched-position record at the position with speed (km/h), GPS heading
// and road heading.
tagGPSMATCHEDINFO MatchedAt(int32_t x, int32_t y, float speed, int16_t heading, int16_t roadHeading);
