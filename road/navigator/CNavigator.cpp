// The navigator object and its operations.
#include "road/navigator/CNavigator.h"

#include "mapmatch/mapmatcherlib.h"
#include "platform/host.h"
#include "road/advice/ADVICEGEN.h"
#include "road/core/IView.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/navigator/RouterCallbacks.h"
#include "road/userdata/CTripLog.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A relative path, looked up from the process's working directory.
constexpr const char* kAdviceSettings = "./rg_configuresettings.ini";
// The link attribute that keeps the map matcher in free matching.
constexpr int16_t kNoRouteMatchAttribute = 3;
// The two use cases handed to the map matcher. Free matching serves while there is no route and
// while a position off the route is looked up; route matching serves while a route is followed.
constexpr int16_t kFreeMatching = 0;
constexpr int16_t kRouteMatching = 1;
// Travel modes with no trip log.
constexpr int32_t kModeCar = 3;
constexpr int32_t kModeWalking = 4;
// Subtracted from the setup mode to index the per-mode switches: mode 3 is entry 0, mode 4 is
// entry 1.
constexpr int32_t kFirstTravelMode = 3;

// Drops the fraction, so 271.9 becomes 271. NaN, infinity and sizes above 32767 give 0, because
// converting a float that does not fit the integer type is undefined in C++.
int16_t truncatedDegrees(float value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int16_t>::max()) {
        return 0;
    }
    return static_cast<int16_t>(value);
}

bool samePosition(const tagGPSMATCHEDINFO& m, int32_t x, int32_t y) { return m.x == x && m.y == y; }

// Copies the points into the vertex type the matcher and the simulator take. A null array or a
// count of 0 or less gives an empty vector.
std::vector<tagVERTEX> verticesOf(const POINT* points, int16_t count)
{
    std::vector<tagVERTEX> out;
    for (int16_t k = 0; points != nullptr && k < count; ++k) {
        out.push_back(tagVERTEX{points[k].x, points[k].y});
    }
    return out;
}

// Whether the travel mode's "RouteRecalculation" switch is on.
bool rerouteSwitchOn()
{
    CNewRVXController* controller = GetController();
    const int32_t index = wm_GetSetupMode() - kFirstTravelMode;
    // Modes below the first travel mode give a negative index. They count as switched off, as does
    // a missing controller.
    if (controller == nullptr || index < 0 || index >= RVX_APP_VARIABLES::kTravelModes) {
        return false;
    }
    return controller->GetAppVariables()->RouteRecalculationFlags[index];
}

} // namespace

CNavigator::CNavigator()
{
    // A position of -1, -1 and a heading of -1 stand for "none yet" until the first match arrives.
    ResetCurrentMatch();
    heading = -1;
    lastMatchedInfo.x = -1;
    lastMatchedInfo.y = -1;
    sb_InitStruct(&sensorBoard);
}

CNavigator::~CNavigator()
{
    // The matcher and the advice generator are not members, so they must be shut down by hand. The
    // trip log is owned here; the views in the observer list are not and are left alone.
    MAPMATCHERLIB_Release();
    ADVICEGEN_Destroy();
    if (tripLog != nullptr) {
        delete tripLog;
    }
}

// ---- Start-up and settings ----

uint32_t CNavigator::Initialise(const std::string& networkFile, const std::string& theme, const int16_t* angles,
                                const int16_t* splitAngles, int32_t nearestSearchRadius, uint16_t nearestFindCount,
                                const int32_t* mapMatcherBlock, CIniFile* guidanceTexts, const int16_t* simulatorSpeed)
{
    routePlan.StartNetworkLoad(networkFile, theme, angles, splitAngles, guidanceTexts);
    dynRouteInfo.SetRoutingTheme(theme);
    poiList.SetRadius(nearestSearchRadius);
    poiList.SetMaxCount(static_cast<int16_t>(nearestFindCount));
    // The simulator keeps the caller's pointer, so the speed must live as long as the simulator
    // may read it.
    simulator.m_pSpeed = simulatorSpeed;
    gpsFixInfo.Clear();
    InitMapMatcher(mapMatcherBlock);
    routingTheme = theme;
    routeDeviator.SetThemeName(theme);
    ADVICEGEN_Create(kAdviceSettings, theme);
    return 0;
}

