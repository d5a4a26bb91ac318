/*
 * Draws the map cross in exclusive-or mode, moves it with the keys and keeps it in step with the
 * view origin. A second drawing at the same point erases the first, so a move is a drawing at the
 * old position, a change of position and a drawing at the new one. Show() and
 * SetActiveStatus(true) draw without erasing, so the caller must make sure no cross is left on the
 * picture. ProcessKey() handles the keys with a step taken from the shared repeat count, and
 * Recentre() follows when the map itself has moved.
 */
#include "road/gui/CCursorView.h"

#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/trace_log.h"
#include "road/gui/CursorInfo.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/render/CMapController.h"
#include "road/render/MAPDE.h"
#include "road/render/MapKeys.h"
#include "road/render/render_neighbours.h"
#include "road/userdata/CSetupInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kPicture = 512;
constexpr int32_t kHomeX = 120;
constexpr int32_t kHomeY = 160;
constexpr int32_t kIndicatorX = 10;
constexpr int32_t kIndicatorY = 270;
constexpr int32_t kResetPosition = 256;
constexpr int32_t kNoSettingsColour = 9;

using namespace mapkeys;

// A result is fatal when its top four bits are all 0: 0x80000000 passes, while 0 and also
// CURSOR_NOT_MOVED (200) count as fatal, so that answer has to be compared by value.
bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

// Both ends count: scrollsRight() accepts x from 120 to 391 and scrollsLeft() from 121 to 392.
bool inRange(int32_t value, int32_t limit) { return value >= 0 && value <= limit; }

// Whether the view origin can follow the cursor on a key (diagonals: either
// of their two directions).
bool scrollsRight(int32_t x) { return inRange(x - 120, 271); }
bool scrollsLeft(int32_t x) { return inRange(x - 121, 271); }
bool scrollsUp(int32_t y) { return inRange(y - 160, 191); }
bool scrollsDown(int32_t y) { return inRange(y - 161, 191); }

// The key's direction on each axis (-1, 0, 1); false for other keys.
bool direction(int32_t key, int32_t* dx, int32_t* dy)
{
    switch (key) {
    case KEY_RIGHT: *dx = 1, *dy = 0; return true;
    case KEY_LEFT: *dx = -1, *dy = 0; return true;
    case KEY_UP: *dx = 0, *dy = 1; return true;
    case KEY_DOWN: *dx = 0, *dy = -1; return true;
    case KEY_RIGHT_UP: *dx = 1, *dy = 1; return true;
    case KEY_RIGHT_DOWN: *dx = 1, *dy = -1; return true;
    case KEY_LEFT_UP: *dx = -1, *dy = 1; return true;
    case KEY_LEFT_DOWN: *dx = -1, *dy = -1; return true;
    default: return false;
    }
}

bool scrollsX(int32_t dx, int32_t x) { return dx > 0 ? scrollsRight(x) : dx < 0 && scrollsLeft(x); }
bool scrollsY(int32_t dy, int32_t y) { return dy > 0 ? scrollsUp(y) : dy < 0 && scrollsDown(y); }

// The edge test: the cursor cannot move further along an axis it moves on.
bool atEdge(int32_t dx, int32_t dy, int32_t x, int32_t y)
{
    // The test looks at the position before the step, so a step may overshoot: from x = 511 a key
    // to the right still moves, and from 512 it does not.
    return (dx > 0 && x > kPicture - 1) || (dx < 0 && x < 1) || (dy > 0 && y > kPicture - 1) || (dy < 0 && y < 1);
}

int16_t clampOffset(int32_t value) { return static_cast<int16_t>(std::clamp(value, 0, kPicture)); }

} // namespace

CCursorView::CCursorView() { g_nPanRepeatCount = 0; }

uint32_t CCursorView::Update(enumWHATCHANGED) { return kSuccess; }

bool CCursorView::GetActiveStatus() { return m_active; }

void CCursorView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    m_active = false;
    m_pModel = model;
    m_pController = controller;
    m_posX = m_posY = 0;
    m_offsetX = m_offsetY = 0;
}

bool CCursorView::Driving() const
{
    if (!m_pController) {
        return false;
    }
    const enumAPPMODE mode = m_pController->getAppMode();
    return mode == APPMODE_NAVIGATION || mode == APPMODE_SIMULATION;
}

void CCursorView::Home()
{
    // Home lies relative to the view origin: with the origin at (40, 20) the cross goes to (160,
    // 180), while the offsets restart at 120 and 160.
    m_posX = g_ptShuttleOrigin.x + kHomeX;
    m_posY = g_ptShuttleOrigin.y + kHomeY;
    m_offsetX = kHomeX;
    m_offsetY = kHomeY;
}

uint32_t CCursorView::DrawIndicator()
{
    MAPDE_DrawRotationIndicator(map_picture_context(), &g_ptRotationIndicator);
    return kSuccess;
}

