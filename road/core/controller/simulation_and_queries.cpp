// The controller's simulation, cursor, view cycle, object information,
// nearest points of interest, sensor upkeep, and the queries and forwarders
// through which windows and views reach the navigator and the map view.
// Windows ask them while start-up waits for a travel mode or a chart,
// before the navigator exists: then each query answers its neutral value
// and each forwarder does nothing.
#include "road/core/CNewRVXController.h"

#include "road/core/controller/controller_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/sensor_link.h"
#include "road/core/thread_clock.h"
#include "road/core/trace_log.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/TripLog.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

namespace {

constexpr uint32_t kHandled = 0x80000000u;
constexpr uint32_t kConsumed = 1;
// The answer of CNavigator::SetNextSimPoint on which the controller marks the route as complete
// and ends the simulation.
constexpr int32_t kSimulationAtDestination = 2;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kRequestSeconds = 900;
constexpr int32_t kBarometerRequestSeconds = 1800;
constexpr double kReferenceDistance = 10.0;

// These are the numbers wm_Win7GetViewOption takes, not positions in m_views. The two numberings
// cross: satellites are option 2 but slot 3, route information is option 3 but slot 2.
enum : int32_t {
    OPTION_TRIP_SUMMARY = 1,
    OPTION_SATELLITES = 2,
    OPTION_ROUTE_INFO = 3,
};

// Positions in m_views, so the list has to be filled in this order. ToggleActiveView steps over
// slots 4 and 5, which have no name here.
enum : size_t {
    VIEW_MAP = 0,
    VIEW_TRIP_SUMMARY = 1,
    VIEW_ROUTE_INFO = 2,
    VIEW_SATELLITES = 3,
    VIEW_SAFE = 6,
};

// Takes null as "off", so a true answer also proves the pointer usable. CloseSatelliteView and
// UpdateSensorBoard rely on that.
bool isOn(IView* view) { return view != nullptr && view->GetActiveStatus(); }

// The message lives in this stack frame, so post_sensor_message must be finished with the pointer
// by the time it returns.
void postSensor(int32_t kind, int32_t value)
{
    SENSOR_MESSAGE message{1, kind, value};
    post_sensor_message(&message);
}

int32_t nowSeconds() { return static_cast<int32_t>(thread_clock().Time()); }

} // namespace

// ---- Simulation ----

void CNewRVXController::beginSimulation()
{
    trace_function("void CNewRVXController::beginSimulation()");
    if (!m_pNavigator || m_pNavigator->GetRouteLinkCount() == 0) {
        return;
    }
    m_pNavigator->SetUseCase(APPMODE_SIMULATION);
    m_pNavigator->BeginSimulation();
    if (m_pMapView) {
        m_pMapView->NotifyIdleTimeElapsed();
    }
    g_bAutoZoom = 1;
    if (m_pMapView) {
        m_pMapView->EnableAutoZoom(true);
    }
}

void CNewRVXController::SetNextSimPoint()
{
    trace_function("void CNewRVXController::SetNextSimPoint()");
    if (!m_pNavigator) {
        return;
    }
    // Completion is marked first, because endSimulation drops the matched position and asks for
    // planning mode.
    if (m_pNavigator->SetNextSimPoint() == kSimulationAtDestination) {
        SetRouteNavigationComplete();
        endSimulation();
    }
}

void CNewRVXController::endSimulation()
{
    trace_function("void CNewRVXController::endSimulation()");
    if (!m_pNavigator) {
        return;
    }
    // The key takes the ordinary key path while the simulation still runs, so key handling sees
    // the state from before EndSimulation.
    if (getCursorViewState()) {
        ProcessKey(kKeyPage);
    }
    m_pNavigator->EndSimulation();
    SetUseCasePlanOrNav(OPMODE_PLANNING);
    m_lastPositionTime = 0;
    m_matchedInfo = tagGPSMATCHEDINFO{};
    // A zeroed record would read as the point 0,0. The position queries take -1 as unknown, so
    // both coordinates are set to it.
    m_matchedInfo.x = -1;
    m_matchedInfo.y = -1;
    m_activeViewIndex = 0;
    // Slot 0 is the map: it stays on alone, in step with m_activeViewIndex.
    for (size_t i = 0; i < m_views.size(); ++i) {
        m_views[i]->SetActiveStatus(i == 0);
    }
    if (m_pMapView) {
        m_pMapView->SetActiveStatus(TOOLTIP_VIEW, false);
        m_pMapView->SetActiveStatus(SCHEMATIC_VIEW, false);
        m_pMapView->SetActiveStatus(NEARPOI_VIEW, false);
        m_pMapView->SetActiveStatus(NAVNODEST_VIEW, false);
    }
    wm_Win8Refresh();
}

