// The installed route.
#include "mapmatch/route_info.h"

#include "mapmatch/mm_result.h"

#include <cstdint>

namespace {

constexpr int32_t kConnectedSuccessors = 5;
constexpr uint8_t kHighwayClass = 0;
constexpr uint8_t kMotorwayClass = 10;

} // namespace

// Only the pointers are stored. The values and road classes may be null; without classes,
// IsSegmentHighway answers 0 for each id.
int32_t CRouteInfo::Initialize(uint16_t count, const int32_t* ids, const int32_t* values,
                               uint32_t* const* pointerTable, const uint8_t* bytes, const uint8_t* roadClasses)
{
    if (ids == nullptr || pointerTable == nullptr || bytes == nullptr) {
        return MM_NOT_DONE;
    }
    m_ids = ids;
    m_pointerTable = pointerTable;
    m_bytes = bytes;
    m_values = values;
    m_count = count;
    m_roadClasses = roadClasses;
    return MM_DONE;
}

int32_t CRouteInfo::GetLastRouteSegment() const
{
    // A route of no segments has no last one to read.
    return m_ids == nullptr || m_count == 0 ? 0 : m_ids[m_count - 1];
}

int32_t CRouteInfo::GetSegmentAtIdx(int32_t index) const
{
    if (m_ids == nullptr || index < 0 || index >= m_count) {
        return MM_NO_SEGMENT;
    }
    return m_ids[index];
}

// A linear search that stops at the first match, so for an id driven twice GetConnectivity lists
// the successors of the earlier pass.
int16_t CRouteInfo::IsSegmentInRoute(int32_t id) const
{
    if (m_ids != nullptr) {
        // Indexes are signed 16-bit: a longer route is searched as far as they reach.
        for (int32_t i = 0; i < m_count && i <= INT16_MAX; ++i) {
            if (m_ids[i] == id) {
                return static_cast<int16_t>(i);
            }
        }
    }
    return -1;
}

int32_t CRouteInfo::IsSegmentHighway(int32_t id) const
{
    const int16_t index = IsSegmentInRoute(id);
    if (index < 0 || m_roadClasses == nullptr) {
        return MM_NOT_DONE;
    }
    // Ids and classes share one index, so the host's class array must be as long as the part of
    // the route searched.
    const uint8_t roadClass = m_roadClasses[index];
    return roadClass == kHighwayClass || roadClass == kMotorwayClass ? MM_DONE : MM_NOT_DONE;
}

int32_t CRouteInfo::GetConnectivity(int32_t id, std::vector<int32_t>& ids) const
{
    ids.clear();
    const int16_t index = IsSegmentInRoute(id);
    if (index < 0) {
        return MM_NOT_DONE;
    }
    // Stops at the route's end: for index 7 of 10 segments it lists those at 8 and 9. The last
    // segment has no successors, and the list then holds just the id itself.
    for (int32_t next = index + 1; next <= index + kConnectedSuccessors && next < m_count; ++next) {
        ids.push_back(m_ids[next]);
    }
    // Added last, so a successful answer is never empty.
    ids.push_back(id);
    return MM_DONE;
}
