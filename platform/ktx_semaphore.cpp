// Counting semaphores of the semaphore table.
#include "platform/ktx_retry.h"
#include "platform/ktx_sync.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Set once a semaphore is created: the table's other records are no
// semaphores, and a wait on one would never end.
std::atomic<bool> created[KTX_SEMAPHORES];

bool validIndex(int index) { return index >= 0 && index < KTX_SEMAPHORES; }

bool usable(int index, const char* operation)
{
    if (!validIndex(index)) {
        return false;
    }
    if (!created[index].load(std::memory_order_acquire)) {
        std::fprintf(stderr, "%s: semaphore %d was never created\n", operation, index);
        return false;
    }
    return true;
}

} // namespace

KtxStatus Create_KTX_Semaphore(int index, const char* /*label*/, unsigned int initialValue)
{
    if (!validIndex(index) || sem_init(&KTX_Semaphores_Table[index], 0, initialValue) != 0) {
        return KTX_ERR_SEM_CREATE;
    }
    created[index].store(true, std::memory_order_release);
    return KTX_SUCCESS;
}

KtxStatus Obtain_Semaphore(int index, int32_t count)
{
    if (!usable(index, "Obtain_Semaphore")) {
        return KTX_ERR_SEM_WAIT;
    }
    sem_t* semaphore = &KTX_Semaphores_Table[index];
    return ktx_Retry(count, EAGAIN, KTX_ERR_SEM_WAIT, [semaphore](bool block) {
        int result = block ? sem_wait(semaphore) : sem_trywait(semaphore);
        return result == 0 ? 0 : errno;
    });
}

KtxStatus Release_Semaphore(int index)
{
    if (!usable(index, "Release_Semaphore") || sem_post(&KTX_Semaphores_Table[index]) != 0) {
        return KTX_ERR_SEM_POST;
    }
    return KTX_SUCCESS;
}
