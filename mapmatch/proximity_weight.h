// Closeness of the fix to the segment.
#pragma once

#include "mapmatch/weight.h"

class CProximityWeight : public IWeight {
public:
    int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) override;
    int32_t Calculate() override;
    float GetWeight() override { return m_weight; }
    void SetWeightFactor(uint16_t factor) override { m_factor = factor; }
    uint16_t GetWeightFactor() override { return m_factor; }
    virtual ~CProximityWeight() = default;

private:
    uint16_t m_factor = MM_DEFAULT_WEIGHT_FACTOR;
    float m_weight = 0.0f;
    int32_t m_fixX = 0;
    int32_t m_fixY = 0;
    std::vector<tagVERTEX> m_subSegment;
    uint32_t m_distance = 0;
};
