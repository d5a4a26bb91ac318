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

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CIniFile;
class CNavigator;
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

    // ---- Set-up ----
    void SetSetupInfo(CSetupInfo* setup);
    CSetupInfo* GetAppSetupInfo() { return m_pSetupInfo; }
    void SetAudioPath(const std::string& path);

    // ---- Queries ----
    // 0 while no road network is loaded (also without a navigator).
    int32_t getRoadNetworkID();
    enumAPPMODE getAppMode();
    bool getMapViewState();
    bool getCursorViewState();
    bool getNearPoiViewState();
    bool IsSimulationActive();
    void SetNextSimPoint();
    uint32_t HandleSensorMessage(int32_t code);
    uint32_t ShowSatInfo(const GPSSATELLITE* satellites);
    uint32_t RestoreModeRoute();

    RVX_APP_VARIABLES* GetAppVariables() { return &m_appVariables; }
    RVX_MAP_VARIABLES* GetMapVariables() { return &m_mapVariables; }
    RVX_CAT_NAMES_VAIABLES* GetCatNamesObj() { return &m_catNames; }
    CNavigator* GetNavigator() { return m_pNavigator; }
    CIniFile* GetGuidanceTexts() { return m_pGuidanceTexts; }
    const std::vector<IView*>& GetViewList() const { return m_views; }
    time_t GetLastPositionTime() const { return m_lastPositionTime; }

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
