// The road program's one controller: it reads the configuration, opens the
// map data, owns the navigator and the views, and turns keys, queue codes
// and GPS positions into actions. All its operations run on the GUI thread;
// each writes its signature to the trace log first. Operations return
// 0x80000000 for handled, 1 for handled and consumed, or a boolean.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/IView.h"
#include "road/core/MYSTRING.h"
#include "road/core/RVX_APP_VARIABLES.h"
#include "road/core/RVX_CAT_NAMES_VAIABLES.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/core/gps_state.h"

#include "road/core/seconds_timer.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CIniFile;
struct TRIPLOG_SUMMARY;
class CNavigator;
struct SENSOR_HEADING;
struct SensorBlock;
struct FAVOURITE;
enum enumSET : int32_t;
class CSetupInfo;
class CMapView;
class CSafeView;
class CTripSummaryView;
class CSatelliteView;
class CRouteInfoView;
class CAutoLogView;
class CThreeDimView;
class CCompassView;
class CBarometerView;

// Whether the last position was matched to a road.
enum enumMATCH : int32_t { MATCHED = 305, NOT_MATCHED = 306 };

// Cursor mode of the map screen.
enum enumCURMODE : int32_t {
    CURSOR_OBJECT_INFO = 0,  // cursor sub-view on, Enter shows the object under it
    CURSOR_ROAD_PICK = 1,    // Enter takes the road under the cursor into the avoided roads
    CURSOR_OFF = 2,
    CURSOR_POINT_MOVE = 3,   // Enter moves the route point chosen in the list to the cursor
};

// What the confirm box is asking.
enum enumCONFIRM : int32_t {
    CONFIRM_NOTHING = 512,
    CONFIRM_SET_ROUTE_POINT = 513,
    CONFIRM_DELETE_CURRENT_ROUTE = 514,
    CONFIRM_CLEAR_ROUTE = 515,
    CONFIRM_ADD_TO_PLAN = 516,
    CONFIRM_CLEAR_AND_SET = 517,
};

// The navigator's use case.
enum enumAPPMODE : int32_t { APPMODE_NAVIGATION = 0, APPMODE_SIMULATION = 1, APPMODE_PLANNING = 2 };

// SetUseCasePlanOrNav's argument: 0 navigation, any other value planning.
enum tagOPERATINGMODES : int32_t { OPMODE_NAVIGATION = 0, OPMODE_PLANNING = 1 };

class CNewRVXController {
public:
    CNewRVXController();
    ~CNewRVXController();
    CNewRVXController(const CNewRVXController&) = delete;
    CNewRVXController& operator=(const CNewRVXController&) = delete;

    // ---- Lifecycle ----
    // Reads the configuration, opens the map data of the data directory
    // (ending with "/"), builds the navigator and the views; a second call
    // uninitialises first.
    void Initialise(const std::string& dataDirectory);
    void UnInitializeController();
    void SetUseCasePlanOrNav(tagOPERATINGMODES mode);

    // ---- Views and keys ----
    uint32_t CreateViews(const std::string& dataDirectory);
    uint32_t DeleteViews();
    uint32_t ProcessKey(int32_t key);
    uint32_t SetMapViewActive();
    uint32_t InitMap();
    uint32_t ResetActiveView();
    // The active view of the view list, null when the list is empty.
    IView* GetActiveView();

    // Steps to the next view of the view cycle (trip summary, route
    // information, satellites as setup window 7 offers them), back to the
    // map view after the last.
    void ToggleActiveView();
    // Stores the index, switches every other view off and that one on.
    void SetActiveViewIndex(uint16_t index);
    // Switches the satellite view off and the map view on: true when it was
    // on.
    bool CloseSatelliteView();
    bool IsAnyViewActive();
    // Back to the map view from the satellite or route information page;
    // nothing while the map view is on or a view of IsAnyViewActive is.
    void ActivateMapViewIfIdle();
    void SetNoDestViewMode(bool active);
    void ResumeAutoZoom();
    void ShowObjectInfo();

    // ---- Position updates ----
    uint32_t HandleUpdatePosition();
    void AdjustGpsWithSpeed(GPSMOTION& position);
    void setMatchedPositionInfo(enumMATCH kind);
    bool StartRouteAtCurrentPosition();
    // The current position as the route's start (role 3, kind 6), named by
    // the object there.
    static SELECTEDLOCATION CurrentPositionStart(const tagVERTEX& here);
    uint32_t ShowSatInfo(const GPSSATELLITE* satellites);
    void ClearSatInfo();
    // GPS data arrived less than 10 seconds ago.
    bool IsGpsInputAvailable();
    // The last handled position update is less than 30 seconds old.
    bool SwitchToNavigationMode();
    bool IsSafeSpeedCrossed();
    void CheckFixAndComputeCurrRte();

