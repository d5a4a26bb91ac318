/*
 * Supplies recording replacements for the sub-views, windows, navigator and controller calls that
 * the map view makes, so its behaviour can be checked without drawing. Most replacements append
 * their name and arguments as text to one shared MapViewCalls object, and some take their answer
 * from that same object. Set answers after ResetViewCalls, since the reset replaces them along
 * with the record. The zoom to extents is different: it is recorded and then really carried out.
 */
#include "road/gui/tests/mapview/map_view_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/CWin.h"
#include "road/gui/MapSubViews.h"
#include "road/gui/CursorInfo.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/views/CMapView.h"

#include <algorithm>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

MapViewCalls calls;

// Appends in call order, so the list also shows which of two calls came first.
void record(const std::string& call) { calls.calls.push_back(call); }

} // namespace

// Hands out the live object, so a caller can change answers as well as read the record. The
// reference stays valid across a reset, which assigns to the same object.
MapViewCalls& ViewCalls() { return calls; }

void ResetViewCalls() { calls = MapViewCalls{}; }

// Inside this member, calls means the struct's own list and not the file's object of the same
// name. The whole text must match, arguments included: "SetCursorMode" alone does not count
// "SetCursorMode 2".
int MapViewCalls::Count(const std::string& call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// One view is built on first use and kept until the program ends. ResetViewCalls does not touch
// it, so its state carries over from one use to the next.
CMapView& FakeMapView()
{
    static CMapView view;
    return view;
}

// ---- The sub-views: each records its switches, updates and moves ----
#define K5_RECORDING_SUBVIEW(View)                                                \
    uint32_t View::Update(enumWHATCHANGED what)                                   \
    {                                                                             \
        record(#View "::Update " + std::to_string(what));                         \
        return kSuccess;                                                          \
    }                                                                             \
    void View::SetActiveStatus(bool active)                                       \
    {                                                                             \
        record(#View "::SetActiveStatus " + std::to_string(active));              \
        m_active = active;                                                        \
    }                                                                             \
    bool View::GetActiveStatus() { return m_active; }                             \
    void View::Initialise(CRVXDataModel* model, CNewRVXController* controller)    \
    {                                                                             \
        m_active = false;                                                         \
        m_pModel = model;                                                         \
        m_pController = controller;                                               \
    }
// Each expansion records updates and status changes, including a change to the status already set.
// GetActiveStatus and Initialise leave no record, so polling a view does not disturb the expected
// list. Enum values are recorded as numbers.
K5_RECORDING_SUBVIEW(CSchematicView)
K5_RECORDING_SUBVIEW(CNavNoDestView)
K5_RECORDING_SUBVIEW(CNearPoiView)
K5_RECORDING_SUBVIEW(CToolTipView)
K5_RECORDING_SUBVIEW(CObjectInfoView)
K5_RECORDING_SUBVIEW(CPathView)
#undef K5_RECORDING_SUBVIEW
CToolTipView::~CToolTipView() = default;
CObjectInfoView::~CObjectInfoView() = default;
void CSchematicView::UpdatePos(int32_t x, int32_t y)
{
    record("CSchematicView::UpdatePos " + std::to_string(x) + " " + std::to_string(y));
}
uint32_t CSchematicView::DrawNextManoeuvre() { return 0x80000000u; }
void CNavNoDestView::UpdatePos(int32_t x, int32_t y)
{
    record("CNavNoDestView::UpdatePos " + std::to_string(x) + " " + std::to_string(y));
}
// Up and down move the selection within the list.
uint32_t CNearPoiView::ProcessKey(int32_t key)
{
    record("CNearPoiView::ProcessKey " + std::to_string(key));
    // Without a model the count is 0, so the down key cannot move the selection.
    const int32_t count = m_pModel ? m_pModel->GetPoiList()->GetCount() : 0;
    // The selection stops at both ends without wrapping: with three points, key 80 at index 2 and
    // key 72 at index 0 change nothing, though the key is still recorded.
    if (key == 80 && m_selectedIndex + 1 < count) {
        ++m_selectedIndex;
    } else if (key == 72 && m_selectedIndex > 0) {
        --m_selectedIndex;
    }
    return kSuccess;
}
void CNearPoiView::UpdatePos(int32_t x, int32_t y)
{
    record("CNearPoiView::UpdatePos " + std::to_string(x) + " " + std::to_string(y));
}
uint32_t CNearPoiView::ShowSelectedPoi() { return kSuccess; }
void CPathView::UpdatePos(int32_t x, int32_t y)
{
    record("CPathView::UpdatePos " + std::to_string(x) + " " + std::to_string(y));
}

// ---- Windows, panels and messages ----
bool wm_IsInfoWindowOn(int32_t group)
{
    record("wm_IsInfoWindowOn " + std::to_string(group));
    return calls.infoWindowOn;
}
uint32_t wm_PublishCategoryIcons()
{
    record("wm_PublishCategoryIcons");
    return kSuccess;
}
uint32_t wm_NoFixMsgShowHide(int32_t mode)
{
    record("wm_NoFixMsgShowHide " + std::to_string(mode));
    // Mode 0 shows the message and any other mode hides it. The state is kept so that
    // wm_NoFixMsgIsShown agrees with the last switch.
    calls.noFixShown = mode == 0;
    return kSuccess;
}
// Only the text id is recorded; the other two arguments are ignored, so a check on the record
// cannot see them.
uint32_t wm_NoFixMsgUpdate(int32_t textId, int32_t, int32_t)
{
    record("wm_NoFixMsgUpdate " + std::to_string(textId));
    return kSuccess;
}
bool wm_NoFixMsgIsShown() { return calls.noFixShown; }
uint32_t wm_MsgBoxShowText(int32_t textId, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    record("wm_MsgBoxShowText " + std::to_string(textId) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(autoClose));
    return kSuccess;
}
uint32_t wm_ProgressShowHide(int32_t mode)
{
    record("wm_ProgressShowHide " + std::to_string(mode));
    return kSuccess;
}
bool wm_ConfirmIsShown() { return false; }
// The same window object is returned each time, so the pointer stays valid and changes made
// through it persist.
CWin* wm_Win27Get()
{
    static CWin actions;
    return &actions;
}
uint32_t wm_CursorInfoTimer(int32_t) { return kSuccess; }
uint32_t wm_CursorInfoReset() { return kSuccess; }

// ---- What the view asks of the navigator and the controller ----
int32_t CNavigator::GetRoadNetworkId() { return calls.networkId; }
int32_t CPoiList::GetPoi(uint16_t index, POIINFO* poi)
{
    // An index at or past the end returns 0 and leaves the caller's POIINFO as it was. With two
    // points, indexes 0 and 1 succeed and 2 fails.
    if (index >= pois.size()) {
        return 0;
    }
    *poi = pois[index];
    return 1;
}
void CDynRouteInfo::GetNextAdvice(ADVICEINFO* out, std::string& first, std::string& second) const
{
    *out = ADVICEINFO();
    // The other fields keep the values of a fresh ADVICEINFO, so nothing the caller had in the
    // structure survives.
    out->distance = calls.adviceDistance;
    first.clear();
    second.clear();
}
// Cursor mode 0 switches the cursor view on, 2 off.
uint32_t CNewRVXController::SetCursorMode(enumCURMODE mode)
{
    record("SetCursorMode " + std::to_string(mode));
    // Other modes are only recorded. The pointer is checked because the controller may have no map
    // view attached.
    if (m_pMapView && (mode == CURSOR_OBJECT_INFO || mode == CURSOR_OFF)) {
        // Calls back into the map view before returning, so the cursor view's status has already
        // changed when the caller continues.
        m_pMapView->SetActiveStatus(CURSOR_VIEW, mode == CURSOR_OBJECT_INFO);
    }
    return kSuccess;
}

// ---- The map controller's zoom to extents, recorded on its way ----
extern "C" {
// These names follow the linker's wrap option: calls to the mangled method arrive at the __wrap_
// function, and the __real_ name reaches the method itself. The object becomes an explicit first
// parameter. The mangled name encodes the class, method and parameter type, so changing any of
// them means changing both names here.
uint32_t __real__ZN14CMapController13ZoomToExtentsE10tagMAPRECT(CMapController* controller, tagMAPRECT extents);
uint32_t __wrap__ZN14CMapController13ZoomToExtentsE10tagMAPRECT(CMapController* controller, tagMAPRECT extents)
{
    // Recorded before the real call, so the list holds the extents as requested, whatever the
    // controller then makes of them.
    calls.zoomedExtents.push_back(extents);
    return __real__ZN14CMapController13ZoomToExtentsE10tagMAPRECT(controller, extents);
}
}
