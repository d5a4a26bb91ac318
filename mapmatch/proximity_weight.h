// Closeness of the fix to the segment.
#pragma once

#include "mapmatch/weight.h"

// Calculate takes no arguments and can only draw on what Initialize stored, so Initialize must run
// first for each fix.
class CProximityWeight : public CWeight {
public:
    int32_t Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance) override;
    int32_t Calculate() override;
    virtual ~CProximityWeight() = default;

private:
    int32_t m_fixX = 0;
    int32_t m_fixY = 0;
    std::vector<tagVERTEX> m_subSegment;
    uint32_t m_distance = 0;
};
