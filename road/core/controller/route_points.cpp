// The controller's side of the route points the navigator keeps: a location
// becomes a route point (navigating, the current position becomes the
// start), a point is replaced or removed, the route is rebuilt, cleared,
// completed, loaded from the stored current route, and its static
// instructions reach the windows. A computed route changes only by clearing
// it and handing every point again.
#include "road/core/CNewRVXController.h"

#include "road/core/trace_log.h"
#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/PositionNames.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

namespace {

constexpr int32_t kTextClearRoute = 154;
constexpr int32_t kTextEnterYes = 72;
constexpr int32_t kClearRouteWidth = 140;
constexpr size_t kSatelliteView = 3;

bool knownPosition(const tagVERTEX& position) { return position.x != -1 && position.y != -1; }

// Both coordinates at -1 ask ReplaceRoutePoint to remove the point; one -1 alone does not.
bool removes(const SELECTEDLOCATION& location) { return location.x == -1 && location.y == -1; }

// The stored positions as route points: the first the start, the last the
// destination.
bool setStoredRoute(CNewRVXController& controller, const std::vector<tagVERTEX>& positions)
{
    std::vector<SELECTEDLOCATION> points;
    if (MakeRoutePoints(positions, &points) == 0) {
        return false;
    }
    // Nothing is cleared here, so a caller that wants only the stored route clears first, as
    // TakeStoredRoute does on the one-step path.
    controller.SetRoutePoints(points);
    return true;
}

} // namespace

// Takes points only while no route is computed: once there are links a further point is dropped
// without notice, which is why ReplaceRoutePoint and RecalculateRoute clear first.
void CNewRVXController::SetRoutePoint(const SELECTEDLOCATION& location)
{
    trace_function("void CNewRVXController::SetRoutePoint(SELECTEDLOCATION&)");
    if (!m_pNavigator || m_pNavigator->GetRouteLinkCount() > 0) {
        return;
    }
    const enumAPPMODE mode = getAppMode();
    const tagVERTEX here = m_pNavigator->GetCurrentPosition();
    if (mode != APPMODE_NAVIGATION) {
        // The record filled during the selection is stored as end record here, because
        // TakeCursorPoint and TakeNearestPoi hand over the point without doing so.
        if (location.kind == SEL_CURSOR || location.kind == SEL_NEAREST_POI) {
            CRouteInfoStore* store = GetRouteInfoStore();
            store->SetEndRecord(*store->GetCurrentRecord(), wm_GetLocFlagType());
        }
        m_pNavigator->CalculateRoute(location);
        return;
    }
    // Without a current position the point goes over alone, even a start;
    // StartRouteAtCurrentPosition supplies the start once a position matches and a destination is
    // waiting.
    if (!knownPosition(here)) {
        m_pNavigator->CalculateRoute(location);
        return;
    }
    // While navigating the start is always the current position.
    if (location.role == FLAG_START) {
        return;
    }
    StoreRouteEndInfo(location.x, location.y, location.role);
    m_pNavigator->CalculateRoute(location);
    // Each point taken here is followed by a fresh start, so a via point and a destination give
    // the sequence via, start, destination, start, as long as no links appear in between.
    m_pNavigator->CalculateRoute(CurrentPositionStart(here));
    StoreRouteEndInfo(here.x, here.y, FLAG_START);
}

void CNewRVXController::SetRoutePoints(const std::vector<SELECTEDLOCATION>& points)
{
    trace_function("void CNewRVXController::SetRoutePoints(vector<SELECTEDLOCATION>&)");
    for (const SELECTEDLOCATION& point : points) {
        SetRoutePoint(point);
    }
}

// The list is emptied first, so without a navigator the caller gets no points instead of its old
// ones. The entries are copies, which lets ReplaceRoutePoint and RecalculateRoute clear the route
// and still hand them back.
void CNewRVXController::GetRoutePoints(std::vector<SELECTEDLOCATION>& points)
{
    trace_function("void CNewRVXController::GetRoutePoints(vector<SELECTEDLOCATION>&)");
    points.clear();
    if (!m_pNavigator) {
        return;
    }
    const uint16_t count = m_pNavigator->GetRoutePointCount();
    for (uint16_t i = 0; i < count; ++i) {
        SELECTEDLOCATION point;
        m_pNavigator->GetRoutePoint(i, &point);
        points.push_back(point);
    }
}

// Without links the navigator updates the point itself. With links the points are copied, the
// route is cleared, the copy is edited and its points are handed again; the copy has to be made
// before ClearRoute.
void CNewRVXController::ReplaceRoutePoint(uint16_t index, const SELECTEDLOCATION& location)
{
    trace_function("void CNewRVXController::ReplaceRoutePoint(unsigned short, SELECTEDLOCATION&)");
    if (!m_pNavigator) {
        return;
    }
    if (m_pNavigator->GetRouteLinkCount() == 0) {
        m_pNavigator->UpdateRoutePoint(index, location);
        return;
    }
    std::vector<SELECTEDLOCATION> points;
    GetRoutePoints(points);
    ClearRoute();
    // The box has to be closed before setMatchedPositionInfo below, which passes nothing to the
    // navigator while it is shown.
    if (wm_ConfirmIsShown()) {
        wm_ConfirmClose();
    }
    // An index outside the list changes no point: the route comes back
    // from the points it had.
    if (index < points.size()) {
        if (removes(location)) {
            points.erase(points.begin() + index);
        } else {
            SELECTEDLOCATION& point = points[index];
            // Role and kind stay, so a replaced via point remains a via point.
            point.id = location.id;
            point.x = location.x;
            point.y = location.y;
            point.name = location.name;
        }
    }
    // NOT_MATCHED avoids the call of StartRouteAtCurrentPosition that MATCHED would bring before
    // the points are set again.
    setMatchedPositionInfo(NOT_MATCHED);
    SetRoutePoints(points);
}

