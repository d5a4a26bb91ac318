// Queue helpers shared inside the task layer.
#pragma once

#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

// Receive of any type with a body of up to limit bytes and a retry count;
// a failure other than an empty queue gives fatal.
KtxStatus ktx_ReceiveUpTo(int index, void* buffer, size_t limit, int32_t count, KtxStatus fatal);
