/*
 * Runs the map screen: it turns data-model changes and keys into map drawings and switches the
 * sub-views that lie over the map. Update() and ProcessKey() work alike, setting refresh mode 0,
 * drawing, and then calling endRefresh() to set mode 1 and request the refresh. They share
 * m_mapComplete, which holds drawing results between calls; at 0 the next REDRAW draws the map
 * afresh. The cursor is drawn in exclusive-or mode, so each path has to keep its drawings paired
 * or replace the picture beneath it. Initialise() comes first, as it hands out the model and
 * controller and loads the map.
 */
#include "road/views/CMapView.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/trace_log.h"
#include "road/datamodel/HeadingFromSensor.h"
#include "road/gui/CCursorView.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/MapViewRules.h"
#include "road/gui/MapViewZoom.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/render/CMapController.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "road/userdata/CSetupInfo.h"
#include "ui/ui_status.h"
#include "ui/win_types.h"

#include <bit>
#include <cmath>
#include <string>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kPictureCentre = 256;
constexpr int32_t kIndicatorX = 10;
constexpr int32_t kIndicatorY = 270;
constexpr int32_t kMessageX = 40;
constexpr int32_t kMessageY = 160;
constexpr int32_t kMessageWidth = 160;

bool fatal(uint32_t result) { return ktx_IsFatal(result); }

uint32_t setRefreshMode(int32_t mode) { return map_window_event(WEV_SetRefreshMode, &mode); }

// Mode 1 and, when that was set, the refresh request.
uint32_t endRefresh()
{
    int32_t shown = 1;
    const uint32_t result = map_window_event(WEV_SetRefreshMode, &shown);
    if (fatal(result)) {
        return result;
    }
    return map_window_event(WEV_Refresh, &shown);
}

bool hasPosition(const tagGPSMATCHEDINFO* matched)
{
    // Both coordinates at -1 stand for no match. A single -1 is still a position, so (-1, 40)
    // passes.
    return matched != nullptr && !(matched->x == -1 && matched->y == -1);
}

// SwitchPanel() takes these values as plain integers and treats anything but kSchematicPanel as
// the no-destination panel.
enum PanelChoice : int32_t { kSchematicPanel, kNoDestinationPanel };

// The network load reports its end once. A network id still 0 after it
// (the card's network did not open) must not block the GUI thread again.
bool networkLoadEnded = false;

} // namespace

// The view owns all eight objects through plain pointers and deletes them in its destructor. They
// get the model and the controller later, in Initialise().
CMapView::CMapView()
    : m_pSchematicView(new CSchematicView()),
      m_pNavNoDestView(new CNavNoDestView()),
      m_pNearPoiView(new CNearPoiView()),
      m_pCursorView(new CCursorView()),
      m_pToolTipView(new CToolTipView()),
      m_pObjectInfoView(new CObjectInfoView()),
      m_pPathView(new CPathView()),
      m_pMapController(new CMapController())
{
}

CMapView::~CMapView()
{
    // The map has to be unloaded while its controller still exists, so this comes before the
    // deletions.
    m_pMapController->UnLoadMapDE();
    m_dataDirectory.clear();
    m_lastZoomRadius = kNoZoomRadius;
    delete m_pMapController;
    delete m_pObjectInfoView;
    delete m_pToolTipView;
    delete m_pPathView;
    delete m_pCursorView;
    delete m_pNearPoiView;
    delete m_pNavNoDestView;
    delete m_pSchematicView;
}

bool CMapView::GetActiveStatus() { return m_active; }

CMapController* CMapView::GetMapController() { return m_pMapController; }

void CMapView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CMapView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_routeId = 0;
    m_lastZoomRadius = kNoZoomRadius;
    m_pModel = model;
    m_pController = controller;
    m_pSchematicView->Initialise(model, controller);
    m_pNavNoDestView->Initialise(model, controller);
    m_pNearPoiView->Initialise(model, controller);
    m_pNearPoiView->m_selectedIndex = 0;
    m_pCursorView->Initialise(model, controller);
    m_pToolTipView->Initialise(model, controller);
    m_pObjectInfoView->Initialise(model, controller);
    m_pPathView->Initialise(model, controller);
    // The controller gets its pointers before LoadMapDE() runs, and auto zoom stays off until a
    // following use case is activated or the idle time elapses.
    m_pMapController->m_pNavigator = model;
    m_pMapController->m_pController = controller;
    m_pMapController->LoadMapDE(m_dataDirectory);
    m_pMapController->EnableAutoZoom(false);
    m_pMapController->SetActiveView(this);
}

// ---- Small helpers ----

tagMAPRECT CMapView::DrawingRect() const
{
    tagMAPRECT rect{};
    rect.left = m_clientRect[0];
    rect.top = m_clientRect[1];
    rect.right = m_clientRect[2];
    rect.bottom = m_clientRect[3];
    return rect;
}

// Without a model the answer is 2, the use case in which Following() is false and the idle timeout
// leaves the map alone.
int32_t CMapView::UseCase() const { return m_pModel ? m_pModel->GetUseCase() : 2; }

