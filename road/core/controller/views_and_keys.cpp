// The controller's views and its key dispatch of the map screen.
#include "road/core/CNewRVXController.h"

#include "road/core/controller/controller_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/trace_log.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

// Builds and deletes the views of the controller and turns key numbers and internal codes into
// calls on the map, the navigator and the windows. ProcessKey does nothing until CreateViews has
// made the map view. Map keys go straight to the map and return; most other numbers run a handler
// and then a shared final step that may toggle the active view. An Enter press and its release
// arrive as separate numbers and work together through the count and hold timer below. Idle codes
// lead to HandleIdlePeriod, which follows the GPS state and then the resting cursor.
int32_t g_nEnterCount = 0;
// Runs from the first Enter press after a reset; the release, the opened location name window and
// unrelated default numbers reset it.
SECONDS_TIMER g_EnterHoldTimer;
// Stays 1 until a good fix has closed the satellite view once; from then on that view is left
// open.
uint8_t g_bStartupSatellite = 1;

namespace {

constexpr uint32_t kHandled = 0x80000000u;
constexpr int kEnterHoldSeconds = 2;
// Counted in calls of HandleIdlePeriod: five pass with the cursor on and the sixth notifies the
// map.
constexpr uint16_t kIdlePeriodsBeforeCursorCloses = 5;

// Keys and internal codes share one number space because both arrive through ProcessKey. A release
// is the key plus 128, so Enter gives 28 + 128 = 156.
enum : int32_t {
    KEY_ENTER = 28,
    KEY_ENTER_RELEASED = 28 + 128,
    KEY_PAGE = 47,
    KEY_CLEAR = 71,
    KEY_CLEAR_2 = 83,
    CODE_DESTINATION_REACHED = 302,
    CODE_NO_DEST_TIMER = 401,
    CODE_SETUP_CHANGED = 402,
    CODE_IDLE = 403,
    CODE_RECALCULATE = 404,
    CODE_ASK_CLEAR_ROUTE = 405,
    CODE_NEW_POSITION = 407,
    CODE_IDLE_KEY = 409,
    CODE_DESTINATION_REACHED_2 = 410,
    CODE_REFRESH_POIS = 418,
    CODE_CURSOR_BURST = 422,
    CODE_REBUILD_ROUTE = 518,
};

// These keys bypass the switch in ProcessKey, so they neither clear a pending Enter nor reach the
// final step.
bool isMapKey(int32_t key)
{
    switch (key) {
    case 72: case 80: case 75: case 77: case 22: case 23: case 49: case 50:
        return true;
    default:
        return false;
    }
}

// The keys that close a shown compass window first.
bool closesCompass(int32_t key)
{
    // The Enter release is left out on purpose of the dispatch: 156 reaches the switch even while
    // the compass is shown.
    return isMapKey(key) || key == KEY_ENTER || key == KEY_PAGE || key == KEY_CLEAR || key == KEY_CLEAR_2 ||
           key == KEY_ZOOM_OUT || key == KEY_ZOOM_IN;
}

bool isActive(IView* view) { return view != nullptr && view->GetActiveStatus(); }

// Takes the pointer by reference so that the member itself becomes null; a repeated DeleteViews
// then deletes nothing twice.
template <typename View>
void destroy(View*& view)
{
    delete view;
    view = nullptr;
}

} // namespace

// The navigator should be set beforehand: without one the views are initialised with null and
// registered nowhere.
uint32_t CNewRVXController::CreateViews(const std::string& dataDirectory)
{
    trace_function("void CNewRVXController::CreateViews(MYSTRING)");
    // The map pointer stands for the whole set, as the views are created and deleted together.
    if (m_pMapView) {
        DeleteViews();
    }
    m_pMapView = new CMapView();
    m_pSafeView = new CSafeView();
    m_pTripSummaryView = new CTripSummaryView();
    m_pSatelliteView = new CSatelliteView();
    m_pAutoLogView = new CAutoLogView();
    m_pRouteInfoView = new CRouteInfoView();
    m_pThreeDimView = new CThreeDimView();
    m_pCompassView = new CCompassView();
    m_pBarometerView = new CBarometerView();
    m_pMapView->m_dataDirectory = dataDirectory;
    for (int i = 0; i < 4; ++i) {
        m_pMapView->m_clientRect[i] = m_appVariables.ClientRect[i];
    }
    // The order matters: SetMapViewActive takes index 0 for the map, and m_activeViewIndex counts
    // in this list. The auto log and 3D views stay out and are reached through their members
    // alone.
    m_views.clear();
    m_views.push_back(m_pMapView);
    m_views.push_back(m_pTripSummaryView);
    m_views.push_back(m_pRouteInfoView);
    m_views.push_back(m_pSatelliteView);
    m_views.push_back(m_pCompassView);
    m_views.push_back(m_pBarometerView);
    m_views.push_back(m_pSafeView);
    for (IView* view : m_views) {
        view->Initialise(m_pNavigator, this);
        if (m_pNavigator) {
            m_pNavigator->AddObserver(view);
        }
    }
    return kHandled;
}

