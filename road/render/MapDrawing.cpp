// The map controller's drawing: the picture drawn or continued, the window
// and the scale bar shown, zoom steps and the extents of points and of a
// zoom step, and the map/screen conversions.
#include "road/render/CMapController.h"

#include "road/core/CNewRVXController.h"
#include "road/core/core_neighbours.h"
#include "road/core/trace_log.h"
#include "road/datamodel/HeadingFromSensor.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/render/EngineNumbers.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "road/views/CMapView.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The picture is a square larger than the window, which lets the window move some way over it
// before the map must be drawn again.
constexpr int32_t kPictureSide = 512;
constexpr int32_t kPictureCentre = 256;
constexpr int32_t kIndicatorX = 10;
constexpr int32_t kIndicatorY = 270;
constexpr int32_t kWindowWidth = 240;
constexpr int32_t kWindowHeight = 320;

// Adds in 64 bits, so that 32-bit coordinates near their limits cannot overflow before held_int32
// narrows the result.
int32_t sum(int64_t a, int64_t b) { return held_int32(a + b); }

// The centre of the engine's visible map rectangle, halves truncated.
POINT viewCentre()
{
    tagMAPRECT view{};
    MAPDE_GetViewRect(&view);
    return {held_int32((int64_t{view.left} + view.right) / 2), held_int32((int64_t{view.top} + view.bottom) / 2)};
}

} // namespace

