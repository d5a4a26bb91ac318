// The outdoor editions' draw request after the chart-detail switch words:
// the contour word right after them, then the maximum rotation range, the
// photo mode, the date, the time and the time offset, each with the gaps
// the request leaves unwritten; 400 bytes with the type word.
#include "chart/drch_request.h"

#include "chart/plot/pl_plot.h"

namespace {

constexpr int32_t kContourLineSet = DRCH_GROUPS_OFFSET + 4 * PL_GROUPS;
constexpr int32_t kMaxRotationRange = kContourLineSet + 8;
constexpr int32_t kPhotoOverlay = kMaxRotationRange + 12;
constexpr int32_t kDate = kPhotoOverlay + 4;
constexpr int32_t kTime = kDate + 4;
constexpr int32_t kTimeOffset = kTime + 4;
constexpr int32_t kBytes = kTimeOffset + 4;

static_assert(kContourLineSet == 364 && kMaxRotationRange == 372 && kPhotoOverlay == 384);
static_assert(kDate == 388 && kTime == 392 && kTimeOffset == 396);
static_assert(kBytes == 400 && kBytes <= DRCH_REQUEST_ROOM);

} // namespace

extern const DrchRequestLayout drch_RequestLayout = {kBytes, kContourLineSet, kMaxRotationRange, kPhotoOverlay,
                                                     kDate,  kTime,           kTimeOffset};
