// Shared by the navigation engine's sources (internal).
#pragma once

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

// Runs work on a page's data, as a T, under the page's lock; the work's
// result, or the unlock's when that is fatal.
template <class T, class Work>
KtxStatus ne_UnderLock(KtxPage* page, Work work)
{
    void* data = nullptr;
    KtxStatus result = ktx_LockAndGetPage(page, &data);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = work(*static_cast<T*>(data));
    KtxStatus unlocked = ktx_UnlockPage(page);
    return ktx_IsFatal(unlocked) ? unlocked : result;
}

inline KtxPage* ne_Page(int index) { return &KTX_Pages_Table[index]; }
