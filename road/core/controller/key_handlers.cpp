// The map screen's Enter, Page and Clear keys and the accepted confirm box:
// what a key means follows from the views shown, the cursor mode, the use
// case and the question the confirm box asked.
#include "road/core/CNewRVXController.h"

#include "road/core/lang_string.h"
#include "road/core/trace_log.h"
#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

namespace {

constexpr uint32_t kHandled = 0x80000000u;
constexpr uint32_t kConsumed = 1;
constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyClear = 83;
constexpr int32_t kCodeRedraw = 422;
constexpr int32_t kHomeX = 120;
constexpr int32_t kHomeY = 160;

bool isOn(IView* view) { return view != nullptr && view->GetActiveStatus(); }

// The language text in place of the object search's unnamed texts.
MYSTRING shownName(const MYSTRING& name)
{
    if (name == UNNAMED_SKI_TRAIL) {
        return get_lang_string(TEXT_UNNAMED_SKI_TRAIL);
    }
    if (name == UNNAMED_TRAIL) {
        return get_lang_string(TEXT_UNNAMED_TRAIL);
    }
    if (name == UNNAMED_ROAD) {
        return get_lang_string(TEXT_UNNAMED_ROAD);
    }
    return name;
}

class KeyHandling {
public:
    explicit KeyHandling(CNewRVXController& controller) : c_(controller) {}

    void ResetTripSummary()
    {
        if (c_.m_pNavigator) {
            c_.m_pNavigator->ResetTripSummary();
        }
    }

    // The entry of the nearest-POI list selected in its sub-view becomes the
    // navigator's POI selection, and the use-as window offers its roles. An
    // index outside the list (-1: none selected) does nothing.
    uint32_t TakeNearestPoi(bool confirmSetsRoutePoint)
    {
        const int16_t index = c_.m_pMapView->GetSelectedNearPoi();
        POIINFO poi;
        if (index < 0 || !c_.m_pNavigator ||
            c_.m_pNavigator->GetPoiList()->GetPoi(static_cast<uint16_t>(index), &poi) != 1) {
            return kHandled;
        }
        *c_.m_pNavigator->GetPoiSelection() = poi;
        c_.m_pMapView->ZoomToPos(tagVERTEX{poi.x, poi.y});
        c_.m_pNavigator->RefreshPoiList();
        c_.SetCursorMode(CURSOR_OBJECT_INFO);
        wm_SetLocSelType(SEL_NEAREST_POI);
        if (confirmSetsRoutePoint) {
            wm_ConfirmSetCallback(wm_RoutePointConfirm);
        }
        return wm_Win43ShowHide(0);
    }

    // The road under the position goes into the avoided roads; the pick
    // ends only when there was one.
    void PickRoad(int32_t x, int32_t y)
    {
        if (AvoidRoadAtPosition(x, y) != 0) {
            c_.m_cursorMode = CURSOR_OBJECT_INFO;
            c_.SetCursorMode(CURSOR_OBJECT_INFO);
        }
    }

    bool ObjectNameOffered()
    {
        return c_.m_cursorMode == CURSOR_OBJECT_INFO && wm_GetCurrentWindow() != WINID_CONFIRM &&
               c_.m_pMapView->GetActiveStatus();
    }

    // The name of the object at the position in the location action menu.
    uint32_t OfferObjectName(int32_t x, int32_t y)
    {
        SELECTEDLOCATION object;
        MYSTRING name;
        GetObjectDisplayName(x, y, &object, &name);
        return wm_Win27Open(wm_Win27Get(), shownName(name));
    }

    void EnableAutoZoom()
    {
        g_bAutoZoom = 1;
        c_.m_pMapView->EnableAutoZoom(true);
    }

    bool Planning() { return c_.getAppMode() == APPMODE_PLANNING; }