    // ---- Simulation and cursor ----
    void beginSimulation();
    void SetNextSimPoint();
    void endSimulation();
    bool IsSimulationActive();
    uint32_t SetCursorMode(enumCURMODE mode);
    enumCURMODE getCursorMode();
    // The vehicle's position with the cursor off and a position known, else
    // the cursor's.
    void getCurrentCursorPosition(int32_t* x, int32_t* y);
    bool getCursorViewState();
    bool getNearPoiViewState();
    bool getMapViewState();

    // ---- Tooltips, object information, points of interest ----
    void generateTooltipInfo();
    void generateObjectInfo(tagVERTEX point);
    // The information of the object under the cursor.
    void ShowObjectAtCursor();
    bool ShowNearestPOIs(int32_t category);
    void RefreshPoiList();

    // ---- Sensors ----
    void SetSensorMode(int32_t mode);
    int32_t GetSensorMode() { return m_sensorMode; }
    bool IsSensorModeSet() { return m_sensorModeSet != 0; }
    void request_sensor_readings();
    uint32_t HandleSensorMessage(int32_t code);
    void StoreSensorReference();
    void UpdateSensorBoard();

    // ---- Set-up ----
    void SetSetupInfo(CSetupInfo* setup);
    CSetupInfo* GetAppSetupInfo();
    // Hands the folder of the voice files to the safe view.
    void SetAudioPath(const std::string& path);