int32_t CNavigator::InitMapMatcher(const int32_t* settings)
{
    // The old matcher goes first, so this can be called again with other settings. Without
    // settings or a network extent it stays released and the answer is 0.
    MAPMATCHERLIB_Release();
    tagMAPRECT extent{};
    if (settings == nullptr || MAPDATAREADER_GetRoadNetworkInfo(&extent) == 0) {
        return 0;
    }
    // The settings block needs at least six entries: 3 to 5 are used here, 0 to 2 are the weights
    // below, narrowed to 16 bits.
    MAPMATCHERLIB_Initialize(extent, 1.0, false, settings[3], settings[4], settings[5]);
    MAPMATCHERLIB_SetShapeFunctionPtr(router_mm_shape_callback);
    MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(router_mm_segments_callback);
    MAPMATCHERLIB_SetWeightFactors(static_cast<int16_t>(settings[0]), static_cast<int16_t>(settings[1]),
                                   static_cast<int16_t>(settings[2]));
    // There is no route to follow yet. SetMatchedPosition changes to route matching once a route
    // exists and the position moves.
    MAPMATCHERLIB_SetUseCase(kFreeMatching);
    const int32_t result = MAPMATCHERLIB_SetOneWayQueryFunctionPtr(router_link_attribute_callback);
    ResetCurrentMatch();
    return result;
}

void CNavigator::SetMaxInvalidSignals(int16_t value) { maxInvalidSignals = value; }

void CNavigator::SetSetupValue2(int16_t language) { languageIndex = language; }

uint16_t CNavigator::GetMaxInvalidSignals() const { return static_cast<uint16_t>(maxInvalidSignals); }

int32_t CNavigator::GetDistanceUnits() const { return distanceUnits; }

void CNavigator::SetDeviationDistances(float minStitch, float maxDeviation)
{
    minStitchDistance = minStitch;
    maxDeviationDistance = maxDeviation;
}

// While planning, the route plan gets -1, the same value heading has before the first position, so
// a route planned at a desk does not depend on where the vehicle points.
void CNavigator::SetRouteHeading() { routePlan.SetHeading(useCase == NAV_USECASE_PLANNING ? -1 : heading); }

// Clears only the link and the position; the other fields keep their values. lastMatchedInfo is
// left alone, so callers that want both forgotten reset it themselves.
void CNavigator::ResetCurrentMatch()
{
    matchedInfo.segmentId = 0;
    matchedInfo.x = -1;
    matchedInfo.y = -1;
}

void CNavigator::SetUseCase(int32_t value)
{
    // Stored before SetRouteHeading, which reads it to choose between -1 and the real heading.
    useCase = static_cast<int16_t>(value);
    SetRouteHeading();
    if (useCase == NAV_USECASE_PLANNING) {
        ResetCurrentMatch();
        lastMatchedInfo.x = -1;
        lastMatchedInfo.y = -1;
        Send(MODE_CHANGED);
    }
}

void CNavigator::SetDistanceUnits(int32_t units)
{
    distanceUnits = static_cast<int16_t>(units);
    // Guidance gets the units before the views are told, so a view that redraws at once reads
    // texts in the new units.
    dynRouteInfo.SetUnits(distanceUnits);
    Send(UNITS_CHANGED);
}

// ---- Views ----

void CNavigator::AddObserver(IView* view) { observers.push_back(view); }

// Calls the views in the order they were added, on the caller's thread. The pointers are not
// owned, so a view must outlive the navigator's last message. The code is read from whatChanged
// for each view, so an Update that sends another message changes what the views after it receive.
void CNavigator::Notify()
{
    for (IView* view : observers) {
        view->Update(static_cast<enumWHATCHANGED>(whatChanged));
    }
}

// Control returns only after the views have run, so members they read must be up to date before
// the call. Code after a Send must expect that views have already acted on it.
void CNavigator::Send(int32_t code)
{
    whatChanged = code;
    Notify();
}

// ---- Route ----

void CNavigator::CancelComputation()
{
    // The cancel flag is lowered first, or the next calculation would be taken for a cancelled one
    // as well.
    wm_SetRouteCancelled(0);
    routePlan.ClearRoutePlan();
    dynRouteInfo.Reset();
    // Only the code is set here. Both callers in CalculateRoute follow up with Notify to tell the
    // views.
    whatChanged = ROUTE_ABORTED;
    DeleteCurrentModeRoute();
}