bool CMapView::Following() const
{
    const int32_t useCase = UseCase();
    return useCase == 0 || useCase == 1;
}

bool CMapView::RouteHasLinks() const { return m_pModel && m_pModel->GetRouteLinkCount() > 0; }

// Puts the matched vehicle position at the middle of the 512 x 512 picture, turned to the travel
// heading. With no position it returns false and leaves the map as it is, and callers use that to
// give up zooming or drawing.
bool CMapView::CentreOnVehicle()
{
    int32_t status = 0;
    tagGPSMATCHEDINFO* matched = m_pModel ? m_pModel->GetMatchedPosition(&status) : nullptr;
    if (!hasPosition(matched)) {
        return false;
    }
    m_pMapController->CenterMapAtPt(kPictureCentre, kPictureCentre, CMapController::TravelHeading({*matched, status}));
    return true;
}

void CMapView::SwitchPanel(int32_t panel, bool on)
{
    if (panel == kSchematicPanel) {
        m_pSchematicView->SetActiveStatus(on);
    } else {
        m_pNavNoDestView->SetActiveStatus(on);
    }
}

// Works by drawing the cross a second time at the same position, so it is right only while the
// cross is on the picture. A call with no cross there would paint one.
void CMapView::EraseCursor()
{
    if (m_pCursorView->GetActiveStatus()) {
        m_pCursorView->Draw();
    }
}

// Show() does not erase, so the old cross must be gone before this call, through EraseCursor() or
// a redraw of the picture. Otherwise it stays behind, or cancels out if it already stood at home.
// An inactive cursor stays off.
void CMapView::ShowCursorAtHome()
{
    if (m_pCursorView->GetActiveStatus()) {
        m_pCursorView->Show();
    }
}

void CMapView::GetViewOrigin(int32_t* x, int32_t* y)
{
    *x = g_ptShuttleOrigin.x;
    *y = g_ptShuttleOrigin.y;
}

// ---- Sub-views ----

bool CMapView::GetAcviewStatus(enumVIEW view)
{
    switch (view) {
    case CURSOR_VIEW: return m_pCursorView->GetActiveStatus();
    case NAVNODEST_VIEW: return m_pNavNoDestView->GetActiveStatus();
    case NEARPOI_VIEW: return m_pNearPoiView->GetActiveStatus();
    case PATH_VIEW: return m_pPathView->GetActiveStatus();
    case SCHEMATIC_VIEW: return m_pSchematicView->GetActiveStatus();
    case TOOLTIP_VIEW: return m_pToolTipView->GetActiveStatus();
    default: return false;
    }
}

void CMapView::SetActiveStatus(enumVIEW view, bool on)
{
    trace_function("void CMapView::SetActiveStatus(enumVIEW, bool)");
    // Requests for a sub-view are dropped, not kept for later, while the map screen is inactive.
    if (!m_active) {
        return;
    }
    switch (view) {
    case CURSOR_VIEW:
        if (on) {
            // Auto zoom would move the map away under a cursor the user is steering.
            m_pMapController->EnableAutoZoom(false);
        }
        m_pCursorView->SetActiveStatus(on);
        if (!on) {
            // The reset comes after the switch-off, which erases the cross at its present
            // position. The other order would draw a second cross at (256, 256) and leave the
            // first one standing.
            m_pCursorView->ResetPosition();
        }
        break;
    case NAVNODEST_VIEW: m_pNavNoDestView->SetActiveStatus(on); break;
    case NEARPOI_VIEW: m_pNearPoiView->SetActiveStatus(on); break;
    case PATH_VIEW: m_pPathView->SetActiveStatus(on); break;
    case SCHEMATIC_VIEW:
        // In other travel modes a request to switch the schematic panel off is ignored as well as
        // one to switch it on.
        if (g_nTravelMode == 3 || g_nTravelMode == 4) {
            m_pSchematicView->SetActiveStatus(on);
        }
        break;
    case TOOLTIP_VIEW: m_pToolTipView->SetActiveStatus(on); break;
    default: break;
    }
}

void CMapView::SetActiveStatus(bool active)
{
    trace_function("void CMapView::SetActiveStatus(bool)");
    // Set before the redraw below, because Update(REDRAW) draws nothing while the view is
    // inactive.
    m_active = active;
    if (active) {
        Update(REDRAW);
        if (m_pModel) {
            const int32_t useCase = UseCase();
            // When the map follows the vehicle, the cursor and the lists give way and auto zoom
            // takes over. In use case 2 the cursor is the main tool and is always switched on.
            if (useCase == 0 || useCase == 1) {
                m_pNearPoiView->SetActiveStatus(false);
                m_pCursorView->SetActiveStatus(false);
                m_pToolTipView->SetActiveStatus(false);
                m_pPathView->SetActiveStatus(false);
                m_pMapController->EnableAutoZoom(true);
            } else if (useCase == 2) {
                // An active cursor is sent home by Show(). An inactive one goes through
                // SetActiveStatus(), which keeps a position it already had.
                if (m_pCursorView->GetActiveStatus()) {
                    m_pCursorView->Show();
                } else {
                    m_pCursorView->SetActiveStatus(true);
                }
                m_pMapController->RefreshMap(true);
            }
        }
    } else {
        m_pSchematicView->SetActiveStatus(false);
        // The no-destination panel stays on when the 3D view is the current window; the other
        // sub-views are switched off in either case.
        if (wm_GetCurrentWindow() != WINID_3D_VIEW) {
            m_pNavNoDestView->SetActiveStatus(false);
        }
        m_pNearPoiView->SetActiveStatus(false);
        // Unlike the switch-off through the sub-view selector, this keeps the cursor position for
        // the next activation.
        m_pCursorView->SetActiveStatus(false);
        m_pToolTipView->SetActiveStatus(false);
        m_pPathView->SetActiveStatus(false);
    }
    // This runs on switching off as well as on, and the flag limits the wait to one for the whole
    // program, not one for each view object.
    if (m_pModel && m_pModel->GetRoadNetworkId() == 0 && !networkLoadEnded) {
        wait_network_load();
        networkLoadEnded = true;
    }
}