    // The 517 question accepted: the route is cleared and built again with
    // the selected location in it (in planning a stored route is loaded).
    void ClearAndSet()
    {
        CRouteInfoStore* store = GetRouteInfoStore();
        store->SetEndRecord(*store->GetCurrentRecord(), wm_GetLocFlagType());
        store->Save();
        c_.ClearCurrentRte();
        if (Planning() && c_.m_selectedLocation.kind == SEL_STORED_ROUTE) {
            c_.ClearRoute();
            c_.LoadCurrentRoute();
            return;
        }
        std::vector<SELECTEDLOCATION> points;
        c_.GetRoutePoints(points);
        c_.ClearRoute();
        AddRoutePoint(&points, c_.m_selectedLocation);
        c_.setMatchedPositionInfo(NOT_MATCHED);
        c_.SetRoutePoints(points);
    }

    // 1 when the stored current route was deleted.
    bool DeleteStoredRoute()
    {
        CRouteStorage* storage = GetUserDataManager()->GetRouteStorage();
        std::string name;
        storage->GetCurrentName(&name);
        return storage->DeleteRoute(name) == 1;
    }

private:
    CNewRVXController& c_;
};

} // namespace

uint32_t CNewRVXController::EnterPressedHandler()
{
    trace_function("UINT32 CNewRVXController::EnterPressedHandler()");
    KeyHandling keys(*this);
    if (isOn(m_pTripSummaryView)) {
        keys.ResetTripSummary();
        return kHandled;
    }
    if (m_cursorMode == CURSOR_POINT_MOVE) {
        SELECTEDLOCATION location;
        int16_t index = -1;
        if (wm_ViaPointFetch(&location, &index) && index >= 0) {
            getCurrentCursorPosition(&location.x, &location.y);
            m_cursorMode = CURSOR_OBJECT_INFO;
            ReplaceRoutePoint(static_cast<uint16_t>(index), location);
        }
        return kConsumed;
    }
    if (wm_ConfirmIsShown()) {
        wm_ConfirmClose();
        ConfirmationHandler();
        return kConsumed;
    }
    if (!m_pMapView || !m_pMapView->m_mapComplete) {
        return kHandled;
    }
    return getCursorViewState() ? HandleEnterPressedForPlanningMode() : HandleEnterPressedForNavigationMode();
}

uint32_t CNewRVXController::HandleEnterPressedForPlanningMode()
{
    trace_function("UINT32 CNewRVXController::HandleEnterPressedForPlanningMode()");
    if (wm_Win34IsShown()) {
        wm_Win34Open(wm_Win34Get());
        return kHandled;
    }
    int32_t x = -1;
    int32_t y = -1;
    getCurrentCursorPosition(&x, &y);
    KeyHandling keys(*this);
    if (getNearPoiViewState()) {
        return keys.TakeNearestPoi(true);
    }
    if (m_cursorMode == CURSOR_ROAD_PICK) {
        keys.PickRoad(x, y);
        return kHandled;
    }
    if (keys.ObjectNameOffered()) {
        return keys.OfferObjectName(x, y);
    }
    return kHandled;
}

uint32_t CNewRVXController::HandleEnterPressedForNavigationMode()
{
    trace_function("UINT32 CNewRVXController::HandleEnterPressedForNavigationMode()");
    KeyHandling keys(*this);
    if (getNearPoiViewState()) {
        keys.TakeNearestPoi(false);
        return kConsumed;
    }
    if (GetRouteLinkCount() > 0) {
        if (m_pSafeView) {
            m_pSafeView->ProcessKey(kKeyEnter);
        }
        return kHandled;
    }
    int32_t x = -1;
    int32_t y = -1;
    getCurrentCursorPosition(&x, &y);
    if (keys.ObjectNameOffered()) {
        return keys.OfferObjectName(x, y);
    }
    if (m_cursorMode == CURSOR_ROAD_PICK) {
        keys.PickRoad(x, y);
    }
    return kHandled;
}