void CNavigator::CalculateRoute(const SELECTEDLOCATION& point)
{
    // A route already present is kept and the new point is not inserted; ClearRoute has to come
    // first.
    if (GetRouteLength() != 0) {
        return;
    }
    const int32_t complete = routePlan.InsertRoutePoint(point);
    SetRouteHeading();
    Send(ROUTE_CHANGED);
    ResetCurrentMatch();
    tripSummary.Reset();
    // Only an answer of 1 from InsertRoutePoint brings the start message, the later cancel check
    // and the saving of the points. The calculation below is tried in either case.
    if (complete == 1) {
        routePlan.ReleaseCityNames();
        Send(ROUTE_CALC_STARTED);
    }
    // A failure does not return here. The views first get ROUTE_ABORTED or ROUTE_NOT_FOUND, and
    // the length test below then sends ROUTE_CALC_ENDED and leaves.
    if (routePlan.CalculateRoute() == 0) {
        if (wm_RouteCancelCallback() != 0) {
            CancelComputation();
        } else {
            whatChanged = ROUTE_NOT_FOUND;
        }
        Notify();
    }
    if (GetRouteLength() == 0) {
        Send(ROUTE_CALC_ENDED);
        return;
    }
    if (complete == 1) {
        // The user may have cancelled although a route was found. That route is then dropped, and
        // the only further message from this block is ROUTE_ABORTED.
        if (wm_RouteCancelCallback() != 0) {
            CancelComputation();
            Notify();
            return;
        }
        Send(ROUTE_CALC_ENDED);
        routePlan.SaveRoutePoints();
    }
    // Chooses the use case from the points. A current position anywhere in the list ends the loop
    // in navigation; each point before it sets planning, so a list without one stays in planning.
    for (const SELECTEDLOCATION& p : routePlan.points) {
        if (p.kind == SEL_CURRENT_POSITION) {
            routePlan.SaveRoutePoints();
            useCase = NAV_USECASE_NAVIGATION;
            SetRouteHeading();
            break;
        }
        useCase = NAV_USECASE_PLANNING;
        SetRouteHeading();
        ResetCurrentMatch();
        lastMatchedInfo.x = -1;
        lastMatchedInfo.y = -1;
        Send(MODE_CHANGED);
    }
    tripSummary.SetRouteValue(GetRouteLength());
    // A planned route gets no guidance here. BeginSimulation calls InitNavigation itself when the
    // route is to be driven in simulation.
    if (useCase == NAV_USECASE_NAVIGATION) {
        InitNavigation();
    }
    Send(ROUTE_CHANGED);
}

void CNavigator::Recalculate()
{
    // Guidance is dropped before the plan changes. Success is judged by the resulting route
    // length, not by the calculation's return value.
    dynRouteInfo.Reset();
    routePlan.CalculateRoute();
    Send(GetRouteLength() != 0 ? ROUTE_CHANGED : ROUTE_NOT_FOUND);
}

void CNavigator::ReverseRoute()
{
    dynRouteInfo.Reset();
    routePlan.ReverseRoute();
    Send(GetRouteLength() != 0 ? ROUTE_CHANGED : ROUTE_NOT_FOUND);
}

void CNavigator::UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point)
{
    routePlan.UpdateRoutePoint(index, point);
    Send(ROUTE_CHANGED);
}

int32_t CNavigator::HasEndPointOfKind(const SELECTEDLOCATION& location)
{
    return routePlan.HasEndPointOfKind(location) != 0 ? 1 : 0;
}

bool CNavigator::CanAddViaPoint(const SELECTEDLOCATION& location) { return routePlan.CanAddRoutePoint(location) == 1; }

uint16_t CNavigator::GetRoutePointCount() const { return routePlan.GetRoutePointCount(); }

void CNavigator::GetRoutePoint(uint16_t index, SELECTEDLOCATION* point) { routePlan.GetRoutePoint(index, point); }

int32_t CNavigator::GetRoadNetworkId() { return GetRouterHandle(); }

int32_t CNavigator::GetRouteLinkCount() const { return routePlan.route.linkCount; }