void CNewRVXController::RecalculateRoute()
{
    trace_function("void CNewRVXController::RecalculateRoute()");
    const enumAPPMODE mode = getAppMode();
    std::vector<SELECTEDLOCATION> points;
    GetRoutePoints(points);
    ClearRoute();
    if (mode != APPMODE_NAVIGATION) {
        SetRoutePoints(points);
        return;
    }
    // The old start goes; SetRoutePoint makes the current position the new
    // one.
    setMatchedPositionInfo(NOT_MATCHED);
    for (const SELECTEDLOCATION& point : points) {
        // SetRoutePoint drops a start only when the current position is known; this test keeps the
        // old start out when it is unknown as well.
        if (point.role != FLAG_START) {
            SetRoutePoint(point);
        }
    }
}

void CNewRVXController::ClearRoute()
{
    trace_function("void CNewRVXController::ClearRoute()");
    if (IsSimulationActive()) {
        endSimulation();
    }
    if (m_pNavigator) {
        m_pNavigator->ClearRoute();
    }
}

// Has to run while the points still exist: with a count of 0 DeleteCurrentModeRoute is not called.
void CNewRVXController::ClearCurrentRte()
{
    trace_function("void CNewRVXController::ClearCurrentRte()");
    if (GetRoutePointCount() > 0) {
        DeleteCurrentModeRoute();
    }
}

void CNewRVXController::SetRouteNavigationComplete()
{
    trace_function("void CNewRVXController::SetRouteNavigationComplete()");
    CloseNavigationWindows();
    if (wm_ConfirmIsShown()) {
        wm_ConfirmClose();
        // The question was closed without an answer, so its code goes too and no action stays
        // waiting.
        m_pendingConfirmation = CONFIRM_NOTHING;
    }
    if (!m_pNavigator) {
        return;
    }
    if (getAppMode() != APPMODE_NAVIGATION) {
        endSimulation();
        ClearCurrentRte();
        m_pNavigator->SetNavigationComplete();
        return;
    }
    ClearCurrentRte();
    m_pNavigator->SetNavigationComplete();
    m_activeViewIndex = 0;
    for (size_t i = 0; i < m_views.size(); ++i) {
        m_views[i]->SetActiveStatus(i == 0);
    }
}

// True means that stored points were handed to SetRoutePoints, not that a route was computed. A
// failed load and positions that yield no route points both give false.
bool CNewRVXController::LoadCurrentRoute()
{
    trace_function("bool CNewRVXController::LoadCurrentRoute()");
    CRouteStorage* storage = GetUserDataManager()->GetRouteStorage();
    std::vector<tagVERTEX> positions;
    if (storage->LoadCurrentRoute(&positions) != 1) {
        return false;
    }
    return setStoredRoute(*this, positions);
}

uint32_t CNewRVXController::RestoreModeRoute()
{
    trace_function("bool CNewRVXController::RestoreModeRoute()");
    CRouteStorage* storage = GetUserDataManager()->GetRouteStorage();
    std::vector<tagVERTEX> positions;
    if (storage->LoadModeRoute(&positions) == 1) {
        setStoredRoute(*this, positions);
    }
    if (g_bStartupSatellite) {
        if (m_pMapView) {
            m_pMapView->SetActiveStatus(false);
        }
        if (m_pSatelliteView) {
            m_pSatelliteView->SetActiveStatus(true);
        }
        // The index changes together with the two active flags, so that it names the view just
        // activated.
        m_activeViewIndex = kSatelliteView;
    }
    return 1;
}

// Only shows the question; setting m_pendingConfirmation is left to the caller, as
// Selection::AskClearRoute does beforehand. The form without a position needs both values at 0: 0,
// 190 is still placed at those coordinates.
uint32_t CNewRVXController::AskClearRoute(int32_t x, int32_t y)
{
    trace_function("void CNewRVXController::AskClearRoute(int, int)");
    const MSGBOXREQUEST request{2, {kTextClearRoute, kTextEnterYes, 0, 0, 0}, kClearRouteWidth};
    if (x == 0 && y == 0) {
        return wm_ConfirmShowRequest(&request);
    }
    return wm_ConfirmShowRequestAt(&request, x, y);
}

void CNewRVXController::UpdateStaticInstructions(std::vector<MYSTRING>& instructions)
{
    trace_function("void CNewRVXController::UpdateStaticInstructions(vector<MYSTRING>&)");
    if (m_pNavigator) {
        m_pNavigator->GetInstructionTexts(instructions);
    } else {
        // Emptied so that no texts of an earlier call remain.
        instructions.clear();
    }
}

void CNewRVXController::HighlightStaticInstruction(int16_t index)
{
    trace_function("void CNewRVXController::HighlightStaticInstruction(short)");
    if (m_pMapView) {
        m_pMapView->HighlightStaticInstruction(index);
    }
}

int32_t CNewRVXController::GetRouteInstructions(std::vector<MYSTRING>& instructions, int16_t section,
                                                int32_t* next)
{
    trace_function("long CNewRVXController::GetRouteInstructions(vector<MYSTRING>&, short, long&)");
    // Without a navigator both the result and next are -1; next is written without a test, so it
    // must not be null.
    if (!m_pNavigator) {
        *next = -1;
        return -1;
    }
    return m_pNavigator->GetInstructionChunk(instructions, section, next);
}

// The data utility's name for GetRoutePoints.
void controller_RemoveRoutePoints(std::vector<ROUTEPOINT>* points) { GetController()->GetRoutePoints(*points); }
