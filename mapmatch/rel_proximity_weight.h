// How nearly the fix lies on the sub-segment's line ahead of its start.
#pragma once

#include "mapmatch/weight.h"

class CRelProximityWeight : public IWeight {
public:
    int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) override;
    int32_t Calculate() override;
    float GetWeight() override { return m_weight; }
    void SetWeightFactor(uint16_t factor) override { m_factor = factor; }
    uint16_t GetWeightFactor() override { return m_factor; }
    virtual ~CRelProximityWeight() = default;

private:
    uint16_t m_factor = MM_DEFAULT_WEIGHT_FACTOR;
    double m_heading = 0.0;
    float m_weight = 0.0f;
    std::vector<tagVERTEX> m_subSegment;
    int32_t m_fixX = 0;
    int32_t m_fixY = 0;
};
