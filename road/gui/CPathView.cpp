// The route summary's view: after a route calculation it fills the panel
// with the start, the destination, the length and time of the route and
// the kind of route asked for.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/GuidanceTexts.h"
#include "road/gui/MapSubViews.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CSetupInfo.h"

namespace {

// Builds the route summary from the model's route points and totals and from the controller's
// settings. SetActiveStatus opens the panel and requests a redraw; Update formats the texts and
// hands them over in one call, and does so again when the units change. UpdatePos moves the panel,
// hiding it meanwhile if it is active.
constexpr int32_t kDefaultDelay = 5;
constexpr size_t kTextSize = 64;

} // namespace

void CPathView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CPathView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CPathView::GetActiveStatus() { return m_active; }

void CPathView::SetActiveStatus(bool active)
{
    trace_function("void CPathView::SetActiveStatus(bool)");
    // Only switching on can be refused: while the controller reports an active view, the flag and
    // the panel stay as they are. Switching off goes through regardless.
    if (active && m_pController && m_pController->IsAnyViewActive()) {
        return;
    }
    // The flag must be set before Update, which draws nothing for an inactive view.
    m_active = active;
    if (active) {
        wm_PathPanelShow(0);
        Update(REDRAW);
    } else {
        wm_PathPanelShow(1);
    }
}

uint32_t CPathView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CPathView::Update(enumWHATCHANGED)");
    if (!m_pModel) {
        return 0;
    }
    const uint16_t count = m_pModel->GetRoutePointCount();
    // The zero test also protects the index below: count - 1 would become 65535 as a 16-bit value.
    // With a single point, start and destination are both point 0.
    if (!m_active || (what != REDRAW && what != UNITS_CHANGED) || count == 0) {
        return 0;
    }
    ROUTEPOINT start;
    ROUTEPOINT destination;
    m_pModel->GetRoutePoint(0, &start);
    m_pModel->GetRoutePoint(static_cast<uint16_t>(count - 1), &destination);
    const RouteTotals totals = guidance_RouteTotals(m_pModel);
    char distance[kTextSize] = "";
    char duration[kTextSize] = "";
    int16_t unit = 0;
    double value = totals.length;
    fmt_Distance(value, static_cast<uint16_t>(m_pModel->GetDistanceUnits()), unit, distance, sizeof distance);
    fmt_DurationHM(totals.time, duration, sizeof duration);

    CNewRVXController* controller = GetController();
    // Without a controller the panel still gets its values, with a delay of 5 and route type 0.
    const int32_t delay = controller ? controller->GetAppVariables()->Delay : kDefaultDelay;
    CSetupInfo* setup = controller ? controller->GetAppSetupInfo() : nullptr;
    const int16_t routeType = setup ? setup->GetRouteType() : 0;
    wm_PathPanelUpdate(start.name.c_str(), destination.name.c_str(), distance, unit, duration, delay, routeType);
    return 0;
}

void CPathView::UpdatePos(int32_t x, int32_t y)
{
    trace_function("void CPathView::UpdatePos(long, long)");
    int32_t oldX = 0;
    int32_t oldY = 0;
    wm_PathPanelGetPos(&oldX, &oldY);
    if (x == oldX && y == oldY) {
        return;
    }
    if (!m_active) {
        wm_PathPanelSetPos(x, y);
        return;
    }
    wm_PathPanelShow(1);
    wm_PathPanelSetPos(x, y);
    // Reopened without an Update, so the route values are not worked out again.
    wm_PathPanelShow(0);
}