// Hands the current route to its four users: the simulator, the deviator, the guidance and the map
// matcher. It must run again whenever the route is replaced, as Reroute does, because they are
// given pointers to the route's arrays. The arrays come from the route plan and nothing here frees
// them.
void CNavigator::InitNavigation()
{
    std::printf("inside initnavigation\n");
    const uint16_t n = GetRoutePointCount();
    dynRouteInfo.Reset();
    int32_t length = 0;
    int32_t time = 0;
    int32_t linkCount = 0;
    int16_t* startCounts = nullptr;
    int16_t* endCounts = nullptr;
    routePlan.GetRouteArrays(&length, &time, &linkCount, &startCounts, &endCounts);
    int32_t* linkIds = nullptr;
    int32_t* linkLengths = nullptr;
    int32_t* linkTimes = nullptr;
    POINT** startLines = nullptr;
    POINT** endLines = nullptr;
    uint8_t* linkKinds = nullptr;
    int32_t** successorLinks = nullptr;
    uint8_t* successorCounts = nullptr;
    uint8_t** successorClasses = nullptr;
    uint8_t* roadClasses = nullptr;
    routePlan.GetRouteResultArrays(&linkIds, &linkLengths, &linkTimes, &startLines, &endLines, &linkKinds,
                                   &successorLinks, &successorCounts, &successorClasses, &roadClasses);
    // Two via points make three legs. Without the count arrays there are no legs, and the tests on
    // legs below keep those arrays from being indexed.
    const int32_t legs = startCounts != nullptr && endCounts != nullptr ? routePlan.route.viaCount + 1 : 0;
    guidanceStarts.clear();
    guidanceEnds.clear();
    for (int32_t leg = 0; leg < legs; ++leg) {
        guidanceStarts.push_back(verticesOf(startLines != nullptr ? startLines[leg] : nullptr, startCounts[leg]));
        guidanceEnds.push_back(verticesOf(endLines != nullptr ? endLines[leg] : nullptr, endCounts[leg]));
    }
    // The tables hold pointers into guidanceStarts and guidanceEnds, which are members so that
    // they outlive this call. Changing either one makes the tables stale until they are filled
    // again.
    guidanceStartTable.clear();
    guidanceEndTable.clear();
    for (int32_t leg = 0; leg < legs; ++leg) {
        guidanceStartTable.push_back(guidanceStarts[static_cast<size_t>(leg)].data());
        guidanceEndTable.push_back(guidanceEnds[static_cast<size_t>(leg)].data());
    }
    // The simulator and the matcher take 16-bit counts. 40000 links are cut to 32767; a plain cast
    // would give -25536. The deviator and the guidance get the full count.
    const int16_t links16 = static_cast<int16_t>(std::clamp<int32_t>(linkCount, 0, INT16_MAX));
    simulator.PrepareRoute(linkIds, linkLengths, links16, guidanceStartTable.data(), startCounts,
                           guidanceEndTable.data(), endCounts, routePlan.networkPath.c_str());

    const std::vector<ROUTEPOINT> points = routePlan.points;
    // The deviator needs only the outer ends of the route: the start shape of the first leg and
    // the end shape of the last. With no legs both are null with a count of 0.
    const int16_t firstStartCount = legs > 0 ? startCounts[0] : 0;
    const int16_t lastEndCount = legs > 0 ? endCounts[legs - 1] : 0;
    POINT* firstStart = legs > 0 && startLines != nullptr ? startLines[0] : nullptr;
    POINT* lastEnd = legs > 0 && endLines != nullptr ? endLines[legs - 1] : nullptr;
    routeDeviator.SetRoute(points, linkCount, linkIds, linkLengths, linkTimes, firstStartCount, lastEndCount,
                           firstStart, lastEnd, linkKinds, successorLinks, successorCounts, maxInvalidSignals,
                           minStitchDistance, maxDeviationDistance);

    dynRouteInfo.chunkSize = wayDescChunk;
    // Makes the next UpdateGuidance work through the guidance even when the position has not
    // moved, so a fresh route gets its first advice while the vehicle stands still.
    adviceDue = true;
    dynRouteInfo.Init(GetRouterHandle(), linkCount, linkIds, linkLengths, linkTimes, startCounts, endCounts,
                      startLines, endLines, linkKinds, successorLinks, successorCounts, static_cast<int16_t>(n),
                      roadClasses, successorClasses);

    // The matcher takes the successor blocks as unsigned words (the ids are
    // positive) and keeps the table until the next route.
    successorTable.clear();
    for (int32_t k = 0; successorLinks != nullptr && k < linkCount; ++k) {
        successorTable.push_back(reinterpret_cast<uint32_t*>(successorLinks[k]));
    }
    // With no legs the matcher gets a start shape of 0 points.
    const std::vector<tagVERTEX>& firstLine = guidanceStarts.empty() ? std::vector<tagVERTEX>() : guidanceStarts[0];
    MAPMATCHERLIB_SetRouteInformation2(links16, linkIds, linkLengths, successorTable.data(), successorCounts,
                                       roadClasses, static_cast<int16_t>(firstLine.size()), firstLine.data());
    std::printf("out of init navigation \n");
    std::fflush(stdout);
}

