/*
 * Provides simple replacements for the tasks and functions a loader calls, so that a test can
 * follow the order in which it starts them. The task entries share runTask, which logs the start,
 * posts the startup semaphore if there is one, and then waits for the shutdown event that
 * loader_ShutDown sets. The log is guarded by a mutex because several tasks write to it.
 */
#include "platform/tests/loader_neighbours.h"

#include "platform/host.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

// Tests choose here what the replacements return. Clearing the log does not reset these values or
// the call counter.
std::atomic<KtxStatus> loader_ScratchResult{KTX_SUCCESS};
std::atomic<int> loader_ScratchCalls{0};
std::atomic<KtxStatus> loader_BackupPagesResult{KTX_SUCCESS};

namespace {

constexpr uint32_t kShutdownRequested = 0x1;
constexpr uint32_t kNoCard = 0x18000102u;
constexpr uint32_t kNotOpened = 0x18000105u;

std::mutex logMutex;
std::vector<std::string> entries;
std::atomic<int> running{0};

void record(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(logMutex);
    entries.push_back(entry);
}

void* runTask(int slot, int startupSemaphore, const char* what = nullptr)
{
    // Counted before the start is logged, so once a test has seen the entry, loader_ShutDown also
    // waits for this task.
    ++running;
    record("start " + std::to_string(slot) + (what ? std::string(" ") + what : ""));
    if (startupSemaphore >= 0) {
        // The delay gives a loader that does not wait for the post time to log its next start
        // first, which makes the wrong order visible.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Logged before the release, so the entry comes ahead of whatever the release sets going.
        record("post " + std::to_string(slot));
        Release_Semaphore(startupSemaphore);
    }
    uint32_t flags = 0;
    // This option leaves the bit set, so one shutdown request ends every waiting task.
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ALL, &flags, -1);
    --running;
    return nullptr;
}

} // namespace

std::vector<std::string> loader_Log()
{
    std::lock_guard<std::mutex> lock(logMutex);
    return entries;
}

void loader_ClearLog()
{
    std::lock_guard<std::mutex> lock(logMutex);
    entries.clear();
}

bool loader_WaitForLog(size_t count)
{
    // 500 rounds of 10 ms: gives up after about five seconds.
    for (int i = 0; i < 500; ++i) {
        if (loader_Log().size() >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void loader_ShutDown()
{
    Set_Event(KTX_EV_SHUT_MGT, kShutdownRequested);
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void* Task_Navigation_Engine(void*) { return runTask(KTX_SLOT_NAV_ENG, KTX_SEM_NE_INIT); }
void* Task_External_Output(void*) { return runTask(KTX_SLOT_EXT_OUT, KTX_SEM_EO_INIT); }
void* Task_External_Input(void* argument)
{
    // The semaphore follows from the argument: 0 posts semaphore 1, 1 posts semaphore 2. The
    // logged slot stays the same.
    return runTask(KTX_SLOT_EXT_IN1, *static_cast<int*>(argument) + 1, "input");
}
void* dc_Start_Simulation(void*) { return runTask(KTX_SLOT_EXT_IN1, KTX_SEM_EI1_INT, "simulator"); }
void* Task_Frontend(void*) { return runTask(KTX_SLOT_FR_END, KTX_SEM_FE_INT); }
void* Task_DrawChart(void*) { return runTask(KTX_SLOT_DRAWCH, KTX_SEM_DRC_INT); }
void* Task_Keyboard(void*) { return runTask(KTX_SLOT_KBD_MGR, KTX_SEM_KBD_INT); }
void* Task_Backup(void*) { return runTask(KTX_SLOT_FL_BKP, -1); }

// The loader only registers the blocks' addresses.
struct NmeaDatabasePage { uint8_t firstByte; };
struct RouteBackendPage { uint8_t firstByte; };
struct NavDataPage { uint8_t firstByte; };
NmeaDatabasePage KTXPage_NmeaInput1, KTXPage_PrivateInput1, KTXPage_NmeaOutput, KTXPage_NmeaBkendDB;
RouteBackendPage KTXPage_RouteBkendDB;
NavDataPage KTXPage_NavDataBkendDB;

KtxStatus fe_InitBackupMemoryPages() { return loader_BackupPagesResult; }

KtxStatus dc_fe_SUB_HwSysDescInit() { return KTX_SUCCESS; }

KtxStatus dc_Check_File(const char* path)
{
    // The card is checked first, so a missing card and an unreadable file give different codes.
    if (!sys_Removable_Card_Presence()) {
        return kNoCard;
    }
    return access(host_Path(path).c_str(), R_OK) == 0 ? KTX_SUCCESS : kNotOpened;
}

KtxStatus dc_Delete_File(const char* path)
{
    if (!sys_Removable_Card_Presence()) {
        return kNoCard;
    }
    return unlink(host_Path(path).c_str()) == 0 ? KTX_SUCCESS : 0;
}

KtxStatus dc_ScratchNoScratch()
{
    // Counted whatever the result, so failed calls show up too.
    ++loader_ScratchCalls;
    return loader_ScratchResult;
}
