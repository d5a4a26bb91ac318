// Temporary: registration of the front end's backup pages, shared by the
// per-edition temporary definitions of fe_InitBackupMemoryPages until the
// front end owns them.
#pragma once

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstdint>

struct TemporaryPage {
    int index;
    void* data;
    int32_t size;  // -1: not given
    int32_t count;
};

// Registers the pages without semaphores, in order; the first fatal result
// is returned.
template <size_t N>
KtxStatus temporary_RegisterPages(const TemporaryPage (&pages)[N])
{
    for (const TemporaryPage& page : pages) {
        KtxStatus result = ktx_InitPage(&KTX_Pages_Table[page.index], nullptr, page.data, page.size, page.count);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
