// The weights of the road program's build: double precision and bearings in
// degrees; plain cosines (no absolute value, no power), proximity as the
// factor over the distance, and a total without threshold or halving.
#include "mapmatch/link_weight.h"
#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_result.h"

#include <cmath>

int32_t CHeadingBearingWeight::Calculate()
{
    m_weight = 0.0f;
    if (m_subSegment.size() == 2) {
        const double bearing =
            MMCalcAngleInDegrees(m_subSegment[0].x, m_subSegment[0].y, m_subSegment[1].x, m_subSegment[1].y);
        m_weight = static_cast<float>(m_factor * std::cos(MM_DEGREES_TO_RADIANS * std::fabs(m_heading - bearing)));
    }
    return MM_DONE;
}

int32_t CProximityWeight::Calculate()
{
    const double n = m_distance < 1 ? 1.0 : static_cast<double>(m_distance);
    m_weight = static_cast<float>(m_factor / n);
    return MM_DONE;
}

int32_t CRelProximityWeight::Calculate()
{
    m_weight = 0.0f;
    if (m_subSegment.size() == 2) {
        const tagVERTEX& s0 = m_subSegment[0];
        const double bearing = MMCalcAngleInDegrees(s0.x, s0.y, m_subSegment[1].x, m_subSegment[1].y);
        const double toFix = MMCalcAngleInDegrees(s0.x, s0.y, m_fixX, m_fixY);
        m_weight = static_cast<float>(m_factor * std::cos(MM_DEGREES_TO_RADIANS * std::fabs(toFix - bearing)));
    }
    return MM_DONE;
}

int32_t CLinkWeight::CalculateAllWeights(float& total, bool)
{
    total = SumWeights();
    return MM_DONE;
}
