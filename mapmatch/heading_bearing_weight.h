// Agreement of the fix's heading with the sub-segment's bearing.
#pragma once

#include "mapmatch/weight.h"

class CHeadingBearingWeight : public CWeight {
public:
    int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) override;
    int32_t Calculate() override;
    virtual ~CHeadingBearingWeight() = default;

private:
    double m_heading = 0.0;
    std::vector<tagVERTEX> m_subSegment;
};