bool CNewRVXController::IsSimulationActive()
{
    trace_function("bool CNewRVXController::IsSimulationActive()");
    return m_pNavigator != nullptr && m_pNavigator->GetSimulator()->IsActive();
}

// ---- Cursor ----

uint32_t CNewRVXController::SetCursorMode(enumCURMODE mode)
{
    trace_function("UINT32 CNewRVXController::SetCursorMode(enumCURMODE)");
    // Road pick and point move hold the cursor. A request made meanwhile, even for CURSOR_OFF,
    // changes nothing and is answered kConsumed, so m_cursorMode has to be changed elsewhere to
    // leave them.
    if (m_cursorMode == CURSOR_ROAD_PICK || m_cursorMode == CURSOR_POINT_MOVE) {
        return kConsumed;
    }
    // The cursor view is switched on again below, so a point move gives the map view an off and on
    // pair even if the cursor was already shown.
    if (mode == CURSOR_POINT_MOVE && m_pMapView) {
        m_pMapView->SetActiveStatus(CURSOR_VIEW, false);
    }
    m_cursorMode = mode;
    if (m_pMapView) {
        if (mode == CURSOR_OBJECT_INFO || mode == CURSOR_POINT_MOVE) {
            m_pMapView->SetActiveStatus(CURSOR_VIEW, true);
        } else if (mode == CURSOR_OFF) {
            m_pMapView->SetActiveStatus(CURSOR_VIEW, false);
        }
    }
    return kHandled;
}

enumCURMODE CNewRVXController::getCursorMode()
{
    trace_function("enumCURMODE CNewRVXController::getCursorMode()");
    return m_cursorMode;
}

void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    trace_function("void CNewRVXController::getCurrentCursorPosition(long&, long&)");
    *x = -1;
    *y = -1;
    // A visible cursor wins; otherwise the current position is used if both coordinates are known.
    // With the cursor hidden and a position of -1,50 the map's cursor is still the answer, and
    // without a map view the result stays -1,-1.
    if (!getCursorViewState() && m_pNavigator) {
        const tagVERTEX here = m_pNavigator->GetCurrentPosition();
        if (here.x != -1 && here.y != -1) {
            *x = here.x;
            *y = here.y;
            return;
        }
    }
    if (m_pMapView) {
        const tagVERTEX cursor = m_pMapView->GetCursorPos();
        *x = cursor.x;
        *y = cursor.y;
    }
}

bool CNewRVXController::getCursorViewState()
{
    trace_function("bool CNewRVXController::getCursorViewState()");
    return m_pMapView != nullptr && m_pMapView->GetAcviewStatus(CURSOR_VIEW);
}

bool CNewRVXController::getNearPoiViewState()
{
    trace_function("bool CNewRVXController::getNearPoiViewState()");
    return m_pMapView != nullptr && m_pMapView->GetAcviewStatus(NEARPOI_VIEW);
}

// ---- Views ----

