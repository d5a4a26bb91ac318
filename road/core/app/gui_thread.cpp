// The GUI thread's loop, its queue readers and the application codes.
#include "road/core/app/gui_thread.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/core/app/startup_config.h"
#include "road/core/gps_reader.h"
#include "road/core/gps_state.h"
#include "road/core/trace_log.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "ui/wn_api.h"
#include "ui/wgl_screen.h"

#include <semaphore.h>
#include <sys/msg.h>

#include <cstdio>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

sem_t guiSemaphore;
// Counts the passes in a row that took a key. After five of them the sixth reads a position
// message instead, so a held key cannot starve the position updates.
int fairness = 0;

// One message of the given type without waiting; the code stays as it was
// when none is read.
bool receive(int queue, long type, APP_MESSAGE* message)
{
    APP_MESSAGE got{};
    // A positive type makes msgrcv return the oldest message of exactly that type, which lets
    // several kinds of message share one queue.
    if (msgrcv(queue, &got, APP_MESSAGE_BODY, type, IPC_NOWAIT) < 0) {
        return false;
    }
    message->code = got.code;
    return true;
}

} // namespace

int g_nMapDrawRefreshCount = 0;

void init_gui_semaphore() { sem_init(&guiSemaphore, 0, 0); }

void wait_gui_wakeup()
{
    // sem_wait also returns with an error when a signal interrupts it, so it is repeated until a
    // count has really been taken.
    while (sem_wait(&guiSemaphore) != 0) {
    }
}

// Posts are counted, so three wake-ups during a long pass lead to three further passes.
void wake_gui_thread() { sem_post(&guiSemaphore); }

int gui_wakeups_owed()
{
    int value = 0;
    sem_getvalue(&guiSemaphore, &value);
    return value;
}

uint32_t read_gps_message(APP_MESSAGE* message)
{
    // With no position message waiting, an active simulation moves on one point and posts its own
    // wake-up. That keeps the loop running without outside messages, one point for each such read.
    if (!receive(app_queue_id(), APP_TYPE_GPS, message) && GetController()->IsSimulationActive()) {
        message->code = 0;
        GetController()->SetNextSimPoint();
        wake_gui_thread();
    }
    return kSuccess;
}

uint32_t read_latest_window49_message(APP_MESSAGE* message)
{
    if (wm_GetCurrentWindow() == WINID_3D_VIEW) {
        // Empties the queue of this type and keeps the last code: of three waiting, the third is
        // handled. While another window is current they stay queued.
        while (receive(app_queue_id(), APP_TYPE_WINDOW49, message)) {
        }
    }
    return kSuccess;
}

uint32_t read_sensor_message(APP_MESSAGE* message)
{
    receive(app_queue_id(), APP_TYPE_SENSOR, message);
    return kSuccess;
}

uint32_t handle_app_message(int32_t code)
{
    CNewRVXController* controller = GetController();
    switch (code) {
    case APP_CODE_NETWORK_LOADED:
        std::printf("*********NETWORK_LOAD_COMPLETE*********\n\r");
        std::fflush(stdout);
        wm_WindowObject(WINOBJ_SPLASH)->Hide();
        // While the start panel is shown, neither the route is restored nor the window changed.
        if (!wm_StartPanelIsShown()) {
            controller->RestoreModeRoute();
            wm_SetCurrentWindow(WINID_MAP_SCREEN);
        }
        return kSuccess;
    case 401:
        controller->ProcessKey(401);
        return kSuccess;
    case APP_CODE_IDLE: {
        // Window 36 closes before the controller sees the code, and the result of closing it is
        // what the caller gets.
        uint32_t result = kSuccess;
        if (wm_Win36IsShown()) {
            result = wm_Win36Close();
        }
        controller->ProcessKey(APP_CODE_IDLE);
        return result;
    }
    case APP_CODE_GPS_FIX:
        acknowledge_gps_notice();
        controller->ProcessKey(APP_CODE_GPS_FIX);
        return kSuccess;
    case 411:
        wm_MsgBoxShowText(113, 6, 160, 228, 0);
        return kSuccess;
    case 412:
        return wm_WaitCursorStop();
    case APP_CODE_GPS_SATELLITES: {
        GPSSATELLITE satellites{};
        get_gps_satellites(&satellites);
        acknowledge_gps_notice();
        return controller->ShowSatInfo(&satellites);
    }
    case APP_CODE_TICK: {
        // The start-up sequence supplies the result, but the cursor, battery and calibration
        // updates run whatever it returns.
        const uint32_t result = wm_StartupSequence();
        wm_CursorInfoTick();
        wm_BatteryTick();
        if (wm_GetCurrentWindow() == WINID_COMPASS_CALIBRATION) {
            wm_Win55Update();
        }
        return result;
    }
    case APP_CODE_KEY_LOCK_ON:
        if (!wm_KeyLockPanelIsShown()) {
            wm_KeyLockPanelShow();
        }
        return kSuccess;
    case APP_CODE_KEY_LOCK_OFF:
        if (wm_KeyLockPanelIsShown()) {
            wm_KeyLockPanelHide();
        }
        return kSuccess;
    case 423:
        if (wm_GetCurrentWindow() == WINID_3D_VIEW) {
            refresh_3d_view();
        }
        return kSuccess;
    case APP_CODE_SENSOR_HPA:
    case APP_CODE_SENSOR_BDA:
    case APP_CODE_SENSOR_BDL:
    case APP_CODE_SENSOR_PRA:
    case APP_CODE_SENSOR_HEADING:
    case APP_CODE_SENSOR_CIP:
        controller->HandleSensorMessage(code);
        return kSuccess;
    default:
        // Codes without a case of their own go to the current window like a key.
        return dispatch_key_to_window(code);
    }
}

