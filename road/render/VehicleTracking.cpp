// The vehicle on the map while the program guides or simulates: its symbol
// at the matched position behind the gate of unmatched positions, the map
// turned with the travel heading in steps of 25 degrees, and the following
// and automatic zoom about it.
#include "road/render/CMapController.h"

#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/datamodel/HeadingFromSensor.h"
#include "road/mapreader/Geometry.h"
#include "road/navigator/CNavigator.h"
#include "road/render/EngineNumbers.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "road/views/CMapView.h"
#include "ui/ui_status.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps the vehicle symbol, the map's rotation and the zoom in step with the matched positions.
// Showing the vehicle picks a position, draws the symbol there and, if it falls outside the
// picture or the visible window, redraws the map or moves the window. Rotation and zoom work from
// the same matched records and recentre the map about the vehicle. The count of unmatched
// positions is shared by the display and the zoom, and a record coordinate of -1 means that there
// is no position.
constexpr int32_t kMatched = 305;
// A match sets the count to 3, not 0. With a limit of 6, the first two unmatched positions (counts
// 4 and 5) are held back and the third passes; with a limit of 4 or less none is held back.
constexpr int32_t kResetSignals = 3;
constexpr float kTurningSpeed = 3.0f;
constexpr int32_t kFullCircle = 360;
constexpr int32_t kTurnStep = 25;
constexpr int32_t kClockwiseLimit = 179;
constexpr int32_t kLeastHeight = 100;
constexpr int32_t kWindowWidth = 240;
constexpr int32_t kWindowHeight = 320;

int32_t sum(int64_t a, int64_t b) { return held_int32(a + b); }

} // namespace

uint32_t CMapController::ShowVehicle()
{
    trace_function("UINT32 CMapController::ShowVehicle()");
    if (!m_pNavigator) {
        return 0;
    }
    const Matched current = CurrentMatched();
    const float speed = current.Speed();
    if (current.status == kMatched) {
        m_nInvalidSignalCount = kResetSignals;
    } else if (speed > 0.0f) {
        // Only unmatched positions of a moving vehicle count here; at a standstill the count stays
        // as it is and the gate is skipped.
        ++m_nInvalidSignalCount;
        if (m_nInvalidSignalCount < static_cast<int16_t>(m_pNavigator->GetMaxInvalidSignals())) {
            return 1;
        }
    }
    Matched shown = current;
    // A moving vehicle, or one without a route, is shown at the last valid match. Standing still
    // on a route, it stays at the previous match, or at the current one if either previous
    // coordinate is -1.
    if (speed > 0.0f || m_pNavigator->GetRouteLinkCount() <= 0) {
        shown = ValidMatched();
    } else {
        const Matched previous = PreviousMatched();
        if (previous.record.x != -1 && previous.record.y != -1) {
            shown = previous;
        }
    }
    return SetVehiclePos(shown.record.x, shown.record.y);
}

uint32_t CMapController::SetVehiclePos(int32_t x, int32_t y)
{
    trace_function("UINT32 CMapController::SetVehiclePos(long, long)");
    if (x == -1 || y == -1) {
        return KTX_SUCCESS;
    }
    map_window_focus();
    GrContext* picture = map_picture_context();
    uint32_t result = MAPDE_SetVehiclePos(picture, x, y);
    // The picture and the window follow the vehicle only while driving, with automatic zoom
    // enabled and no cursor view active; otherwise the drawing status goes straight back to the
    // caller.
    if (Driving() && !CursorViewActive() && m_bAutoZoom) {
        if (result == GR_WARN_CLIPPED) {
            // The symbol ran over the picture's edge, so the map is drawn anew before a second and
            // last attempt.
            DrawMapAtShuttle();
            result = MAPDE_SetVehiclePos(picture, x, y);
        } else if (result == WIN_OUTSIDE_SHUTTLE) {
            int32_t sx = x;
            int32_t sy = y;
            result = static_cast<uint32_t>(MAPDE_MapToScreen(&sx, &sy));
            POINT& origin = g_ptShuttleOrigin;
            // Each axis is corrected on its own, by centring the window on the vehicle. With
            // origin.x at 100 and sx at 500, the right limit is 340, so origin.x becomes 500 - 120
            // = 380.
            if (sx <= origin.x || int64_t{sx} >= int64_t{origin.x} + kWindowWidth) {
                origin.x = sum(sx, -kWindowWidth / 2);
            }
            if (sy <= origin.y || int64_t{sy} >= int64_t{origin.y} + kWindowHeight) {
                origin.y = sum(sy, -kWindowHeight / 2);
            }
        }
    }
    return result;
}