uint32_t CNewRVXController::DeleteViews()
{
    trace_function("void CNewRVXController::DeleteViews()");
    destroy(m_pMapView);
    destroy(m_pSafeView);
    destroy(m_pTripSummaryView);
    destroy(m_pSatelliteView);
    destroy(m_pRouteInfoView);
    destroy(m_pThreeDimView);
    destroy(m_pAutoLogView);
    destroy(m_pCompassView);
    destroy(m_pBarometerView);
    // The list holds plain copies of the pointers deleted above, so it must be emptied with them.
    m_views.clear();
    return kHandled;
}

uint32_t CNewRVXController::SetMapViewActive()
{
    trace_function("bool CNewRVXController::SetMapViewActive()");
    // The list and the map pointer are filled and cleared together, so a non-empty list also
    // vouches for the map pointer used next.
    if (m_views.empty()) {
        return 0;
    }
    m_pMapView->Update(MODE_CHANGED);
    m_views[0]->SetActiveStatus(true);
    m_activeViewIndex = 0;
    return 1;
}

// Returns the handler's result where there is one, otherwise kHandled. Branches that return
// directly skip the final step; those that break go through it.
uint32_t CNewRVXController::ProcessKey(int32_t key)
{
    trace_function("UINT32 CNewRVXController::ProcessKey(int)");
    if (!m_pMapView) {
        return kHandled;
    }
    if (closesCompass(key)) {
        if (isMapKey(key)) {
            wm_Win34ShowHide(1);
        }
        CWin* compass = wm_CompassGet();
        if (compass != nullptr && compass->IsShown()) {
            // The key is used up by closing the compass and does not reach the switch.
            return compass->Hide();
        }
    }
    uint32_t result = kHandled;
    if (isMapKey(key)) {
        // Moving with the cursor on counts as activity, so the idle periods start again.
        if (m_pMapView->GetAcviewStatus(CURSOR_VIEW)) {
            m_idlePeriodCount = 0;
        }
        m_pMapView->ProcessKey(key);
        return kHandled;
    }
    switch (key) {
    case KEY_ENTER:
        if (wm_ConfirmIsShown()) {
            result = EnterPressedHandler();
        } else if (wm_GetCurrentWindow() != WINID_MAP_SCREEN) {
            ++g_nEnterCount;
        } else if (!timer_elapsed(g_EnterHoldTimer, kEnterHoldSeconds) || isActive(m_pTripSummaryView) ||
                   isActive(m_pSatelliteView) || isActive(m_pRouteInfoView) || isActive(m_pCompassView)) {
            // Counted while the hold is under 2 seconds or an information view is shown. The timer
            // test stands first in the condition, so it runs for every press that gets this far.
            ++g_nEnterCount;
        } else {
            result = wm_LocNameShowHide(1, 3);
            // Clearing the count keeps the coming release from calling the Enter handler as well.
            g_nEnterCount = 0;
            timer_reset(g_EnterHoldTimer);
        }
        break;
    case KEY_ENTER_RELEASED:
        timer_reset(g_EnterHoldTimer);
        // However many repeats were counted, the release calls the handler once.
        if (g_nEnterCount > 0) {
            result = EnterPressedHandler();
        }
        g_nEnterCount = 0;
        if (wm_Win33Accepted) {
            m_pMapView->NotifyIdleTimeElapsed();
        }
        break;
    case KEY_PAGE:
        result = PagePressedHandler();
        break;
    case KEY_CLEAR:
    case KEY_CLEAR_2:
        result = ClrPressedHandler();
        break;
    case KEY_ZOOM_OUT:
    case KEY_ZOOM_IN:
        if (m_pMapView->GetActiveStatus()) {
            wm_Win34ShowHide(1);
            // The key is stored before the limit is asked for, and automatic zoom ends even if the
            // limit then stops the zoom.
            g_KeySequence.SetKey(key);
            g_bAutoZoom = 0;
            if (g_KeySequence.IsZoomLimitReached(key)) {
                // Window 33 is offered just for zooming in, outside planning and with the cursor
                // off; other cases at the limit get the message.
                if (getAppMode() == APPMODE_PLANNING || m_pMapView->GetAcviewStatus(CURSOR_VIEW) ||
                    key == KEY_ZOOM_OUT) {
                    ShowNoMoreZoomMessage();
                    return kHandled;
                }
                wm_Win33Open(wm_WindowObject(WINOBJ_WIN33));
                return kHandled;
            }
            m_pMapView->ProcessKey(key);
        }
        break;
    case CODE_DESTINATION_REACHED:
    case CODE_DESTINATION_REACHED_2:
        SetRouteNavigationComplete();
        break;
    case CODE_NO_DEST_TIMER:
        m_pMapView->SetActiveStatus(PATH_VIEW, false);
        break;
    case CODE_SETUP_CHANGED:
        if (m_pNavigator) {
            m_pNavigator->SetDistanceUnits(wm_Win6GetDistanceUnits());
            m_pNavigator->SetSetupValue2(wm_Win6GetLanguage());
        }
        m_pMapView->Update(MODE_CHANGED);
        m_pMapView->Update(REDRAW);
        break;
    case CODE_IDLE:
        HandleIdlePeriod();
        break;
    case CODE_RECALCULATE:
        if (m_pNavigator && m_pNavigator->GetUseCase() != APPMODE_SIMULATION) {
            // Planning is set before the recalculation starts; a running simulation is left
            // untouched.
            m_pNavigator->SetUseCase(APPMODE_PLANNING);
            m_pNavigator->Recalculate();
        }
        break;
    case CODE_ASK_CLEAR_ROUTE:
        m_pendingConfirmation = CONFIRM_DELETE_CURRENT_ROUTE;
        result = AskClearRoute(0, 0);
        break;
    case CODE_NEW_POSITION:
        HandleUpdatePosition();
        // Until GPS has been seen, a position update also does the idle work, so navigation can
        // resume without waiting for the next idle code.
        if (!m_gpsSeen) {
            HandleIdlePeriod();
        }
        break;
    case CODE_REFRESH_POIS:
        if (m_pNavigator) {
            m_pNavigator->UpdatePoiList();
        }
        break;
    case CODE_CURSOR_BURST:
        // The cursor is off while the map handles the code and comes back in object info mode
        // afterwards.
        SetCursorMode(CURSOR_OFF);
        m_pMapView->ProcessKey(CODE_CURSOR_BURST);
        SetCursorMode(CURSOR_OBJECT_INFO);
        break;
    case CODE_REBUILD_ROUTE:
        RecalculateRoute();
        break;
    default:
        // The cursor information's removal comes once a second while the
        // cursor rests: it leaves a pending Enter and its hold alone.
        if (key != CODE_IDLE_KEY) {
            g_nEnterCount = 0;
            timer_reset(g_EnterHoldTimer);
        }
        m_pMapView->ProcessKey(key);
        return kHandled;
    }
    // The final step: toggles the view when the active one is missing or off, unless the start
    // panel or a window other than the map screen is up.
    if (!isActive(GetActiveView()) && !wm_StartPanelIsShown() && wm_GetCurrentWindow() == WINID_MAP_SCREEN) {
        ToggleActiveView();
    }
    return result;
}

