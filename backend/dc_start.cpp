// The test modes at power-on: the mode the flags give the keyboard task,
// the arming of a mode by two keys held for 3 s, and the preparation of an
// acquisition or replay run by the loader.
#include "backend/be_edition.h"
#include "backend/dc_simul.h"

#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"
#include "platform/sys_flash.h"
#include "platform/sys_input.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Decides at power-on which test mode runs, and arms a new one when two of three keys are held.
// dc_Startup looks at the flag files first and turns to the keypad when none applies; a held pair
// goes through dc_KeyCheck3sec to dc_File_Mngt, which writes the files that the next start will
// find, and then the device restarts. Key events that arm nothing after a first arming key go on
// to the front end. dc_ScratchNoScratch reads the same flags, so it must run before dc_Startup
// deletes them.
constexpr uint8_t kPage = KEY_V;
constexpr uint8_t kGoto = KEY_KP7;
constexpr uint8_t kEnter = KEY_ENTER;
constexpr int kFirstKeyMs = 1;
// In clock ticks, 100 to the second, unlike the milliseconds above: just under half a second.
constexpr uint32_t kSecondKeyTicks = 49;
constexpr uint32_t kHoldTicks = 300;
constexpr uint32_t kRebootPause = 250;
constexpr int kHeldKeys = 2;

// A missing card and a file that cannot be opened both count as absent.
bool present(const char* path) { return dc_Check_File(path) == KTX_SUCCESS; }

bool armingKey(uint8_t code) { return code == kPage || code == kGoto || code == kEnter; }

// One keypad event as a key code (release + 128): 1 with an event, 0
// without, -1 when the keypad failed.
int readKey(int timeoutMs, uint8_t* code)
{
    KbKeyRecord key{};
    int result = sys_KB_Read_Char(&key, timeoutMs);
    if (result == SYS_ERR_TIMEOUT) {
        return 0;
    }
    if (result != 0) {
        return -1;
    }
    *code = key.released ? static_cast<uint8_t>(key.code + KB_RELEASE_OFFSET) : key.code;
    return 1;
}

// Waits up to a number of ticks for a key event, reading without waiting.
int waitKey(uint32_t ticks, uint8_t* code)
{
    const uint32_t start = KTX_Retrieve_Clock();
    for (;;) {
        // The keypad is read before the time is checked, so even a wait of 0 ticks reads once. A
        // keypad failure (-1) also ends the wait at once.
        int got = readKey(0, code);
        if (got != 0) {
            return got;
        }
        if (KTX_Retrieve_Clock() - start > ticks) {
            return 0;
        }
        KTX_Sleep(1);
    }
}

void passOn(const uint8_t* codes, int count)
{
    for (int i = 0; i < count; ++i) {
        KtxMessageOf<KTX_BODY_KBD> message{};
        message.type = 1;
        message.body[0] = codes[i];
        Frontend_Queues_Send(KTX_Q_KBD, &message);
    }
}

bool pairOf(const uint8_t keys[2], uint8_t a, uint8_t b)
{
    return (keys[0] == a && keys[1] == b) || (keys[0] == b && keys[1] == a);
}

// The message box until the keys are released, then the restart.
void restart(int32_t mode)
{
    dc_OpenDisplayMsgWindow(mode);
    // Starts at 2 for the pair already down. A press of an arming key adds one and its release
    // takes one off; other keys and timeouts change nothing, so the box stays up as long as a key
    // is held.
    int held = kHeldKeys;
    while (held > 0) {
        uint8_t code = 0;
        int got = waitKey(kHoldTicks, &code);
        if (got < 0) {
            break;
        }
        if (got > 0 && armingKey(code)) {
            ++held;
        } else if (got > 0 && code >= KB_RELEASE_OFFSET && armingKey(static_cast<uint8_t>(code - KB_RELEASE_OFFSET))) {
            --held;
        }
    }
    dc_CloseDisplayMsgWindow();
    KTX_Sleep(kRebootPause);
    sys_SystemReboot();
    // Reached only if the reboot call returns.
    const uint8_t none = 0;
    passOn(&none, 1);
}

std::string cardPath(const char* path) { return host_Path((std::string(DC_CARD_ROOT) + path).c_str()); }

} // namespace

int32_t dc_File_Mngt(const uint8_t keys[2])
{
    // An existing key log rules out a new acquisition. With the log and repmode both present, any
    // pair gives a replay, ENTER and GOTO included.
    if (!present(DC_KEY_LOG) && (pairOf(keys, kPage, kGoto) || pairOf(keys, kPage, kEnter))) {
        // Both files are needed: dc_Startup takes the acquire flag only when repmode is there too.
        dc_Write_Repmode_File(keys[0], keys[1]);
        dc_Create_File(DC_ACQUIRE_FLAG);
        std::printf("DC FILE MNGT: ACQUIRE_LOG\n");
        return DC_MODE_ACQUIRE;
    }
    if (present(DC_KEY_LOG) && present(DC_REPMODE_FILE)) {
        dc_Create_File(DC_REPLAY_FLAG);
        std::printf("DC FILE MNGT: REPLAY\n");
        return DC_MODE_REPLAY;
    }
    if (pairOf(keys, kEnter, kGoto)) {
        dc_Create_File(DC_SIMULATION_FLAG);
        std::printf("DC FILE MNGT: SIMULATION\n");
        return DC_MODE_SIMULATION;
    }
    std::printf("DC FILE MNGT: NORMAL_OPERATIONS\n");
    // Mode 0 still counts as armed for dc_Startup, which restarts on any value from 0 up.
    return DC_MODE_NORMAL;
}