void CNewRVXController::ToggleActiveView()
{
    trace_function("void CNewRVXController::ToggleActiveView()");
    if (m_views.empty()) {
        return;
    }
    // The search begins after the active slot and does not wrap round. From slot 0 with the trip
    // summary option off, a route present and its option on, slot 1 fails and slot 2 is taken.
    size_t index = m_activeViewIndex;
    bool found = false;
    // The next-instruction page ends the cycle while a route is followed.
    const bool guiding = GetRouteLinkCount() > 0 && m_pNavigator && m_pNavigator->GetUseCase() != APPMODE_PLANNING;
    while (index + 1 < m_views.size()) {
        ++index;
        if ((index == VIEW_TRIP_SUMMARY && wm_Win7GetViewOption(OPTION_TRIP_SUMMARY)) ||
            (index == VIEW_ROUTE_INFO && GetRouteLinkCount() > 0 && wm_Win7GetViewOption(OPTION_ROUTE_INFO)) ||
            (index == VIEW_SATELLITES && wm_Win7GetViewOption(OPTION_SATELLITES)) ||
            (index == VIEW_SAFE && guiding)) {
            found = true;
            break;
        }
    }
    // A match in the last slot counts only for the safe view: with seven views, slot 6 is accepted
    // although 6 + 1 is not below 7. Without an accepted match the cycle returns to the map.
    if (found && (index + 1 < m_views.size() || index == VIEW_SAFE)) {
        m_activeViewIndex = static_cast<uint16_t>(index);
    } else {
        m_activeViewIndex = VIEW_MAP;
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    if (m_views[m_activeViewIndex]->GetActiveStatus()) {
        return;
    }
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (i != m_activeViewIndex) {
            m_views[i]->SetActiveStatus(false);
        }
    }
    m_views[m_activeViewIndex]->SetActiveStatus(true);
}

void CNewRVXController::SetActiveViewIndex(uint16_t index)
{
    trace_function("void CNewRVXController::SetActiveViewIndex(unsigned short)");
    // Refusing the index before it is stored keeps m_activeViewIndex a valid subscript, which
    // ToggleActiveView depends on.
    if (index >= m_views.size()) {
        return;
    }
    m_activeViewIndex = index;
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (i != index) {
            m_views[i]->SetActiveStatus(false);
        }
    }
    // Unlike ToggleActiveView, this activates the view again even if it is already on.
    m_views[index]->SetActiveStatus(true);
}

uint32_t CNewRVXController::ResetActiveView()
{
    trace_function("UINT32 CNewRVXController::ResetActiveView()");
    if (IView* active = GetActiveView()) {
        active->SetActiveStatus(false);
    }
    wm_GotoMenuOpen();
    m_activeViewIndex = 0;
    if (m_pMapView) {
        m_pMapView->SetActiveStatus(true);
    }
    return kHandled;
}

bool CNewRVXController::CloseSatelliteView()
{
    trace_function("bool CNewRVXController::CloseSatelliteView()");
    if (!isOn(m_pSatelliteView)) {
        return false;
    }
    m_pSatelliteView->SetActiveStatus(false);
    SetMapViewActive();
    return true;
}

bool CNewRVXController::getMapViewState()
{
    trace_function("bool CNewRVXController::getMapViewState()");
    // While the confirmation window is up the map counts as not showing, even though its view is
    // still active.
    return !wm_ConfirmIsShown() && isOn(m_pMapView);
}

bool CNewRVXController::IsAnyViewActive()
{
    trace_function("bool CNewRVXController::IsAnyViewActive()");
    // The map view is not among those tested, because ActivateMapViewIfIdle checks it separately
    // and asks here whether something else is on.
    return isOn(m_pBarometerView) || isOn(m_pTripSummaryView) || isOn(m_pAutoLogView) || isOn(m_pThreeDimView) ||
           isOn(m_pCompassView);
}

void CNewRVXController::ActivateMapViewIfIdle()
{
    trace_function("void CNewRVXController::ActivateMapViewIfIdle()");
    if (m_pMapView && !isOn(m_pMapView) && !IsAnyViewActive()) {
        SetMapViewActive();
    }
}

uint32_t CNewRVXController::InitMap()
{
    trace_function("bool CNewRVXController::InitMap()");
    if (m_views.empty()) {
        return 0;
    }
    m_pMapView->Update(MODE_CHANGED);
    return 1;
}

void CNewRVXController::SetNoDestViewMode(bool active)
{
    if (m_pMapView) {
        m_pMapView->SetNavNoDestActive(active);
    }
}

