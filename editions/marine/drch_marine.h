// The marine chart-draw task's station reading: the tide and current
// stations of each completed view, fast zoom and refresh, published for
// the front end's tide and current icons.
#pragma once

#include "platform/ktx_status.h"
#include "platform/ut_date.h"

#include <cstdint>

// Reads the tide stations, then the current stations of the view (on the
// task's time offset: timeOffset is not used) and, with publish 1, copies
// both tables to the public ones. Nothing above range 8.0 or while a
// drawing request or a stop is pending; a request arriving stops it (then
// nothing is published). The current reader's result, or success when it
// stopped before.
KtxStatus drch_ReadNewTCInformation(double range, PackedDate date, PackedTime time, int32_t timeOffset,
                                    int32_t publish);
