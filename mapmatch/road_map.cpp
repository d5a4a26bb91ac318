// The road map: callbacks and route, what both builds share.
#include "mapmatch/road_map.h"

#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_result.h"

#include <algorithm>
#include <array>

namespace {

// Course differences of the one-way rule: along the digitisation up to the
// first (the second for travel that must follow it), against it from
// MM_AGAINST_FROM to MM_AGAINST_TO.
constexpr int16_t kAlongLimit = 45;
constexpr int16_t kAlongStrictLimit = 44;
constexpr int16_t kFullCircle = 360;

} // namespace

int32_t CRoadMap::SetShapeFunctionPtr(MMShapeCallback callback)
{
    if (callback == nullptr) {
        return MM_NOT_DONE;
    }
    m_shape = callback;
    return MM_DONE;
}

int32_t CRoadMap::SetConnectivityFunctionPtr(MMConnectivityCallback callback)
{
    if (callback == nullptr) {
        return MM_NOT_DONE;
    }
    m_connectivity = callback;
    return MM_DONE;
}

int32_t CRoadMap::SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback callback)
{
    if (callback == nullptr) {
        return MM_NOT_DONE;
    }
    m_segmentsInRect = callback;
    return MM_DONE;
}

int32_t CRoadMap::GetShapeInfo(int32_t id, std::vector<tagVERTEX>& shape)
{
    if (m_shape == nullptr) {
        return MM_NOT_DONE;
    }
    int16_t count = 0;
    tagVERTEX* vertices = nullptr;
    if (m_shape(id, &count, vertices) == MM_CALLBACK_FAILED) {
        return MM_NOT_DONE;
    }
    // Checked before the copy, since a negative count would give a range that ends before it
    // starts. A count of 0 passes even with null vertices and yields an empty shape.
    if (count < 0 || (count > 0 && vertices == nullptr)) {
        return MM_NOT_DONE;
    }
    // The copy is needed because the host's array only has to last until the callback returns.
    shape.assign(vertices, vertices + count);
    return MM_DONE;
}

int32_t CRoadMap::GetSegmentsInProximity(std::vector<int32_t>& ids, uint32_t x, uint32_t y, uint32_t radius)
{
    if (m_segmentsInRect == nullptr) {
        return MM_NOT_DONE;
    }
    std::array<uint32_t, MM_MAX_SEGMENTS_IN_RECT> found{};
    // Carries the capacity in and the number written out.
    int16_t count = MM_MAX_SEGMENTS_IN_RECT;
    if (m_segmentsInRect(x, y, radius, &count, found.data()) == MM_CALLBACK_FAILED) {
        return MM_NOT_DONE;
    }
    // The host's count is not relied on as a loop bound: 250 becomes 100 and -3 becomes 0, so the
    // loop stays inside the array.
    const int16_t taken = std::clamp<int16_t>(count, 0, MM_MAX_SEGMENTS_IN_RECT);
    // Cleared only after the callback succeeded, so a failure leaves the caller's list as it was.
    ids.clear();
    for (int16_t i = 0; i < taken; ++i) {
        ids.push_back(static_cast<int32_t>(found[static_cast<size_t>(i)]));
    }
    return MM_DONE;
}

bool CRoadMap::IsTravelViolatingOneWay(int32_t id, int16_t heading, int16_t bearing)
{
    if (m_oneWay == nullptr || id <= 0 || heading < 0 || heading > kFullCircle) {
        return false;
    }
    const int16_t d = GetCourseDifference(bearing, heading);
    // Travel across the segment, such as a difference of 46, fits neither direction, so it breaks
    // no rule and the host is not asked.
    if (d > kAlongLimit && (d < MM_AGAINST_FROM || d > MM_AGAINST_TO)) {
        return false;
    }
    int16_t restriction = MM_ONEWAY_BOTH;
    if (m_oneWay(id, &restriction) == MM_CALLBACK_FAILED) {
        restriction = MM_ONEWAY_BOTH;  // an unknown segment has no restriction
    }
    if (restriction == MM_ONEWAY_BOTH) {
        return false;
    }
    if (restriction == MM_ONEWAY_CLOSED) {
        return true;
    }
    // Only one-way segments get here. A difference of 10 violates a backward one and suits a
    // forward one. The two limits split at the boundary: 44 still counts as along, while 45
    // violates forward and no longer violates backward.
    return (d <= kAlongStrictLimit && restriction != MM_ONEWAY_FORWARD) ||
           (d >= kAlongLimit && restriction == MM_ONEWAY_FORWARD);
}

int32_t CRoadMap::SetRouteInfo(uint16_t count, const int32_t* ids, uint32_t* const* pointerTable,
                               const uint8_t* bytes, const int32_t* values, const uint8_t* roadClasses)
{
    // Tested here as well as in Initialize, so that a refused call keeps the installed route
    // instead of replacing it with an empty one.
    if (ids == nullptr || pointerTable == nullptr || bytes == nullptr) {
        return MM_NOT_DONE;
    }
    // Destroys the former route, so a pointer obtained earlier from GetRouteInfo must not be used
    // after this.
    m_routeInfo = std::make_unique<CRouteInfo>();
    return m_routeInfo->Initialize(count, ids, values, pointerTable, bytes, roadClasses);
}

int32_t CRoadMap::GetRouteConnectivity(int32_t id, std::vector<int32_t>& ids) const
{
    if (m_routeInfo == nullptr) {
        ids.clear();
        return MM_NOT_DONE;
    }
    return m_routeInfo->GetConnectivity(id, ids);
}