void CNavigator::ClearRoute()
{
    routePlan.ClearRoutePlan();
    dynRouteInfo.Reset();
    // The matcher must leave route matching, since there is no longer a route to hold the position
    // to.
    MAPMATCHERLIB_SetUseCase(kFreeMatching);
    Send(ROUTE_CHANGED);
    // Comes after the message, so views handling ROUTE_CHANGED still see the last matched
    // position.
    ResetCurrentMatch();
}

void CNavigator::SetNavigationComplete()
{
    ClearRoute();
    simulator.Stop();
}

int32_t CNavigator::SkipNextViaPoint() { return routeDeviator.PassViaPoint(); }

void CNavigator::RecalculateRoute()
{
    // Treats the last matched position as if it had left the route. The conditions in
    // HandleOffRoute still apply, so this may end without a new route.
    if (GetRouteLength() != 0) {
        HandleOffRoute(matchedInfo);
    }
}

void CNavigator::GetInstructionTexts(std::vector<std::string>& texts)
{
    texts.clear();
    routePlan.GetInstructionTexts(texts);
}

int32_t CNavigator::GetInstructionChunk(std::vector<std::string>& texts, int32_t firstLink, int32_t* next)
{
    return routePlan.GetInstructionChunk(texts, firstLink, next);
}

// ---- Positions ----

void CNavigator::SetGpsFix(const GPSSIGNAL& fix) { gpsFixInfo.SetSignal(&fix); }

tagVERTEX CNavigator::GetCurrentPosition() const { return tagVERTEX{currentX, currentY}; }

void CNavigator::FeedTripSummary(const GPSSIGNAL& signal)
{
    tripSummary.Update(signal);
    tripSummary.TakeSnapshot(0);
}

// The entry point for each new position, real or simulated. The match is stored before any message
// goes out, so views read the new one. A code other than MATCHED or NOT_MATCHED updates the stored
// state and the signal but sends nothing here.
void CNavigator::SetMatchedPosition(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL& signal, enumMATCH code)
{
    matchedInfo = matched;
    matchCode = code;
    if (code == MATCHED) {
        // Keeps the last good match, which stays available while later positions are not matched.
        lastMatchedInfo = matched;
    }
    // Brings a matcher left in free matching back to the route once the position moves. The
    // comparison works only before the branches below, because UpdateGuidance and HandleOffRoute
    // overwrite currentX and currentY.
    if (!samePosition(matched, currentX, currentY) && GetRouteLength() != 0) {
        int16_t matcherUseCase = -1;
        if (MAPMATCHERLIB_GetUseCase(&matcherUseCase) == 1 && matcherUseCase == kFreeMatching) {
            // Starts at 0 so that a callback which writes nothing counts as an ordinary link and
            // route matching is chosen.
            int16_t attribute = 0;
            router_link_attribute_callback(matched.segmentId, &attribute);
            if (attribute != kNoRouteMatchAttribute) {
                MAPMATCHERLIB_SetUseCase(kRouteMatching);
            }
        }
    }
    gpsFixInfo.SetSignal(&signal);
    if (code == MATCHED) {
        UpdateGuidance(matched, signal);
        LogTripPosition(matched);
    } else if (code == NOT_MATCHED) {
        HandleOffRoute(matched);
        FeedTripSummary(signal);
        // Without a match the heading comes from the signal's course. It is set after
        // HandleOffRoute, so a reroute started there still uses the heading of the position
        // before.
        heading = truncatedDegrees(signal.course);
        Send(GPS_SIGNAL_UPDATED);
    }
}