uint32_t CNewRVXController::PagePressedHandler()
{
    trace_function("UINT32 CNewRVXController::PagePressedHandler()");
    if (wm_GetCategoryFlag() || !m_pMapView) {
        return kHandled;
    }
    KeyHandling keys(*this);
    if (wm_ConfirmIsShown()) {
        wm_ConfirmClose();
        m_pendingConfirmation = CONFIRM_NOTHING;
    }
    if (getNearPoiViewState()) {
        if (m_pNavigator) {
            m_pNavigator->RefreshPoiList();
        }
        if (keys.Planning()) {
            m_pMapView->ProcessKey(kKeyRight);
        }
        ResumeAutoZoom();
    }
    wm_Win34ShowHide(1);
    if (getCursorViewState() && !keys.Planning()) {
        m_pMapView->SetActiveStatus(CURSOR_VIEW, false);
        keys.EnableAutoZoom();
        return kHandled;
    }
    if (m_pMapView->GetActiveStatus() && !keys.Planning() && m_pMapView->ToggleSchematic()) {
        return kHandled;
    }
    if (g_bStartupSatellite == 1 && isOn(m_pSatelliteView)) {
        m_pSatelliteView->SetActiveStatus(false);
        m_pMapView->SetActiveStatus(true);
        g_bStartupSatellite = 0;
        m_activeViewIndex = 0;
    } else {
        ToggleActiveView();
    }
    if (m_pSafeView) {
        m_pSafeView->SetAlertFlag(0);
    }
    if (m_pMapView->GetActiveStatus() && !keys.Planning()) {
        keys.EnableAutoZoom();
        m_pMapView->ProcessKey(kCodeRedraw);
    }
    return kHandled;
}

uint32_t CNewRVXController::ClrPressedHandler()
{
    trace_function("UINT32 CNewRVXController::ClrPressedHandler()");
    if (wm_Win34IsShown() || !m_pMapView) {
        return kHandled;
    }
    if (isOn(m_pTripSummaryView)) {
        KeyHandling(*this).ResetTripSummary();
    } else if (getNearPoiViewState()) {
        m_pMapView->ProcessKey(kKeyClear);
    } else if (GetRouteLinkCount() > 0) {
        if (m_pMapView->GetActiveStatus()) {
            m_pendingConfirmation = CONFIRM_CLEAR_ROUTE;
            AskClearRoute(0, 0);
            timer_reset(g_EnterHoldTimer);
        }
    } else if (GetRoutePointCount() > 0 && m_pMapView->GetActiveStatus()) {
        ClearRoute();
    }
    return kHandled;
}

uint32_t CNewRVXController::ConfirmationHandler()
{
    trace_function("UINT32 CNewRVXController::ConfirmationHandler()");
    const int32_t pending = m_pendingConfirmation;
    uint32_t result = static_cast<uint32_t>(pending);
    // A place picked with the cursor takes the cursor's position, compared,
    // as it always was, with the screen point of the cursor's home (only
    // there is the selected position kept). Any other selection keeps the
    // position it was chosen at: with the cursor off the "cursor position"
    // would be the vehicle's own, and the route would lead nowhere.
    if (m_selectedLocation.kind == SEL_CURSOR && getCursorViewState()) {
        int32_t x = -1;
        int32_t y = -1;
        getCurrentCursorPosition(&x, &y);
        int32_t originX = 0;
        int32_t originY = 0;
        if (m_pMapView) {
            m_pMapView->GetViewOrigin(&originX, &originY);
        }
        if (!m_pMapView || x != originX + kHomeX || y != originY + kHomeY) {
            m_selectedLocation.x = x;
            m_selectedLocation.y = y;
        }
    }
    KeyHandling keys(*this);
    switch (pending) {
    case CONFIRM_SET_ROUTE_POINT:
        SetRoutePoint(m_selectedLocation);
        break;
    case CONFIRM_DELETE_CURRENT_ROUTE:
        if (!keys.DeleteStoredRoute()) {
            result = 0;
        }
        break;
    case CONFIRM_CLEAR_ROUTE:
        ClearCurrentRte();
        ClearRoute();
        GetRouteInfoStore()->Clear();
        break;
    case CONFIRM_ADD_TO_PLAN:
        if (m_pNavigator) {
            m_pNavigator->CalculateRoute(m_selectedLocation);
        }
        break;
    case CONFIRM_CLEAR_AND_SET:
        keys.ClearAndSet();
        break;
    default:
        break;
    }
    m_pendingConfirmation = CONFIRM_NOTHING;
    return result;
}
