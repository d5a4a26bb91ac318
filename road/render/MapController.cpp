// The map controller's object: construction, the engine loaded and unloaded
// with the presentation, the presentation's settings, the view link, and the
// small helpers every group of its methods shares.
#include "road/render/CMapController.h"

#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/mapreader/Geometry.h"
#include "road/navigator/CNavigator.h"
#include "road/render/EngineNumbers.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "road/userdata/CSetupInfo.h"
#include "road/views/CMapView.h"
#include "ui/win_types.h"

#include <bit>
#include <cstdlib>
#include <string>

// Corner of the 240 by 320 visible window inside the picture, in picture pixels, on the side of
// the smaller x and y. Drawing, panning and the focus helpers share it, so code that measures the
// window must run before code that moves it.
POINT g_ptShuttleOrigin{0, 0};
POINT g_ptRotationIndicator{0, 0};

namespace {

constexpr const char* kDefaults = "Defaults";
constexpr const char* kViewSettings = "View Settings";
// The match status in which TravelHeading may take the road's bearing instead of the vehicle's own
// heading.
constexpr int32_t kMatched = 305;
constexpr int16_t kMostRoadDeviation = 90;
constexpr int32_t kWindowWidth = 240;
constexpr int32_t kWindowHeight = 320;
// A third of the window's 320 rows, truncated: the height above the origin at which the vehicle is
// kept while driving, leaving 214 rows beyond it.
constexpr int32_t kLowerThird = 106;

} // namespace

CMapController::CMapController()
{
    trace_function("CMapController::CMapController()");
}

CMapController::~CMapController()
{
    trace_function("CMapController::~CMapController()");
}

uint32_t CMapController::LoadMapDE(MYSTRING name)
{
    trace_function("UINT32 CMapController::LoadMapDE(MYSTRING)");
    // Must come first: it may overwrite name with the presentation chosen in the setup, and the
    // engine is then loaded from that name.
    ReadPresentation(name);
    MAPDE_Load(name);
    // The extents come from the settings ReadPresentation has just stored; the name passed here is
    // not used.
    const uint32_t result = LoadViewExtents(name);
    m_nDrawResult = 0;
    m_bRedrawPending = false;
    m_nInvalidSignalCount = 3;
    return result;
}

uint32_t CMapController::UnLoadMapDE()
{
    trace_function("UINT32 CMapController::UnLoadMapDE()");
    SaveViewExtents();
    m_nDrawResult = 0;
    return static_cast<uint32_t>(MAPDE_Unload());
}

// The name is both input and output: the caller gets back the setup's choice when its index lies
// inside the list. The settings object is always replaced, but the engine is not told;
// SwitchPresentation does that.
void CMapController::ReadPresentation(MYSTRING& name)
{
    trace_function("void CMapController::ReadPresentation(MYSTRING&)");
    if (m_pController) {
        CSetupInfo* setup = m_pController->GetAppSetupInfo();
        CNewRVXController* controller = GetController();
        if (setup && controller) {
            // An index past the list keeps the name given.
            const std::vector<std::string>& names = controller->m_appVariables.PresentationNames;
            const uint8_t index = setup->GetPresentationIndex();
            if (index < names.size()) {
                name = names[index];
            }
        }
    }
    // The successor first; the one it replaces lives on while the engine
    // may still read it, until the next hand-over.
    auto fresh = std::make_unique<CIniFile>(MYSTRING(name));
    std::unique_ptr<CIniFile> replaced = std::move(m_pPresentation);
    m_pPresentation = std::move(fresh);
    // Settings the engine does not hold are destroyed on return. If A is the engine's and B then C
    // are read without a switch, A is retired by the first read and B dies in the second, while A
    // stays alive.
    if (replaced && replaced.get() == m_pEngineSettings) {
        m_pRetiredPresentation = std::move(replaced);
    }
    ReadMapIniSettings();
}

void CMapController::SwitchPresentation(MYSTRING& name)
{
    trace_function("void CMapController::SwitchPresentation(MYSTRING&)");
    ReadPresentation(name);
    // The engine must take the new settings before the retired ones are released below, since
    // until this call it may still read the old ones.
    MAPDE_SwitchPresentation(m_pPresentation.get());
    m_pEngineSettings = m_pPresentation.get();
    m_pRetiredPresentation.reset();
}

void CMapController::ReadMapIniSettings()
{
    trace_function("void CMapController::ReadMapIniSettings()");
    if (m_pPresentation) {
        m_pPresentation->GetValue(kDefaults, "DefaultRoutingTheme", &m_strDefaultRoutingTheme);
        m_pPresentation->GetValue(kDefaults, "DefaultPoiTheme", &m_strDefaultPoiTheme);
        std::string text;
        m_pPresentation->GetValue(kViewSettings, "EnableRotationScale", &text);
        scan_integers(text, &m_lEnableRotationScale, 1);
    }
    // Set even without settings, because zooming multiplies and divides by it: 0.5 halves the
    // visible width on zooming in and doubles it on zooming out.
    m_fZoomFactor = 0.5f;
}

