// The marine edition's draw request after the chart-detail switch words:
// no contour word, so the maximum rotation range, the photo mode, the
// date, the time and the time offset each lie 4 bytes lower than in the
// outdoor request; 396 bytes with the type word, the DRAWCH body 392.
#include "chart/drch_request.h"
#include "chart/plot/pl_plot.h"
#include "editions/marine/marine_request.h"

namespace {

constexpr int32_t kMaxRotationRange = DRCH_GROUPS_OFFSET + 4 * PL_GROUPS + 4;
constexpr int32_t kPhotoOverlay = kMaxRotationRange + 12;
constexpr int32_t kDate = kPhotoOverlay + 4;
constexpr int32_t kTime = kDate + 4;
constexpr int32_t kTimeOffset = kTime + 4;

static_assert(DRCH_GROUPS_OFFSET == 236);
static_assert(kMaxRotationRange == 368 && kPhotoOverlay == 380);
static_assert(kDate == 384 && kTime == 388 && kTimeOffset == 392);
static_assert(kTimeOffset + 4 == MARINE_REQUEST_BYTES && MARINE_REQUEST_BYTES <= DRCH_REQUEST_ROOM);

} // namespace

extern const DrchRequestLayout drch_RequestLayout = {MARINE_REQUEST_BYTES, DRCH_NO_FIELD, kMaxRotationRange,
                                                     kPhotoOverlay,        kDate,         kTime,
                                                     kTimeOffset};