void CNewRVXController::ResumeAutoZoom()
{
    // Without a navigator getAppMode answers APPMODE_NAVIGATION, so the second test is what keeps
    // auto zoom from being switched on during start-up.
    if (getAppMode() == APPMODE_PLANNING || !m_pNavigator) {
        return;
    }
    g_bAutoZoom = 1;
    if (m_pMapView) {
        m_pMapView->EnableAutoZoom(true);
    }
}

void CNewRVXController::ShowObjectInfo()
{
    if (m_pMapView) {
        m_pMapView->Update(OBJECT_INFO_READY);
    }
}

// ---- Tooltips, object information, points of interest ----

void CNewRVXController::generateTooltipInfo()
{
    trace_function("void CNewRVXController::generateTooltipInfo()");
    if (!m_pNavigator) {
        return;
    }
    int32_t x = -1;
    int32_t y = -1;
    getCurrentCursorPosition(&x, &y);
    const std::vector<std::string> themes{m_mapVariables.DefaultContoursTheme1, m_mapVariables.DefaultContoursTheme2,
                                          m_mapVariables.DefaultContoursTheme3, m_mapVariables.DefaultRoutingTheme,
                                          m_mapVariables.DefaultPoiTheme};
    m_pNavigator->ShowToolTip(x, y, themes);
}

void CNewRVXController::generateObjectInfo(tagVERTEX point)
{
    trace_function("void CNewRVXController::generateObjectInfo(tagVERTEX)");
    if (m_pNavigator) {
        m_pNavigator->GetObjectInfo(point);
    }
}

void CNewRVXController::ShowObjectAtCursor()
{
    trace_function("void CNewRVXController::ShowObjectAtCursor()");
    // This is the cursor's point only while the cursor is shown; otherwise the current position is
    // preferred. An unknown point goes on as -1,-1.
    tagVERTEX point{-1, -1};
    getCurrentCursorPosition(&point.x, &point.y);
    generateObjectInfo(point);
}

bool CNewRVXController::ShowNearestPOIs(int32_t category)
{
    trace_function("bool CNewRVXController::ShowNearestPOIs(long)");
    if (!m_pNavigator) {
        return false;
    }
    tagVERTEX centre = m_pNavigator->GetCurrentPosition();
    const bool atCursor = getCursorViewState();
    // getCursorViewState is true only with a map view, so the pointer needs no further test here.
    if (atCursor) {
        centre = m_pMapView->GetCursorPos();
    }
    if (centre.x == -1 && centre.y == -1) {
        return false;
    }
    // Set ahead of the search, so the list already says where the centre came from while
    // SearchPois runs.
    m_pNavigator->GetPoiList()->searchAtCursor = atCursor ? 1 : 0;
    return m_pNavigator->SearchPois(m_mapVariables.DefaultPoiTheme, centre.x, centre.y, category) != 0;
}

void CNewRVXController::RefreshPoiList()
{
    if (m_pNavigator) {
        m_pNavigator->RefreshPoiList();
    }
}

// ---- Sensors ----

void CNewRVXController::SetSensorMode(int32_t mode)
{
    // The value need not be a small mode number: UpdateSensorBoard passes either the fix's own
    // value or the stored reference value.
    m_sensorMode = mode;
    // This flag stops UpdateSensorBoard from choosing a value itself, and lets message 424
    // overwrite the stored reference from now on.
    m_sensorModeSet = 1;
    postSensor(SENSOR_SET_MODE, mode);
}

void CNewRVXController::request_sensor_readings()
{
    postSensor(SENSOR_LOG_REQUEST_0, 0);
    postSensor(SENSOR_LOG_REQUEST_1, 0);
}