// Returns 1 when the key is found, even if its text does not hold four integers; the extents then
// keep their previous values.
uint32_t CMapController::LoadViewExtents(MYSTRING)
{
    trace_function("UINT32 CMapController::LoadViewExtents(MYSTRING)");
    if (!m_pPresentation) {
        return 0;
    }
    std::string text;
    const int32_t found = m_pPresentation->GetValue(kViewSettings, "MapExtents", &text);
    int32_t values[4] = {};
    if (scan_integers(text, values, 4) == 4) {
        // The order in the text is left, top, right, bottom, with top the larger y.
        m_rcMapExtents = {values[0], values[1], values[2], values[3]};
    }
    return found == 1 ? 1 : 0;
}

uint32_t CMapController::SaveViewExtents()
{
    trace_function("UINT32 CMapController::SaveViewExtents()");
    return KTX_SUCCESS;
}

void CMapController::SetActiveView(CMapView* view) { m_pActiveView = view; }

// ---- Shared helpers ----

float CMapController::Matched::Speed() const { return std::bit_cast<float>(record.speed); }

namespace {

// A record without a position carries -1 in both coordinates, the mark ValidMatched and the
// centring code test for.
tagGPSMATCHEDINFO noPosition()
{
    tagGPSMATCHEDINFO none{};
    none.x = -1;
    none.y = -1;
    return none;
}

} // namespace

// Returns a copy, so callers need not hold the navigator's record. Without a navigator or a record
// the position is -1, -1 and the status 0.
CMapController::Matched CMapController::CurrentMatched() const
{
    Matched m{noPosition(), 0};
    if (m_pNavigator) {
        int32_t status = 0;
        if (const tagGPSMATCHEDINFO* record = m_pNavigator->GetMatchedPosition(&status)) {
            m = {*record, status};
        }
    }
    return m;
}

CMapController::Matched CMapController::PreviousMatched() const
{
    Matched m{noPosition(), 0};
    if (m_pNavigator) {
        int32_t status = 0;
        if (const tagGPSMATCHEDINFO* record = m_pNavigator->GetLastMatchedPosition(&status)) {
            m = {*record, status};
        }
    }
    return m;
}

// One coordinate of -1 is enough to fall back to the previous record. That one may lack a position
// as well, so callers still have to test the result.
CMapController::Matched CMapController::ValidMatched() const
{
    const Matched current = CurrentMatched();
    return current.record.x != -1 && current.record.y != -1 ? current : PreviousMatched();
}

// Prefers the road's bearing while it roughly agrees with the vehicle's heading. Matched with
// bearing 80 and heading 100 gives 80; with heading 200 the difference is 120, above 90, and 200
// is returned.
int32_t CMapController::TravelHeading(const Matched& m)
{
    if (m.status == kMatched && heading_difference(m.record.bearing, m.record.heading) <= kMostRoadDeviation) {
        return m.record.bearing;
    }
    return m.record.heading;
}

bool CMapController::Driving() const
{
    if (!m_pNavigator) {
        return false;
    }
    const auto useCase = static_cast<uint16_t>(m_pNavigator->GetUseCase());
    return useCase == APPMODE_NAVIGATION || useCase == APPMODE_SIMULATION;
}

bool CMapController::CursorViewActive() const { return m_pActiveView && m_pActiveView->GetAcviewStatus(CURSOR_VIEW); }

bool CMapController::NearPoiViewActive() const
{
    return m_pActiveView && m_pActiveView->GetAcviewStatus(NEARPOI_VIEW);
}

// Focus, visibility flag and origin are sent in this order, and a fatal status ends the sequence.
// Changing g_ptShuttleOrigin alone moves nothing on the display until this runs.
uint32_t CMapController::ShowWindow(int32_t flag)
{
    KtxStatus result = map_window_focus();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = map_window_event(WEV_SetShowInvFlag, &flag);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return map_window_event(WEV_SetShuttleOrig, &g_ptShuttleOrigin);
}

// Converts two opposite window corners without undoing the rotation and takes the absolute
// differences. Without an engine the conversion leaves the points alone, so the answer is 240 by
// 320.
void CMapController::VisibleMapSize(int32_t* width, int32_t* height) const
{
    int32_t x1 = g_ptShuttleOrigin.x;
    int32_t y1 = g_ptShuttleOrigin.y;
    auto x2 = static_cast<int32_t>(int64_t{x1} + kWindowWidth);
    auto y2 = static_cast<int32_t>(int64_t{y1} + kWindowHeight);
    MAPDE_ScreenToMap(&x1, &y1, false);
    MAPDE_ScreenToMap(&x2, &y2, false);
    *width = held_int32(std::llabs(int64_t{x2} - x1));
    *height = held_int32(std::llabs(int64_t{y2} - y1));
}

// While driving, the focus is 120 across and 106 up from the origin, otherwise the window's middle
// at 120 and 160. Taking the middle uses up m_bCentreOnTarget, so the request holds for one call.
POINT CMapController::FocusWindowPoint()
{
    const int32_t x = g_ptShuttleOrigin.x + kWindowWidth / 2;
    if (Driving() && !CursorViewActive() && !m_bCentreOnTarget) {
        return {x, g_ptShuttleOrigin.y + kLowerThird};
    }
    m_bCentreOnTarget = false;
    return {x, g_ptShuttleOrigin.y + kWindowHeight / 2};
}
