// The map view as the render tests, benchmark and fuzz target define it:
// its sub-views, cursor and map controller are what the fakes set.
#include "road/render/tests/map_screen_calls.h"

#include "road/views/CMapView.h"

namespace {
constexpr uint32_t kSuccess = 0x80000000u;
} // namespace

// ---- The map view ----
CMapView::CMapView() = default;
CMapView::~CMapView() = default;
uint32_t CMapView::Update(enumWHATCHANGED) { return kSuccess; }
void CMapView::SetActiveStatus(bool active) { m_active = active; }
bool CMapView::GetActiveStatus() { return m_active; }
void CMapView::Initialise(CRVXDataModel*, CNewRVXController*) { m_active = false; }

CMapView& FakeMapView()
{
    static CMapView view;
    return view;
}

bool CMapView::GetAcviewStatus(enumVIEW view)
{
    return (view == CURSOR_VIEW && MapFakes().cursorView) || (view == NEARPOI_VIEW && MapFakes().nearPoiView);
}
POINT CMapView::GetCursorScreenPos() { return MapFakes().cursorScreen; }
void CMapView::SetCursorActive() { MapFakes().calls.push_back("CMapView::SetCursorActive"); }
CMapController* CMapView::GetMapController() { return MapFakes().mapController; }

