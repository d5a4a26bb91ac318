// One weight that scores a candidate sub-segment against a fix.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <vector>

class IWeight {
public:
    // Takes the sub-segment (two vertices), the fix and the perpendicular
    // distance of the fix from the segment.
    virtual int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) = 0;
    // Computes the weight; answers 1.
    virtual int32_t Calculate() = 0;
    virtual float GetWeight() = 0;
    virtual void SetWeightFactor(uint16_t factor) = 0;
    virtual uint16_t GetWeightFactor() = 0;

protected:
    ~IWeight() = default;
};

// Factor of a weight at construction.
constexpr uint16_t MM_DEFAULT_WEIGHT_FACTOR = 2;

// The factor and the weight that every implementation keeps.
class CWeight : public IWeight {
public:
    float GetWeight() override { return m_weight; }
    void SetWeightFactor(uint16_t factor) override { m_factor = factor; }
    uint16_t GetWeightFactor() override { return m_factor; }

protected:
    ~CWeight() = default;

    uint16_t m_factor = MM_DEFAULT_WEIGHT_FACTOR;
    float m_weight = 0.0f;
};
