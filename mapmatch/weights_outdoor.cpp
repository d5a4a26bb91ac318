// The weights of the outdoor program's build: bearings in single-precision
// radians, headings converted with 0.0175, cosines taken absolute (travel
// along and against a segment score alike), a threshold on the total.
#include "mapmatch/link_weight.h"
#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_result.h"
#include "mapmatch/mm_thresholds.h"

#include <cmath>

int32_t CHeadingBearingWeight::Calculate()
{
    m_weight = 0.0f;
    if (m_subSegment.size() == 2) {
        const float beta = MMCalcAngle(m_subSegment[0].x, m_subSegment[0].y, m_subSegment[1].x, m_subSegment[1].y);
        const double c = std::fabs(std::cos(std::fabs(m_heading * MM_DEGREES_TO_RADIANS - beta)));
        m_weight = static_cast<float>(m_factor * c * c * c);
    }
    return MM_DONE;
}

int32_t CProximityWeight::Calculate()
{
    const double f = m_factor;
    const double n = m_distance == 0 ? 1.0 : static_cast<double>(m_distance);
    m_weight = static_cast<float>(n < f ? f : f * f / n);
    return MM_DONE;
}

int32_t CRelProximityWeight::Calculate()
{
    m_weight = 0.0f;
    if (m_subSegment.size() == 2) {
        const tagVERTEX& s0 = m_subSegment[0];
        const float beta = MMCalcAngle(s0.x, s0.y, m_subSegment[1].x, m_subSegment[1].y);
        const float gamma = MMCalcAngle(s0.x, s0.y, m_fixX, m_fixY);
        const double c = std::cos(std::fabs(static_cast<double>(gamma) - beta));
        m_weight = static_cast<float>(m_factor * c * c);
    }
    return MM_DONE;
}

int32_t CLinkWeight::CalculateAllWeights(float& total, bool fullWeight)
{
    total = SumWeights();
    if (!fullWeight) {
        total /= 2.0f;
    }
    return total > MIN_WEIGHT ? MM_DONE : MM_NOT_DONE;
}
