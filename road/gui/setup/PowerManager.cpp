// The requests to the power-management process: words at the start of its
// shared memory segment, written while its semaphore is held.
#include "platform/host.h"
#include "road/gui/setup/OperatingMode.h"

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstring>

namespace {

// Passes requests to another process through System V shared memory. The three senders build the
// words and writeRequest copies them to the start of the segment between taking and releasing the
// semaphore. Neither object is created here, so a request fails with PWRMGT_NOT_REACHED if one
// does not exist.
constexpr int kMode = 0600;

int semaphoreStep(int set, short step)
{
    // SEM_UNDO makes the kernel give the semaphore back if this process ends while holding it.
    sembuf operation{0, step, SEM_UNDO};
    int result = 0;
    do {
        result = semop(set, &operation, 1);
    } while (result != 0 && errno == EINTR);
    return result;
}

uint32_t writeRequest(const int32_t* words, int count)
{
    const int set = semget(host_IpcKey(PWRMGT_SEMAPHORE_KEY), 1, kMode);
    if (set < 0) {
        return PWRMGT_NOT_REACHED;
    }
    const int segment = shmget(host_IpcKey(PWRMGT_SEGMENT_KEY), PWRMGT_WORDS * sizeof(int32_t), kMode);
    if (segment < 0) {
        return PWRMGT_NOT_REACHED;
    }
    // Both lookups come before this wait, so their early returns hold nothing. From here on each
    // path must reach the release below.
    if (semaphoreStep(set, -1) != 0) {
        return PWRMGT_NOT_REACHED;
    }
    uint32_t result = PWRMGT_SUCCESS;
    void* memory = shmat(segment, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        result = PWRMGT_NOT_REACHED;
    } else {
        std::memcpy(memory, words, static_cast<size_t>(count) * sizeof(int32_t));
        if (shmdt(memory) != 0) {
            result = PWRMGT_NOT_REACHED;
        }
    }
    semaphoreStep(set, 1);
    return result;
}

} // namespace

uint32_t Send_Pwrmgt_Command_On(int32_t backlightTimeout, int32_t backlightOn, int32_t lcdTimeout, int32_t lcdOn)
{
    if (backlightOn == 0 && lcdOn == 0) {
        return PWRMGT_NO_SWITCH_ON;
    }
    // The switch words are inverted, 0 meaning on: (30, 1, 60, 0) is sent as command, 0, 30, 1,
    // 60.
    const int32_t words[PWRMGT_WORDS] = {PWRMGT_SAVING_ON, backlightOn == 1 ? 0 : 1, backlightTimeout,
                                         lcdOn == 1 ? 0 : 1, lcdTimeout};
    return writeRequest(words, PWRMGT_WORDS);
}

uint32_t Send_Pwrmgt_Command_Off()
{
    const int32_t word = PWRMGT_SAVING_OFF;
    return writeRequest(&word, 1);
}

uint32_t Send_Pwrmgt_Command_Stop()
{
    const int32_t word = PWRMGT_STOP;
    return writeRequest(&word, 1);
}
