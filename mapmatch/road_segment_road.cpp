// The candidate segment of the road program's build: exact distances, the
// confirmation on inner sub-segments only, bearings in double precision and
// recomputed on each request.
#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_result.h"
#include "mapmatch/road_segment.h"

namespace {

// The confirmation counts a foot on sub-segment k only for
// kInnerFrom <= k < vertex count - kInnerFrom.
constexpr int32_t kInnerFrom = 2;

} // namespace

bool CRoadSegment::Locate(bool geographic, float& distance)
{
    return GetPerpendicular(m_shape, tagVERTEX{m_fix.x, m_fix.y}, m_foot, m_subSegmentIndex, distance, geographic,
                            m_scale, m_extent, m_remaining);
}

int32_t CRoadSegment::Qualify(bool innerOnly, float distance)
{
    if (innerOnly) {
        const int32_t count = static_cast<int32_t>(m_shape.size());
        return m_subSegmentIndex >= kInnerFrom && m_subSegmentIndex < count - kInnerFrom ? MM_DONE : MM_NOT_DONE;
    }
    return m_linkWeight.Initialize(m_shape, m_fix, m_subSegmentIndex, static_cast<uint32_t>(distance));
}

int16_t CRoadSegment::ComputeBearing() const
{
    const tagVERTEX& a = m_shape[static_cast<size_t>(m_subSegmentIndex)];
    const tagVERTEX& b = m_shape[static_cast<size_t>(m_subSegmentIndex) + 1];
    return static_cast<int16_t>(MMCalcAngleInDegrees(a.x, a.y, b.x, b.y));
}

int16_t CRoadSegment::GetSegmentAngle() { return ComputeBearing(); }
