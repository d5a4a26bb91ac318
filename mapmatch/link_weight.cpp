// Link weight: what both builds share.
#include "mapmatch/link_weight.h"

#include "mapmatch/mm_result.h"

// Splits a candidate's total into three weights that look at the same two-vertex piece of the
// shape. Initialize cuts out that piece and SetWeightFactors passes on the factors; both belong
// before SumWeights, which makes each weight calculate and then adds the results.
int32_t CLinkWeight::Initialize(const std::vector<tagVERTEX>& shape, tagGPSSIGNAL fix, int32_t index,
                                uint32_t distance)
{
    // With 3 vertices index 1 passes and index 2 fails; a refusal leaves the weights untouched.
    if (index < 0 || static_cast<size_t>(index) + 1 >= shape.size()) {
        return MM_NOT_DONE;
    }
    const std::vector<tagVERTEX> subSegment{shape[static_cast<size_t>(index)], shape[static_cast<size_t>(index) + 1]};
    m_headingBearing.Initialize(subSegment, fix, distance);
    m_proximity.Initialize(subSegment, fix, distance);
    m_relProximity.Initialize(subSegment, fix, distance);
    return MM_DONE;
}

int32_t CLinkWeight::SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity)
{
    m_headingBearing.SetWeightFactor(static_cast<uint16_t>(heading));
    m_proximity.SetWeightFactor(static_cast<uint16_t>(proximity));
    m_relProximity.SetWeightFactor(static_cast<uint16_t>(relProximity));
    return MM_DONE;
}

float CLinkWeight::SumWeights()
{
    m_headingBearing.Calculate();
    m_proximity.Calculate();
    m_relProximity.Calculate();
    return m_headingBearing.GetWeight() + m_proximity.GetWeight() + m_relProximity.GetWeight();
}
