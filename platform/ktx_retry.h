// The retry-count loop shared by the queue and semaphore operations (internal).
#pragma once

#include "platform/ktx_task.h"

#include <cstdint>

// attempt(block) makes one try, blocking when asked, and returns 0 or the
// errno of the failure. Count 0 tries once; -1 makes one blocking try; n
// makes up to n tries with a tick of sleep after each busy failure (the last
// included). A failure other than busyErrno ends the loop with fatal.
template <class Attempt>
KtxStatus ktx_Retry(int32_t count, int busyErrno, KtxStatus fatal, Attempt attempt)
{
    if (count == -1) {
        return attempt(true) == 0 ? KTX_SUCCESS : fatal;
    }
    int32_t tries = count > 0 ? count : 1;
    for (;;) {
        int err = attempt(false);
        if (err == 0) {
            return KTX_SUCCESS;
        }
        if (err != busyErrno) {
            return fatal;
        }
        if (count <= 0) {
            return KTX_NOT_AVAILABLE;
        }
        KTX_Sleep(1);
        if (--tries == 0) {
            return KTX_NOT_AVAILABLE;
        }
    }
}
