// The three weights of one candidate, combined.
#pragma once

#include "mapmatch/heading_bearing_weight.h"
#include "mapmatch/proximity_weight.h"
#include "mapmatch/rel_proximity_weight.h"

class CLinkWeight {
public:
    CLinkWeight() = default;
    virtual ~CLinkWeight() = default;

    // Initialises each weight with the sub-segment at `index` (its vertices
    // index and index + 1), the fix and the distance; 0 when the shape has
    // no such sub-segment.
    int32_t Initialize(const std::vector<tagVERTEX>& shape, tagGPSSIGNAL fix, int32_t index, uint32_t distance);
    // Factors in the order heading/bearing, proximity, relative proximity.
    int32_t SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity);
    // Computes the three weights into `total`. The outdoor build halves the
    // total unless `fullWeight` and answers 1 when it exceeds MIN_WEIGHT; the
    // road program's build only sums and answers 1.
    int32_t CalculateAllWeights(float& total, bool fullWeight);

private:
    // Computes the three weights and answers their sum.
    float SumWeights();

    CHeadingBearingWeight m_headingBearing;
    CProximityWeight m_proximity;
    CRelProximityWeight m_relProximity;
};
