// The marine edition's persistent pages: the settings page's bytes and the
// points of the route, marker and track pages, and where their items lie
// in a backup block, checked as each includer compiles.
#pragma once

#include "backend/bkm.h"
#include "backend/bkm_internal.h"
#include "backend/rtm.h"

#include <cstdint>

constexpr int32_t MARINE_SETTINGS_BYTES = 1388;
constexpr int32_t MARINE_ROUTE_POINTS = 21;
constexpr int32_t MARINE_MARKERS = 99;
constexpr int32_t MARINE_TRACK_POINTS = 495;
// The track page: 4 bytes a point and 204.
constexpr int32_t MARINE_TRACK_PAGE_BYTES = RTM_DISPLACEMENT_BYTES * MARINE_TRACK_POINTS + 204;

namespace marine_pages {

constexpr uint32_t kSettingsItem = BKM_TAG_BYTES;
constexpr uint32_t kRouteItem = kSettingsItem + MARINE_SETTINGS_BYTES;
constexpr uint32_t kRouteBytes = BKM_RM_HEADER_BYTES + BKM_RM_POINT_BYTES * MARINE_ROUTE_POINTS;
constexpr uint32_t kMarkerItem = kRouteItem + kRouteBytes;
constexpr uint32_t kMarkerBytes = BKM_RM_HEADER_BYTES + BKM_RM_POINT_BYTES * MARINE_MARKERS + BKM_MARKER_GROUP_BYTES;
constexpr uint32_t kTrackItem = kMarkerItem + kMarkerBytes;
constexpr uint32_t kTrackBytes =
    BKM_TRACK_HEADER_BYTES + BKM_SEGMENT_BYTES + BKM_TRACK_POINT_BYTES * MARINE_TRACK_POINTS + BKM_TRACK_GROUP_BYTES;
constexpr uint32_t kExtraItem = kTrackItem + kTrackBytes;

static_assert(MARINE_TRACK_PAGE_BYTES == 2184);
static_assert(kRouteItem == 1392 && kRouteBytes == 1044);
static_assert(kMarkerItem == 2436 && kMarkerBytes == 4872);
static_assert(kTrackItem == 7308 && kTrackBytes == 13984);
static_assert(kExtraItem == 21292);

} // namespace marine_pages
