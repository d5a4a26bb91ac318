// Flash blocks and keypad at start-up, the arrow keys' repeat, the GPS
// source, the hand-over check and the backup requests.
#include "frontend/core/fe_hardware.h"

#include "frontend/core/fe_task.h"

#include "platform/handle_error.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_flash.h"
#include "platform/sys_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Gathers the front end's calls to the keypad driver, the flash layer, the GPS-source event group
// and the backup queue. The keypad tables are handed to the driver as one set, and the arrow keys
// can later be given another rate one by one. GPS mode changes travel as event flags and backup
// requests as queue messages, so the work itself is done by whoever receives them. Nothing here
// keeps changing state of its own.
constexpr unsigned int kRepeatDelay = 300;
constexpr unsigned int kRepeatPeriod = 60;
constexpr int kGpsSourceTask = 2;

// The check file of a program and its program files on the flash and the card.
struct ProgramFiles {
    const char* check;
    const char* flash;
    const char* card;
};
// Indexed directly by the FE_PROGRAM_ values 0 to 3, so the rows must stay in that order:
// FE_PROGRAM_SKI, 2, picks the SKI_check row.
constexpr ProgramFiles kPrograms[] = {
    {"/mnt/NAND/SVX_check", "/mnt/NAND/K5_svx", "/mnt/UPDATE/K5_svx"},
    {"/mnt/NAND/RVX_check", "/mnt/NAND/rvx/K5_rvx", "/mnt/UPDATE/K5_rvx"},
    {"/mnt/NAND/SKI_check", "/mnt/NAND/ski/K5_ski", "/mnt/UPDATE/K5_ski"},
    {"/mnt/NAND/HIKE_check", "/mnt/NAND/hike/K5_hike", "/mnt/UPDATE/K5_hike"},
};

bool opens(const char* path)
{
    const int fd = host_Open(path, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

void raise(uint32_t flags) { Handle_Error(Set_Event(KTX_EV_GPS_SRC, flags)); }

} // namespace

const int fd_KeypadKeys[FE_KEYPAD_KEYS + 1] = {78, 74, 77, 75, 72, 80, 45, 49, 50, 22, 23, 28, 71, 47, -1};
// Runs parallel to fd_KeypadKeys without its closing -1: entry i belongs to key i. The zeros at
// indexes 11 to 13 therefore fall to key codes 28, 71 and 47, here and in the periods.
const unsigned int fd_KeypadDelays[FE_KEYPAD_KEYS] = {
    kRepeatDelay, kRepeatDelay, kRepeatDelay, kRepeatDelay, kRepeatDelay, kRepeatDelay, kRepeatDelay,
    kRepeatDelay, kRepeatDelay, kRepeatDelay, kRepeatDelay, 0,            0,            0,
};
const unsigned int fd_KeypadPeriods[FE_KEYPAD_KEYS] = {
    kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, kRepeatPeriod,
    kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, kRepeatPeriod, 0,             0,             0,
};

KtxStatus fd_HardwareInitialize() { return sys_FlashInit(); }

KtxStatus fd_ConfigureKeyboard()
{
    sys_KB_Setup(fd_KeypadDelays, fd_KeypadPeriods, fd_KeypadKeys);
    return KTX_SUCCESS;
}

KtxStatus fe_SetArrowKeyRate(uint32_t delay, uint32_t period)
{
    for (int key : FE_ARROW_KEYS) {
        // Keys are set one at a time, so a refusal leaves the earlier ones changed: if 72 is
        // refused, 77 and 75 already have the new rate and 80 is not tried.
        const int driver = sys_KB_SingleKeySetup(key, delay, period);
        if (driver != 0) {
            return ktx_DriverStatus(driver);
        }
    }
    return KTX_SUCCESS;
}

KtxStatus fd_SetGpsSource(int32_t mode)
{
    std::printf(" fd_SetGpsSource  %d %d", static_cast<int>(mode), kGpsSourceTask);
    std::fflush(stdout);
    if (mode == FE_GPS_MODE_OFF) {
        raise(FE_GPS_SRC_STOP);
        raise(FE_GPS_SRC_OFF);
    } else if (mode == FE_GPS_MODE_ON || mode == FE_GPS_MODE_ON_2) {
        raise(FE_GPS_SRC_ON);
        raise(FE_GPS_SRC_DECODE);
    }
    // Runs for every mode, so a value outside 1 to 3 raises no flag but still clears the satellite
    // data and returns success.
    fe_ResetSatellitesData();
    return KTX_SUCCESS;
}

int32_t fd_CheckApplication(int32_t program)
{
    // The bounds must be checked before the table is indexed; program 4 or -1 answers 0.
    if (program < FE_PROGRAM_MARINE || program > FE_PROGRAM_HIKING) {
        return 0;
    }
    const ProgramFiles& files = kPrograms[program];
    // The check file is required and either program file will do; the card is tried only when the
    // flash copy does not open.
    return opens(files.check) && (opens(files.flash) || opens(files.card)) ? 1 : 0;
}

KtxStatus fd_FlashBackup(int32_t action)
{
    const BackupMessage message{1, action};
    return Send_To_Queue(KTX_Q_BACKUP, &message, 0);
}