    // ---- Queries and forwarders: without a navigator each answers its
    // neutral value (0, false, -1 for positions, empty texts) and each
    // forwarder does nothing ----
    // 0 while no road network is loaded (also without a navigator).
    int32_t getRoadNetworkID();
    enumAPPMODE getAppMode();
    int32_t GetRouteLinkCount();
    // The route state: 1 while the navigator holds a computed route, else 0.
    int32_t GetNavigatorState();
    uint16_t GetRoutePointCount();
    uint8_t GetGpsFixQuality();
    uint8_t IsGpsFixValid();
    void FormatGpsTime(char* date, char* time);
    int32_t GetGpsHeading();
    // The GPS altitude in whole metres.
    int32_t GetGpsAltitude();
    // 1 and the magnetic variation in degrees (west negative) of the fix;
    // 0 without a valid one or a navigator.
    int32_t GetMagneticVariation(float* variation);
    int32_t GetGpsStatusWord();
    uint8_t GetCurrentSpeed(float* speed);
    int32_t GetSensorValue(int32_t* value);
    int32_t GetSensorValue2(int32_t* value);
    uint16_t GetNavigatorUnitsMode();
    int32_t GetRemainingDistance();
    // The heading (degrees) of the navigator's matched position: false and
    // the heading untouched while there is none.
    bool GetCurrentHeading(float* heading);
    // The navigator's match code of its position (MATCHED, NOT_MATCHED).
    int32_t GetPositionStatus();
    SENSOR_HEADING* GetCompassData();
    SensorBlock* GetBarometerData();
    int32_t get_setup_word();
    void AttachTripLog(TRIPLOG_SUMMARY& summary);
    void SetPointList(std::vector<int32_t>& roadIds);
    void RecalculateAfterDeviation();
    void ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set);
    // False for a missing or empty list, without touching the map.
    bool ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool first, bool second);
    bool EditFavourite(const FAVOURITE& previous, const FAVOURITE& replacement);
    void PlayPrompt(const std::string& prompt);
    int32_t CheckThemeNames();
    CRVXDataModel* GetDataModel() { return m_pNavigator; }
    // The selection kind word: the road class of the last road object
    // described (set by the object naming).
    void SetSelectionKindWord(int32_t kind) { m_selectionKindWord = kind; }
    bool IsLocationSelectable();
    bool IsPoiSelection();
    bool IsFavouriteSelection();

    // ---- Route points: the navigator keeps them; the lists here are
    // copies ----
    // Hands one location to the navigator; nothing while a route is
    // computed. Navigating with a known position, a start is dropped and any
    // other point gets the current position as start.
    void SetRoutePoint(const SELECTEDLOCATION& location);
    void SetRoutePoints(const std::vector<SELECTEDLOCATION>& points);
    // Empties the list, then copies the navigator's points in route order.
    void GetRoutePoints(std::vector<SELECTEDLOCATION>& points);
    // Replaces id, position and name of point `index` (its role and kind
    // stay), or removes it when x and y are both -1; an index outside the
    // list changes no point. A computed route is rebuilt from the points.
    void ReplaceRoutePoint(uint16_t index, const SELECTEDLOCATION& location);
    // Rebuilds the route from its own points: navigating, the current
    // position replaces the old start.
    void RecalculateRoute();
    // Ends a running simulation, then clears the navigator's route.
    void ClearRoute();
    // With route points, deletes the travel mode's current-route file.
    void ClearCurrentRte();
    // The end of guidance at the destination.
    void SetRouteNavigationComplete();
    // The stored current route as route points: false without a route
    // storage or a route.
    bool LoadCurrentRoute();
    // The travel mode's stored route after the network has loaded; 0 without
    // a route storage, else 1 (also when no route is stored).
    uint32_t RestoreModeRoute();
    // "Clear Route?" in the confirm box, at its default place for (0, 0).
    uint32_t AskClearRoute(int32_t x, int32_t y);
    // The static instruction texts (none without a route).
    void UpdateStaticInstructions(std::vector<MYSTRING>& instructions);
    void HighlightStaticInstruction(int16_t index);
    // The navigator's instruction texts of one chunk of the route: its
    // result and next index, -1 and -1 without a navigator.
    int32_t GetRouteInstructions(std::vector<MYSTRING>& instructions, int16_t section, int32_t* next);

    // ---- Location selection: the choice of the object window, the search
    // windows or the nearest POIs becomes the selected location, then a
    // route point, a question or a named location ----
    // One step: false when the selection has no usable position.
    bool SetLocCase(enumLOC_SEL_TYPE kind, enumFLAGTYPE role);
    // The second of two steps, with the kind ZoomToPos stored.
    bool SetLocCase(enumFLAGTYPE role);
    // The first of two steps: the position of the selection, and the map
    // zoomed to it.
    bool ZoomToPos(enumLOC_SEL_TYPE kind);

    // ---- Key handlers of the map screen ----
    uint32_t EnterPressedHandler();
    uint32_t HandleEnterPressedForPlanningMode();
    uint32_t HandleEnterPressedForNavigationMode();
    uint32_t PagePressedHandler();
    uint32_t ClrPressedHandler();
    // Carries out what the accepted confirm box asked: the pending code, or
    // 0 when deleting the stored route failed.
    uint32_t ConfirmationHandler();

    RVX_APP_VARIABLES* GetAppVariables() { return &m_appVariables; }
    RVX_MAP_VARIABLES* GetMapVariables() { return &m_mapVariables; }
    RVX_CAT_NAMES_VAIABLES* GetCatNamesObj() { return &m_catNames; }
    CNavigator* GetNavigator() { return m_pNavigator; }
    CIniFile* GetGuidanceTexts() { return m_pGuidanceTexts; }
    const std::vector<IView*>& GetViewList() const { return m_views; }
    time_t GetLastPositionTime() const { return m_lastPositionTime; }

    // The idle handling of codes 403 and 407: navigation falls back to
    // planning without GPS input and comes back with fresh positions; the
    // map returns to the vehicle after idle time.
    void HandleIdlePeriod();

    // The members, in the order of declaration.
    RVX_APP_VARIABLES m_appVariables;
    RVX_MAP_VARIABLES m_mapVariables;
    RVX_CAT_NAMES_VAIABLES m_catNames;
    CIniFile* m_pGuidanceTexts = nullptr;
    CSetupInfo* m_pSetupInfo = nullptr;
    CNavigator* m_pNavigator = nullptr;
    CMapView* m_pMapView = nullptr;
    CSafeView* m_pSafeView = nullptr;
    CTripSummaryView* m_pTripSummaryView = nullptr;
    CSatelliteView* m_pSatelliteView = nullptr;
    CRouteInfoView* m_pRouteInfoView = nullptr;
    CAutoLogView* m_pAutoLogView = nullptr;
    CThreeDimView* m_pThreeDimView = nullptr;
    CCompassView* m_pCompassView = nullptr;
    CBarometerView* m_pBarometerView = nullptr;
    uint16_t m_idlePeriodCount = 0;
    std::vector<IView*> m_views;
    uint16_t m_activeViewIndex = 0;
    tagGPSMATCHEDINFO m_matchedInfo{};
    GPSSIGNAL m_gpsFix{};
    enumMATCH m_matchKind = NOT_MATCHED;
    enumCURMODE m_cursorMode = CURSOR_OBJECT_INFO;
    int32_t m_pendingConfirmation = CONFIRM_NOTHING;
    SELECTEDLOCATION m_selectedLocation;
    int32_t m_selectionKindWord = 0;
    int32_t m_sensorMode = 0;
    uint8_t m_sensorModeSet = 0;
    uint8_t m_sensorRequest5 = 0;
    uint8_t m_sensorRequest6 = 0;
    int32_t m_sensorRequest5Time = 0;
    int32_t m_sensorRequest6Time = 0;
    time_t m_lastPositionTime = 0;
    uint8_t m_gpsSeen = 0;
};

// The program's controller.
CNewRVXController* GetController();

// Key-dispatch state of the map screen, touched by the GUI thread only: the
// Enter presses not yet acted on, the timer of a held Enter, and the
// start-up satellite flag (1 until the first Page key or a good fix).
extern int32_t g_nEnterCount;
extern SECONDS_TIMER g_EnterHoldTimer;
extern uint8_t g_bStartupSatellite;
