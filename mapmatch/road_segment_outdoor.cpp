// The candidate segment of the outdoor program's build: distances in whole
// units, weights initialised for every candidate, the bearing computed once.
#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_result.h"
#include "mapmatch/road_segment.h"

bool CRoadSegment::Locate(bool geographic, float& distance)
{
    uint32_t whole = 0;
    if (!GetPerpendicular(m_shape, tagVERTEX{m_fix.x, m_fix.y}, m_foot, m_subSegmentIndex, whole, geographic, m_scale,
                          m_extent, m_remaining)) {
        return false;
    }
    // The whole-unit distance becomes a float only to fit the signature shared with the other
    // build; the fraction is always zero.
    distance = static_cast<float>(whole);
    return true;
}

int32_t CRoadSegment::Qualify(bool, float distance)
{
    return m_linkWeight.Initialize(m_shape, m_fix, m_subSegmentIndex, static_cast<uint32_t>(distance));
}

// Reads two vertices without a bounds check, so a foot must have been located first. The cast
// drops the fraction: 89.9 degrees becomes 89.
int16_t CRoadSegment::ComputeBearing() const
{
    const tagVERTEX& a = m_shape[static_cast<size_t>(m_subSegmentIndex)];
    const tagVERTEX& b = m_shape[static_cast<size_t>(m_subSegmentIndex) + 1];
    return static_cast<int16_t>(MMCalcAngle(a.x, a.y, b.x, b.y) * MM_RADIANS_TO_DEGREES);
}

int16_t CRoadSegment::GetSegmentAngle()
{
    // The first request fixes the answer until Initialize resets the cache; Reverse does not reset
    // it.
    if (m_bearingCache == MM_NO_BEARING) {
        m_bearingCache = ComputeBearing();
    }
    return m_bearingCache;
}