uint32_t CMapController::ResetRotation()
{
    m_nRotationAngle = 0;
    return static_cast<uint32_t>(MAPDE_SetRotationAngle(0));
}

// Besides answering, this sets m_bRotationActive whenever the scale is within the limit. It
// doesn't clear the flag; UpdateRotationAngle does that after its north-up draw.
bool CMapController::IsAboveRotationScale()
{
    int32_t scale = 0;
    MAPDE_GetScale(&scale);
    if (m_lEnableRotationScale >= scale) {
        m_bRotationActive = true;
        return false;
    }
    return true;
}

// Takes the valid heading in one jump, without the intermediate pictures of UpdateRotationAngle.
// The vehicle heading is passed on even when map rotation is off.
uint32_t CMapController::ReSetRotationAngle()
{
    trace_function("UINT32 CMapController::ReSetRotationAngle()");
    if (!m_pNavigator) {
        return 0;
    }
    const int32_t heading = ValidMatched().record.heading;
    MAPDE_SetVehicleHeading(heading);
    if (g_bMapRotation == 0) {
        ResetRotation();
        return 0;
    }
    const auto result = static_cast<uint32_t>(MAPDE_SetRotationAngle(heading));
    m_nRotationAngle = heading;
    return result;
}

uint32_t CMapController::UpdateRotationAngle()
{
    trace_function("UINT32 CMapController::UpdateRotationAngle()");
    CNewRVXController* controller = GetController();
    // Written as a negated comparison, so a speed that is not a number also ends here.
    if (!m_pController || !controller || !m_pNavigator || !(CurrentMatched().Speed() > kTurningSpeed)) {
        return 0;
    }
    const Matched valid = ValidMatched();
    int32_t px = valid.record.x;
    int32_t py = valid.record.y;
    MAPDE_MapToScreen(&px, &py);
    const int32_t h = TravelHeading(valid);
    if (h < 0 || h > kFullCircle) {
        return 0;
    }
    const int32_t old = m_nRotationAngle;
    const auto result = static_cast<uint32_t>(MAPDE_SetVehicleHeading(h));
    // With map rotation off, the scale test isn't evaluated and can't set m_bRotationActive again,
    // so the north-up picture below is drawn just once.
    if (g_bMapRotation == 0 || IsAboveRotationScale()) {
        ResetRotation();
        if (m_bRotationActive) {
            // Out of the rotation range: north up and drawn once.
            CenterMapAtPt(px, py, h);
            DrawMap(&m_rcScreen, 0);
            m_bRotationActive = false;
            if (CursorViewActive()) {
                m_pActiveView->SetCursorActive();
            }
        }
        return result;
    }
    if (std::llabs(int64_t{old} - h) < controller->m_appVariables.RotationTolerance) {
        return result;
    }
    // The difference is brought into 0 to 360 to choose the shorter way round. From 350 to 40 it
    // is -310, which becomes 50 and turns by +25; from 40 to 350 it is 310 and turns by -25.
    int32_t d = h - old;
    if (d < 0) {
        d = kFullCircle - std::abs(d);
    }
    const int32_t step = d <= kClockwiseLimit ? kTurnStep : -kTurnStep;
    int32_t a = old;
    // Draws a picture at each intermediate angle and stops within one step of the target. From 10
    // to 100 it draws 35 and 60, then leaves at 85, which is only 15 away.
    for (;;) {
        a += step;
        a = a < 0 ? a + kFullCircle : a % kFullCircle;
        if (std::abs(heading_difference(static_cast<int16_t>(a), static_cast<int16_t>(h))) <= kTurnStep) {
            break;
        }
        MAPDE_SetRotationAngle(a);
        CenterMapAtPt(px, py, a);
        DrawMap(&m_rcScreen, 0);
        RefreshMap(true);
    }
    // The exact heading is set but not drawn here; the pending flag leaves that last picture to a
    // later redraw.
    const auto turned = static_cast<uint32_t>(MAPDE_SetRotationAngle(h));
    m_nRotationAngle = h;
    m_bRedrawPending = true;
    return turned;
}