void CMapView::SetCursorActive()
{
    trace_function("void CMapView::SetCursorActive()");
    m_pCursorView->Show();
}

void CMapView::SetNavNoDestActive(bool active) { m_pNavNoDestView->SetActiveStatus(active); }

void CMapView::EnableAutoZoom(bool enable) { m_pMapController->m_bAutoZoom = enable; }

tagVERTEX CMapView::GetCursorPos()
{
    trace_function("VERTEX CMapView::GetCursorPos()");
    const POINT screen = m_pCursorView->GetPos();
    tagVERTEX v{screen.x, screen.y};
    // ScrToMap() converts in place: v goes in as a picture point and comes out as a map
    // coordinate.
    m_pMapController->ScrToMap(v);
    return v;
}

POINT CMapView::GetCursorScreenPos() { return m_pCursorView->GetPos(); }

int16_t CMapView::GetSelectedNearPoi()
{
    // -1 means that the list is off. The stored index survives the switch-off, so it must not be
    // read without this test.
    return m_pNearPoiView->GetActiveStatus() ? m_pNearPoiView->m_selectedIndex : static_cast<int16_t>(-1);
}

void CMapView::UpdatePosOfActiveSubView(int32_t x, int32_t y)
{
    trace_function("void CMapView::UpdatePosOfActiveSubView(int, int)");
    // The four panels are told their offset whether they are active or not, so one switched on
    // later has already received it.
    m_pSchematicView->UpdatePos(x, y);
    m_pNavNoDestView->UpdatePos(x, y);
    m_pNearPoiView->UpdatePos(x, y);
    m_pPathView->UpdatePos(x, y);
}

// ---- The map ----

uint32_t CMapView::ShowVehicle()
{
    // The cross is taken off before the vehicle is drawn and put back afterwards. If the vehicle
    // were painted over it, the next exclusive-or drawing could no longer restore the picture.
    EraseCursor();
    const uint32_t result = m_pMapController->ShowVehicle();
    if (m_pCursorView->GetActiveStatus()) {
        m_pCursorView->Draw();
    }
    return result;
}

void CMapView::ZoomToPos(tagVERTEX point)
{
    trace_function("void CMapView::ZoomToPos(VERTEX)");
    // The zoom and the centring only prepare the view; DrawMap() then draws it. The cursor follows
    // last, because its home depends on the resulting view origin.
    m_pMapController->ZoomToPos(point, 0);
    m_pMapController->CenterMapAtPt(kPictureCentre, kPictureCentre, 0);
    tagMAPRECT rect = DrawingRect();
    m_pMapController->DrawMap(&rect, 0);
    m_pMapController->RefreshMap(true);
    UpdateHeadingFromSensor();
    if (m_pCursorView->GetActiveStatus()) {
        m_pCursorView->Show();
    } else {
        m_pCursorView->SetActiveStatus(true);
    }
    endRefresh();
}

void CMapView::NotifyIdleTimeElapsed()
{
    trace_function("void CMapView::NotifyIdleTimeElapsed()");
    // The idle timeout must not take the map away from a user who is busy: use case 2, an open
    // list of nearby points or a confirmation box each stop it here, before m_idlePending is
    // cleared.
    if (!m_active || UseCase() == 2 || m_pNearPoiView->GetActiveStatus() || wm_ConfirmIsShown()) {
        return;
    }
    const int32_t window = wm_GetCurrentWindow();
    // The window object may not exist yet, hence the null test before IsShown().
    CWin* actions = wm_Win27Get();
    if (window == WINID_SAVED_LOCATION_NAME || window == WINID_USE_AS || (actions && actions->IsShown())) {
        return;
    }
    // The cursor goes first, so that its cross is erased from the old picture before the zoom, and
    // UpdatePosition() may zoom again once it is off.
    m_pCursorView->SetActiveStatus(false);
    m_pMapController->EnableAutoZoom(true);
    const int32_t radius = GetZoomRadius();
    m_pMapController->UpdateRotationAngle();
    m_pMapController->AutoZoom(radius);
    m_pMapController->UpdateRotationAngle();
    ShowVehicle();
    m_idlePending = 0;
    m_pMapController->RefreshMap(true);
}