void reset_gui_fairness() { fairness = 0; }

void gui_loop_pass()
{
    // Code 0 stands for nothing read. A failed receive leaves it alone, so the tests below try one
    // source after another until a positive code turns up: keys, events, window 49, positions,
    // then sensors.
    APP_MESSAGE message{KEY_MESSAGE_TYPE, 0};
    bool keyTaken = false;
    if (fairness >= 5) {
        fairness = 0;
        read_gps_message(&message);
        // The wake-up of the key not taken now.
        wake_gui_thread();
    } else {
        receive(keyboard_queue_id(), KEY_MESSAGE_TYPE, &message);
        keyTaken = message.code > 0;
        if (keyTaken) {
            ++fairness;
        } else {
            // A pass without a key ends the run, so only unbroken key input reaches the limit of
            // five.
            fairness = 0;
            receive(app_queue_id(), APP_TYPE_EVENT, &message);
        }
        if (message.code <= 0) {
            read_latest_window49_message(&message);
        }
        if (message.code <= 0) {
            read_gps_message(&message);
        }
        if (message.code <= 0) {
            read_sensor_message(&message);
        }
    }
    const int32_t code = message.code;
    if (code != 0) {
        wm_SetDispatchedKey(code);
    }
    // Codes above 300 are handled even while the key lock panel is shown. Codes from 1 to 300 are
    // dropped then, the two sent to wm_PowerKeyProcess included.
    if (code > 300) {
        handle_app_message(code);
    } else if (!wm_KeyLockPanelIsShown()) {
        if (code == 45 || code == 173) {
            wm_PowerKeyProcess(static_cast<int16_t>(code));
        } else if (code > 0) {
            dispatch_key_to_window(code);
        }
    }
    // The dispatched key is set only while its code is being handled.
    wm_SetDispatchedKey(0);
}

void* gui_thread(void*)
{
    init_gui_semaphore();
    open_trace_log();
    load_startup_configuration();
    open_gps_log();
    // The wait cursor runs on after this thread enters its loop; code 412 stops it, and
    // shutdown_application cancels it.
    wm_WaitCursorStart();
    reset_gui_fairness();
    while (g_bRunFlag) {
        wait_gui_wakeup();
        // The flag may have been cleared during the wait, with the wake-up posted just to end it,
        // so it is tested again before a pass touches the controller.
        if (!g_bRunFlag) {
            break;
        }
        gui_loop_pass();
    }
    wake_gui_thread();
    return nullptr;
}

int get_keyboard_queue_count()
{
    msqid_ds status{};
    return msgctl(keyboard_queue_id(), IPC_STAT, &status) == 0 ? static_cast<int>(status.msg_qnum) : 0;
}

void flush_keyboard_queue()
{
    // The count is taken once, so keys that arrive during the loop stay queued and cannot keep it
    // running.
    for (int count = get_keyboard_queue_count(); count > 0; --count) {
        APP_MESSAGE message{};
        receive(keyboard_queue_id(), KEY_MESSAGE_TYPE, &message);
    }
}

void trim_keyboard_queue()
{
    // Drops the oldest and keeps the newest two: with five waiting, three are removed.
    for (int count = get_keyboard_queue_count(); count > 2; --count) {
        APP_MESSAGE message{};
        receive(keyboard_queue_id(), KEY_MESSAGE_TYPE, &message);
    }
}

// Looks at one waiting key during map drawing and returns its kind: 1 or 2 for the listed codes, 0
// for other codes or no key.
int map_draw_key_check(int stepFlag)
{
    APP_MESSAGE message{KEY_MESSAGE_TYPE, 0};
    const bool taken = receive(keyboard_queue_id(), KEY_MESSAGE_TYPE, &message);
    int kind = 0;
    if (taken) {
        switch (message.code) {
        case 22: case 23: case 49: case 50: case 72: case 75: case 77: case 80:
            kind = 1;
            break;
        case 74: case 78:
            kind = 2;
            break;
        default:
            break;
        }
    }
    if (stepFlag == 1) {
        ++g_nMapDrawRefreshCount;
        // Mode 1 applies to this one refresh and is set back at once, so later refreshes of the
        // map window use mode 0.
        WN_CHSetRefreshMode(&g_MapWindow, 1);
        WN_CHRefresh(&g_MapWindow, &scrfull);
        WN_CHSetRefreshMode(&g_MapWindow, 0);
    }
    // A key of kind 2 is used up here; the others go back for gui_loop_pass to handle. IPC_NOWAIT
    // keeps a full queue from blocking the drawing.
    if (taken && kind != 2) {
        APP_MESSAGE back{KEY_MESSAGE_TYPE, message.code};
        msgsnd(keyboard_queue_id(), &back, APP_MESSAGE_BODY, IPC_NOWAIT);
    }
    return kind;
}

uint32_t shutdown_application()
{
    // Threads stop before the controller they may use is released. The wake-up lets a sleeping GUI
    // thread test its run flag again, and the logs close last so that the trace of the release is
    // still written.
    stop_threads();
    GetController()->UnInitializeController();
    wm_WaitCursorCancel();
    wake_gui_thread();
    close_logs();
    return kSuccess;
}

uint32_t dispatch_key_to_controller(int32_t code) { return GetController()->ProcessKey(code); }
