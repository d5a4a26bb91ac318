// The keyboard task: reads the keypad (or replays a key log with its
// timing), logs the keys when asked, drops auto-repeated presses while the
// front end has keys unread, and posts every key on the KBD queue.
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status_calls.h"

#include "backend/dc_simul.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/cfapi.h"
#include "platform/sys_input.h"

#include <cstdio>
#include <fcntl.h>

namespace {

constexpr uint8_t kPwrCode = 45;
// A second PWR press later than this ends the replay.
constexpr uint32_t kReplayStopTicks = 99;
constexpr int32_t kCyclic = 1;
// SHUT_MGT: the front end asked for the shutdown, which closes the keypad.
constexpr uint32_t kShutdownRequested = 0x01;

bool shutdownRequested()
{
    uint32_t flags = 0;
    return Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ANY, &flags, 0) == KTX_SUCCESS;
}

// Watches the real keypad for a tick while a replayed key waits; true when
// PWR pressed twice asks to leave the replay.
bool replayStopAsked(FeKeyboardTask* task)
{
    KbKeyRecord key{};
    while (sys_KB_Read_Char(&key, 0) == 0) {
        if (key.code != kPwrCode) {
            continue;
        }
        if (key.released) {
            task->pwrPressTime = 0;
            continue;
        }
        const uint32_t now = KTX_Retrieve_Clock();
        if (task->pwrPressTime == 0) {
            task->pwrPressTime = now == 0 ? 1 : now;
        } else if (now - task->pwrPressTime > kReplayStopTicks) {
            return true;
        }
    }
    return false;
}

// The end of the log: the next round is armed when the replay is cyclic,
// and the system restarts.
KtxStatus endOfReplay()
{
    int32_t words[2] = {0, 0};
    KtxStatus result = dc_Read_Repmode_File(words);
    if (!ktx_IsFatal(result) && words[1] == kCyclic) {
        const int fd = po_open(DC_REPLAY_FLAG, O_WRONLY | O_CREAT, 0600);
        if (fd >= 0) {
            po_close(fd);
        }
    }
    return wm_SystemRestartProcess(fe_GetFrontendDB());
}

// The next key of the log, given when its time has come; false when the
// replay ended.
bool replayedKey(FeKeyboardTask* task, uint8_t* code, KtxStatus* result)
{
    DcKeyEvent key{};
    *result = dc_Read_Replay_Key(&key);
    if (key.code == 0 && key.kind == 0) {
        *result = endOfReplay();
        task->mode = DC_MODE_NORMAL;
        return false;
    }
    const uint32_t gap = task->replayStarted && key.time > task->lastReplayed ? key.time - task->lastReplayed : 0;
    const uint32_t start = KTX_Retrieve_Clock();
    while (KTX_Retrieve_Clock() - start < gap) {
        if (replayStopAsked(task)) {
            task->mode = DC_MODE_NORMAL;
            return false;
        }
        KTX_Sleep(1);
    }
    if (replayStopAsked(task)) {
        task->mode = DC_MODE_NORMAL;
        return false;
    }
    task->replayStarted = 1;
    task->lastReplayed = key.time;
    *code = static_cast<uint8_t>(key.code);
    *result = KTX_SUCCESS;
    return true;
}

} // namespace

KtxStatus fe_KeyboardStart(FeKeyboardTask* task)
{
    *task = FeKeyboardTask{};
    Release_Semaphore(KTX_SEM_KBD_INT);
    int32_t mode = DC_MODE_NORMAL;
    const KtxStatus result = dc_Startup(&mode);
    task->mode = mode == DC_MODE_ACQUIRE || mode == DC_MODE_REPLAY ? mode : DC_MODE_NORMAL;
    return result;
}

KtxStatus fe_KeyboardStep(FeKeyboardTask* task)
{
    uint8_t code = 0;
    if (task->mode == DC_MODE_REPLAY) {
        KtxStatus result = KTX_SUCCESS;
        if (!replayedKey(task, &code, &result)) {
            return result;
        }
    } else {
        if (KB_Read_Char(&code) != 1) {
            // The shutdown closed the keypad: no more keys, and no halt.
            return shutdownRequested() ? FE_KEYBOARD_STOPPED : FE_ERR_KEYPAD_READ;
        }
        if (task->mode == DC_MODE_ACQUIRE) {
            const int32_t kind = code == KB_UNKNOWN_KEY ? 0 : code >= FE_KEY_RELEASE ? DC_RELEASE : DC_PRESS;
            const DcKeyEvent key = {code, kind, KTX_Retrieve_Clock()};
            Handle_Error(dc_Write_Log_File(&key));
        }
    }
    const int32_t repeatClass = fe_SUB_IsAutoRepeatKey(code);
    if (FEQ_GetNumberOfMessages(KTX_Q_KBD) > 0 && repeatClass != 0 &&
        repeatClass == fe_SUB_IsAutoRepeatKey(task->lastSent)) {
        return KTX_SUCCESS;
    }
    KtxMessageOf<KTX_BODY_KBD> message{};
    message.type = 1;
    message.body[0] = code;
    task->lastSent = code;
    return Frontend_Queues_Send(KTX_Q_KBD, &message);
}

void* Task_Keyboard(void*)
{
    FeKeyboardTask task{};
    Handle_Error(fe_KeyboardStart(&task));
    KtxStatus result = KTX_SUCCESS;
    while (result != FE_KEYBOARD_STOPPED) {
        result = Handle_Error(fe_KeyboardStep(&task));
    }
    // The shutdown ends the process.
    for (;;) {
        KTX_Sleep(100);
    }
    return nullptr;
}