void CNavigator::UpdateGuidance(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL& signal)
{
    // Starts at 1 so that a vehicle standing still also leads to POSITION_UPDATED. Only a 0 from
    // the guidance update holds the message back.
    int16_t result = 1;
    if (!samePosition(matched, currentX, currentY) || adviceDue) {
        adviceDue = false;
        currentX = matched.x;
        currentY = matched.y;
        heading = matched.heading;
        // The deviator and the route plan learn the current link first; guidance is worked out
        // after them.
        routeDeviator.OnRouteMatch(matched.segmentId, matched.x, matched.y);
        routePlan.SetCurrentLink(matched.segmentId);
        result = dynRouteInfo.Update(matched);
        // The guidance notices the via point, but the deviator builds the points for a reroute and
        // so has to be told that this one is passed.
        if (result == ADVICE_VIA_POINT_REACHED) {
            SkipNextViaPoint();
        }
        // The speed field carries the bits of a float. The bits 0x41200000 mean 10.0, whereas an
        // ordinary conversion would give 1092616192.
        dynRouteInfo.SetSpeed(std::bit_cast<float>(matched.speed));
    }
    // Repeated outside the block because the heading can change while the position stays the same.
    currentX = matched.x;
    currentY = matched.y;
    heading = matched.heading;
    FeedTripSummary(signal);
    if (result != 0) {
        Send(POSITION_UPDATED);
    }
}

// Works in stages: show the position, collect evidence that the route was left, then either look
// for a road off the route or reroute. RecalculateRoute enters here too, with a position that may
// well be on the route.
void CNavigator::HandleOffRoute(const tagGPSMATCHEDINFO& matched)
{
    currentX = matched.x;
    currentY = matched.y;
    const float speed = std::bit_cast<float>(matched.speed);
    dynRouteInfo.SetSpeed(speed);
    dynRouteInfo.UpdateRoadName(matched.x, matched.y);
    // With no route, with the mode's switch off or in the 3D view, the position is only shown and
    // no deviation is recorded.
    if (GetRouteLength() == 0 || !rerouteSwitchOn() || wm_GetCurrentWindow() == NAV_WINDOW_3D_VIEW) {
        Send(POSITION_UPDATED);
        return;
    }
    const tagGPSSIGNAL sample{matched.x, matched.y, matched.heading, 0, matched.speed};
    const char fix = gpsFixInfo.GetFixQuality();
    // Other fix qualities add no sample, but CheckDeviation below still judges the samples
    // gathered so far.
    if (fix == '3' || fix == '2') {
        routeDeviator.AddOffRouteSample(sample);
    }
    dynRouteInfo.ClearAdviceText();
    // At standstill the route plan keeps the heading it already has.
    if (speed > 0.0f) {
        SetRouteHeading();
    }
    // Not far enough off for a reroute: the sample is matched once without the route, so that the
    // road actually driven can be shown.
    if (!routeDeviator.CheckDeviation()) {
        int16_t remembered = kRouteMatching;
        // The matcher's use case is restored below whether or not the match succeeds. If it cannot
        // be read, route matching is assumed.
        if (MAPMATCHERLIB_GetUseCase(&remembered) != 1) {
            remembered = kRouteMatching;
        }
        MAPMATCHERLIB_SetUseCase(kFreeMatching);
        tagGPSMATCHEDINFO info{};
        if (MAPMATCHERLIB_MatchGPSPosition(sample, &info) == 1) {
            // lastMatchedInfo is not changed, so it still holds the last position reported as
            // matched.
            matchedInfo = info;
            matchCode = MATCHED;
            Send(POSITION_UPDATED);
        }
        MAPMATCHERLIB_SetUseCase(remembered);
        return;
    }
    std::vector<ROUTEPOINT> points;
    bool stitch = false;
    // Without points to route between, the old route stays and the matcher goes back to following
    // it.
    if (routeDeviator.BuildReroutePoints(&points, &stitch) != DEVIATOR_DONE) {
        MAPMATCHERLIB_SetUseCase(kRouteMatching);
        return;
    }
    Reroute(points, stitch);
}