uint32_t CNewRVXController::HandleSensorMessage(int32_t code)
{
    // The answer is kHandled on every path, including unknown codes, so a caller cannot learn from
    // it whether a reading was taken.
    if (!m_pNavigator) {
        return kHandled;
    }
    SensorBlock* board = m_pNavigator->GetSensorBoard();
    switch (code) {
    case 424:
        get_sensor_reading(board, SENSOR_READING_HPA);
        // Before a mode has been sent the old reference must survive, since UpdateSensorBoard
        // still needs it to choose the first one.
        if (m_sensorModeSet) {
            StoreSensorReference();
        }
        break;
    case 425:
        // The board is filled before the view is updated, so the view finds the new reading.
        get_sensor_reading(board, SENSOR_READING_BDA);
        if (m_pBarometerView) {
            m_pBarometerView->Update(SENSOR_UPDATED);
        }
        break;
    case 426:
        get_sensor_reading(board, SENSOR_READING_BDL);
        if (m_pBarometerView) {
            m_pBarometerView->Update(SENSOR_UPDATED);
        }
        break;
    case 427:
        get_sensor_reading(board, SENSOR_READING_PRA);
        break;
    case 428:
        get_sensor_heading(m_pNavigator->GetCompassRecord());
        if (m_pCompassView) {
            m_pCompassView->Update(SENSOR_UPDATED);
        }
        // The quality is a character, so '0' and '1' pass. From '2' upwards this handler leaves
        // the three-dimensional view alone.
        if (m_pThreeDimView && m_pNavigator->GetGpsFixInfo()->GetFixQuality() <= '1') {
            m_pThreeDimView->Update(SENSOR_UPDATED);
        }
        break;
    case 429:
        get_sensor_reading(board, SENSOR_READING_CIP);
        break;
    default:
        break;
    }
    return kHandled;
}

void CNewRVXController::StoreSensorReference()
{
    if (!m_pNavigator || !m_pSetupInfo) {
        return;
    }
    int32_t value = 0;
    m_pNavigator->GetSensorAltitude(&value);
    // Place and value belong together: UpdateSensorBoard reuses the value only near the place
    // where it was taken.
    m_pSetupInfo->m_sensorReferenceLatitude = m_gpsFix.latitude;
    m_pSetupInfo->m_sensorReferenceLongitude = m_gpsFix.longitude;
    m_pSetupInfo->m_sensorReferenceValue = value;
}

void CNewRVXController::UpdateSensorBoard()
{
    if (!m_pNavigator) {
        return;
    }
    CGpsFixInfo* fix = m_pNavigator->GetGpsFixInfo();
    const char quality = fix->GetFixQuality();
    // SetSensorMode raises the flag tested here, so the block does not repeat on the next call. A
    // quality above '2' means '3' or more.
    if (!m_sensorModeSet && quality > '2' && m_pSetupInfo) {
        float latitude = 0.0f;
        float longitude = 0.0f;
        fix->GetPosition(&latitude, &longitude);
        const double distance = wm_DistanceKm(latitude, longitude, m_pSetupInfo->m_sensorReferenceLatitude,
                                              m_pSetupInfo->m_sensorReferenceLongitude);
        // The whole "or" is the condition of the choice. At 4 km, or at exactly 10, the stored
        // reference is sent; at 12 km, or when the distance is -1.0, the fix's own value is.
        SetSensorMode(distance == -1.0 || distance > kReferenceDistance ? fix->GetGlobalValue()
                                                                        : m_pSetupInfo->m_sensorReferenceValue);
    }
    const int32_t now = nowSeconds();
    // The second request goes out together with the first, so its expiry frees both flags. Sent at
    // second 1100, both may be sent again from second 2000.
    if (m_sensorRequest6 && now - m_sensorRequest6Time >= kRequestSeconds) {
        m_sensorRequest6 = 0;
        m_sensorRequest5 = 0;
    }
    if (m_sensorRequest5 && now - m_sensorRequest5Time >= kRequestSeconds) {
        m_sensorRequest5 = 0;
    }
    // The better fix asks for both values, even if the first was requested a moment ago at quality
    // '2'. Its time is then restarted, so that both requests age together.
    if (!m_sensorRequest6 && quality > '2') {
        postSensor(SENSOR_STORED_FIRST, 0);
        postSensor(SENSOR_STORED_SECOND, 0);
        m_sensorRequest5 = 1;
        m_sensorRequest6 = 1;
        m_sensorRequest5Time = now;
        m_sensorRequest6Time = now;
    } else if (!m_sensorRequest5 && quality >= '2') {
        postSensor(SENSOR_STORED_FIRST, 0);
        m_sensorRequest5 = 1;
        m_sensorRequest5Time = now;
    }
    // The time of the last request is kept in the view. A hidden barometer asks for nothing, and
    // once shown again it asks on the next call if 1800 seconds have gone by.
    if (isOn(m_pBarometerView) && now - m_pBarometerView->m_lastReadingRequest >= kBarometerRequestSeconds) {
        request_sensor_readings();
        m_pBarometerView->m_lastReadingRequest = now;
    }
}

