/*
 * Answers calls to the controller, navigator, route plan, advice data and map scale panel from one
 * shared record, so a test fills in fields and the code under test reads them back through its
 * usual calls. The scale panel's functions work the other way and log their arguments for the test
 * to check. The state outlives a single test, so ResetMapFakes has to run before a test that
 * relies on the defaults.
 */
#include "road/render/tests/map_screen_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CSetupInfo.h"
#include "road/views/CMapView.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

MapScreenFakes fakes;

} // namespace

MapScreenFakes& MapFakes() { return fakes; }

// A fresh record clears the answers and the call log, but the navigator, map view, controller and
// the two globals live outside it and keep what the last test set, so they are put back one by
// one.
void ResetMapFakes()
{
    fakes = MapScreenFakes{};
    FakeNavigator().SetUseCase(0);
    FakeMapView().m_mapComplete = 1;
    FakeController().m_pMapView = &FakeMapView();
    FakeController().m_appVariables.RotationTolerance = 10;
    FakeController().m_appVariables.PresentationNames.clear();
    g_bMapRotation = 1;
    g_bAutoZoom = 0;
}

tagGPSMATCHEDINFO MatchedAt(int32_t x, int32_t y, float speed, int16_t heading, int16_t roadHeading)
{
    tagGPSMATCHEDINFO m{};
    m.x = x;
    m.y = y;
    // The field is an integer that carries the bits of the float: 1.0f is stored as 0x3F800000,
    // not as 1.
    m.speed = std::bit_cast<int32_t>(speed);
    m.heading = heading;
    m.bearing = roadHeading;
    return m;
}

// ---- The road program's controller ----
CNewRVXController::CNewRVXController() = default;
CNewRVXController::~CNewRVXController() = default;

CNewRVXController& FakeController()
{
    static CNewRVXController controller;
    return controller;
}

// Null on request, while FakeController() still gives the object, so a test can go on setting it
// up.
CNewRVXController* GetController() { return fakes.noController ? nullptr : &FakeController(); }

CSetupInfo* CNewRVXController::GetAppSetupInfo()
{
    static CSetupInfo setup;
    return fakes.noSetup ? nullptr : &setup;
}
uint8_t CSetupInfo::GetPresentationIndex() const { return fakes.presentationIndex; }
uint8_t CNewRVXController::GetGpsFixQuality() { return fakes.fixQuality; }
enumAPPMODE CNewRVXController::getAppMode() { return static_cast<enumAPPMODE>(fakes.appMode); }
bool CNewRVXController::getCursorViewState() { return fakes.cursorViewState; }
void CNewRVXController::SetPointList(std::vector<int32_t>& roadIds)
{
    ++fakes.navigatorRouteReads;
    // Appends without clearing, so a caller that reuses its list gets the ids twice.
    roadIds.insert(roadIds.end(), fakes.navigatorRoute.begin(), fakes.navigatorRoute.end());
}
void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = fakes.cursorMapPosition.x;
    *y = fakes.cursorMapPosition.y;
}

// ---- The navigator ----
CNavigator::CNavigator() = default;
CNavigator::~CNavigator() = default;

CNavigator& FakeNavigator()
{
    static CNavigator navigator;
    return navigator;
}

