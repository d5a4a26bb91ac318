// The route-guidance object of the road program: the route plan with the
// network load, the route progress, the nearest points of interest, the
// tooltip and object information, the trip summary, the simulator, the GPS
// fix information and the route deviator. It tells its observers what
// changed (enumWHATCHANGED). Used from the GUI thread only; the network's
// loading thread writes the route plan's load block alone.
#pragma once

#include "backend/sb_sensor.h"
#include "mapmatch/mm_records.h"
#include "road/core/CNewRVXController.h"
#include "road/core/IView.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/core/gps_state.h"
#include "road/core/sensor_link.h"
#include "road/navigator/CDynRouteInfo.h"
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/CObjectInfo.h"
#include "road/navigator/CPoiList.h"
#include "road/navigator/CRouteDeviator.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/CSimulator.h"
#include "road/navigator/CToolTipInfo.h"
#include "road/navigator/CTripSummary.h"

#include <cstdint>
#include <string>
#include <vector>

class CIniFile;
class CTripLog;
struct TRIPLOG_POINT;
struct TRIPLOG_SUMMARY;

// The use cases.
constexpr int16_t NAV_USECASE_NAVIGATION = 0;
constexpr int16_t NAV_USECASE_SIMULATION = 1;
constexpr int16_t NAV_USECASE_PLANNING = 2;
// Links whose way descriptions guidance fetches at a time.
constexpr int16_t NAV_WAYDESC_CHUNK = 50;
// The window of the 3D view, in which no re-route is made.
constexpr int32_t NAV_WINDOW_3D_VIEW = 49;

class CNavigator {
public:
    CNavigator();
    ~CNavigator();
    CNavigator(const CNavigator&) = delete;
    CNavigator& operator=(const CNavigator&) = delete;

    // ---- Start-up and settings ----

    // Starts the network load, sets up the POI list, the simulator's speed
    // setting, the map matcher (the six MAPMATCHER values) and the advice
    // generator. 0.
    uint32_t Initialise(const std::string& networkFile, const std::string& routingTheme, const int16_t* angles,
                        const int16_t* splitAngles, int32_t nearestSearchRadius, uint16_t nearestFindCount,
                        const int32_t* mapMatcherBlock, CIniFile* guidanceTexts, const int16_t* simulatorSpeed);
    void SetMaxInvalidSignals(int16_t value);
    uint16_t GetMaxInvalidSignals() const;
    void SetDeviationDistances(float minStitch, float maxDeviation);
    // 0 navigation, 1 simulation, 2 planning (which sends 8).
    void SetUseCase(int32_t useCase);
    int32_t GetUseCase() const { return useCase; }
    // Sends 16, also for the units stored.
    void SetDistanceUnits(int32_t units);
    int32_t GetDistanceUnits() const;
    // The setup's language index.
    void SetSetupValue2(int16_t language);

    // ---- Views ----

    // Appends the view to the views told of every change.
    void AddObserver(IView* view);
    // Tells every observer whatChanged.
    void Notify();

    // ---- Route ----