// Finds the zoom radius from the speed, the distance to the next advice and whether there is a
// route. Without settings or a matched position the result is 0. The last radius is passed by
// address, so a call can change what the next one starts from.
int32_t CMapView::GetZoomRadius()
{
    trace_function("long CMapView::GetZoomRadius()");
    RVX_APP_VARIABLES* settings = m_pController ? m_pController->GetAppVariables() : nullptr;
    int32_t status = 0;
    tagGPSMATCHEDINFO* matched = m_pModel ? m_pModel->GetMatchedPosition(&status) : nullptr;
    if (!settings || !hasPosition(matched)) {
        return 0;
    }
    ADVICEINFO advice;
    std::string first;
    std::string second;
    m_pModel->GetDynRouteInfo()->GetNextAdvice(&advice, first, second);
    // The speed field holds the bit pattern of a float, not a whole number: 0x42480000 is 50.0. An
    // ordinary cast would turn it into a huge value.
    return mapview_ZoomRadius(*settings, std::bit_cast<float>(matched->speed), advice.distance, RouteHasLinks(),
                              &m_lastZoomRadius);
}

void CMapView::ZoomToNearPois()
{
    trace_function("void CMapView::ZoomToNearPois()");
    if (!m_pModel) {
        return;
    }
    CPoiList* list = m_pModel->GetPoiList();
    std::vector<POINT> points;
    for (uint16_t i = 0; i < list->GetCount(); ++i) {
        POIINFO poi;
        // Entries that cannot be read are left out, so they do not distort the extents.
        if (list->GetPoi(i, &poi)) {
            points.push_back(POINT{poi.x, poi.y});
        }
    }
    tagMAPRECT extents{};
    m_pMapController->GetZoomExtents(points, extents, 0);
    // The view is zoomed around the vehicle, so without a position the extents go unused and the
    // map keeps its scale.
    if (!CentreOnVehicle()) {
        return;
    }
    m_pMapController->ZoomToExtents(mapview_WidenExtents(extents));
}

void CMapView::HighlightSelectedPOI(int32_t previous, int32_t current)
{
    trace_function("void CMapView::HighlightSelectedPOI(long, long)");
    if (!m_pModel) {
        return;
    }
    CPoiList* list = m_pModel->GetPoiList();
    auto read = [list](int32_t index) {
        POIINFO poi;
        // An index outside the list, such as the -1 for no previous selection, gives a record with
        // id 0. The record is also reset after a failed read, which might have filled part of it.
        if (index < 0 || index >= list->GetCount() || !list->GetPoi(static_cast<uint16_t>(index), &poi)) {
            poi = POIINFO();
            poi.poiId = 0;
        }
        return poi;
    };
    POIINFO before = read(previous);
    POIINFO after = read(current);
    // Kept so that ClearNearstPOISelected() can remove the highlight later, when the list may
    // already be empty or replaced.
    m_selectedPoiId = after.poiId;
    m_pMapController->HighlightNearstPoi(before, after);
}

void CMapView::ClearNearstPOISelected()
{
    trace_function("void CMapView::ClearNearstPOISelected()");
    POIINFO before;
    // The entry is identified by its stored id alone, without reading the list. The id itself is
    // not cleared here.
    before.poiId = m_selectedPoiId;
    POIINFO none;
    none.poiId = 0;
    m_pMapController->HighlightNearstPoi(before, none);
}

void CMapView::HighlightStaticInstruction(int16_t index)
{
    trace_function("void CMapView::HighlightStaticInstruction(short)");
    // A negative index removes the junction highlight. For 0 and above auto zoom is switched off
    // first, so that the view stays on the chosen junction.
    if (index < 0) {
        m_pMapController->ShowSchJunInfo(false, index);
    } else {
        m_pMapController->EnableAutoZoom(false);
        m_pMapController->ShowSchJunInfo(true, index);
        ShowCursorAtHome();
    }
    UpdateHeadingFromSensor();
}

void CMapView::EraseRoute()
{
    trace_function("void CMapView::EraseRoute()");
    // The flags and the route are separate items under the same route id, so each needs its own
    // removal.
    m_pMapController->RemoveRouteFlag(m_routeId, 0);
    m_pMapController->ClearRoute(m_routeId);
    if (UseCase() == 1) {
        m_pMapController->ResetRotation();
    }
    // -1 also takes away a junction highlight that belonged to the erased route, and it updates
    // the heading.
    HighlightStaticInstruction(-1);
}

void CMapView::ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set)
{
    trace_function("void CMapView::ShowRoadsAvoided(vector<long>&, enumSET)");
    m_pMapController->ShowRoadsAvoided(roadIds, set);
    if (set == 1) {
        ShowCursorAtHome();
    }
}

