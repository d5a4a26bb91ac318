// The map cursor's rest timing and the information it brings up.
#include "road/gui/CursorInfo.h"

#include "road/core/CNewRVXController.h"
#include "road/datamodel/CursorSelection.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"

namespace {

constexpr uint32_t kDone = 0x80000000u;
constexpr int32_t kRemoveInfo = 409;

// Stopped and restart act alike in the tick: anything but PHASE_TIMING makes it begin a new rest.
enum : int32_t { PHASE_STOPPED = 0, PHASE_TIMING = 1, PHASE_RESTART = 2 };

struct RestTimer {
    uint8_t running = 0;
    uint8_t shown = 0;
    int32_t phase = PHASE_STOPPED;
    std::time_t start = 0;
};
RestTimer timer;
CURSORCLOCK calendar = nullptr;

std::time_t now() { return calendar ? calendar() : std::time(nullptr); }

void removeInfo()
{
    if (CNewRVXController* controller = GetController()) {
        controller->ProcessKey(kRemoveInfo);
    }
}

} // namespace

void wm_CursorInfoSetClock(CURSORCLOCK clock) { calendar = clock; }

bool wm_IsMapScreen() { return wm_GetCurrentWindow() == WINID_MAP_SCREEN; }

// Neither op touches the shown flag; clearing it is left to wm_CursorInfoReset.
uint32_t wm_CursorInfoTimer(int32_t op)
{
    if (op == 0 && !timer.running) {
        timer.start = now();
        timer.running = 1;
    } else if (op == 1 && timer.running) {
        timer.running = 0;
        timer.phase = PHASE_STOPPED;
        removeInfo();
    }
    return kDone;
}

uint32_t wm_CursorInfoReset()
{
    // No time is taken here; the next tick sees the phase and notes the start itself, so a burst
    // of moves costs no clock reads.
    timer.phase = PHASE_RESTART;
    if (timer.shown) {
        timer.shown = 0;
        removeInfo();
    }
    return kDone;
}

void wm_CursorInfoMarkShown()
{
    if (!timer.shown) {
        timer.shown = 1;
    }
}

uint32_t wm_CursorInfoTick()
{
    if (!timer.running) {
        return kDone;
    }
    const std::time_t at = now();
    // The first tick after a start or a move only notes the time. With ticks at 100 and 101 the
    // information comes up at 101, when the rest is first above 0.
    if (timer.phase != PHASE_TIMING) {
        timer.phase = PHASE_TIMING;
        timer.start = at;
        return kDone;
    }
    const double rested = std::difftime(at, timer.start);
    if (rested > 0 && !timer.shown) {
        // Over another window the information is not built, but counts as
        // shown, so that it does not come up later over that window.
        if (wm_IsMapScreen()) {
            BuildCursorInfoLines();
        }
        timer.shown = 1;
        // The time-out counts from the showing, not from the start of the rest: shown at 101 with
        // a close time of 5, the removal key first goes out at 107.
        timer.start = at;
        return kDone;
    }
    CNewRVXController* controller = GetController();
    // The shown flag stays set after the removal, which keeps the information from coming back
    // until the cursor moves.
    if (controller && timer.shown && rested > controller->GetAppVariables()->TooTipCloseTime) {
        controller->ProcessKey(kRemoveInfo);
    }
    return kDone;
}