    // Adds the point and, once start and destination exist, computes the
    // route; nothing while a route exists.
    void CalculateRoute(const SELECTEDLOCATION& point);
    // The route through the points again: 1 with a route, 12 without.
    void Recalculate();
    void ReverseRoute();
    void UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point);
    int32_t HasEndPointOfKind(const SELECTEDLOCATION& location);
    // False only for a via point while three are in the list.
    bool CanAddViaPoint(const SELECTEDLOCATION& location);
    uint16_t GetRoutePointCount() const;
    void GetRoutePoint(uint16_t index, SELECTEDLOCATION* point);
    int32_t GetRouteLength() const { return routePlan.GetRouteLength(); }
    // The number of links of the computed route; 0 without one.
    int32_t GetRouteLinkCount() const;
    // The route plan's way-description sections, for the junction view:
    // their number; a section's first and last road ids (nothing for an
    // index outside them); the road ids a section lists (an index beyond
    // the last means the last) and the road after them.
    uint16_t GetSectionCount() const { return routePlan.GetSectionCount(); }
    void GetSectionEndLinks(int16_t section, int32_t* first, int32_t* second) const
    {
        routePlan.GetSectionEndLinks(section, first, second);
    }
    // A negative index is beyond the last, as the plan's unsigned index.
    void GetSectionLinks(int16_t section, std::vector<int32_t>& links, int32_t* following) const
    {
        routePlan.GetSectionLinks(static_cast<uint16_t>(section), links, following);
    }
    void GetRouteArrays(int32_t* length, int32_t* time, int32_t* linkCount, int16_t** startCounts,
                        int16_t** endCounts) const
    {
        routePlan.GetRouteArrays(length, time, linkCount, startCounts, endCounts);
    }
    // Starts guidance on the computed route: simulator, route deviator,
    // route progress and map matcher.
    void InitNavigation();
    void ClearRoute();
    // The end of guidance at the destination: the route cleared, the
    // simulator stopped; no 17.
    void SetNavigationComplete();
    // The route deviator drops the next via point: its count so far.
    int32_t SkipNextViaPoint();
    // The re-route of the deviator's question (window 41): the off-route
    // handling at the last position.
    void RecalculateRoute();
    void GetInstructionTexts(std::vector<std::string>& texts);
    int32_t GetInstructionChunk(std::vector<std::string>& texts, int32_t firstLink, int32_t* next);
    // The router handle of the loaded network; 0 before it is loaded.
    int32_t GetRoadNetworkId();

    // ---- Positions ----

    void SetMatchedPosition(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL& fix, enumMATCH code);
    void SetGpsFix(const GPSSIGNAL& fix);
    // (-1, -1) when there is none.
    tagVERTEX GetCurrentPosition() const;
    tagGPSMATCHEDINFO* GetMatchedPosition(int32_t* code);
    tagGPSMATCHEDINFO* GetLastMatchedPosition(int32_t* code);

    // ---- Simulation ----

    void BeginSimulation();
    // 1 a position was taken, 0 none, 2 the end of the route.
    int32_t SetNextSimPoint();
    void EndSimulation();

    // ---- Objects and points of interest ----

    // 1 when points of interest were found around the position.
    int32_t SearchPois(const std::string& poiTheme, int32_t x, int32_t y, int32_t category);
    void ClearPoiList();
    // The list emptied and its views told (2), as ClearPoiList.
    void RefreshPoiList();
    // The last search made again around its centre.
    void UpdatePoiList();
    // 3 when the tooltip texts of the objects at (x, y) in the themes were
    // built.
    void ShowToolTip(int32_t x, int32_t y, const std::vector<std::string>& themes);
    // 4 when information on the object at the point is ready (not sent).
    uint32_t GetObjectInfo(tagVERTEX point);
    void ResetTripSummary();
    // The trip summary fed with the last GPS signal.
    void UpdateTripSummary();

    // ---- Satellites, trip log, sensor board ----

    void ShowSatInfo(const GPSSATELLITE& satellites);
    void ClearSatInfo();
    // The open trip log's summary values and road ids; without a trip log
    // the outputs stay.
    void AttachTripLog(TRIPLOG_SUMMARY& summary);
    void SetPointList(std::vector<int32_t>& roadIds);
    // Nothing while no trip log is open.
    void AddTripLogPoint(const TRIPLOG_POINT& point, bool forceNewSegment);
    // The open trip log's head rewritten with its summary so far.
    void UpdateTripLogSummary();
    // The trip-log record of the position matched last: the road's name
    // (the unnamed text of the travel mode without one) and id, the trip
    // computer's counters, the fix's altitude and fix-mode character.
    TRIPLOG_POINT FillTripLogRecord(const tagGPSMATCHEDINFO& matched);
    // The altitude divided by 100 (toward zero); the sensor library's
    // validity word.
    int32_t GetSensorAltitude(int32_t* altitude);
    int32_t GetCompassCalibStatus(int32_t* status);
    SENSOR_HEADING* GetCompassRecord() { return &compassRecord; }
    SensorBlock* GetSensorBoard() { return &sensorBoard; }

    // ---- Members' accessors ----

    CGpsFixInfo* GetGpsFixInfo() { return &gpsFixInfo; }
    CSimulator* GetSimulator() { return &simulator; }
    CDynRouteInfo* GetDynRouteInfo() { return &dynRouteInfo; }
    CPoiList* GetPoiList() { return &poiList; }
    // The entry of the nearest-POI list chosen last.
    POIINFO* GetPoiSelection() { return &poiSelection; }

    // ---- Members ----

    CRoutePlan routePlan;
    CDynRouteInfo dynRouteInfo;
    CPoiList poiList;
    CToolTipInfo toolTip;
    CObjectInfo objectInfo;
    CTripSummary tripSummary;
    CSimulator simulator;
    CGpsFixInfo gpsFixInfo;
    int16_t distanceUnits = 0;
    int16_t useCase = NAV_USECASE_PLANNING;
    int16_t maxInvalidSignals = 10;
    float minStitchDistance = 0.0f;
    float maxDeviationDistance = 0.0f;
    int16_t wayDescChunk = NAV_WAYDESC_CHUNK;
    std::vector<IView*> observers;
    int32_t whatChanged = NOTHING_CHANGED;
    CRouteDeviator routeDeviator;
    int32_t currentX = -1;
    int32_t currentY = -1;
    int16_t heading = -1;
    tagGPSMATCHEDINFO matchedInfo{};
    tagGPSMATCHEDINFO lastMatchedInfo{};
    int32_t matchCode = 0;
    CTripLog* tripLog = nullptr;
    MYSTRING routingTheme;
    SENSOR_HEADING compassRecord{};
    SensorBlock sensorBoard{};
    POIINFO poiSelection;
    int16_t languageIndex = 0;
    // The last POI search, which UpdatePoiList repeats.
    bool poiSearched = false;
    std::string poiTheme;
    int32_t poiCategory = 0;

    // ---- Steps ----

    int32_t InitMapMatcher(const int32_t* settings);
    void SetRouteHeading();
    void ResetCurrentMatch();
    void UpdateGuidance(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL& signal);
    void HandleOffRoute(const tagGPSMATCHEDINFO& matched);
    // What follows the deviator's decision: 9, the new route from the
    // re-route points (spliced into the old one when stitch), 1, 15 and
    // guidance on it; only 9 when no route comes back.
    void Reroute(std::vector<ROUTEPOINT>& points, bool stitch);
    void OpenTripLog();
    // A position matched to a road (its id not 0), outside a simulation,
    // goes to the open trip log; a track line written updates the log's
    // head.
    void LogTripPosition(const tagGPSMATCHEDINFO& matched);
    // whatChanged = code, then Notify.
    void Send(int32_t code);

private:
    // What guidance hands on, kept while the route is followed: the legs'
    // connector lines as vertices and the matcher's table of successor
    // blocks.
    std::vector<std::vector<tagVERTEX>> guidanceStarts;
    std::vector<std::vector<tagVERTEX>> guidanceEnds;
    std::vector<const tagVERTEX*> guidanceStartTable;
    std::vector<const tagVERTEX*> guidanceEndTable;
    std::vector<uint32_t*> successorTable;
    // Set when guidance starts: the next matched position asks for the
    // advice also when the vehicle stands where it stood, so that a route
    // computed at rest has its advice (and its panel, or its arrival).
    bool adviceDue = false;

    // The route-search cancel flag cleared, the route plan and the route
    // progress cleared, the stored route deleted: 13.
    void CancelComputation();
    // The trip summary fed with the signal and a snapshot taken.
    void FeedTripSummary(const GPSSIGNAL& signal);
};