bool CMapView::ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool first, bool second)
{
    trace_function("bool CMapView::ShowFavouriteList(vector<FAVOURITE>*, bool, bool)");
    // Only with both flags set is the map fitted to the favourites. The vehicle is centred first
    // and the extents are applied after it; without a position the list is not shown at all.
    if (first && second) {
        std::vector<POINT> points;
        for (const FAVOURITE& f : *favourites) {
            points.push_back(POINT{f.x, f.y});
        }
        tagMAPRECT extents{};
        m_pMapController->GetZoomExtents(points, extents, 0);
        if (!CentreOnVehicle()) {
            return false;
        }
        m_pMapController->SetMapExtents(extents);
    }
    // The controller reports success as exactly 1, so any other value counts as a failure.
    if (m_pMapController->ShowFavouriteList(favourites, first, second) != 1) {
        return false;
    }
    ShowCursorAtHome();
    // The favourites are already on the map at this point, so a failed refresh still answers true
    // and only skips the last two steps.
    if (fatal(endRefresh())) {
        return true;
    }
    m_pMapController->RefreshMap(true);
    UpdateHeadingFromSensor();
    return true;
}

bool CMapView::EditFavourite(FAVOURITE previous, FAVOURITE replacement)
{
    trace_function("bool CMapView::EditFavourite(tagFavourite, tagFavourite)");
    if (m_pMapController->EditFavourite(previous, replacement) != 1) {
        return false;
    }
    if (m_pController) {
        m_pController->SetCursorMode(CURSOR_OBJECT_INFO);
    }
    endRefresh();
    return true;
}

bool CMapView::ToggleSchematic()
{
    trace_function("bool CMapView::ToggleSchematic()");
    // The rule gets m_panelsHidden by address and may change it. UpdatePosition() reads the same
    // flag, so the user's choice still counts when the next position arrives.
    const MapPanelToggle toggle =
        mapview_TogglePanels(&m_panelsHidden, RouteHasLinks(), g_nTravelMode, wm_IsInfoWindowOn);
    if (toggle.change.panel != MapPanel::None) {
        SwitchPanel(toggle.change.panel == MapPanel::Schematic ? kSchematicPanel : kNoDestinationPanel,
                    toggle.change.on);
    }
    // Whether the key acted is reported apart from the panel change, so the answer does not depend
    // on a panel having been switched.
    return toggle.acted;
}

// Shows or hides the message about a missing GPS fix and shifts the panels by the offset that goes
// with it. Update() calls this before each change it handles, so the message follows the fix
// quality whatever the reason for the update.
uint32_t CMapView::CheckAndShowNoFixMsg()
{
    if (!m_active || !m_pModel) {
        return kSuccess;
    }
    const NoFixMessage message = mapview_NoFixMessage(static_cast<char>(m_pModel->GetGpsFixInfo()->GetFixQuality()));
    if (message.hide) {
        // For the message and progress windows 1 hides and 0 shows.
        const uint32_t result = wm_NoFixMsgShowHide(1);
        UpdatePosOfActiveSubView(0, message.offset);
        return result;
    }
    UpdatePosOfActiveSubView(0, message.offset);
    uint32_t result = kSuccess;
    // A negative text number leaves the present wording alone.
    if (message.text >= 0) {
        result = wm_NoFixMsgUpdate(message.text, 0, 0);
    }
    if (!wm_NoFixMsgIsShown()) {
        result = wm_NoFixMsgShowHide(0);
        UpdatePosOfActiveSubView(0, message.offset);
    }
    return result;
}

// ---- What-changed codes ----

void CMapView::SetRoutePointFlags(bool drawEach, std::vector<POINT>* points)
{
    // The model is used without a test here; ShowRouteChange() has already returned if there is
    // none.
    const uint16_t count = m_pModel->GetRoutePointCount();
    for (uint16_t i = 0; i < count; ++i) {
        ROUTEPOINT point;
        m_pModel->GetRoutePoint(i, &point);
        // Each point is collected, including those without a flag, because the list serves for the
        // extents and for drawing the route.
        if (points) {
            points->push_back(POINT{point.x, point.y});
        }
        const int32_t kind = mapview_RouteFlagKind(point.role);
        if (kind == 0) {
            continue;
        }
        const tagVERTEX at{point.x, point.y};
        if (drawEach) {
            m_pMapController->SetRouteFlags(at, static_cast<uint8_t>(kind), m_routeId);
        } else {
            m_pMapController->SetRouteFlags2(at, static_cast<uint8_t>(kind), m_routeId);
        }
    }
}

