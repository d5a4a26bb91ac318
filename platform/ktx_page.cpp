// Shared pages of the page table.
#include "platform/ktx_sync.h"

namespace {
// Locking and unlocking share this test, so a page without a semaphore skips both and still
// reports success.
bool hasLock(const KtxPage* page) { return page->lockable && page->semaphore; }
} // namespace

// Keeps only the pointers, so the data and the semaphore must outlive the page's use.
KtxStatus ktx_InitPage(KtxPage* page, sem_t* semaphore, void* data, int32_t size, int32_t count)
{
    if (!page || !data) {
        return KTX_ERR_NULL;
    }
    page->lockable = semaphore ? 1 : 0;
    page->semaphore = semaphore;
    page->data = data;
    page->size = size;
    page->count = count;
    return KTX_SUCCESS;
}

KtxStatus ktx_LockPage(KtxPage* page)
{
    if (!page) {
        return KTX_ERR_NULL;
    }
    // A signal can interrupt sem_wait; the lock is then not held, and the caller must not unlock.
    if (hasLock(page) && sem_wait(page->semaphore) != 0) {
        return KTX_ERR_SEM_WAIT;
    }
    return KTX_SUCCESS;
}

// On success the page stays locked until ktx_UnlockPage; a failed wait hands out a null pointer.
KtxStatus ktx_LockAndGetPage(KtxPage* page, void** data)
{
    if (!page || !data) {
        return KTX_ERR_NULL;
    }
    if (hasLock(page) && sem_wait(page->semaphore) != 0) {
        *data = nullptr;
        return KTX_ERR_SEM_WAIT;
    }
    *data = page->data;
    return KTX_SUCCESS;
}

KtxStatus ktx_UnlockPage(KtxPage* page)
{
    if (!page) {
        return KTX_ERR_NULL;
    }
    if (hasLock(page) && sem_post(page->semaphore) != 0) {
        return KTX_ERR_SEM_POST;
    }
    return KTX_SUCCESS;
}
