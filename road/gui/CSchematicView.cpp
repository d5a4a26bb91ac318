// The junction panel's view: the next manoeuvre's icon and distance, the
// road after it, the arrival time and the remaining distance.
#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/GuidanceTexts.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "ui/ui_status.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"


// Declared here for the two WN_WinRefresh calls in DrawNextManoeuvre; the rest goes through the
// wm_SchematicPanel functions.
extern WD SchematicPanelWD;

namespace {

constexpr int32_t kNavigationInfoWindows = 0;
constexpr int16_t kFarIcon = 6;
constexpr float kFarLimit = 3.0f;
constexpr size_t kTextSize = 64;

} // namespace

void CSchematicView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CSchematicView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CSchematicView::GetActiveStatus() { return m_active; }

void CSchematicView::SetActiveStatus(bool active)
{
    trace_function("void CSchematicView::SetActiveStatus(bool)");
    // The user's setting for this info window has the last word: a request to activate while it is
    // off hides the panel instead.
    m_active = wm_IsInfoWindowOn(kNavigationInfoWindows) && active;
    if (m_active) {
        // Showing the panel is left to DrawNextManoeuvre, which knows whether the current window
        // allows it.
        Update(REDRAW);
    } else {
        wm_SchematicPanelShow(1);
    }
}

uint32_t CSchematicView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CSchematicView::Update(enumWHATCHANGED)");
    // The kind of change is not looked at: while active, each one redraws the whole panel.
    if (!m_pModel || !m_active) {
        return 0;
    }
    DrawNextManoeuvre();
    return 1;
}

void CSchematicView::UpdatePos(int32_t x, int32_t y)
{
    trace_function("void CSchematicView::UpdatePos(long, long)");
    int32_t oldX = 0;
    int32_t oldY = 0;
    wm_SchematicPanelGetPos(&oldX, &oldY);
    if (x == oldX && y == oldY) {
        return;
    }
    // An inactive panel only takes over the new position, for use when it is next shown.
    if (!m_active) {
        wm_SchematicPanelSetPos(x, y);
        return;
    }
    // A visible panel is hidden at the old place before it moves; DrawNextManoeuvre then shows it
    // again at the new one and fills it.
    wm_SchematicPanelShow(1);
    wm_SchematicPanelSetPos(x, y);
    DrawNextManoeuvre();
}

uint32_t CSchematicView::DrawNextManoeuvre()
{
    trace_function("UINT32 CSchematicView::DrawNextManoeuvre()");
    ADVICEINFO advice;
    std::string first;
    std::string second;
    m_pModel->GetDynRouteInfo()->GetNextAdvice(&advice, first, second);
    // Nothing left to guide to: the panel takes itself off the screen. This cannot loop, as
    // SetActiveStatus calls Update only when it ends up active.
    if ((advice.distance == 0 && advice.remainingDistance == 0) || m_pModel->GetRouteLinkCount() == 0) {
        SetActiveStatus(false);
        return KTX_SUCCESS;
    }
    const int32_t window = wm_GetCurrentWindow();
    // Only these two windows bring the panel onto the screen. Under any other its contents are
    // still brought up to date, but it is not shown over that window.
    if (window == WINID_MAP_SCREEN || window == WINID_INFO_WINDOWS) {
        wm_SchematicPanelShow(0);
    }
    KtxStatus result = WN_WinRefresh(&SchematicPanelWD, 0, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t units = m_pModel->GetDistanceUnits();
    const GuidanceDistances d = guidance_Distances(advice, static_cast<uint16_t>(units));
    // Beyond the far limit the general icon replaces the manoeuvre's, the same rule as on the
    // next-instruction page.
    const int32_t icon = guidance_Thousands(advice.distance, units) > kFarLimit ? kFarIcon : advice.adviceCode;
    char arrival[kTextSize] = "";
    guidance_Arrival(m_pController, advice.remainingTime, arrival, sizeof arrival);
    const std::string road = guidance_NextRoadName(m_pModel, advice);
    result = wm_SchematicPanelUpdate(road.c_str(), d.next, d.nextUnit, arrival, d.remaining, d.remainingUnit);
    // Each later step runs only if the one before was not fatal, so the value returned is the
    // first fatal status or that of the last step.
    if (!ktx_IsFatal(result)) {
        result = wm_SchematicPanelSetIcon(icon);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinRefresh(&SchematicPanelWD, 1, &scrfull);
    }
    return result;
}
