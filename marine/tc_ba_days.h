// Day arithmetic of the admiralty method on local dates and times, and its
// mean level by the days from springs.
#pragma once

#include "marine/tc_status.h"
#include "platform/ut_date.h"

#include <cstdint>

// Moves a local date and time n days back (forward for n < 0).
KtxStatus subtract_days(int32_t offset, PackedDate* date, PackedTime* time, int32_t n);
// ceiling((t1 - t2) / 86400) of two local dates and times.
KtxStatus ddays(int32_t offset, PackedDate date1, PackedTime time1, PackedDate date2, PackedTime time2,
                int32_t* days);
// table: lag in days, default value, values for 0 to 7 days from springs.
KtxStatus tc_BA_Mean_Level(int32_t offset, PackedDate date, PackedTime time, const double* table, double* value);
