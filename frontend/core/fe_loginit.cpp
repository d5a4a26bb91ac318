// First-boot state of the activity log held in the settings page.
#include "frontend/core/fe_calls.h"

#include <cstring>

namespace {

constexpr size_t kEntriesBytes = 9 * 20;
constexpr size_t kWord180 = 180;
constexpr size_t kWord182 = 182;
constexpr size_t kWord216 = 216;
constexpr size_t kRecordBytes = 220;

} // namespace

void fe_SUB_InitLogData(uint8_t* log)
{
    std::memset(log, 0, kRecordBytes);
    static_assert(kEntriesBytes <= kWord180);
    log[kWord180] = 0;
    log[kWord180 + 1] = 0;
    log[kWord182] = 10000 & 0xFF;
    log[kWord182 + 1] = 10000 >> 8;
    log[kWord216] = 1;
}
