// The junction panel's view: the next manoeuvre's icon and distance, the
// road after it, the arrival time and the remaining distance.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/datamodel/ObjectNames.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/NameText.h"
#include "road/navigator/CNavigator.h"
#include "ui/ui_status.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>

extern WD SchematicPanelWD;

namespace {

constexpr int32_t kNavigationInfoWindows = 0;
constexpr int32_t kGuidanceWindow = 7;
constexpr int16_t kFarIcon = 6;
constexpr float kFarLimit = 3.0f;
constexpr float kMetresPerYard = 0.9216f;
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
    m_active = wm_IsInfoWindowOn(kNavigationInfoWindows) && active;
    if (m_active) {
        Update(REDRAW);
    } else {
        wm_SchematicPanelShow(1);
    }
}

uint32_t CSchematicView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CSchematicView::Update(enumWHATCHANGED)");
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
    if (!m_active) {
        wm_SchematicPanelSetPos(x, y);
        return;
    }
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
    if ((advice.distance == 0 && advice.remainingDistance == 0) || m_pModel->GetRouteLinkCount() == 0) {
        SetActiveStatus(false);
        return KTX_SUCCESS;
    }
    const int32_t window = wm_GetCurrentWindow();
    if (window == WINID_MAP_SCREEN || window == kGuidanceWindow) {
        wm_SchematicPanelShow(0);
    }
    KtxStatus result = WN_WinRefresh(&SchematicPanelWD, 0, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const auto units = static_cast<uint16_t>(m_pModel->GetDistanceUnits());
    char next[kTextSize] = "";
    char remaining[kTextSize] = "";
    int16_t nextCode = 0;
    int16_t remainingCode = 0;
    double value = advice.distance;
    fmt_Distance(value, units, nextCode, next, sizeof next);
    value = advice.remainingDistance;
    fmt_Distance(value, units, remainingCode, remaining, sizeof remaining);

    bool far = false;
    if (units == UNITS_METRIC) {
        far = static_cast<float>(advice.distance) / 1000.0f > kFarLimit;
    } else if (units == UNITS_IMPERIAL) {
        far = static_cast<float>(advice.distance) / kMetresPerYard / 1000.0f > kFarLimit;
    }
    const int32_t icon = far ? kFarIcon : advice.adviceCode;

    char arrival[kTextSize] = "";
    if (m_pController && m_pController->getAppMode() == APPMODE_SIMULATION) {
        std::snprintf(arrival, sizeof arrival, "%s", CTripSummary::GetGlobal());
    } else {
        fmt_TimeHM(advice.remainingTime, arrival, sizeof arrival);
    }
    std::string road = advice.nextRoadName.c_str();
    if (trim_blanks(road) == 0) {
        road = GetUnnamedObjectText();
    }
    result = wm_SchematicPanelUpdate(road.c_str(), next, nextCode, arrival, remaining, remainingCode);
    if (!ktx_IsFatal(result)) {
        result = wm_SchematicPanelSetIcon(icon);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinRefresh(&SchematicPanelWD, 1, &scrfull);
    }
    return result;
}