uint32_t CMapController::AutoZoom(int32_t radius)
{
    trace_function("UINT32 CMapController::AutoZoom(long)");
    if (!m_pNavigator) {
        return 0;
    }
    const Matched current = CurrentMatched();
    if (g_bAutoZoom == 1) {
        if (!m_bAutoZoom) {
            return 0;
        }
        if (current.status == kMatched) {
            m_nInvalidSignalCount = kResetSignals;
        } else {
            // Unlike ShowVehicle, this counts unmatched positions at a standstill too.
            ++m_nInvalidSignalCount;
            if (m_nInvalidSignalCount < static_cast<int16_t>(m_pNavigator->GetMaxInvalidSignals())) {
                return 1;
            }
        }
        // A radius of 200 asks for a map height of 600; radius 0 reuses the applied height.
        const int32_t height = radius == 0 ? m_nAppliedZoomHeight : held_int32(int64_t{radius} * 3);
        ZoomToCenter(height);
        CheckShuttlePosAndDraw();
        UpdateHeadingFromSensor();
        return 0;
    }
    if (!m_bAutoZoom) {
        return 0;
    }
    const Matched valid = ValidMatched();
    if (valid.record.x == -1 || valid.record.y == -1) {
        return 1;
    }
    int32_t sx = valid.record.x;
    int32_t sy = valid.record.y;
    if (MAPDE_MapToScreen(&sx, &sy) == 1) {
        CenterMapAtPt(sx, sy, TravelHeading(valid));
    }
    CheckShuttlePosAndDraw();
    return 0;
}

// Centres the map on the last valid position, using the current travel heading, and then stores
// the wanted extents around that position. Those extents are not drawn here; AutoZoom goes on to
// CheckShuttlePosAndDraw.
uint32_t CMapController::ZoomToCenter(int32_t height)
{
    trace_function("UINT32 CMapController::ZoomToCenter(long)");
    if (!m_pController || !m_pNavigator) {
        return 0;
    }
    const int32_t heading = TravelHeading(CurrentMatched());
    const Matched valid = ValidMatched();
    const int32_t x = valid.record.x;
    const int32_t y = valid.record.y;
    if (x == -1 || y == -1) {
        return 0;
    }
    int32_t sx = x;
    int32_t sy = y;
    if (MAPDE_MapToScreen(&sx, &sy) == 1) {
        CenterMapAtPt(sx, sy, heading);
    }
    int32_t width = 0;
    int32_t mapHeight = 0;
    VisibleMapSize(&width, &mapHeight);
    // The minimum applies before the width is derived, so a raised height keeps the proportions.
    height = std::max(height, kLeastHeight);
    // The window's proportions; its own where the map gives no height.
    const double proportion = mapHeight != 0 ? static_cast<double>(width) / mapHeight
                                             : static_cast<double>(kWindowWidth) / kWindowHeight;
    // For a visible map of 240 by 320 and a height of 600, the width is 450, and the extents reach
    // 225 to either side and 300 up and down.
    const int32_t w = nearest_int32(static_cast<double>(height) * proportion);
    const int32_t halfWidth = nearest_int32(w / 2.0);
    const int32_t halfHeight = nearest_int32(height / 2.0);
    m_rcMapExtents = {sum(x, -int64_t{halfWidth}), sum(y, halfHeight), sum(x, halfWidth),
                      sum(y, -int64_t{halfHeight})};
    m_nAutoZoomHeight = height;
    return 1;
}

uint32_t CMapController::EnableAutoZoom(bool on)
{
    trace_function("UINT32 CMapController::EnableAutoZoom(bool)");
    // Cleared when switching off as well as on. If it is still 0 when AutoZoom gets radius 0,
    // ZoomToCenter raises the height to 100.
    m_nAppliedZoomHeight = 0;
    m_bAutoZoom = on;
    return 1;
}
