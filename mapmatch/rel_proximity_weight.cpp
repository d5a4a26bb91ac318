// Relative-proximity weight: what both builds share.
#include "mapmatch/rel_proximity_weight.h"

#include "mapmatch/mm_result.h"

#include <utility>

// The distance parameter is unnamed because this weight ignores it; the heading widens from
// int32_t to double without loss.
int32_t CRelProximityWeight::Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t)
{
    m_subSegment = std::move(subSegment);
    m_heading = fix.heading;
    m_fixX = fix.x;
    m_fixY = fix.y;
    return MM_DONE;
}