int32_t CCursorView::GetCursorColor() const
{
    CSetupInfo* setup = m_pController ? m_pController->GetAppSetupInfo() : nullptr;
    RVX_MAP_VARIABLES* variables = m_pController ? m_pController->GetMapVariables() : nullptr;
    if (!setup || !variables || !variables->MapProjectFile) {
        return kNoSettingsColour;
    }
    std::string value;
    variables->MapProjectFile->GetValue("Cosmetic", setup->GetDisplay().Night() ? "NightCursorColor" : "CursorColor",
                                        &value);
    return static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
}

uint32_t CCursorView::Draw()
{
    POINT at = GetPos();
    return wm_CursorDraw(&at, GetCursorColor());
}

uint32_t CCursorView::Show()
{
    trace_function("UINT32 CCursorView::Show()");
    m_active = true;
    wm_CursorInfoTimer(0);
    const uint32_t focused = map_window_focus();
    if (fatal(focused)) {
        return focused;
    }
    Home();
    return Draw();
}

void CCursorView::SetActiveStatus(bool active)
{
    trace_function("void CCursorView::SetActiveStatus(bool)");
    if (!active) {
        if (m_active) {
            // Drawing again at the unchanged position erases the cross; without the m_active test
            // this would paint one instead.
            Draw();
            wm_CursorInfoTimer(1);
        }
        m_active = false;
        return;
    }
    // A coordinate below 1 means the cursor has not been placed yet or has run off the low edge,
    // so it goes home first. Otherwise it reappears where it was.
    if (m_posX < 1 || m_posY < 1) {
        m_active = true;
        wm_CursorInfoTimer(0);
        if (fatal(map_window_focus())) {
            m_active = active;
            return;
        }
        Home();
    } else {
        wm_CursorInfoTimer(0);
    }
    Draw();
    m_active = active;
}

uint32_t CCursorView::Recentre()
{
    trace_function("UINT32 CCursorView::Recentre()");
    uint32_t result = map_window_focus();
    if (fatal(result)) {
        return result;
    }
    if (!m_active) {
        result = Show();
        if (fatal(result)) {
            return result;
        }
    }
    wm_CursorInfoReset();
    // Erases the cross at its old position, which Home() is about to overwrite. If Show() has just
    // run, this removes the cross it drew.
    Draw();
    const bool driving = Driving();
    if (driving) {
        DrawIndicator();
    }
    Home();
    if (driving) {
        // The indicator is drawn once at the old point and once at the new one, like the cursor,
        // so the point may change only between the two calls.
        g_ptRotationIndicator = POINT{g_ptShuttleOrigin.x + kIndicatorX, g_ptShuttleOrigin.y + kIndicatorY};
        DrawIndicator();
    }
    return Draw();
}

uint32_t CCursorView::ProcessKey(int32_t key)
{
    trace_function("int CCursorView::ProcessKey(int)");
    int32_t dx = 0;
    int32_t dy = 0;
    const bool movement = direction(key, &dx, &dy);
    // The view scrolls along an axis the key moves on; a diagonal follows
    // when either of its directions scrolls.
    const bool followX = movement && scrollsX(dx, m_posX);
    const bool followY = movement && scrollsY(dy, m_posY);
    // Decided before the cursor moves, because the scroll ranges apply to the position the key
    // starts from.
    const bool follow = Driving() && (followX || followY);
    if (!movement) {
        if (EndsHeldRun(key)) {
            wm_CursorInfoReset();
            g_nPanRepeatCount = 0;
        }
        return CURSOR_NOT_MOVED;
    }
    wm_CursorInfoReset();
    if (atEdge(dx, dy, m_posX, m_posY)) {
        return CURSOR_NOT_MOVED;
    }
    const uint32_t erased = Draw();
    if (key == KEY_UP && fatal(erased)) {
        return erased;
    }
    if (follow) {
        DrawIndicator();
    }
    const int32_t step = PanStep(g_nPanRepeatCount);
    m_posX += dx * step;
    m_posY += dy * step;
    const uint32_t result = Draw();
    if (follow) {
        // Only an axis that scrolls shifts the indicator: on a diagonal with x = 50 and y = 200,
        // it moves in y alone.
        g_ptRotationIndicator.x += followX ? dx * step : 0;
        g_ptRotationIndicator.y += followY ? dy * step : 0;
        DrawIndicator();
    }
    // The offsets are held within 0 to 512, although the position itself may overshoot by part of
    // a step.
    m_offsetX = clampOffset(m_offsetX + dx * step);
    m_offsetY = clampOffset(m_offsetY + dy * step);
    return result;
}

void CCursorView::ResetPosition()
{
    // Both values are above 0, so the next SetActiveStatus(true) draws the cross here instead of
    // sending it home.
    m_posX = kResetPosition;
    m_posY = kResetPosition;
}