// ---- Set-up ----

void CNewRVXController::SetSetupInfo(CSetupInfo* setup)
{
    trace_function("void CNewRVXController::SetSetupInfo(CSetupInfo*)");
    // Null leaves the earlier set-up in place. Otherwise the pointer itself is kept, so the object
    // has to outlive its use by the controller.
    if (!setup) {
        return;
    }
    m_pSetupInfo = setup;
    if (m_pNavigator) {
        m_pNavigator->SetDistanceUnits(wm_Win6GetDistanceUnits());
        m_pNavigator->SetSetupValue2(wm_Win6GetLanguage());
    }
}

CSetupInfo* CNewRVXController::GetAppSetupInfo()
{
    trace_function("CSetupInfo* CNewRVXController::GetAppSetupInfo()");
    return m_pSetupInfo;
}

void CNewRVXController::SetAudioPath(const std::string& path)
{
    trace_function("void CNewRVXController::SetAudioPath(MYSTRING)");
    if (m_pSafeView) {
        m_pSafeView->InitialiseSpeech(path);
    }
}

// ---- Queries and forwarders ----

int32_t CNewRVXController::getRoadNetworkID()
{
    trace_function("long CNewRVXController::getRoadNetworkID()");
    return m_pNavigator ? m_pNavigator->GetRoadNetworkId() : 0;
}

enumAPPMODE CNewRVXController::getAppMode()
{
    trace_function("enumAPPMODE CNewRVXController::getAppMode()");
    return m_pNavigator ? static_cast<enumAPPMODE>(static_cast<int16_t>(m_pNavigator->GetUseCase()))
                        : APPMODE_NAVIGATION;
}

int32_t CNewRVXController::GetRouteLinkCount() { return m_pNavigator ? m_pNavigator->GetRouteLinkCount() : 0; }

// A 1 means that the route has links; it says nothing about whether the navigator exists.
int32_t CNewRVXController::GetNavigatorState() { return GetRouteLinkCount() > 0 ? 1 : 0; }

uint16_t CNewRVXController::GetRoutePointCount() { return m_pNavigator ? m_pNavigator->GetRoutePointCount() : 0; }

uint8_t CNewRVXController::GetGpsFixQuality()
{
    // The answer is a character code: quality '3' comes back as 51. The 0 given without a
    // navigator therefore differs from quality '0', which is 48.
    return m_pNavigator ? static_cast<uint8_t>(m_pNavigator->GetGpsFixInfo()->GetFixQuality()) : 0;
}

uint8_t CNewRVXController::IsGpsFixValid() { return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->IsValid() : 0; }

void CNewRVXController::FormatGpsTime(char* date, char* time)
{
    if (m_pNavigator) {
        m_pNavigator->GetGpsFixInfo()->FormatTime(date, time);
    } else {
        date[0] = '\0';
        time[0] = '\0';
    }
}

int32_t CNewRVXController::GetGpsHeading() { return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->GetHeading() : 0; }

int32_t CNewRVXController::GetGpsAltitude() { return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->GetAltitude() : 0; }

int32_t CNewRVXController::GetMagneticVariation(float* variation)
{
    // Without a navigator *variation is not written, so callers must test the answer or set a
    // value beforehand. GetCurrentSpeed, GetSensorValue and GetSensorValue2 follow the same rule.
    return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->GetMagneticVariation(variation) : 0;
}

int32_t CNewRVXController::GetGpsStatusWord()
{
    return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->GetGlobalValue() : 0;
}

uint8_t CNewRVXController::GetCurrentSpeed(float* speed)
{
    return m_pNavigator ? m_pNavigator->GetGpsFixInfo()->GetSpeed(speed) : 0;
}

