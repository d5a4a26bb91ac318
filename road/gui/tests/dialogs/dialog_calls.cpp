// The dialogs' neighbours in their tests: the controller's key handling
// (recorded as "controller N"), window 8's page and the tick clock.
#include "road/gui/tests/dialogs/dialog_test.h"

#include "road/core/app/gui_thread.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// DialogTest::SetUp puts this back to its defaults, so a failure code or page state set by one
// test does not reach the next.
DialogCalls dialogs;

std::mutex clockLock;
std::condition_variable clockChanged;
// Granted and taken are running totals since Install, not a remainder: a thread may pass while
// taken is below granted. With taken at 100, Advance(200) sets granted to 300.
int32_t granted = 0;
int32_t taken = 0;
int32_t waiting = 0;   // threads asking for their next tick
bool released = false;

// Takes the place of the time-out thread's sleep. The duration asked for is ignored and only the
// shared totals decide, so two threads ticking at once draw on the same grants.
void grantedSleep(int32_t)
{
    std::unique_lock<std::mutex> lock(clockLock);
    ++waiting;
    clockChanged.notify_all();
    clockChanged.wait(lock, [] { return released || taken < granted; });
    --waiting;
    // The tick is counted before the thread goes on, so a test that sees the total rise cannot yet
    // assume that the thread has acted on that tick.
    ++taken;
    clockChanged.notify_all();
}
} // namespace

DialogCalls& Dialogs() { return dialogs; }

uint32_t dispatch_key_to_controller(int32_t code)
{
    Model().calls.push_back("controller " + std::to_string(code));
    return Model().keyResult;
}

bool wm_Win8IsShown() { return dialogs.win8Shown; }

extern "C" {
KtxStatus __real__Z13WN_WinRefreshP2WDiP6Screen(WD*, int32_t, Screen*);
// The linker's wrap option sends calls here and resolves the __real_ name to the toolkit's
// function. Both names carry the mangled signature, so a change to the parameters of WN_WinRefresh
// means renaming both.
KtxStatus __wrap__Z13WN_WinRefreshP2WDiP6Screen(WD* frame, int32_t mode, Screen* screen)
{
    dialogs.refreshes.push_back(mode);
    return __real__Z13WN_WinRefreshP2WDiP6Screen(frame, mode, screen);
}
KtxStatus __real__Z18WN_TFSetTextStringP2WDiPKcP6Screen(WD*, int32_t, const char*, Screen*);
KtxStatus __wrap__Z18WN_TFSetTextStringP2WDiPKcP6Screen(WD* frame, int32_t index, const char* text, Screen* screen)
{
    if (dialogs.textFieldFailure != 0) {
        return dialogs.textFieldFailure;
    }
    return __real__Z18WN_TFSetTextStringP2WDiPKcP6Screen(frame, index, text, screen);
}
}

void TickClock::Install()
{
    std::lock_guard<std::mutex> lock(clockLock);
    // No thread may still be inside grantedSleep at this point, or its later decrement would take
    // waiting below zero.
    granted = taken = waiting = 0;
    released = false;
    wm_MsgBoxSetTickSleep(grantedSleep);
}

void TickClock::Advance(int32_t ticks, std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(clockLock);
    granted = taken + ticks;
    clockChanged.notify_all();
    clockChanged.wait_for(lock, wait, [] { return taken >= granted; });
    // Ticks nobody took in time are withdrawn: a thread started later must
    // not run through them before the test acts.
    granted = taken;
}

bool TickClock::AwaitNextTickAsked(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(clockLock);
    return clockChanged.wait_for(lock, wait, [] { return waiting > 0; });
}

void TickClock::Release()
{
    {
        // The lock is dropped before the pause below, because grantedSleep needs it to let the
        // threads out.
        std::lock_guard<std::mutex> lock(clockLock);
        released = true;
        clockChanged.notify_all();
    }
    // A released thread sees its flag cleared at the next tick and ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

int32_t TickClock::Taken()
{
    std::lock_guard<std::mutex> lock(clockLock);
    return taken;
}

void DialogTest::SetUp()
{
    SubViewTest::SetUp();
    dialogs = DialogCalls{};
    ASSERT_TRUE(create_message_queues());
    TickClock::Install();
    wm_SetDispatchedKey(0);
    ASSERT_EQ(wm_MsgBoxInit(), KTX_SUCCESS);
    ASSERT_EQ(wm_NoticeCreate(), KTX_SUCCESS);
}

void DialogTest::TearDown()
{
    // The boxes are hidden first so that their time-out flags are cleared when Release lets the
    // threads run on. The queues go after that, since a thread that is still ending may post to
    // them.
    wm_MsgBoxShowHide(1);
    wm_NoticeShowHide(1);
    wm_ConfirmShowHide(1);
    wm_ConfirmSetCallback(nullptr);
    wm_SetDispatchedKey(0);
    TickClock::Release();
    wm_MsgBoxSetTickSleep(nullptr);
    msgctl(app_queue_id(), IPC_RMID, nullptr);
    msgctl(keyboard_queue_id(), IPC_RMID, nullptr);
    SubViewTest::TearDown();
}

std::optional<APP_MESSAGE> DialogTest::Posted(std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    APP_MESSAGE message{};
    // Type 0 takes the oldest message of whatever type and removes it from the queue. The deadline
    // is checked only after a failed try, so a wait of 0 still looks once.
    while (msgrcv(app_queue_id(), &message, APP_MESSAGE_BODY, 0, IPC_NOWAIT) < 0) {
        if (std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return message;
}

// ---- The controller's location selection, window 43's help bar ----
bool CNewRVXController::ZoomToPos(enumLOC_SEL_TYPE kind)
{
    // The suffix records whether the message box was up at the moment of the call, which the list
    // of calls alone could not show.
    Model().calls.push_back("ZoomToPos " + std::to_string(kind) + (wm_MsgBoxIsShown() ? " searching" : ""));
    return true;
}
bool CNewRVXController::SetLocCase(enumFLAGTYPE role)
{
    Model().calls.push_back("SetLocCase " + std::to_string(role));
    return true;
}
uint32_t wm_Win43PanelShowHide(int32_t mode)
{
    Model().calls.push_back("wm_Win43PanelShowHide " + std::to_string(mode));
    return 0x80000000u;
}

// ---- The display's backlight ----
extern "C" {
// There is no __real_ counterpart here: the level is recorded and the display is left untouched.
int __wrap__Z19set_backlight_levelj(unsigned int level)
{
    Model().calls.push_back("set_backlight_level " + std::to_string(level));
    return 0;
}
}

// ---- What windows 31 and 41 ask of the controller ----
uint32_t CNewRVXController::SetCursorMode(enumCURMODE mode)
{
    Model().calls.push_back("SetCursorMode " + std::to_string(mode));
    return 0x80000000u;
}
void CNewRVXController::ReplaceRoutePoint(uint16_t index, const SELECTEDLOCATION& location)
{
    Model().calls.push_back("ReplaceRoutePoint " + std::to_string(index) + " {" + std::to_string(location.id) + " " +
                            std::to_string(location.x) + " " + std::to_string(location.y) + " '" + location.name +
                            "' " + std::to_string(location.role) + " " + std::to_string(location.kind) + "}");
}
void CNewRVXController::RecalculateAfterDeviation() { Model().calls.push_back("RecalculateAfterDeviation"); }
void CNewRVXController::setMatchedPositionInfo(enumMATCH kind)
{
    Model().calls.push_back("setMatchedPositionInfo " + std::to_string(kind) +
                            (wm_Win41QuestionOpen ? " while open" : ""));
}