// Brings the drawn route in line with the model, for a new route (recalculated false) or a
// recalculated one. A new route also opens the path view and fits the map to the route, while a
// recalculated one is drawn in the present view. The result passed in is handed back unchanged.
uint32_t CMapView::ShowRouteChange(bool recalculated, uint32_t sofar)
{
    if (!m_pModel) {
        return sofar;
    }
    if (!RouteHasLinks()) {
        // A recalculation that gives no links leaves the map, the cursor and the panels as they
        // are.
        if (recalculated) {
            return sofar;
        }
        // Without links there may still be route points, for example a destination chosen before
        // the calculation. Their flags are redrawn, and only an empty list erases the route.
        if (m_pModel->GetRoutePointCount() == 0) {
            EraseRoute();
        } else {
            m_pMapController->RemoveRouteFlag(m_routeId, 0);
            SetRoutePointFlags(true, nullptr);
        }
    } else {
        int32_t count = 0;
        int32_t* ids = nullptr;
        int16_t* startCounts = nullptr;
        int16_t* endCounts = nullptr;
        POINT** startLines = nullptr;
        POINT** endLines = nullptr;
        m_pModel->routePlan.GetDisplayArrays(&count, &ids, &startCounts, &endCounts, &startLines, &endLines);
        if (startLines) {
            // The old flags go first; otherwise flags of points that have moved would stay beside
            // the new ones.
            m_pMapController->RemoveRouteFlag(m_routeId, 0);
            std::vector<POINT> points;
            SetRoutePointFlags(!recalculated, &points);
            if (recalculated) {
                m_pMapController->ShowRoute2(m_routeId, points, count, ids, startCounts, startLines, endCounts,
                                             endLines);
            } else {
                m_pPathView->SetActiveStatus(true);
                tagMAPRECT extents{};
                m_pMapController->GetZoomExtents(points, extents, 0);
                // The navigator forgets the vehicle's match while it computes
                // a route: without a position the map shows the route over
                // its extents, and the next position centres it again.
                CentreOnVehicle();
                // Applied after the centring, so that the extents of the route decide what is
                // visible.
                m_pMapController->SetMapExtents(extents);
                m_pMapController->ShowRoute(m_routeId, points, count, ids, startCounts, startLines, endCounts,
                                            endLines);
            }
        }
    }
    ShowCursorAtHome();
    if (recalculated) {
        m_pNavNoDestView->SetActiveStatus(false);
    } else {
        m_pSchematicView->SetActiveStatus(false);
        m_pNavNoDestView->SetActiveStatus(false);
    }
    return sofar;
}

uint32_t CMapView::UpdatePosition()
{
    const int32_t radius = GetZoomRadius();
    // While the list of nearby points is open, a new position must not bring a panel up over it.
    if (!m_pNearPoiView->GetActiveStatus()) {
        const MapPanelSwitch change =
            mapview_PositionPanel(false, m_panelsHidden, UseCase(), RouteHasLinks(), g_nTravelMode);
        if (change.panel != MapPanel::None) {
            SwitchPanel(change.panel == MapPanel::Schematic ? kSchematicPanel : kNoDestinationPanel, change.on);
        }
    }
    const RVX_APP_VARIABLES* settings = m_pController ? m_pController->GetAppVariables() : nullptr;
    const uint16_t minSignals = settings ? settings->MinSignalsToZoom : 0;
    // Not each position zooms. Between zooms only the vehicle is redrawn, and m_positionCount
    // counts those positions against MinSignalsToZoom.
    if (!mapview_ZoomsThisPosition(m_positionCount, minSignals)) {
        ShowVehicle();
        const uint32_t result = m_pMapController->RefreshMap(true);
        if (fatal(result)) {
            return result;
        }
        // Counted only after a successful refresh, so a failed one does not bring the next zoom
        // nearer.
        ++m_positionCount;
        return result;
    }
    m_pMapController->HighlightDynamicSchJunInfo(true, m_pModel->GetDynRouteInfo()->GetCurrentLinkIndex());
    // With the cursor on, the user is looking around, so the vehicle still moves but the view is
    // neither turned nor zoomed.
    if (!m_pCursorView->GetActiveStatus()) {
        m_pMapController->UpdateRotationAngle();
        m_pMapController->AutoZoom(radius);
        m_pMapController->UpdateRotationAngle();
        if (Following()) {
            GrContext* picture = map_picture_context();
            // Drawn at the old point, moved with the view origin and drawn again, the same pairing
            // as for the cursor. With the origin at (100, 50) the new point is (110, 320).
            MAPDE_DrawRotationIndicator(picture, &g_ptRotationIndicator);
            g_ptRotationIndicator = POINT{g_ptShuttleOrigin.x + kIndicatorX, g_ptShuttleOrigin.y + kIndicatorY};
            MAPDE_DrawRotationIndicator(picture, &g_ptRotationIndicator);
        }
    }
    ShowVehicle();
    const uint32_t result = m_pMapController->RefreshMap(true);
    if (fatal(result)) {
        return result;
    }
    // The count starts over, so the next positions again move the vehicle alone until the rule
    // calls for a zoom.
    m_positionCount = 0;
    return result;
}

// Redraws the map after a change between day and night. The new colours and presentation are set
// first, because the drawing at the end uses them. Without a setup record nothing happens.
uint32_t CMapView::UpdateModeChange(uint32_t sofar, bool* stopped)
{
    CSetupInfo* setup = m_pController ? m_pController->GetAppSetupInfo() : nullptr;
    if (!setup) {
        return sofar;
    }
    NotifyIdleTimeElapsed();
    m_pMapController->RefreshMap(false);
    m_pMapController->ShowMapMode(setup->GetDisplay().Night() != 0);
    m_pMapController->SwitchPresentation(m_dataDirectory);
    m_pMapController->ShowRoadNames(true);
    wm_PublishCategoryIcons();
    // A map not yet completely drawn is centred and drawn from the start. A complete one is drawn
    // again at the present view origin, which keeps the section the user sees.
    if (m_mapComplete == 0) {
        if (!CentreOnVehicle()) {
            *stopped = true;
            return sofar;
        }
        tagMAPRECT rect = DrawingRect();
        m_mapComplete = m_pMapController->DrawMap(&rect, 0);
    } else {
        m_mapComplete = m_pMapController->DrawMapAtShuttle();
    }
    m_pMapController->RefreshMap(true);
    ShowCursorAtHome();
    return sofar;
}

