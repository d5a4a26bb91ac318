// The power key's countdown window and the orderly shutdown, the
// low-battery halt and the restart.
#include "frontend/core/fe_shutdown.h"

#include "frontend/core/fe_calls.h"
#include "frontend/psg/psg.h"

#include "backend/rtm.h"
#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "platform/cfapi.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_devices.h"
#include "platform/sys_input.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// Counts down in a small window while the power key is held and then shuts the device down; the
// low-battery halt and the restart are here too. Each of the three endings begins with prepare,
// which settles the route page and waits for the final store, and goes no further unless that
// succeeds. ShutDownDescr carries the countdown from one key event to the next, so the count moves
// only when events arrive.
constexpr uint32_t kHeldTicks = 99;              // PWR counts when held longer
constexpr int32_t kCountdownStart = 1;
constexpr uint32_t kCountdownStep = 100;
constexpr uint32_t kShutdownRequested = 0x01;    // SHUT_MGT: set by the front end
constexpr uint32_t kFinalStoreDone = 0x04;       // SHUT_MGT: set by the backup task
constexpr int32_t kFinalStoreTries = 1000;
constexpr uint32_t kStopTicks = 100;
constexpr int32_t kRouteKeptPoints = 2;
constexpr int32_t kBatteryExternalFirst = -10;   // -10 to -7: external power or charging
constexpr int32_t kBatteryExternalLast = -7;

// ---- The window ----

constexpr uint16_t kGrey = 0xBDF7;
constexpr uint16_t kDarkGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kCountdownFont = 6;            // 18 x 31
constexpr int32_t kFieldWidth = 20;
constexpr int32_t kFieldHeight = 31;
constexpr uint32_t kFieldAttributes = 0x01300001u;  // centred

// Two 16-bit pixels share each word: 160 x 60 / 2 = 4800 words.
uint32_t ShutDownWinArea[SHUTDOWN_WIN_WIDTH * SHUTDOWN_WIN_HEIGHT / 2];

const WnInit ShutDownWnInit = {SHUTDOWN_WIN_X, SHUTDOWN_WIN_Y, SHUTDOWN_WIN_WIDTH, SHUTDOWN_WIN_HEIGHT, 3, 0, 0, 0,
                               {257, 0}, 1, kGrey, kWhite, kGrey, kBlack, kBlack, kDarkGrey, kGrey, kWhite};

// The field is centred by integer division: x = (160 - 20) / 2 = 70 and y = (60 - 31) / 2 = 14.
const UpdFieldInit ShutDownUFi[] = {
    {{(SHUTDOWN_WIN_WIDTH - kFieldWidth) / 2, (SHUTDOWN_WIN_HEIGHT - kFieldHeight) / 2, kFieldWidth, kFieldHeight,
      kFieldAttributes, kGrey, kBlack},
     {kCountdownFont, 1, 1, {0, 0}, 0},
     WIN_UF_INTEGER,
     0,
     1,
     0},
};
Widget ShutDownUFsWids[1];
UpdFieldControl ShutDownUFs[1];

// The result holds pointers to the arrays above, which are static and so outlive the call. The
// count and the three arrays must use the same position, that of the update field kind.
WinInitInfo shutDownInfo()
{
    WinInitInfo info{};
    const int field = win_PositionOf(WK_UPD_FIELD);
    info.counts[field] = 1;
    info.pixelArea = ShutDownWinArea;
    info.windowInit = &ShutDownWnInit;
    info.initArrays[field] = ShutDownUFi;
    info.widgetArrays[field] = ShutDownUFsWids;
    info.controlArrays[field] = ShutDownUFs;
    return info;
}

// Shows whatever ShutDownDescr.value holds, so callers set the value first.
KtxStatus showCountdown()
{
    WinValue value{};
    value.integer = ShutDownDescr.value;
    return WN_UFUpdate(&ShutDownWD, SHUTDOWN_FIELD_COUNTDOWN, &value, &scrfull);
}

// ---- Steps of the shutdown ----

// Closes what is open on the card and unmounts it.
void closeCard()
{
    if (!cfa_IsPresent()) {
        return;
    }
    // The chart file is closed whether or not the semaphore was obtained; the flag makes sure that
    // only a held semaphore is released.
    const bool held = Obtain_Semaphore(KTX_SEM_CF_SEM, -1) == KTX_SUCCESS;
    cha_CloseChartFile();
    if (held) {
        Release_Semaphore(KTX_SEM_CF_SEM);
    }
    iitForceFileClose();
    // Buffered writes have to reach the card before it is unmounted.
    sync();
    pc_system_close(0);
}

// What every shutdown does first: the route page kept or emptied, the image
// toolkit closed when asked, then the final store. Success, or what ends
// the shutdown.
KtxStatus prepare(bool closeImages)
{
    // The route page is settled before the backup task is asked for its final store. Even a
    // non-fatal code other than success ends the shutdown here.
    const KtxStatus result = fe_SUB_FormatShortRoute();
    if (result != KTX_SUCCESS) {
        return result;
    }
    if (closeImages) {
        ShutdownIIT();
    }
    return fe_SUB_WaitFinalStore();
}

// Tells the power manager, then the keypad is emptied and closed.
KtxStatus stopAndCloseKeypad()
{
    const KtxStatus result = Stop_Processes();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Leaves time after the stop command before the key queue is emptied and the keypad closed.
    KTX_Sleep(kStopTicks);
    KtxFeqBuffer message;
    FEQ_ReceivedAndFlush_From_Queue(KTX_Q_KBD, &message);
    sys_KB_Close();
    return KTX_SUCCESS;
}