int32_t dc_KeyCheck3sec(const uint8_t keys[2])
{
    uint8_t third = 0;
    int got = waitKey(kHoldTicks, &third);
    // Any event ends the hold, the release of one of the two keys included. On a keypad failure
    // there is no third code, so two are sent.
    if (got != 0) {
        const uint8_t events[3] = {keys[0], keys[1], third};
        passOn(events, got > 0 ? 3 : 2);
        return -1;
    }
    return dc_File_Mngt(keys);
}

KtxStatus dc_Startup(int32_t* mode)
{
    *mode = DC_MODE_NORMAL;
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    if (!present(DC_CONFIG_FILE)) {
        return DC_FILE_NOT_OPENED;
    }
    // Acquisition is tested before replay and replay before simulation, so the first complete set
    // of files wins. The flag is deleted as it is used, which makes the mode last for one start.
    if (present(DC_ACQUIRE_FLAG) && present(DC_REPMODE_FILE)) {
        dc_Delete_File(DC_ACQUIRE_FLAG);
        *mode = DC_MODE_ACQUIRE;
        std::printf("DC STARTUP: ACQUIRE_LOG\n");
        return KTX_SUCCESS;
    }
    if (present(DC_REPLAY_FLAG) && present(DC_KEY_LOG) && present(DC_REPMODE_FILE)) {
        dc_Delete_File(DC_REPLAY_FLAG);
        *mode = DC_MODE_REPLAY;
        std::printf("DC STARTUP: REPLAY\n");
        return KTX_SUCCESS;
    }
    // The mode stays normal here: the simulation flag changes nothing for the keyboard task.
    if (present(DC_SIMULATION_FLAG)) {
        dc_Delete_File(DC_SIMULATION_FLAG);
        std::printf("DC STARTUP: NORMAL_OPERATION\n");
        return KTX_SUCCESS;
    }
    uint8_t keys[2] = {};
    int got = readKey(kFirstKeyMs, &keys[0]);
    if (got < 0) {
        return DC_ERR_KEYPAD;
    }
    if (got == 0 || !armingKey(keys[0])) {
        std::printf("DC_STARTUP: NO KEY PRESSED\n");
        return KTX_SUCCESS;
    }
    got = waitKey(kSecondKeyTicks, &keys[1]);
    if (got < 0) {
        passOn(keys, 1);
        return DC_ERR_KEYPAD;
    }
    // A single arming key is ordinary input, so it is handed on once the wait for a partner runs
    // out.
    if (got == 0) {
        std::printf("Continue = FALSE\n");
        passOn(keys, 1);
        return KTX_SUCCESS;
    }
    // A repeat of the first key is no second key.
    if (!armingKey(keys[1]) || keys[1] == keys[0]) {
        passOn(keys, 2);
        return KTX_SUCCESS;
    }
    std::printf("DC STARTUP: Check3sec\n");
    int32_t armed = dc_KeyCheck3sec(keys);
    if (armed >= 0) {
        restart(armed);
    }
    return KTX_SUCCESS;
}

KtxStatus dc_FlashReset()
{
    for (int32_t block : be_Edition.backupBlocks) {
        // The first failure ends the loop and leaves the blocks after it as they were.
        KtxStatus result = sys_EraseFlashBlock(block);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus dc_ScratchNoScratch()
{
    // The same file sets that dc_Startup asks for, so user data is cleared only for a run that can
    // start.
    const bool acquisition = present(DC_ACQUIRE_FLAG) && present(DC_REPMODE_FILE);
    const bool replay = present(DC_REPLAY_FLAG) && present(DC_KEY_LOG) && present(DC_REPMODE_FILE);
    if (!acquisition && !replay) {
        return KTX_SUCCESS;
    }
    // Zeroed first, so the data is kept unless the reader sets the "Scratch" word.
    int32_t words[2] = {};
    dc_Read_Repmode_File(words);
    if (!words[0]) {
        return KTX_SUCCESS;
    }
    const std::string folder = cardPath(be_Edition.userDataFolder);
    std::error_code error;
    // A folder that does not exist is no error: the removal is skipped and the flash blocks are
    // still erased.
    if (std::filesystem::is_directory(folder, error)) {
        std::filesystem::remove_all(folder, error);
        // A failed removal returns before the backup blocks are touched.
        if (error) {
            std::printf("DC SCRATCH: %s\n", error.message().c_str());
            return KTX_ERR_GENERAL;
        }
    }
    return dc_FlashReset();
}