int32_t CNewRVXController::GetSensorValue(int32_t* value)
{
    return m_pNavigator ? m_pNavigator->GetSensorAltitude(value) : 0;
}

int32_t CNewRVXController::GetSensorValue2(int32_t* value)
{
    // In spite of the name this is not a second altitude: it asks for the compass calibration
    // status.
    return m_pNavigator ? m_pNavigator->GetCompassCalibStatus(value) : 0;
}

uint16_t CNewRVXController::GetNavigatorUnitsMode()
{
    return m_pNavigator ? static_cast<uint16_t>(m_pNavigator->GetDistanceUnits()) : 0;
}

int32_t CNewRVXController::GetRemainingDistance()
{
    return m_pNavigator ? m_pNavigator->GetDynRouteInfo()->GetRemainingDistance() : 0;
}

bool CNewRVXController::GetCurrentHeading(float* heading)
{
    if (m_pNavigator == nullptr) {
        return false;
    }
    int32_t code = 0;
    const tagGPSMATCHEDINFO* matched = m_pNavigator->GetMatchedPosition(&code);
    // One unknown coordinate is enough to refuse. *heading is written only when the answer is
    // true.
    if (matched == nullptr || matched->x == -1 || matched->y == -1) {
        return false;
    }
    *heading = static_cast<float>(matched->heading);
    return true;
}

int32_t CNewRVXController::GetPositionStatus()
{
    int32_t code = 0;
    if (m_pNavigator) {
        m_pNavigator->GetMatchedPosition(&code);
    }
    return code;
}

// Null until the navigator exists, so callers have to check; GetBarometerData behaves the same
// way.
SENSOR_HEADING* CNewRVXController::GetCompassData() { return m_pNavigator ? m_pNavigator->GetCompassRecord() : nullptr; }

SensorBlock* CNewRVXController::GetBarometerData() { return m_pNavigator ? m_pNavigator->GetSensorBoard() : nullptr; }

int32_t CNewRVXController::get_setup_word() { return wm_Win6GetCompassWord(); }

void CNewRVXController::AttachTripLog(TRIPLOG_SUMMARY& summary)
{
    if (m_pNavigator) {
        m_pNavigator->AttachTripLog(summary);
    }
}

void CNewRVXController::SetPointList(std::vector<int32_t>& roadIds)
{
    if (m_pNavigator) {
        m_pNavigator->SetPointList(roadIds);
    }
}

void CNewRVXController::RecalculateAfterDeviation()
{
    if (m_pNavigator) {
        m_pNavigator->RecalculateRoute();
    }
}

void CNewRVXController::ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set)
{
    if (m_pMapView) {
        m_pMapView->ShowRoadsAvoided(roadIds, set);
    }
}

bool CNewRVXController::ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool first, bool second)
{
    if (favourites == nullptr || favourites->empty() || !m_pMapView) {
        return false;
    }
    return m_pMapView->ShowFavouriteList(favourites, first, second);
}

bool CNewRVXController::EditFavourite(const FAVOURITE& previous, const FAVOURITE& replacement)
{
    return m_pMapView != nullptr && m_pMapView->EditFavourite(previous, replacement);
}

void CNewRVXController::PlayPrompt(const std::string& prompt)
{
    if (m_pSafeView) {
        m_pSafeView->PlayPrompt(prompt);
    }
}

// The leading :: selects the free function. Without it the method would call itself without end.
int32_t CNewRVXController::CheckThemeNames() { return ::CheckThemeNames(); }

bool CNewRVXController::IsLocationSelectable()
{
    // Both ranges include their ends: 18 and 22 pass, while 19, 20 and 21 do not.
    return (m_selectionKindWord >= 10 && m_selectionKindWord <= 18) ||
           (m_selectionKindWord >= 22 && m_selectionKindWord <= 31);
}

bool CNewRVXController::IsPoiSelection()
{
    // Kind 31 is true here and in IsFavouriteSelection too, so code that separates the two must
    // ask for the favourite first.
    return (m_selectionKindWord >= 11 && m_selectionKindWord <= 15) || m_selectionKindWord == 31;
}

bool CNewRVXController::IsFavouriteSelection() { return m_selectionKindWord == 31; }