// Works in two parts: the GPS state decides between navigation and planning, then the idle period
// is passed to the map or counted.
void CNewRVXController::HandleIdlePeriod()
{
    if (IsGpsInputAvailable()) {
        m_gpsSeen = 1;
        // The quality is compared as a character, so '3' passes and '2' does not.
        if (g_bStartupSatellite && isActive(m_pSatelliteView) && m_pNavigator &&
            m_pNavigator->GetGpsFixInfo()->GetFixQuality() > '2') {
            m_pSatelliteView->SetActiveStatus(false);
            SetMapViewActive();
            g_bStartupSatellite = 0;
        }
        if (SwitchToNavigationMode() && m_pNavigator) {
            m_pNavigator->SetUseCase(APPMODE_NAVIGATION);
        }
    } else {
        wm_SetClockSetFlag(0);
        if (m_pNavigator) {
            m_pNavigator->GetGpsFixInfo()->Clear();
        }
        m_pMapView->Update(UNITS_CHANGED);
        if (isActive(m_pSatelliteView)) {
            m_pSatelliteView->Update(SATELLITES_CHANGED);
        }
        // Just navigation falls back to planning; a simulation goes on without GPS.
        if (m_pNavigator && m_pNavigator->GetUseCase() == APPMODE_NAVIGATION) {
            m_pNavigator->SetUseCase(APPMODE_PLANNING);
            if (m_pMapView->GetActiveStatus() && !m_pMapView->GetAcviewStatus(CURSOR_VIEW)) {
                m_pMapView->SetCursorActive();
            }
        }
        m_gpsSeen = 0;
    }
    const int32_t window = wm_GetCurrentWindow();
    CWin* actions = wm_Win27Get();
    // An open question or one of these windows stops the idle step alone; the GPS part above has
    // already run.
    if (wm_ConfirmIsShown() || window == WINID_SAVED_LOCATION_NAME || window == WINID_USE_AS ||
        (actions != nullptr && actions->IsShown())) {
        return;
    }
    // With the cursor off or a notification pending the map is told at once. Otherwise the count
    // climbs from 0 to 5, and the next call notifies the map and clears it.
    if (m_pMapView->m_idlePending || !m_pMapView->GetAcviewStatus(CURSOR_VIEW)) {
        m_pMapView->NotifyIdleTimeElapsed();
        m_idlePeriodCount = 0;
    } else if (m_idlePeriodCount < kIdlePeriodsBeforeCursorCloses) {
        ++m_idlePeriodCount;
    } else {
        wm_Win34ShowHide(1);
        m_pMapView->NotifyIdleTimeElapsed();
        m_idlePeriodCount = 0;
    }
}
