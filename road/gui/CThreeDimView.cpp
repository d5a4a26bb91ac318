// The map screen's 3D view: while window 49 is current it decides what the
// 3D window shows (the navigation display, the no-fix display, or the
// display following the map cursor) and sizes the 3D picture to leave room
// for that display's panel.
#include "platform/ktx_status.h"
#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/MapSubViewPanels.h"
#include "road/gui/gui_neighbours.h"
#include "road/mapreader/ObjectScanner.h"
#include "road/views/RoadViews.h"
#include "terrain/view3d/i3d_control.h"

namespace {

// A fix quality from this value on counts as a fix.
constexpr uint8_t kFixFrom = 50;
// The height kept free below the 3D picture for each display's panel
// (the picture is raised by half of it).
constexpr int32_t kNoFixReserve = 25;
constexpr int32_t kCursorReserve = 84;

} // namespace

CThreeDimView::CThreeDimView() = default;
CThreeDimView::~CThreeDimView() = default;

void CThreeDimView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CThreeDimView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
    m_mode3d = MODE3D_NONE;
}

bool CThreeDimView::GetActiveStatus() { return m_active; }

void CThreeDimView::SetActiveStatus(bool active)
{
    trace_function("void CThreeDimView::SetActiveStatus(bool)");
    if (active == m_active) {
        return;
    }
    m_active = active;
    if (active) {
        if (m_pController) {
            m_pController->SetNoDestViewMode(false);
        }
        wm_ThreeDimPanelShow();
        wm_SetCurrentWindow(WINID_3D_VIEW);
        m_mode3d = MODE3D_NONE;
        objscan_Create()->EmptyLists();
    } else {
        if (m_pController && m_pController->GetGpsFixQuality() >= kFixFrom) {
            wm_NoFixMsgShowHide(1);
        }
        if (m_pController) {
            m_pController->SetNoDestViewMode(false);
        }
        m_mode3d = MODE3D_NONE;
        wm_ThreeDimPanelHide();
    }
    Update(REDRAW);
}

uint32_t CThreeDimView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CThreeDimView::Update(enumWHATCHANGED)");
    if (wm_GetCurrentWindow() != WINID_3D_VIEW || m_pController == nullptr) {
        return KTX_SUCCESS;
    }
    const int32_t before = m_mode3d;
    if (m_pController->GetGpsFixQuality() >= kFixFrom) {
        if (m_pController->getAppMode() == APPMODE_PLANNING) {
            if (m_mode3d != MODE3D_NAVIGATION) {
                wm_NoFixMsgShowHide(1);
                m_pController->SetNoDestViewMode(false);
                m_mode3d = MODE3D_NAVIGATION;
            }
        } else {
            if (m_mode3d != MODE3D_CURSOR) {
                wm_NoFixMsgShowHide(1);
                wm_NavNoDestPanelSetPos(0, 0);
                m_pController->SetNoDestViewMode(true);
                m_mode3d = MODE3D_CURSOR;
            }
            int32_t x = 0;
            int32_t y = 0;
            m_pController->getCurrentCursorPosition(&x, &y);
            I3D_SetPosition(x, y);
            I3D_SetPositionStatus(m_pController->GetPositionStatus());
        }
    } else if (m_mode3d != MODE3D_NO_FIX) {
        m_pController->SetNoDestViewMode(false);
        wm_NoFixMsgShowHide(1);
        wm_NoFixMsgShowHide(0);
        m_mode3d = MODE3D_NO_FIX;
    }
    if (m_mode3d != before) {
        I3D_SetFollow(m_mode3d == MODE3D_CURSOR ? 1 : 0);
        const int32_t reserve = m_mode3d == MODE3D_NO_FIX ? kNoFixReserve
                                : m_mode3d == MODE3D_CURSOR ? kCursorReserve
                                                            : 0;
        I3D_SplitResize(0, reserve);
    }
    return KTX_SUCCESS;
}
