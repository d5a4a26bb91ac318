// The tooltip view: shows the navigator's texts of the object under the
// cursor in the tooltip panel once it is switched on.
#include "road/core/trace_log.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/MapSubViews.h"
#include "road/navigator/CNavigator.h"

CToolTipView::~CToolTipView() = default;

uint32_t CToolTipView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CToolTipView::Update(enumWHATCHANGED)");
    if (!m_pModel || !m_active) {
        return 0;
    }
    MYSTRING t1;
    MYSTRING t2;
    MYSTRING t3;
    MYSTRING t4;
    CopyStringQuad(m_pModel->toolTip, t1, t2, t3, t4);
    return wm_ToolTipPanelShowTexts(t1, t2, t3, t4);
}

void CToolTipView::SetActiveStatus(bool active)
{
    trace_function("void CToolTipView::SetActiveStatus(bool)");
    m_active = active;
    if (!active) {
        wm_ToolTipPanelHide();
    }
}

bool CToolTipView::GetActiveStatus() { return m_active; }

void CToolTipView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}