void CNavigator::SetUseCase(int32_t value) { useCase = static_cast<int16_t>(value); }
tagGPSMATCHEDINFO* CNavigator::GetMatchedPosition(int32_t* code)
{
    *code = fakes.currentStatus;
    // The caller gets the record's own entry, not a copy, so what it writes there changes later
    // answers.
    return &fakes.current;
}
tagGPSMATCHEDINFO* CNavigator::GetLastMatchedPosition(int32_t* code)
{
    *code = fakes.previousStatus;
    return &fakes.previous;
}
uint16_t CNavigator::GetMaxInvalidSignals() const { return fakes.maxInvalidSignals; }
int32_t CNavigator::GetRouteLinkCount() const { return fakes.routeLinks; }
int32_t CNavigator::GetDistanceUnits() const { return fakes.distanceUnits; }
uint16_t CNavigator::GetRoutePointCount() const { return static_cast<uint16_t>(fakes.routePoints.size()); }
void CNavigator::GetRoutePoint(uint16_t index, SELECTEDLOCATION* point)
{
    // An index past the points leaves the caller's point untouched, and a point without a role
    // keeps the role it came with: with two points and one role, index 1 sets x and y alone.
    if (index < fakes.routePoints.size()) {
        point->x = fakes.routePoints[index].x;
        point->y = fakes.routePoints[index].y;
        if (index < fakes.routePointRoles.size()) {
            point->role = static_cast<enumFLAGTYPE>(fakes.routePointRoles[index]);
        }
    }
}
uint16_t CRoutePlan::GetSectionCount() const { return static_cast<uint16_t>(fakes.sections.size()); }
void CRoutePlan::GetSectionEndLinks(int32_t section, int32_t* first, int32_t* second) const
{
    if (section >= 0 && static_cast<size_t>(section) < fakes.sections.size()) {
        *first = fakes.sections[static_cast<size_t>(section)].firstLink;
        *second = fakes.sections[static_cast<size_t>(section)].lastLink;
    }
}
void CRoutePlan::GetSectionLinks(uint16_t section, std::vector<int32_t>& links, int32_t* following) const
{
    // Must come first: with no sections, size() - 1 would wrap to the largest value and the index
    // would read an empty list. A section number that is too high gets the last section, so 5 with
    // two sections reads entry 1.
    if (fakes.sections.empty()) {
        return;
    }
    const auto& s = fakes.sections[std::min<size_t>(section, fakes.sections.size() - 1)];
    links.insert(links.end(), s.links.begin(), s.links.end());
    *following = s.following;
}
void CRoutePlan::GetDisplayArrays(int32_t* linkCount, int32_t** linkIds, int16_t** startCounts, int16_t** endCounts,
                                  POINT*** startLines, POINT*** endLines) const
{
    *linkCount = static_cast<int32_t>(fakes.routeIds.size());
    *linkIds = fakes.routeIds.empty() ? nullptr : fakes.routeIds.data();
    // Static, as the caller receives pointers into these lists; they hold until the next call
    // refills them. linkCount counts routeIds alone, so a reader that goes by it needs startLines
    // and endLines of the same length.
    static std::vector<int16_t> startSizes;
    static std::vector<int16_t> endSizes;
    static std::vector<POINT*> starts;
    static std::vector<POINT*> ends;
    startSizes.clear();
    endSizes.clear();
    starts.clear();
    ends.clear();
    for (auto& line : fakes.startLines) {
        startSizes.push_back(static_cast<int16_t>(line.size()));
        starts.push_back(line.data());
    }
    for (auto& line : fakes.endLines) {
        endSizes.push_back(static_cast<int16_t>(line.size()));
        ends.push_back(line.data());
    }
    *startCounts = startSizes.empty() ? nullptr : startSizes.data();
    *endCounts = endSizes.empty() ? nullptr : endSizes.data();
    *startLines = starts.empty() ? nullptr : starts.data();
    *endLines = ends.empty() ? nullptr : ends.data();
}
int32_t CDynRouteInfo::GetAdviceValues(int16_t index, int16_t* first, int16_t* last)
{
    *first = 0;
    *last = 0;
    // The zeros are already written, so a refused index answers 0 with both values 0.
    if (index < 0 || static_cast<size_t>(index) >= fakes.advice.size() || !fakes.advice[static_cast<size_t>(index)].known) {
        return 0;
    }
    *first = fakes.advice[static_cast<size_t>(index)].first;
    *last = fakes.advice[static_cast<size_t>(index)].second;
    return 1;
}
int32_t CDynRouteInfo::GetJunctionPoint(int16_t index, int16_t* linkIndex) const
{
    // Unlike GetAdviceValues, this leaves the output alone when it answers 0. A negative junction
    // means that the advice has none.
    if (index < 0 || static_cast<size_t>(index) >= fakes.advice.size() || fakes.advice[static_cast<size_t>(index)].junction < 0) {
        return 0;
    }
    *linkIndex = fakes.advice[static_cast<size_t>(index)].junction;
    return 1;
}

// ---- The map scale panel and the map settings ----
uint32_t wm_MapScaleDraw(int32_t scale, int32_t units)
{
    fakes.calls.push_back("wm_MapScaleDraw " + std::to_string(scale) + " " + std::to_string(units));
    return kSuccess;
}
uint32_t wm_MapScaleShowHide(int32_t hide)
{
    fakes.calls.push_back("wm_MapScaleShowHide " + std::to_string(hide));
    return kSuccess;
}
// Both globals start with the values that ResetMapFakes sets.
uint8_t g_bMapRotation = 1;
uint8_t g_bAutoZoom = 0;
