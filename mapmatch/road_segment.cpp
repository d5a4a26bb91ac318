// A candidate segment: what both builds share.
#include "mapmatch/road_segment.h"

#include "mapmatch/mm_result.h"
#include "mapmatch/mm_thresholds.h"

#include <algorithm>

int32_t CRoadSegment::Initialize(int32_t id, const std::vector<tagVERTEX>& shape, const tagGPSSIGNAL& fix,
                                 const tagMAPRECT& extent, double scale, bool geographic, bool innerOnly,
                                 bool reversed)
{
    if (shape.empty()) {
        return MM_NOT_DONE;
    }
    m_fix = fix;
    m_shape = shape;
    m_segmentId = id;
    m_reversed = reversed ? 1 : 0;
    m_scale = scale;
    m_extent = extent;
    // The object may be initialised again with another shape, for which a bearing kept from the
    // last one would be wrong.
    m_bearingCache = MM_NO_BEARING;
    float distance = 0.0f;
    // The comparison is strict: with a limit of 20, a distance of 20 is rejected. Written as a
    // negated "less than", it rejects a NaN distance too. By now the members already hold the new
    // segment, even when the answer is 0.
    if (!Locate(geographic, distance) || !(distance < static_cast<float>(MAX_PERP_LENGTH))) {
        return MM_NOT_DONE;
    }
    return Qualify(innerOnly, distance);
}

void CRoadSegment::Reverse(bool geographic)
{
    std::reverse(m_shape.begin(), m_shape.end());
    m_reversed = m_reversed != 0 ? 0 : 1;
    float distance = 0.0f;
    // The sub-segment index counts from the new first vertex, so it must be found again: with four
    // vertices, sub-segment 0 becomes 2.
    Locate(geographic, distance);
}

int32_t CRoadSegment::SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity)
{
    return m_linkWeight.SetWeightFactors(heading, proximity, relProximity);
}

int32_t CRoadSegment::CalculateWeight(bool fullWeight) { return m_linkWeight.CalculateAllWeights(m_weight, fullWeight); }

int32_t CRoadSegment::GetMatchedGPSPosition(tagGPSMATCHEDINFO* info) const
{
    const size_t k = static_cast<size_t>(m_subSegmentIndex);
    // A negative index makes k huge, but the sign test comes before k is used. The last vertex
    // starts no sub-segment, so four vertices allow indexes 0 to 2.
    if (info == nullptr || m_subSegmentIndex < 0 || k + 1 >= m_shape.size()) {
        return MM_NOT_DONE;
    }
    info->segmentId = m_segmentId;
    info->x = m_foot.x;
    info->y = m_foot.y;
    info->start = m_shape[k];
    info->end = m_shape[k + 1];
    info->speed = m_fix.speed;
    info->heading = static_cast<int16_t>(m_fix.heading);
    info->bearing = ComputeBearing();
    info->reversed = m_reversed;
    info->remaining = m_remaining;
    return MM_DONE;
}
