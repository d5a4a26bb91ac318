// Heading/bearing weight: what both builds share.
#include "mapmatch/heading_bearing_weight.h"

#include "mapmatch/mm_result.h"

#include <utility>

// Keeps the sub-segment and the fix's heading for a later Calculate; the distance plays no part
// here.
int32_t CHeadingBearingWeight::Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t)
{
    m_subSegment = std::move(subSegment);
    m_heading = fix.heading;
    return MM_DONE;
}
