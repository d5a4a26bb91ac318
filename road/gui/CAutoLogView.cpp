// The automatic log's view: switching it on opens window 48, which the
// outdoor travel modes have (car and walking keep no automatic log) when
// the day's trip log holds rows.
#include "platform/ktx_status.h"
#include "road/core/trace_log.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/setup/TravelMode.h"
#include "road/views/RoadViews.h"

CAutoLogView::CAutoLogView() = default;
CAutoLogView::~CAutoLogView() = default;

void CAutoLogView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CAutoLogView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CAutoLogView::GetActiveStatus() { return m_active; }

void CAutoLogView::SetActiveStatus(bool active)
{
    trace_function("void CAutoLogView::SetActiveStatus(bool)");
    m_active = active;
    if (!active) {
        wm_AutoLogClose();
        return;
    }
    const int32_t mode = wm_GetSetupMode();
    if (mode == TRAVEL_MODE_CAR || mode == TRAVEL_MODE_WALKING) {
        return;
    }
    // The day's log is loaded first; a day without rows leaves the view
    // off and the window closed.
    if (wm_AutoLogLoad() == 1) {
        wm_AutoLogOpen();
    } else {
        m_active = false;
    }
}

uint32_t CAutoLogView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CAutoLogView::Update(enumWHATCHANGED)");
    return KTX_SUCCESS;
}
