// How nearly the fix lies on the sub-segment's line ahead of its start.
#pragma once

#include "mapmatch/weight.h"

class CRelProximityWeight : public CWeight {
public:
    int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) override;
    int32_t Calculate() override;
    virtual ~CRelProximityWeight() = default;

private:
    double m_heading = 0.0;
    std::vector<tagVERTEX> m_subSegment;
    int32_t m_fixX = 0;
    int32_t m_fixY = 0;
};
