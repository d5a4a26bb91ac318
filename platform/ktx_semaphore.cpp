// Counting semaphores of the semaphore table.
#include "platform/ktx_retry.h"
#include "platform/ktx_sync.h"

#include <cerrno>

namespace {
bool validIndex(int index) { return index >= 0 && index < KTX_SEMAPHORES; }
} // namespace

KtxStatus Create_KTX_Semaphore(int index, const char* /*label*/, unsigned int initialValue)
{
    if (!validIndex(index) || sem_init(&KTX_Semaphores_Table[index], 0, initialValue) != 0) {
        return KTX_ERR_SEM_CREATE;
    }
    return KTX_SUCCESS;
}

KtxStatus Obtain_Semaphore(int index, int32_t count)
{
    if (!validIndex(index)) {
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
    if (!validIndex(index) || sem_post(&KTX_Semaphores_Table[index]) != 0) {
        return KTX_ERR_SEM_POST;
    }
    return KTX_SUCCESS;
}