// Starts a new picture or continues a stopped one. A new picture is cleared and its window shown
// before the themes are drawn; a continued one keeps its pixels and ignores the screen argument in
// favour of the stored rectangle. A fatal window or graphics status ends the call early.
uint32_t CMapController::Draw(tagMAPRECT* screen, int32_t showProgress, bool newPicture)
{
    int32_t refresh = 0;
    KtxStatus result = map_window_event(WEV_SetRefreshMode, &refresh);
    if (ktx_IsFatal(result)) {
        return result;
    }
    GrContext* picture = map_picture_context();
    if (newPicture) {
        // Kept so that a later continuation draws into the same rectangle as the picture it
        // completes.
        m_rcScreen = *screen;
    }
    result = map_window_focus();
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (newPicture) {
        result = gr_ClearArea(picture, 0, 0, kPictureSide, kPictureSide);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Read once, so that the indicator steps before and after the map draw take the same decision.
    const bool driving = Driving();
    if (newPicture) {
        result = ShowWindow(1);
        if (ktx_IsFatal(result)) {
            return result;
        }
        RefreshMap(true);
    }
    const int32_t overlayMode = driving || NearPoiViewActive() ? 1 : 0;
    // Must be set before the map draw: a zero found afterwards means the draw was stopped, and the
    // test below relies on that.
    g_bKeepDrawing = 1;
    if (driving) {
        // Uses the position stored by the last new picture; the position for this picture is
        // computed after the map draw.
        MAPDE_DrawRotationIndicator(picture, &g_ptRotationIndicator);
    }
    if (newPicture) {
        // The engine fits m_rcMapExtents to its zoom levels in place, so afterwards the member
        // holds the rectangle really drawn, not the one requested.
        m_nDrawResult = static_cast<uint32_t>(
            MAPDE_DrawMap(picture, screen, &m_rcMapExtents, overlayMode, showProgress, 1, 0, 0));
    } else {
        const POINT cursor = m_pActiveView ? m_pActiveView->GetCursorScreenPos() : POINT{0, 0};
        m_nDrawResult = static_cast<uint32_t>(
            MAPDE_DrawMap(picture, &m_rcScreen, &m_rcMapExtents, overlayMode, 1, 0, cursor.x, cursor.y));
    }
    if (driving) {
        if (newPicture) {
            // Placed relative to the window: an origin of 136, 96 puts the indicator at 146, 366.
            // A continued picture keeps the stored place even if the window has moved since.
            g_ptRotationIndicator = {sum(g_ptShuttleOrigin.x, kIndicatorX), sum(g_ptShuttleOrigin.y, kIndicatorY)};
        }
        MAPDE_DrawRotationIndicator(picture, &g_ptRotationIndicator);
    }
    if (g_bKeepDrawing.load() == 0) {
        // Stopped by a key: the part drawn is shown, the view goes on later.
        if (m_pActiveView) {
            // CheckShuttlePosAndDraw reads this zero as an out-of-date picture and draws the map
            // again.
            m_pActiveView->m_mapComplete = 0;
        }
        // Refresh mode was switched off at the start of the call, so it has to be switched on
        // before the refresh can be requested.
        int32_t shown = 1;
        result = map_window_event(WEV_SetRefreshMode, &shown);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = map_window_event(WEV_Refresh, &shown);
        if (ktx_IsFatal(result)) {
            return result;
        }
        RefreshMap(true);
    }
    if (!newPicture) {
        // Cleared here for a continuation alone; after a new picture the flag stays, and
        // DrawMapAtShuttle clears it itself.
        m_bRedrawPending = false;
    }
    // Cleared after the stop test above, which would otherwise take every draw for a stopped one.
    g_bKeepDrawing = 0;
    return m_nDrawResult;
}

uint32_t CMapController::DrawMap(tagMAPRECT* screen, int32_t showProgress)
{
    trace_function("UINT32 CMapController::DrawMap(MAPRECT*, int)");
    return Draw(screen, showProgress, true);
}

// Continues the existing picture from the theme at which the last draw stopped, with progress
// shown; it does not start over.
uint32_t CMapController::DrawFullMap() { return Draw(&m_rcScreen, 1, false); }

uint32_t CMapController::RefreshMap(bool show)
{
    trace_function("UINT32 CMapController::RefreshMap(bool_tag)");
    const uint32_t shown = ShowWindow(show ? 1 : 0);
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // The controller's cursor state decides whether the scale bar is hidden. When it is not,
    // ShowMapScale still asks the active view before drawing it.
    const bool cursor = m_pController && m_pController->getCursorViewState();
    return ShowMapScale(cursor ? 0 : 1);
}

// The argument is inverted: 1 hides the bar, any other value asks for it. Outside the cursor view
// such a request changes nothing and reports success.
uint32_t CMapController::ShowMapScale(int32_t hide)
{
    trace_function("UINT32 CMapController::ShowMapScale(int)");
    if (hide == 1) {
        return wm_MapScaleShowHide(1);
    }
    if (!CursorViewActive()) {
        return KTX_SUCCESS;
    }
    int32_t scale = 0;
    MAPDE_GetScale(&scale);
    const int32_t units = m_pNavigator ? static_cast<uint16_t>(m_pNavigator->GetDistanceUnits()) : 0;
    const uint32_t drawn = wm_MapScaleDraw(scale, units);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    return wm_MapScaleShowHide(0);
}

uint32_t CMapController::Zoom(ZOOMTYPE zoom)
{
    trace_function("UINT32 CMapController::Zoom(ZOOMTYPE)");
    // Forgets the applied auto-zoom height, so with auto-zoom on CheckShuttlePosAndDraw sees a
    // nonzero target as changed and draws for it again.
    m_nAppliedZoomHeight = 0;
    // Computed on a copy and stored after the window is centred. GetZoomExtents measures the
    // window at its present origin and rotation, so it has to run before both are changed below.
    tagMAPRECT extents = m_rcMapExtents;
    const bool stepped = zoom == ZOOM_IN || zoom == ZOOM_OUT;
    if (stepped) {
        GetZoomExtents(extents, zoom);
    }
    if (!(m_pController && m_pController->getCursorViewState())) {
        ReSetRotationAngle();
    }
    if (g_bMapRotation == 1) {
        const std::vector<int32_t> scales = MAPDE_GetZoomScales();
        int32_t scale = 0;
        MAPDE_GetScale(&scale);
        // Predicts the scale this step leads to, since rotation must be settled before drawing.
        // With scales 40000, 20000, 10000 and 20000 current, zooming in gives 10000 and zooming
        // out 40000; a limit of 30000 then resets the rotation on zooming out. At either end of
        // the list, or with a scale not in it, the current scale is tested.
        int32_t next = scale;
        const auto found = std::find(scales.begin(), scales.end(), scale);
        if (found != scales.end()) {
            if (zoom == ZOOM_IN && found + 1 != scales.end()) {
                next = *(found + 1);
            } else if (zoom == ZOOM_OUT && found != scales.begin()) {
                next = *(found - 1);
            }
        }
        if (m_lEnableRotationScale < next) {
            ResetRotation();
        }
    }
    CenterMapAtPt(kPictureCentre, kPictureCentre, TravelHeading(CurrentMatched()));
    // Another zoom type computes no extents: the current ones are drawn.
    if (stepped) {
        m_rcMapExtents = extents;
    }
    return DrawMap(&m_rcScreen, 1);
}

// Finds the map position to keep in focus: first a highlighted point of interest, then the vehicle
// while driving outside the cursor view, then the cursor. A negative coordinate, or no controller,
// falls back to the window's own focus point. With viewCentreCases, a point exactly on the
// picture's centre is answered by the centre of the engine's view rectangle instead of a
// conversion.
POINT CMapController::FocusPoint(bool viewCentreCases)
{
    POINT focus{-1, -1};
    if (m_pController) {
        if (m_HighlightedPoi.poiId != -1) {
            focus = {m_HighlightedPoi.x, m_HighlightedPoi.y};
        } else if (Driving() && !CursorViewActive()) {
            const Matched m = ValidMatched();
            focus = {m.record.x, m.record.y};
        } else {
            // Without viewCentreCases the view is not asked and the cursor's map position is taken
            // directly.
            const POINT cursor =
                viewCentreCases && m_pActiveView ? m_pActiveView->GetCursorScreenPos() : POINT{0, 0};
            if (viewCentreCases && cursor.x == kPictureCentre && cursor.y == kPictureCentre) {
                focus = viewCentre();
            } else {
                m_pController->getCurrentCursorPosition(&focus.x, &focus.y);
            }
        }
    }
    if (focus.x < 0 || focus.y < 0) {
        // This call can clear m_bCentreOnTarget, which changes what a following CenterMapAtPt does
        // while driving. With the window at 136, 96 and no driving it yields 256, 256, the
        // picture's centre.
        focus = FocusWindowPoint();
        if (viewCentreCases && focus.x == kPictureCentre && focus.y == kPictureCentre) {
            focus = viewCentre();
        } else {
            MAPDE_ScreenToMap(&focus.x, &focus.y, true);
        }
    }
    return focus;
}

// Builds a square around the focus from the scaled width; the height is not used. A width of 1000
// zoomed in becomes 500, so a focus of 3000, 4000 gives left 2750, top 4250, right 3250 and bottom
// 3750.
void CMapController::GetZoomExtents(tagMAPRECT& extents, ZOOMTYPE zoom)
{
    trace_function("void CMapController::GetZoomExtents(MAPRECT&, ZOOMTYPE)");
    int32_t width = 0;
    int32_t height = 0;
    VisibleMapSize(&width, &height);
    if (zoom == ZOOM_IN) {
        width = nearest_int32(static_cast<float>(width) * m_fZoomFactor);
        // Requested before the draw because the engine fits the extents to its zoom levels there;
        // the request holds for one snap.
        MAPDE_SetSnapToNearest(1);
    } else if (zoom == ZOOM_OUT) {
        width = nearest_int32(static_cast<float>(width) / m_fZoomFactor);
        MAPDE_SetSnapToNearest(1);
    }
    const POINT focus = FocusPoint(true);
    const int64_t h = nearest_int32(static_cast<double>(width) * 0.5);
    extents = {held_int32(focus.x - h), held_int32(focus.y + h), held_int32(focus.x + h), held_int32(focus.y - h)};
}

// Makes extents that hold all the points. An empty list leaves them untouched, one point gives a
// tiny box, and a flat or upright line is widened by the window's size on the map. The line cases
// move the window and may draw the map through SetShuttlePos.
void CMapController::GetZoomExtents(std::vector<POINT>& points, tagMAPRECT& extents, int32_t shift)
{
    trace_function("void CMapController::GetZoomExtents(vector<POINT>&, MAPRECT&, int)");
    if (points.empty()) {
        return;
    }
    if (points.size() == 1) {
        const POINT p = points[0];
        // The shift moves the box up by hundredths. For 1000, 2000 and a shift of 300 the raise is
        // 3, giving left 999, top 2004, right 1001 and bottom 2002.
        const int32_t raise = nearest_int32(static_cast<double>(shift) / 100.0);
        extents = {sum(p.x, -1), sum(sum(p.y, 1), raise), sum(p.x, 1), sum(sum(p.y, -1), raise)};
        return;
    }
    // Ordering the first two points guarantees left not above right and bottom not above top, so a
    // later point can pass at most one limit per axis and the else-if tests below suffice.
    tagMAPRECT r = {std::min(points[0].x, points[1].x), std::max(points[0].y, points[1].y),
                    std::max(points[0].x, points[1].x), std::min(points[0].y, points[1].y)};
    for (size_t i = 2; i < points.size(); ++i) {
        const POINT p = points[i];
        if (p.x < r.left) {
            r.left = p.x;
        } else if (p.x > r.right) {
            r.right = p.x;
        }
        if (p.y < r.bottom) {
            r.bottom = p.y;
        } else if (p.y > r.top) {
            r.top = p.y;
        }
    }
    int32_t lx = r.left;
    int32_t by = r.bottom;
    int32_t rx = r.right;
    int32_t ty = r.top;
    MAPDE_MapToScreen(&lx, &by);
    MAPDE_MapToScreen(&rx, &ty);
    // Zero height: the window is centred on the line's middle. Screen ends at 100 and 300 on row
    // 256 give an origin of 80, 96. A quarter of the window's map height is then added on both
    // sides, so a height of 4000 yields extents 2000 high.
    if (r.bottom == r.top) {
        const int32_t sx = sum(sum(lx, nearest_int32(std::llabs(int64_t{rx} - lx) / 2.0)), -kWindowWidth / 2);
        const int32_t sy = sum(by, -kWindowHeight / 2);
        SetShuttlePos(sx, sy);
        int32_t x1 = sx;
        int32_t y1 = sy;
        int32_t x2 = sum(sx, kWindowWidth);
        int32_t y2 = sum(by, kWindowHeight / 2);
        MAPDE_ScreenToMap(&x1, &y1, true);
        MAPDE_ScreenToMap(&x2, &y2, true);
        const int32_t q = nearest_int32(std::llabs(int64_t{y2} - y1) / 4.0);
        r.bottom = sum(r.bottom, -int64_t{q});
        // Zero width: the same idea sideways, with a quarter of the map width measured between
        // columns 120 and 360 added to the left and right.
        r.top = sum(r.top, q);
    } else if (r.left == r.right) {
        const int32_t sy = sum(sum(by, nearest_int32(std::llabs(int64_t{ty} - by) / 2.0)), -kWindowHeight / 2);
        SetShuttlePos(kWindowWidth / 2, sy);
        int32_t x1 = kWindowWidth / 2;
        int32_t y1 = sy;
        int32_t x2 = kWindowWidth / 2 + kWindowWidth;
        int32_t y2 = sum(sy, kWindowHeight);
        MAPDE_ScreenToMap(&x1, &y1, true);
        MAPDE_ScreenToMap(&x2, &y2, true);
        const int32_t q = nearest_int32(std::llabs(int64_t{x2} - x1) / 4.0);
        r.left = sum(r.left, -int64_t{q});
        r.right = sum(r.right, q);
    } else {
        // A margin of a fifth on every side: a box of 1000 by 500 grows to 1400 by 700.
        const int32_t dx = nearest_int32((static_cast<double>(r.right) - r.left) / 5.0);
        const int32_t dy = nearest_int32((static_cast<double>(r.top) - r.bottom) / 5.0);
        r = {sum(r.left, -int64_t{dx}), sum(r.top, dy), sum(r.right, dx), sum(r.bottom, -int64_t{dy})};
    }
    extents = r;
}

// Stores the extents without drawing. The flag set below makes the next centring use the middle of
// the window even while driving.
uint32_t CMapController::ZoomToPos(tagVERTEX position, int32_t shift)
{
    trace_function("UINT32 CMapController::ZoomToPos(tagVERTEX, int)");
    std::vector<POINT> points = {POINT{position.x, position.y}};
    tagMAPRECT extents = m_rcMapExtents;
    GetZoomExtents(points, extents, shift);
    m_rcMapExtents = extents;
    m_bCentreOnTarget = true;
    return 1;
}

uint32_t CMapController::ZoomToExtents(tagMAPRECT extents)
{
    trace_function("UINT32 CMapController::ZoomToExtents(tagMAPRECT)");
    m_rcMapExtents = extents;
    DrawMap(&m_rcScreen, 0);
    RefreshMap(true);
    UpdateHeadingFromSensor();
    return 1;
}

// Returns 0 and keeps the present extents for an all-zero rectangle or a negative top, right or
// bottom. Accepted extents take effect at the next draw.
uint32_t CMapController::SetMapExtents(tagMAPRECT extents)
{
    trace_function("UINT32 CMapController::SetMapExtents(tagMAPRECT)");
    const bool zero = extents.left == 0 && extents.top == 0 && extents.right == 0 && extents.bottom == 0;
    if (zero || extents.top < 0 || extents.right < 0 || extents.bottom < 0) {
        return 0;
    }
    m_rcMapExtents = extents;
    return 1;
}

// Widens the extents above and below by the window's full height in map units. If the window spans
// 200 units, a bottom of 1000 and a top of 1500 become 800 and 1700.
uint32_t CMapController::AdjustMapExtentsWrtWin(tagMAPRECT& extents, tagMAPRECT window)
{
    trace_function("UINT32 CMapController::AdjustMapExtentsWrtWin(MAPRECT&, tagMAPRECT)");
    int32_t x1 = window.left;
    int32_t y1 = window.bottom;
    int32_t x2 = window.right;
    int32_t y2 = window.top;
    MAPDE_ScreenToMap(&x1, &y1, false);
    MAPDE_ScreenToMap(&x2, &y2, false);
    const int64_t d = std::llabs(int64_t{y2} - y1);
    extents.bottom = sum(extents.bottom, -d);
    extents.top = sum(extents.top, d);
    return 1;
}

uint32_t CMapController::ScrToMap(tagVERTEX& v)
{
    trace_function("UINT32 CMapController::ScrToMap(VERTEX&)");
    return static_cast<uint32_t>(MAPDE_ScreenToMap(&v.x, &v.y, true));
}

uint32_t CMapController::MapToScr(tagVERTEX& v)
{
    trace_function("UINT32 CMapController::MapToScr(VERTEX&)");
    return static_cast<uint32_t>(MAPDE_MapToScreen(&v.x, &v.y));
}