uint32_t CMapView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CMapView::Update(enumWHATCHANGED)");
    // Holds the refresh back while the picture is being changed; endRefresh() at the end sets mode
    // 1 again.
    uint32_t result = setRefreshMode(0);
    if (fatal(result)) {
        return result;
    }
    result = CheckAndShowNoFixMsg();
    if (fatal(result)) {
        return result;
    }
    bool stopped = false;
    switch (what) {
    case POSITION_UPDATED:
        if (m_active) {
            const uint32_t shown = UpdatePosition();
            if (fatal(shown)) {
                return shown;
            }
        }
        break;
    case ROUTE_CHANGED: result = ShowRouteChange(false, result); break;
    case POI_LIST_CHANGED:
        // An empty list, a missing model or an inactive map closes the list view and removes the
        // highlight. The nested Update(REDRAW) sets its own refresh modes and cannot nest further.
        if (!m_pModel || m_pModel->GetPoiList()->GetCount() == 0 || !m_active) {
            m_pNearPoiView->SetActiveStatus(false);
            ClearNearstPOISelected();
            Update(REDRAW);
        } else {
            m_pMapController->EnableAutoZoom(false);
            ZoomToNearPois();
            m_pNearPoiView->SetActiveStatus(true);
            m_pCursorView->SetActiveStatus(false);
            m_pToolTipView->SetActiveStatus(false);
            m_pPathView->SetActiveStatus(false);
            m_pSchematicView->SetActiveStatus(false);
            m_pNavNoDestView->SetActiveStatus(false);
            // The view handles the new list before its selected index is read for the highlight.
            // The -1 says that no earlier entry has to be restored.
            m_pNearPoiView->Update(POI_LIST_CHANGED);
            HighlightSelectedPOI(-1, m_pNearPoiView->m_selectedIndex);
        }
        break;
    case TOOLTIP_READY: m_pToolTipView->SetActiveStatus(true); break;
    case OBJECT_INFO_READY:
        m_pObjectInfoView->SetActiveStatus(true);
        m_pObjectInfoView->Update(OBJECT_INFO_READY);
        break;
    case GPS_SIGNAL_UPDATED: m_pNavNoDestView->Update(GPS_SIGNAL_UPDATED); break;
    case REDRAW:
        if (m_active) {
            m_pMapController->UpdateRotationAngle();
            // A complete map needs only the refresh. An incomplete one is drawn first, and the
            // rotation angle is brought up to date once more afterwards.
            if (m_mapComplete == 0) {
                tagMAPRECT rect = DrawingRect();
                m_mapComplete = m_pMapController->DrawMap(&rect, 0);
                m_pMapController->UpdateRotationAngle();
            }
            m_pMapController->RefreshMap(true);
        }
        break;
    case MODE_CHANGED: result = UpdateModeChange(result, &stopped); break;
    case ROUTE_DEVIATION: NotifyIdleTimeElapsed(); break;
    case ROUTE_CALC_STARTED:
        if (m_active) {
            wm_ProgressShowHide(0);
        }
        break;
    case ROUTE_CALC_ENDED:
        if (m_active) {
            wm_ProgressShowHide(1);
        }
        // Only use case 0 returns to the vehicle after a calculation; elsewhere the view stays on
        // the route just shown.
        if (UseCase() == 0) {
            NotifyIdleTimeElapsed();
        }
        break;
    case ROUTE_NOT_FOUND:
    case ROUTE_ABORTED:
        // Hidden even when the map is inactive, unlike in the cases above, so a failed calculation
        // does not leave the progress window standing.
        wm_ProgressShowHide(1);
        wm_MsgBoxShowText(what == ROUTE_NOT_FOUND ? kTextPathNotFound : kTextPathAborted, kMessageX, kMessageY,
                          kMessageWidth, 1);
        EraseRoute();
        ShowCursorAtHome();
        break;
    case ROUTE_RECALCULATED: result = ShowRouteChange(true, result); break;
    case UNITS_CHANGED:
        // These three are the panels told to show their values in the new units; the map itself is
        // not redrawn for it.
        m_pSchematicView->Update(UNITS_CHANGED);
        m_pNavNoDestView->Update(UNITS_CHANGED);
        m_pNearPoiView->Update(UNITS_CHANGED);
        break;
    case SIMULATION_ENDED:
        if (UseCase() == 1) {
            m_pMapController->ReSetRotationAngle();
        }
        HighlightStaticInstruction(-1);
        break;
    default: break;
    }
    // A mode change that found no position to centre on ends here and skips the sub-views and
    // endRefresh().
    if (stopped) {
        return result;
    }
    m_pCursorView->Update(what);
    m_pToolTipView->Update(what);
    m_pPathView->Update(what);
    return endRefresh();
}