KtxStatus shutDown()
{
    KtxStatus result = prepare(true);
    if (result != KTX_SUCCESS) {
        return result;
    }
    int32_t battery = 0;
    // Read before anything is stopped, so a driver error returns with the power manager and keypad
    // still running.
    const int driver = sys_Get_Battery_Status(&battery);
    if (driver != 0) {
        return ktx_DriverStatus(driver);
    }
    result = stopAndCloseKeypad();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Both ends belong to the range: -10 and -7 end the process with FE_EXIT_BATTERY, while -11 or
    // -6 goes on to close the card and halt.
    if (battery >= kBatteryExternalFirst && battery <= kBatteryExternalLast) {
        host_EndProcess(FE_EXIT_BATTERY);
    }
    closeCard();
    sys_SystemHalt();
    return KTX_SUCCESS;
}

} // namespace

// A route page of fewer than two points is formatted again as an empty route.
KtxStatus fe_SUB_FormatShortRoute()
{
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    KtxStatus result = ktx_LockPage(page);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int16_t count = 0;
    result = rtm_GetCountOfLine(page->data, &count);
    if (!ktx_IsFatal(result)) {
        // A non-fatal code from the count is dropped, so that it does not pass for a failure at
        // the end.
        result = KTX_SUCCESS;
        // Counts of 0 and 1 empty the page; 2 points are kept. The new size is worked out from the
        // page's own capacity in points.
        if (count < kRouteKeptPoints) {
            result = rtm_InitPage(page->data, page->count * RTM_POINT_BYTES + RTM_HEADER_BYTES);
            if (result == KTX_SUCCESS) {
                result = rtm_InitLine(page->data, RTM_LINE_ROUTE);
            }
        }
    }
    // Reached on every path once the lock is held. An earlier failure takes precedence over the
    // unlock's result.
    const KtxStatus unlocked = ktx_UnlockPage(page);
    return result == KTX_SUCCESS ? unlocked : result;
}

// Asks the backup task for its final store and waits for it; a time-out goes on.
KtxStatus fe_SUB_WaitFinalStore()
{
    KtxStatus result = Set_Event(KTX_EV_SHUT_MGT, kShutdownRequested);
    if (ktx_IsFatal(result)) {
        return result;
    }
    uint32_t flags = 0;
    // Waits until both flags are set: the request set above and the backup task's answer.
    result = Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested | kFinalStoreDone, KTX_EV_ALL, &flags,
                                        kFinalStoreTries);
    // Other non-fatal codes become success because prepare's callers stop on anything else.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

ShutDownDescriptor ShutDownDescr = {0, kCountdownStart, 0, kCountdownStep, -1, -1};

WD ShutDownWD;
const WinInitInfo ShutDownWinInitInfo = shutDownInfo();

KtxStatus wm_SHUTDOWN_KeyProcess(FrontEndDBase*, const FeKeyEvent* key, const FeKeyInfo*)
{
    const uint32_t now = KTX_Retrieve_Clock();
    // Unsigned subtraction stays right when the clock wraps: pressed at 0xFFFFFFF0 and seen at
    // 0x64 gives 116 ticks, which counts.
    const bool counts = key->key == FE_KEY_INDEX_PWR && key->state == FE_KEY_PRESSED &&
                        now - static_cast<uint32_t>(key->pressTime) > kHeldTicks;
    if (!counts) {
        if (!ShutDownDescr.open) {
            return FE_NOT_CONSUMED;
        }
        // Giving up the hold abandons the countdown; the next opening starts from kCountdownStart
        // again.
        ShutDownDescr.open = 0;
        return WN_WinClose(&ShutDownWD, ShutDownDescr.closeX, ShutDownDescr.closeY, &scrfull);
    }
    if (!ShutDownDescr.open) {
        ShutDownDescr.value = kCountdownStart;
        ShutDownDescr.open = 1;
        ShutDownDescr.lastStep = now;
        // The field is filled before the window opens, so the old value does not appear.
        const KtxStatus result = showCountdown();
        if (ktx_IsFatal(result)) {
            return result;
        }
        return WN_WinOpen(&ShutDownWD, SHUTDOWN_WIN_X, SHUTDOWN_WIN_Y, &scrfull);
    }
    // With the last step at tick 1000 and a step of 100, an event at 1099 changes nothing and one
    // at 1100 counts.
    if (now - ShutDownDescr.lastStep < ShutDownDescr.step) {
        return KTX_SUCCESS;
    }
    --ShutDownDescr.value;
    ShutDownDescr.lastStep = now;
    const KtxStatus result = showCountdown();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // As the count starts at 1, the first step already reaches 0 and shuts the device down.
    return ShutDownDescr.value != 0 ? KTX_SUCCESS : shutDown();
}

int32_t wm_SHUTDOWN_IsOpen() { return ShutDownDescr.open; }

KtxStatus fe_ExitSVX_OnBatteryLow(FrontEndDBase*)
{
    // The image toolkit is not closed on this path.
    const KtxStatus result = prepare(false);
    if (result != KTX_SUCCESS) {
        return result;
    }
    sys_SystemHalt();
    Stop_Processes();
    closeCard();
    sys_SystemHalt();
    return KTX_SUCCESS;
}

KtxStatus wm_SystemRestartProcess(FrontEndDBase*)
{
    KtxStatus result = prepare(true);
    if (result != KTX_SUCCESS) {
        return result;
    }
    result = Stop_Processes();
    // The reboot needs plain success, whereas stopAndCloseKeypad also goes on after non-fatal
    // codes.
    if (result == KTX_SUCCESS) {
        sys_SystemReboot();
    }
    return result;
}
