// The map view's object-information sub-view: opens window 11 over the
// objects the data model found at the selected position.
#include "road/core/trace_log.h"
#include "road/gui/CWin.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/MapSubViews.h"
#include "road/navigator/CNavigator.h"

// Opens the object-information window when an active view is updated and hides it when the view is
// switched off; switching on only sets the flag, so an Update must follow before anything appears.
CObjectInfoView::~CObjectInfoView() = default;

void CObjectInfoView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CObjectInfoView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CObjectInfoView::GetActiveStatus() { return m_active; }

void CObjectInfoView::SetActiveStatus(bool active)
{
    trace_function("void CObjectInfoView::SetActiveStatus(bool)");
    m_active = active;
    if (!active) {
        wm_ObjectInfoGet()->Hide();
    }
}

// The kind of change is ignored: with a model, an active view opens the window on any of them.
uint32_t CObjectInfoView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CObjectInfoView::Update(enumWHATCHANGED)");
    if (m_active && m_pModel != nullptr) {
        wm_ObjectInfoOpen(wm_ObjectInfoGet(), m_pModel->objectInfo.GetRange());
    }
    return 0;
}