// Calculates into a separate result, so the old route stays usable until the new one is known to
// exist. Only then is it replaced, and its users are set up again.
void CNavigator::Reroute(std::vector<ROUTEPOINT>& points, bool stitch)
{
    Send(ROUTE_DEVIATION);
    ROUTERESULT fresh;
    if (stitch) {
        // The stitched route is tried first; any answer other than 1 falls back to a calculation
        // over all the given points.
        if (routePlan.RerouteToNextPoint(points, &fresh) != 1) {
            routePlan.CalculateRouteInto(points, &fresh);
        }
    } else {
        routePlan.CalculateRouteInto(points, &fresh);
    }
    // Nothing was found. The old route stays in force, the unused result is released, and the
    // cancel flag is lowered so that it does not carry over to the next calculation.
    if (fresh.totalLength == 0 && fresh.linkCount == 0) {
        MAPMATCHERLIB_SetUseCase(kRouteMatching);
        route_Release(fresh);
        wm_SetRouteCancelled(0);
        return;
    }
    // Guidance and the old plan are cleared before the new route moves in, so the views get
    // ROUTE_CHANGED while the plan is empty and ROUTE_RECALCULATED once it is filled.
    dynRouteInfo.Reset();
    routePlan.ClearRoutePlan();
    Send(ROUTE_CHANGED);
    routePlan.ReplaceRoute(points, &fresh);
    if (GetRouteLength() != 0) {
        tripSummary.SetRouteValue(GetRouteLength());
    }
    Send(ROUTE_RECALCULATED);
    // BeginSimulation runs InitNavigation itself and restarts the simulator on the new route.
    // Otherwise guidance is set up directly and the matcher is told to follow the route.
    if (useCase == NAV_USECASE_SIMULATION) {
        BeginSimulation();
    } else {
        InitNavigation();
        MAPMATCHERLIB_SetUseCase(kRouteMatching);
    }
}

tagGPSMATCHEDINFO* CNavigator::GetMatchedPosition(int32_t* code)
{
    *code = matchCode;
    // Points at the navigator's own record, whose contents change with the next position; copy it
    // to keep it.
    return &matchedInfo;
}

tagGPSMATCHEDINFO* CNavigator::GetLastMatchedPosition(int32_t* code)
{
    *code = matchCode;
    // The code belongs to the newest position, not to this record: it can be NOT_MATCHED while the
    // record holds an earlier match.
    return &lastMatchedInfo;
}

// ---- Simulation ----

void CNavigator::BeginSimulation()
{
    // Ignored during real navigation, so simulated positions do not mix with those of the
    // receiver.
    if (useCase != NAV_USECASE_SIMULATION && useCase != NAV_USECASE_PLANNING) {
        return;
    }
    // Must come before Start, because it gives the simulator its route. The shape callback, too,
    // is in place before the simulator starts.
    InitNavigation();
    tripSummary.BeginSimulation();
    simulator.SetShapeProvider(router_shape_callback);
    simulator.Start();
}

// Sends a simulated point through SetMatchedPosition, the same path a real one takes, so guidance
// and views need no special case. Any result other than 1 moves nothing and is passed back for the
// caller to judge.
int32_t CNavigator::SetNextSimPoint()
{
    tagGPSMATCHEDINFO matched{};
    matched.x = -1;
    matched.y = -1;
    GPSSIGNAL signal{};
    const int16_t result = simulator.NextPoint(&matched, &signal);
    if (result == 1) {
        SetMatchedPosition(matched, signal, MATCHED);
    }
    return result;
}

void CNavigator::EndSimulation()
{
    simulator.Stop();
    tripSummary.m_bSimulated = false;
    tripSummary.Reset();
    ResetCurrentMatch();
    Send(SIMULATION_ENDED);
}

// ---- Objects and points of interest ----

int32_t CNavigator::SearchPois(const std::string& theme, int32_t x, int32_t y, int32_t category)
{
    // Emptying the old list sends its own message, so a successful repeat search sends two. After
    // a search that finds nothing, the views already show the empty list.
    if (poiList.GetCount() != 0) {
        ClearPoiList();
    }
    // Remembered before the search runs, so UpdatePoiList can repeat it even if this attempt finds
    // nothing.
    poiSearched = true;
    poiTheme = theme;
    poiCategory = category;
    if (poiList.Search(theme, x, y, category) == 1) {
        Send(POI_LIST_CHANGED);
        return 1;
    }
    return 0;
}

void CNavigator::ClearPoiList()
{
    poiList.Clear();
    Send(POI_LIST_CHANGED);
}

