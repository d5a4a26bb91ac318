// Requests to the power-management process: a record of five words in its
// System V shared memory segment, written under its semaphore.
#include "frontend/core/fe_shutdown.h"

#include "platform/host.h"
#include "platform/ktx_sync.h"

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <cstring>

namespace {

// Sends commands to another process through a shared memory record whose access a semaphore
// serialises. The public functions fill a zeroed record and hand it to writeRecord, which attaches
// the segment, copies the leading words and detaches again. Stop and saving-off send one word,
// while saving-on sends the whole record.
constexpr key_t kSegmentKey = 1;
constexpr key_t kSemaphoreKey = 3;
constexpr key_t kStoppedKey = 4;
constexpr int kMode = 0600;

// Writes the first `words` words of the record.
KtxStatus writeRecord(const PwrmgtRecord& record, size_t words)
{
    // Neither lookup passes IPC_CREAT, so a request fails with KTX_ERR_GENERAL when the semaphore
    // or the segment does not exist yet.
    const int semaphore = semget(host_IpcKey(kSemaphoreKey), 1, kMode);
    const int segment = shmget(host_IpcKey(kSegmentKey), sizeof(PwrmgtRecord), kMode);
    if (semaphore < 0 || segment < 0) {
        return KTX_ERR_GENERAL;
    }
    if (IPC_SemWait(semaphore) != 0) {
        return KTX_ERR_GENERAL;
    }
    void* memory = shmat(segment, nullptr, 0);
    // shmat reports failure as -1, not null. The semaphore is already held here and must be given
    // back, or the next writer would block.
    if (memory == reinterpret_cast<void*>(-1)) {
        IPC_SemPost(semaphore);
        return KTX_ERR_GENERAL;
    }
    // With words = 1 only four bytes change, and the rest of the segment keeps what an earlier
    // request left there.
    std::memcpy(memory, &record, words * sizeof(int32_t));
    if (shmdt(memory) != 0) {
        return KTX_ERR_GENERAL;
    }
    IPC_SemPost(semaphore);
    return KTX_SUCCESS;
}

} // namespace

KtxStatus Stop_Processes()
{
    // This semaphore is created if absent, before the stop command goes out, so it exists once the
    // command can be read.
    const int stopped = semget(host_IpcKey(kStoppedKey), 1, IPC_CREAT | kMode);
    IPC_RedSemInit(stopped);
    PwrmgtRecord record{};
    record.command = PWRMGT_STOP;
    return writeRecord(record, 1);
}

KtxStatus Send_Pwrmgt_Command_On(int32_t firstTime, int32_t secondOptionActive, int32_t secondTime,
                                 int32_t firstOptionActive)
{
    if (secondOptionActive == 0 && firstOptionActive == 0) {
        return PWRMGT_NO_OPTION;
    }
    PwrmgtRecord record{};
    record.command = PWRMGT_SAVING_ON;
    // The record stores the inverse of the argument: any nonzero "active" becomes 0, and zero
    // becomes 1.
    record.secondOptionOff = secondOptionActive != 0 ? 0 : 1;
    record.firstTime = firstTime;
    record.firstOptionOff = firstOptionActive != 0 ? 0 : 1;
    record.secondTime = secondTime;
    return writeRecord(record, sizeof(PwrmgtRecord) / sizeof(int32_t));
}

KtxStatus Send_Pwrmgt_Command_Off()
{
    PwrmgtRecord record{};
    record.command = PWRMGT_SAVING_OFF;
    return writeRecord(record, 1);
}
