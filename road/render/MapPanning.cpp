// The visible window over the picture: a point placed in it (with a look
// ahead by the heading), the vehicle centred, panning with accelerating
// steps, and the shuttle checks that draw the map again once the window
// leaves the picture or the picture is out of date.
#include "road/render/CMapController.h"

#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/navigator/CNavigator.h"
#include "road/render/EngineNumbers.h"
#include "road/render/MAPDE.h"
#include "road/render/MapKeys.h"
#include "road/views/CMapView.h"

#include <cmath>

// Presses in the current run of held movement keys. It stops at 33, well past the 24 at which the
// step reaches its largest value, and returns to 0 when the run ends.
int32_t g_nPanRepeatCount = 0;
int16_t g_sPanStepX = 0;
int16_t g_sPanStepY = 0;

namespace {

constexpr int32_t kPictureCentre = 256;
// CheckShuttlePos compares the window's far edges with this last pixel index.
constexpr int32_t kPictureLast = 511;
constexpr int32_t kWindowWidth = 240;
constexpr int32_t kWindowHeight = 320;
constexpr int32_t kMostRepeats = 33;
// The look-ahead placement by the heading: pixels per degree across and up.
constexpr double kAcross = 4.0 / 9.0;
// Over 90 degrees this moves the point by 53 rows, half the way between rows 106 and 159 or 159
// and 212.
constexpr double kUp = 53.0 / 90.0;

int32_t sum(int64_t a, int64_t b) { return held_int32(a + b); }
int32_t truncated(double v) { return held_int32(static_cast<int64_t>(std::trunc(v))); }

using namespace mapkeys;

} // namespace

// Moves the window so that the given picture point falls at the place suited to the driving state
// and heading. It changes the origin alone: showing the window is the caller's task. In the
// look-ahead cases an angle outside 0 to 359 leaves the origin as it was.
uint32_t CMapController::CenterMapAtPt(int32_t x, int32_t y, int32_t angle)
{
    trace_function("UINT32 CMapController::CenterMapAtPt(long, long, int)");
    if (!Driving() || CursorViewActive() || m_bCentreOnTarget) {
        // The point goes to the window's middle: 256, 256 gives an origin of 136, 96. The one-time
        // centring request is used up here.
        g_ptShuttleOrigin = {sum(x, -kWindowWidth / 2), sum(y, -kWindowHeight / 2)};
        m_bCentreOnTarget = false;
        return 1;
    }
    if (g_bMapRotation != 0 && !IsAboveRotationScale()) {
        // On a rotated map the point stays at row 106 whatever the angle, so 256, 256 gives 136,
        // 150.
        g_ptShuttleOrigin = {sum(x, -kWindowWidth / 2), sum(y, -106)};
        return 1;
    }
    const double a = angle;
    // The point is set back against the heading to show more map ahead. For 256, 256, heading 0
    // gives an origin of 136, 150, 90 gives 176, 97, 180 gives 136, 44 and 270 gives 96, 97. The
    // four formulas meet at the quarter turns, so the window does not jump there.
    if (angle >= 0 && angle <= 89) {
        g_ptShuttleOrigin = {truncated((x - 160.0) + (a + 90) * kAcross), truncated((y - 106.0) - a * kUp)};
    } else if (angle >= 90 && angle <= 179) {
        g_ptShuttleOrigin = {truncated((x - 80.0) - (a - 90) * kAcross), truncated((y - 106.0) - a * kUp)};
    } else if (angle >= 180 && angle <= 269) {
        g_ptShuttleOrigin = {truncated((x - 80.0) - (a - 90) * kAcross), truncated((y - 212.0) + (a - 180) * kUp)};
    } else if (angle >= 270 && angle <= 359) {
        g_ptShuttleOrigin = {truncated((x - 160.0) + (a - 270) * kAcross), truncated((y - 212.0) + (a - 180) * kUp)};
    }
    return 1;
}

uint32_t CMapController::CenterOnVehicle()
{
    const Matched m = CurrentMatched();
    if (m.record.x == -1 || m.record.y == -1) {
        return KTX_SUCCESS;
    }
    int32_t sx = m.record.x;
    int32_t sy = m.record.y;
    MAPDE_MapToScreen(&sx, &sy);
    // Tested in 64 bits before the plain subtractions below, which cannot overflow once it has
    // passed. If the origin would reach 0 or less, the window stays where it is.
    if (int64_t{sx} - kWindowWidth / 2 > 0 && int64_t{sy} - kWindowHeight / 2 > 0) {
        g_ptShuttleOrigin = {sx - kWindowWidth / 2, sy - kWindowHeight / 2};
        return ShowWindow(1);
    }
    return KTX_SUCCESS;
}

// Shows the moved window without drawing the map. Returns 1 while the window lies inside the
// picture and 0 once it has left it, unless a fatal status takes precedence.
uint32_t CMapController::Pan()
{
    trace_function("UINT32 CMapController::Pan()");
    const uint32_t inside = CheckShuttlePos();
    const uint32_t shown = ShowWindow(1);
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    const uint32_t scale = ShowMapScale(CursorViewActive() ? 0 : 1);
    return ktx_IsFatal(scale) ? scale : inside;
}