// The controller's name for emptying the list once a POI is taken or the
// map is left: the views drop the near-POI view on the empty list.
void CNavigator::RefreshPoiList() { ClearPoiList(); }

void CNavigator::UpdatePoiList()
{
    if (poiSearched) {
        // The centre is passed by value and so survives SearchPois emptying the list before it
        // searches.
        SearchPois(poiTheme, poiList.centreX, poiList.centreY, poiCategory);
    }
}

void CNavigator::ShowToolTip(int32_t x, int32_t y, const std::vector<std::string>& themes)
{
    const std::vector<MYSTRING> copy = themes;
    if (toolTip.Fill(x, y, copy) != 0) {
        Send(TOOLTIP_READY);
    }
}

uint32_t CNavigator::GetObjectInfo(tagVERTEX point)
{
    const int32_t result = objectInfo.Fill(point.x, point.y);
    // Only the low byte decides: a result of 0x100 counts as nothing found and is returned
    // unchanged. When something is found, the code is stored and returned, but no view is told
    // here.
    if ((result & 0xFF) != 0) {
        whatChanged = OBJECT_INFO_READY;
        return OBJECT_INFO_READY;
    }
    return static_cast<uint32_t>(result);
}

void CNavigator::ResetTripSummary() { tripSummary.Reset(); }

// Uses the signal stored last, so calling it does not need a new fix.
void CNavigator::UpdateTripSummary() { tripSummary.Update(gpsFixInfo.m_signal); }

// ---- Satellites, trip log, sensor board ----

void CNavigator::ShowSatInfo(const GPSSATELLITE& satellites)
{
    gpsFixInfo.SetSatelliteData(&satellites);
    Send(SATELLITES_CHANGED);
    const int32_t mode = wm_GetSetupMode();
    // In these modes, and while the simulator is active, satellite data opens no trip log.
    if (mode == kModeCar || mode == kModeWalking || simulator.IsActive()) {
        return;
    }
    OpenTripLog();
}

void CNavigator::ClearSatInfo()
{
    gpsFixInfo.Reset();
    Send(SATELLITES_CHANGED);
}

void CNavigator::OpenTripLog()
{
    // Does nothing until the clock is set. ShowSatInfo calls this with each satellite report that
    // gets past its mode test, so opening is simply tried again. One log lasts until the navigator
    // is destroyed.
    if (wm_IsClockSet() != 1 || tripLog != nullptr) {
        return;
    }
    const char* folder = TRIPLOG_GetFolder();
    if (folder != nullptr && folder[0] != '\0') {
        const std::string path = host_Path(folder);
        if (access(path.c_str(), F_OK) != 0) {
            // Makes only the last folder of the path, so its parent must exist. The process's
            // umask narrows the access bits.
            mkdir(path.c_str(), 0777);
        }
    }
    // Old logs are cleared before the new one is created, so the new file cannot be among those
    // removed.
    TRIPLOG_PurgeLogs();
    char name[128] = {};
    TRIPLOG_MakeFileName(name, ".log");
    tripLog = new CTripLog(name);
}

void CNavigator::AttachTripLog(TRIPLOG_SUMMARY& summary)
{
    // Before a log is open the caller's summary stays as it was, so it should be initialised
    // beforehand.
    if (tripLog != nullptr) {
        tripLog->GetSummary(summary);
    }
}

void CNavigator::SetPointList(std::vector<int32_t>& roadIds)
{
    if (tripLog != nullptr) {
        tripLog->GetRoadIds(roadIds);
    }
}

void CNavigator::AddTripLogPoint(const TRIPLOG_POINT& point, bool forceNewSegment)
{
    // Points that arrive before the log is open are dropped, not kept for later.
    if (tripLog != nullptr) {
        tripLog->AddPoint(point, forceNewSegment);
    }
}

int32_t CNavigator::GetSensorAltitude(int32_t* altitude)
{
    // The reading is divided by 100 in whole numbers, so 12345 becomes 123. The division happens
    // whatever the status, so use the value only after checking the returned status.
    const KtxStatus valid = sb_GetAltitude(&sensorBoard, altitude);
    *altitude /= 100;
    return static_cast<int32_t>(valid);
}

int32_t CNavigator::GetCompassCalibStatus(int32_t* status)
{
    return static_cast<int32_t>(sb_GetCompassCalibStatus(&sensorBoard, status));
}