// ---- Keys ----

uint32_t CMapView::PanKey(int32_t key)
{
    // The first movement key after following the vehicle switches to cursor operation and starts
    // from the vehicle's place.
    if (!m_pCursorView->GetActiveStatus()) {
        if (m_pController) {
            m_pController->SetCursorMode(CURSOR_OBJECT_INFO);
        }
        if (Following()) {
            m_pMapController->CenterOnVehicle();
        }
    }
    if (m_pMapController->PanningHandler(key) != 0) {
        // Recentre() also switches an inactive cursor on, so it appears with the first pan.
        m_pCursorView->Recentre();
    } else if (m_pCursorView->ProcessKey(key) == CURSOR_NOT_MOVED) {
        // Neither the map nor the cursor could move, so the map is drawn again at the view origin
        // and the cursor returns home.
        m_mapComplete = m_pMapController->DrawMapAtShuttle();
        ShowCursorAtHome();
        m_pMapController->RefreshMap(true);
    }
    return kSuccess;
}

uint32_t CMapView::ProcessKey(int32_t key)
{
    trace_function("UINT32 CMapView::ProcessKey(int)");
    if (!m_active) {
        return kSuccess;
    }
    const MapKeyAction action = mapview_KeyAction(key);
    // Handled before the refresh mode is touched, so this early return has no endRefresh() to make
    // up for.
    if (action == MapKeyAction::HideTooltip) {
        m_pToolTipView->SetActiveStatus(false);
        return kSuccess;
    }
    const uint32_t result = setRefreshMode(0);
    if (fatal(result)) {
        return result;
    }
    switch (action) {
    case MapKeyAction::Clear:
        if (m_pNearPoiView->GetActiveStatus()) {
            m_pNearPoiView->SetActiveStatus(false);
            ClearNearstPOISelected();
            Update(REDRAW);
        }
        break;
    case MapKeyAction::MoveVertical:
    case MapKeyAction::MoveOther: {
        m_pMapController->EnableAutoZoom(false);
        const bool nearPoi = m_pNearPoiView->GetActiveStatus();
        const uint32_t pois = m_pModel ? m_pModel->GetPoiList()->GetCount() : 0;
        // The same arrow key either steps through the nearby points or pans, depending on whether
        // their list is open and how many it holds. A third answer leaves the key without effect.
        const MapMoveTarget target = mapview_MoveTarget(action, nearPoi, pois);
        if (target == MapMoveTarget::PoiSelection) {
            // Read before the key is handled, since the highlight has to be taken off the old
            // entry and put on the new one.
            const int16_t previous = m_pNearPoiView->m_selectedIndex;
            m_pNearPoiView->ProcessKey(key);
            ZoomToNearPois();
            HighlightSelectedPOI(previous, m_pNearPoiView->m_selectedIndex);
        } else if (target == MapMoveTarget::Panning) {
            PanKey(key);
        }
        break;
    }
    case MapKeyAction::ZoomOut:
    case MapKeyAction::ZoomIn:
        m_pToolTipView->SetActiveStatus(false);
        m_mapComplete = m_pMapController->Zoom(action == MapKeyAction::ZoomOut ? ZOOM_OUT : ZOOM_IN);
        ShowVehicle();
        // The cursor is placed after the zoom, because its home is counted from the view origin.
        ShowCursorAtHome();
        m_pMapController->RefreshMap(true);
        break;
    case MapKeyAction::ReleaseMove:
        // Both get the released key, whatever the map does with it: the cursor needs it to end a
        // held run and set the repeat count back to 0.
        m_pMapController->PanningHandler(key);
        m_pCursorView->ProcessKey(key);
        // Completing the map is the slow part, so the rule looks at the keys still waiting as well
        // as at the state of the map before it is done.
        if (mapview_ReleaseCompletes(m_mapComplete, get_keyboard_queue_count())) {
            EraseCursor();
            m_mapComplete = m_pMapController->DrawFullMap();
            ShowCursorAtHome();
            m_pMapController->RefreshMap(true);
        }
        break;
    case MapKeyAction::ReleaseZoom:
        if (mapview_ReleaseCompletes(m_mapComplete, get_keyboard_queue_count())) {
            m_mapComplete = m_pMapController->DrawMapAtShuttle();
            ShowCursorAtHome();
            // The map was drawn afresh, so the vehicle has to be put back on it when the map
            // follows it.
            if (Following()) {
                ShowVehicle();
            }
            m_pMapController->RefreshMap(true);
        }
        break;
    default:
        if (mapview_OtherKeyRedraws(key, m_mapComplete)) {
            // The cross comes off before the map is drawn and returns at home afterwards.
            // ShowVehicle() may follow it, because it lifts the cross and puts it back by itself.
            EraseCursor();
            tagMAPRECT rect = DrawingRect();
            m_pMapController->DrawMap(&rect, 0);
            ShowCursorAtHome();
            if (Following()) {
                ShowVehicle();
            }
        }
        break;
    }
    return endRefresh();
}
