// The no-destination view: while no destination is set it keeps the
// no-destination panel open under the map screen and the 3D view and
// redraws it at each position, signal and units change.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/datamodel/ObjectNames.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/navigator/CNavigator.h"

#include <cstdio>
#include <string>

namespace {

// Fills the no-destination panel with the road name, the speed and the clock time taken from the
// data model. SetActiveStatus switches the view on only with a model and a good enough fix, then
// calls Update, which gathers the values and passes them to the panel. UpdatePos moves the panel
// and, on the map or 3D screen, redraws it through the same Update. m_active decides whether
// anything is drawn, and the panel's show call takes 0 to show and 1 to hide.
constexpr size_t kRoadChars = 255;

bool mapOr3dScreen()
{
    const int32_t current = wm_GetCurrentWindow();
    return current == WINID_MAP_SCREEN || current == WINID_3D_VIEW;
}

// A copy of at most 255 characters into the 256-character road buffer.
void copyRoad(char (&road)[kRoadChars + 1], const char* text)
{
    std::snprintf(road, sizeof road, "%.255s", text ? text : "");
}

// The text must not be null; an empty one counts as blank too.
bool blank(const char* text)
{
    while (*text == ' ') {
        ++text;
    }
    return *text == '\0';
}

} // namespace

uint32_t CNavNoDestView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CNavNoDestView::Update(enumWHATCHANGED)");
    if (!m_active) {
        return KTX_SUCCESS;
    }
    // This stands before the filter on the kind of change, so under the go-to menu any update
    // hides the panel. m_active stays set.
    if (wm_GetCurrentWindow() == WINID_GOTO_MENU) {
        wm_NavNoDestPanelShow(1);
        return KTX_SUCCESS;
    }
    if (what != POSITION_UPDATED && what != GPS_SIGNAL_UPDATED && what != REDRAW && what != UNITS_CHANGED) {
        return KTX_SUCCESS;
    }
    if (!m_pModel) {
        return KTX_SUCCESS;
    }
    const uint16_t units = static_cast<uint16_t>(m_pModel->GetDistanceUnits());
    ADVICEINFO advice;
    std::string first;
    std::string second;
    m_pModel->GetDynRouteInfo()->GetNextAdvice(&advice, first, second);

    char road[kRoadChars + 1];
    copyRoad(road, GetUnnamedObjectText());
    if (advice.roadName.GetBuffer()) {
        copyRoad(road, advice.roadName.GetBuffer());
    }
    // The null test above lets an empty name or one of spaces through, so a name of three spaces
    // is replaced by the unnamed text here.
    if (blank(road)) {
        copyRoad(road, GetUnnamedObjectText());
    }

    float speed = m_pModel->GetDynRouteInfo()->GetSpeed();
    if (speed < 0.0f) {
        speed = 0.0f;
    }
    int16_t code = 0;
    char speedText[32];
    fmt_Speed(speed, units, code, speedText, sizeof speedText);

    char time[32];
    m_pModel->GetGpsFixInfo()->FormatClockTime(time, 0);
    wm_NavNoDestPanelUpdate(road, speedText, code, time);
    return KTX_SUCCESS;
}

void CNavNoDestView::SetActiveStatus(bool active)
{
    trace_function("void CNavNoDestView::SetActiveStatus(bool)");
    if (!active) {
        m_active = false;
        wm_NavNoDestPanelShow(1);
        return;
    }
    // The quality is a character: '0' and '1' refuse the activation, '2' passes. A refusal leaves
    // m_active and the panel as they were.
    if (!m_pModel || static_cast<unsigned char>(m_pModel->GetGpsFixInfo()->GetFixQuality()) <= '1') {
        return;
    }
    // Set before the redraw, because Update returns at once while the view is inactive.
    m_active = true;
    if (mapOr3dScreen()) {
        wm_NavNoDestPanelShow(0);
        Update(REDRAW);
    }
}

bool CNavNoDestView::GetActiveStatus() { return m_active; }

void CNavNoDestView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

void CNavNoDestView::UpdatePos(int32_t x, int32_t y)
{
    trace_function("void CNavNoDestView::UpdatePos(int, int)");
    int32_t oldX = 0;
    int32_t oldY = 0;
    wm_NavNoDestPanelGetPos(&oldX, &oldY);
    if (x == oldX && y == oldY) {
        return;
    }
    if (!m_active) {
        wm_NavNoDestPanelSetPos(x, y);
        return;
    }
    wm_NavNoDestPanelShow(1);
    wm_NavNoDestPanelSetPos(x, y);
    // On any other window the moved panel stays hidden although the view is still active.
    if (mapOr3dScreen()) {
        wm_NavNoDestPanelShow(0);
        Update(REDRAW);
    }
}
