// The endings of the road program: hand-over to another program of the
// family, restart in another travel mode, device halt, and the launcher
// replacement of a road program that cannot run.
#include "platform/host.h"
#include "road/core/app/gui_thread.h"
#include "road/core/devices.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Ends the road program in an orderly way and looks after the files involved. An ending stops the
// application, then the power manager, and leaves through an exit code or a device halt. A fatal
// result of the application stop breaks it off and returns to the caller, with the power manager
// still running. The launcher replacement is independent of this and works through a temporary
// copy.
constexpr const char* kMarineProgram = "/mnt/NAND/K5_svx";
constexpr const char* kSkiProgram = "/mnt/NAND/ski/K5_ski";
constexpr const char* kHikingProgram = "/mnt/NAND/hike/K5_hike";
constexpr const char* kRestartFlag = "/mnt/NAND/rvx/restartFlag";
constexpr const char* kLauncher = "/mnt/NAND/app_launcher";
constexpr const char* kMarineLauncher = "/mnt/NAND/SVX_launcher";
constexpr mode_t kLauncherMode = 0755;
constexpr size_t kBlock = 512;

bool fatal(uint32_t result) { return ktx_IsFatal(result); }

// Tests only that the file can be opened for reading, not that it can be run.
bool canOpen(const char* path)
{
    FILE* file = std::fopen(host_Path(path).c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

void saveSetup() { GetUserDataManager()->GetSetupInfo()->Save(); }

// The stop request's result is only passed on: the ending goes on.
uint32_t switchTo(int exitCode)
{
    // Saved before the shutdown, as a successful switch never returns to the caller.
    saveSetup();
    const uint32_t result = shutdown_application();
    if (fatal(result)) {
        return result;
    }
    Send_Pwrmgt_Command_Stop();
    std::exit(exitCode);
}

// write may take fewer bytes than asked: if 200 of 512 go out, the loop continues with the
// remaining 312. A signal leads to a retry, and a result of 0 counts as failure.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool wm_IsMarineInstalled() { return canOpen(kMarineProgram); }
bool wm_IsSkiInstalled() { return canOpen(kSkiProgram); }
bool wm_IsHikingInstalled() { return canOpen(kHikingProgram); }

uint32_t wm_SwitchToMarine() { return switchTo(EXIT_MARINE_PROGRAM); }
uint32_t wm_SwitchToSki() { return switchTo(EXIT_SKI_PROGRAM); }
uint32_t wm_SwitchToHiking() { return switchTo(EXIT_HIKING_PROGRAM); }

// Does not save the setup, unlike the other endings, so the caller has to save the new mode first.
uint32_t wm_RestartInMode()
{
    const uint32_t result = shutdown_application();
    if (fatal(result)) {
        return result;
    }
    Send_Pwrmgt_Command_Stop();
    // Only the file's existence is established, with empty content. If it cannot be created, the
    // restart still goes ahead.
    if (FILE* flag = std::fopen(host_Path(kRestartFlag).c_str(), "w+")) {
        std::fclose(flag);
    }
    wm_SplashRefresh();
    std::exit(EXIT_ROAD_PROGRAM);
}

uint32_t wm_HaltDevice()
{
    saveSetup();
    const uint32_t result = shutdown_application();
    if (fatal(result)) {
        return result;
    }
    Send_Pwrmgt_Command_Stop();
    system_halt();
    return result;
}

// Returns 0 on success, -1 if either file cannot be opened, and -2 if copying fails, which may
// leave a partial target for the caller to remove.
int32_t wm_CopyFile(const char* source, const char* target)
{
    const int in = open(source, O_RDONLY);
    if (in < 0) {
        return -1;
    }
    const int out = open(target, O_WRONLY | O_CREAT | O_TRUNC, kLauncherMode);
    if (out < 0) {
        close(in);
        return -1;
    }
    // The mode given to open is cut by the umask and ignored for an existing file, so it is set
    // explicitly.
    bool good = fchmod(out, kLauncherMode) == 0;
    char block[kBlock];
    while (good) {
        const ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            good = got == 0;
            break;
        }
        good = writeAll(out, block, static_cast<size_t>(got));
    }
    good = good && fsync(out) == 0;
    // close stands first so that it runs even after a failure; its own error also makes the copy
    // fail.
    good = close(out) == 0 && good;
    close(in);
    return good ? 0 : -2;
}

int32_t wm_InstallMarineLauncher()
{
    if (!wm_IsMarineInstalled()) {
        return -1;
    }
    const std::string launcher = host_Path(kLauncher);
    // The copy lies beside the launcher, so the rename stays within one directory and replaces the
    // old file in one step. Until then the old launcher is untouched.
    const std::string copy = launcher + ".new";
    if (wm_CopyFile(host_Path(kMarineLauncher).c_str(), copy.c_str()) != 0) {
        unlink(copy.c_str());
        return -1;
    }
    if (std::rename(copy.c_str(), launcher.c_str()) != 0) {
        unlink(copy.c_str());
        return -1;
    }
    // Flushes the rename as well, since fsync covered only the contents of the copy.
    sync();
    return 0;
}
