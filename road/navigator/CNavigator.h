// The route-guidance object of the road program: the road network, the
// route, the map matcher and the guidance texts.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/CNewRVXController.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/core/gps_state.h"
#include "road/core/sensor_link.h"
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/CSimulator.h"

#include <cstdint>
#include <string>
#include <vector>

class CIniFile;
class IView;

class CNavigator {
public:
    CNavigator();
    ~CNavigator();
    CNavigator(const CNavigator&) = delete;
    CNavigator& operator=(const CNavigator&) = delete;

    uint32_t Initialise(const std::string& networkFile, const std::string& routingTheme, const int16_t* angles,
                        const int16_t* splitAngles, int32_t nearestSearchRadius, uint16_t nearestFindCount,
                        const int32_t* mapMatcherBlock, CIniFile* guidanceTexts, int16_t simulatorSpeed);
    void SetConfigValue(int16_t maxInvalidSignals);
    void SetConfigValues(float minStitchDistance, float maxDeviationDistance);
    // 0 navigation, 2 planning.
    void SetUseCase(int32_t useCase);
    int32_t GetUseCase() const { return m_useCase; }
    int32_t GetRouteLinkCount() const;
    void ClearRoute();

    // ---- Views ----
    // Appends the view to the views told of every change.
    void AddObserver(IView* view);

    // ---- Route ----
    // Recomputes the route (what changed: 1 with a route, 12 without).
    void Recalculate();
    // Adds the point and, once start and destination exist, computes the
    // route.
    void CalculateRoute(const SELECTEDLOCATION& point);
    // 1 when the first or the last route point has the location's role.
    int32_t HasEndPointOfKind(const SELECTEDLOCATION& location);
    uint16_t GetRoutePointCount() const;
    // Starts guidance on the computed route and hands it to the map matcher.
    void InitNavigation();
    // The route deviator computes the route again.
    void RecalculateRoute();
    // The router handle of the loaded network; 0 before it is loaded.
    int32_t GetRoadNetworkId();

    // ---- Positions ----
    void SetGpsFix(const GPSSIGNAL& fix);
    void SetMatchedPosition(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL& fix, enumMATCH code);
    // (-1, -1) when there is none.
    tagVERTEX GetCurrentPosition() const;

    // ---- Simulation ----
    void BeginSimulation();
    // 1 a position was taken, 0 none, 2 the end of the route.
    int32_t SetNextSimPoint();
    void EndSimulation();

    // ---- Objects and points of interest ----
    void UpdatePoiList();
    void RefreshPoiList();
    // 1 when points of interest were found around the position.
    int32_t SearchPois(const std::string& poiTheme, int32_t x, int32_t y, int32_t category);
    // What changed 3 when a tooltip was built from the objects at (x, y) in
    // the themes.
    void ShowToolTip(int32_t x, int32_t y, const std::vector<std::string>& themes);
    // 4 when information on the object at the point is ready.
    uint32_t GetObjectInfo(tagVERTEX point);

    // ---- Satellites, trip log, sensor board, settings ----
    void ShowSatInfo(const GPSSATELLITE& satellites);
    void ClearSatInfo();
    // The open trip log's summary values and road ids; without a trip log
    // the outputs stay.
    void AttachTripLog(std::vector<int32_t>& summary);
    void SetPointList(std::vector<int32_t>& roadIds);
    // The altitude (divided by 100) and the compass calibration status; the
    // sensor library's validity word.
    int32_t GetSensorAltitude(int32_t* altitude);
    int32_t GetCompassCalibStatus(int32_t* status);
    void SetDistanceUnits(int32_t units);
    int32_t GetDistanceUnits() const;
    // The setup's language index.
    void SetSetupValue2(int16_t language);

    // ---- Route points and guidance ----
    // Copies route point index; nothing for an index not below the count.
    void GetRoutePoint(uint16_t index, SELECTEDLOCATION* point);
    // For an index inside the list, replaces id, x, y and name of that point
    // (role and kind stay) or removes it when x and y are both -1; the route
    // is computed again.
    void UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point);
    // False only for a via point while three are in the list (the route
    // plan's CanAddRoutePoint).
    bool CanAddViaPoint(const SELECTEDLOCATION& location);
    // The end of guidance at the destination: the route cleared, the
    // simulator stopped.
    void SetNavigationComplete();
    // Counters 0, start time now.
    void ResetTripSummary();
    // Empties the list and, with a route, fills it with the static
    // instruction texts.
    void GetInstructionTexts(std::vector<std::string>& texts);
    // Appends the texts of the chunk from the link index: 1, 0 when nothing
    // was appended, -1 (next index -1) without a route or for a negative
    // index.
    int32_t GetInstructionChunk(std::vector<std::string>& texts, int32_t firstLink, int32_t* next);
    // The entry of the nearest-POI list chosen last, which the selection of
    // a nearest POI reads.
    POIINFO* GetPoiSelection() { return &m_poiSelection; }

    CGpsFixInfo* GetGpsFixInfo() { return &m_gpsFixInfo; }
    CSimulator* GetSimulator() { return &m_simulator; }
    CDynRouteInfo* GetDynRouteInfo() { return &m_dynRouteInfo; }
    CPoiList* GetPoiList() { return &m_poiList; }
    SENSOR_HEADING* GetCompassRecord() { return &m_compassRecord; }
    SensorBlock* GetSensorBoard() { return &m_sensorBoard; }

private:
    CGpsFixInfo m_gpsFixInfo;
    CSimulator m_simulator;
    CDynRouteInfo m_dynRouteInfo;
    CPoiList m_poiList;
    SENSOR_HEADING m_compassRecord{};
    SensorBlock m_sensorBoard{};

    int32_t m_useCase = 0;
    int32_t m_routeLinks = 0;
    POIINFO m_poiSelection;
};
