// The nearest-POI view: marks the found points of interest over the map,
// keeps the selected one and shows it with its distance in the nearest-POI
// panel; the arrow keys step through the list.
#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/mapreader/Geometry.h"
#include "road/navigator/CNavigator.h"
#include "road/render/MAPDE.h"

#include <vector>

namespace {

// A refused drawing of the marks (the engine answers 1 when it took them).
constexpr uint32_t kFailure = 0u;

} // namespace

// Shows one entry of the model's list of points, chosen by m_selectedIndex, in the nearest-POI
// panel and has the map engine mark the others. Update answers a changed list with marks and
// panel, and a change of units with the panel alone; ProcessKey moves the index. These paths end
// in ShowSelectedPoi, which fetches the entry, measures its distance and fills the panel. Nothing
// is drawn before Initialise has supplied the model.
uint32_t CNearPoiView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CNearPoiView::Update(enumWHATCHANGED)");
    if (!m_active || !m_pModel) {
        return KTX_SUCCESS;
    }
    if (what == UNITS_CHANGED) {
        return ShowSelectedPoi();
    }
    if (what != POI_LIST_CHANGED) {
        return KTX_SUCCESS;
    }
    std::vector<int32_t> ids;
    m_pModel->GetPoiList()->GetIds(ids);
    if (ids.size() <= 1) {
        ShowSelectedPoi();
        return KTX_SUCCESS;
    }
    // The first id gets no mark: ids 7, 8 and 9 mark 8 and 9. A list of one would leave nothing to
    // mark, hence the earlier return.
    ids.erase(ids.begin());
    uint32_t result = KTX_SUCCESS;
    if (m_pController) {
        result = MAPDE_ShowEntitiesOnTop(m_pController->GetMapVariables()->DefaultPoiTheme, &ids) ? KTX_SUCCESS : kFailure;
    }
    // The panel is refreshed even if the marks were refused; the result still tells of the marks.
    ShowSelectedPoi();
    return result;
}

void CNearPoiView::SetActiveStatus(bool active)
{
    trace_function("void CNearPoiView::SetActiveStatus(bool)");
    m_active = active;
    if (active) {
        Update(REDRAW);
        wm_NearPoiPanelShow(0);
        return;
    }
    wm_NearPoiPanelShow(1);
    // The next activation starts again at the first entry.
    m_selectedIndex = 0;
}

bool CNearPoiView::GetActiveStatus() { return m_active; }

void CNearPoiView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    m_active = false;
    m_pModel = model;
    m_pController = controller;
    m_selectedIndex = 0;
}

uint32_t CNearPoiView::ProcessKey(int32_t key)
{
    trace_function("UINT32 CNearPoiView::ProcessKey(int)");
    if (!m_active || !m_pModel) {
        return KTX_SUCCESS;
    }
    const int32_t count = m_pModel->GetPoiList()->GetCount();
    const bool forward = key == 72 || key == 75;
    const bool backward = key == 77 || key == 80;
    if (!forward && !backward) {
        return KTX_SUCCESS;
    }
    // The index wraps at both ends: with three entries, forward from 2 gives 0 and backward from 0
    // gives 2. An empty list leaves it unchanged.
    if (count > 0) {
        int32_t index = m_selectedIndex;
        if (forward) {
            index = index >= count - 1 ? 0 : index + 1;
        } else {
            index = index <= 0 ? count - 1 : index - 1;
        }
        m_selectedIndex = static_cast<int16_t>(index);
    }
    return ShowSelectedPoi();
}

void CNearPoiView::UpdatePos(int32_t x, int32_t y)
{
    trace_function("void CNearPoiView::UpdatePos(int, int)");
    int32_t oldX = 0;
    int32_t oldY = 0;
    wm_NearPoiPanelGetPos(&oldX, &oldY);
    if (x == oldX && y == oldY) {
        return;
    }
    if (!m_active) {
        wm_NearPoiPanelSetPos(x, y);
        return;
    }
    wm_NearPoiPanelShow(1);
    wm_NearPoiPanelSetPos(x, y);
    wm_NearPoiPanelShow(0);
    // Reported as a list change so that the marks are drawn again along with the reopened panel.
    Update(POI_LIST_CHANGED);
}

uint32_t CNearPoiView::ShowSelectedPoi()
{
    trace_function("UINT32 CNearPoiView::ShowSelectedPoi()");
    // A negative index must stop here, since the cast below would turn -1 into 65535.
    if (!m_pModel || !m_pController || m_selectedIndex < 0) {
        return KTX_SUCCESS;
    }
    CPoiList* list = m_pModel->GetPoiList();
    POIINFO poi;
    if (list->GetPoi(static_cast<uint16_t>(m_selectedIndex), &poi) != 1) {
        return KTX_SUCCESS;
    }
    int32_t code = 0;
    const tagGPSMATCHEDINFO* matched = m_pModel->GetMatchedPosition(&code);
    int32_t x = list->centreX;
    int32_t y = list->centreY;
    const bool noFix = static_cast<unsigned char>(m_pModel->GetGpsFixInfo()->GetFixQuality()) <= '1';
    // The distance starts from the list's centre unless a matched position can be used: it must
    // exist, differ from (-1, -1), come with a fix quality above '1', and the search must not have
    // been made at the cursor.
    if (matched && !(matched->x == -1 && matched->y == -1) && !noFix && list->searchAtCursor == 0) {
        x = matched->x;
        y = matched->y;
    }
    // The arguments go in pairs by axis, both x values first and then both y values, not point by
    // point.
    const float distance = point_distance(x, poi.x, y, poi.y);
    return wm_NearPoiPanelUpdate(poi.name.c_str(), poi.roadName.c_str(), distance,
                                 m_pModel->GetDistanceUnits());
}
