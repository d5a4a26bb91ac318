// One candidate segment for one fix: a copy of its vertex list in the order
// used for this match, the perpendicular foot of the fix on it, its weights
// and the matched position it produces.
#pragma once

#include "mapmatch/link_weight.h"
#include "mapmatch/mm_records.h"

#include <cstdint>
#include <vector>

// The bearing cache before the bearing is computed.
constexpr int16_t MM_NO_BEARING = -1000;

class CRoadSegment {
public:
    CRoadSegment() = default;
    virtual ~CRoadSegment() = default;

    // Makes the segment a candidate for the fix: copies the shape, finds the
    // foot and initialises the weights; 1 when it is a candidate (a foot
    // nearer than MAX_PERP_LENGTH), 0 for an empty shape (nothing changes)
    // or one too far off. `innerOnly` is the road program's build's: the
    // confirmation of the current segment, which counts only a foot on an
    // inner sub-segment and initialises no weights; the outdoor build
    // ignores it.
    int32_t Initialize(int32_t id, const std::vector<tagVERTEX>& shape, const tagGPSSIGNAL& fix,
                       const tagMAPRECT& extent, double scale, bool geographic, bool innerOnly, bool reversed);
    // Reverses the shape, flips the reversed flag and finds the foot, its
    // sub-segment and the remaining length on the reversed shape again; a
    // bearing already computed stays.
    void Reverse(bool geographic);

    int32_t SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity);
    // Computes the total weight (CLinkWeight::CalculateAllWeights) and
    // answers whether it lists the candidate.
    int32_t CalculateWeight(bool fullWeight);
    float GetWeight() const { return m_weight; }
    // 1 when reversed.
    int16_t GetSegmentDirection() const { return m_reversed; }
    // Bearing of the foot's sub-segment in whole degrees (the outdoor build
    // computes it once and keeps it).
    int16_t GetSegmentAngle();
    // Fills the record; 0 for a null record or without a foot.
    int32_t GetMatchedGPSPosition(tagGPSMATCHEDINFO* info) const;

    int32_t GetSegmentId() const { return m_segmentId; }
    const std::vector<tagVERTEX>& GetShape() const { return m_shape; }
    int16_t GetSubSegmentIndex() const { return m_subSegmentIndex; }
    const tagVERTEX& GetFoot() const { return m_foot; }
    float GetRemaining() const { return m_remaining; }

private:
    // The foot of the fix on the shape, its sub-segment and the remaining
    // length, with the distance as the build keeps it (whole units outdoor,
    // exact in the road program's build); false when there is none.
    bool Locate(bool geographic, float& distance);
    // The build's last step of Initialize, once the foot lies within the
    // buffer: 1 when the segment is a candidate.
    int32_t Qualify(bool innerOnly, float distance);
    // Bearing of the foot's sub-segment in whole degrees, as the build
    // computes it.
    int16_t ComputeBearing() const;

    CLinkWeight m_linkWeight;
    std::vector<tagVERTEX> m_shape;
    tagGPSSIGNAL m_fix{};
    double m_scale = 0.0;
    tagMAPRECT m_extent{};
    int32_t m_segmentId = 0;
    float m_weight = 0.0f;
    float m_remaining = 0.0f;
    int16_t m_bearingCache = MM_NO_BEARING;
    int16_t m_reversed = 0;
    int16_t m_subSegmentIndex = 0;
    tagVERTEX m_foot{-1, -1};
};
