// Proximity weight: what both builds share.
#include "mapmatch/proximity_weight.h"

#include "mapmatch/mm_result.h"

#include <utility>

// Takes its own copy of the sub-segment and keeps only the fix's position; heading and speed are
// not stored.
int32_t CProximityWeight::Initialize(std::vector<tagVERTEX> subSegment, tagGPSSIGNAL fix, uint32_t distance)
{
    m_subSegment = std::move(subSegment);
    m_fixX = fix.x;
    m_fixY = fix.y;
    m_distance = distance;
    return MM_DONE;
}
