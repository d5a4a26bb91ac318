// The marine edition's track pages: a block of 21840 bytes registered for
// 495 points, whose track formats its first 2184 bytes; no track
// information.
#include "editions/marine/marine_pages.h"
#include "frontend/core/fe_pages.h"

#include <cstddef>

namespace {

constexpr size_t kTrackBlockBytes = 21840;
uint8_t trackBlock[kTrackBlockBytes];

} // namespace

const FeTrackPages fe_TrackPages = {trackBlock, MARINE_TRACK_POINTS, nullptr};