uint32_t CMapController::PanningHandler(int32_t key)
{
    trace_function("UINT32 CMapController::PanningHandler(int)");
    // Moves by the steps of the new count along the axes the key moves
    // (-1 back, 0 not, 1 on).
    const auto step = [](int32_t dx, int32_t dy) {
        // Counted before the step is chosen: the first press moves 1 pixel, the eighth 3, the
        // sixteenth 5 and the twenty-fourth 12.
        if (g_nPanRepeatCount < kMostRepeats) {
            ++g_nPanRepeatCount;
        }
        const int16_t s = PanStep(g_nPanRepeatCount);
        if (dx != 0) {
            g_sPanStepX = s;
        }
        if (dy != 0) {
            g_sPanStepY = s;
        }
        // A step left over from an earlier key has no effect on an axis that does not move, as it
        // is multiplied by 0.
        g_ptShuttleOrigin.x = sum(g_ptShuttleOrigin.x, dx * g_sPanStepX);
        g_ptShuttleOrigin.y = sum(g_ptShuttleOrigin.y, dy * g_sPanStepY);
    };
    switch (key) {
    case KEY_UP: step(0, 1); break;
    case KEY_DOWN: step(0, -1); break;
    case KEY_LEFT: step(-1, 0); break;
    case KEY_RIGHT: step(1, 0); break;
    case KEY_RIGHT_UP: step(1, 1); break;
    case KEY_RIGHT_DOWN: step(1, -1); break;
    case KEY_LEFT_UP: step(-1, 1); break;
    case KEY_LEFT_DOWN: step(-1, -1); break;
    default:
        // The end of a run returns 1 without touching the window. Any other unknown key still goes
        // to Pan, which shows the window unmoved.
        if (EndsHeldRun(key)) {
            g_nPanRepeatCount = 0;
            return 1;
        }
        break;
    }
    return Pan();
}

uint32_t CMapController::SetShuttlePos(int32_t x, int32_t y)
{
    trace_function("UINT32 CMapController::SetShuttlePos(int, int)");
    g_ptShuttleOrigin = {x, y};
    // May draw the map and move the origin again, so the window is shown afterwards, at the final
    // position.
    CheckShuttlePosAndDraw();
    return ShowWindow(1);
}

uint32_t CMapController::CheckShuttlePos()
{
    trace_function("UINT32 CMapController::CheckShuttlePos()");
    const POINT o = g_ptShuttleOrigin;
    // Allows origins of 1 to 271 across and 1 to 191 up, since 271 + 240 and 191 + 320 both give
    // 511.
    return o.x > 0 && o.y > 0 && int64_t{o.x} + kWindowWidth <= kPictureLast &&
                   int64_t{o.y} + kWindowHeight <= kPictureLast
               ? 1
               : 0;
}

// Draws when the auto-zoom height has changed, the window has left the picture, a redraw is
// pending or the last draw was stopped. Otherwise it returns the result of the last draw, and 0
// when the controller or navigator is absent.
uint32_t CMapController::CheckShuttlePosAndDraw()
{
    trace_function("UINT32 CMapController::CheckShuttlePosAndDraw()");
    if (!m_pController || !m_pNavigator || !GetController()) {
        return 0;
    }
    if (m_nAutoZoomHeight != m_nAppliedZoomHeight && m_bAutoZoom) {
        CenterMapAtPt(kPictureCentre, kPictureCentre, TravelHeading(CurrentMatched()));
        m_nDrawResult = DrawMap(&m_rcScreen, 0);
        // Recorded after the draw because Zoom resets it to 0; equal heights then keep the next
        // check from drawing again.
        m_nAppliedZoomHeight = m_nAutoZoomHeight;
        return m_nDrawResult;
    }
    const bool stale = m_pActiveView && m_pActiveView->m_mapComplete == 0;
    if (CheckShuttlePos() == 0 || m_bRedrawPending || stale) {
        // The focus row of DrawMapAtShuttle (106 or 160 above the origin)
        // on the picture's middle row.
        if (Driving() && !CursorViewActive() && !m_bCentreOnTarget) {
            g_ptShuttleOrigin.y = 150;
        } else {
            g_ptShuttleOrigin.y = 96;
            m_bCentreOnTarget = false;
        }
        m_nDrawResult = DrawMapAtShuttle();
        return m_nDrawResult;
    }
    return m_nDrawResult;
}

// Draws a new picture around the focus at the present window size. Size and focus are read through
// the window's origin, so both must be taken before CenterMapAtPt moves it.
uint32_t CMapController::DrawMapAtShuttle()
{
    trace_function("UINT32 CMapController::DrawMapAtShuttle()");
    const Matched current = CurrentMatched();
    int32_t width = 0;
    int32_t height = 0;
    VisibleMapSize(&width, &height);
    const POINT focus = current.record.x != -1 && current.record.y != -1 && m_bAutoZoom
                            ? POINT{current.record.x, current.record.y}
                            : FocusPoint(false);
    CenterMapAtPt(kPictureCentre, kPictureCentre, TravelHeading(current));
    // A focus of 3000, 4000 with a window of 2400 by 3200 map units gives left 1800, top 5600,
    // right 4200 and bottom 2400.
    m_rcMapExtents = {sum(focus.x, -int64_t{width / 2}), sum(focus.y, height / 2), sum(focus.x, width / 2),
                      sum(focus.y, -int64_t{height / 2})};
    const uint32_t result = DrawMap(&m_rcScreen, 0);
    // Cleared here because a new picture leaves the flag set, and CheckShuttlePosAndDraw would
    // draw again at each check.
    m_bRedrawPending = false;
    return result;
}
