// The map matcher functions of the outdoor program's build: thresholds from
// the weight factors, the road-type query, confirmation by weight and free
// matching that answers -1 for a confirmed segment.
#include "mapmatch/map_matcher.h"
#include "mapmatch/mm_limits.h"
#include "mapmatch/mm_thresholds.h"

#include <utility>

namespace {

constexpr double kMinWeightShare = 0.25;
constexpr double kConfirmWeightShare = 0.85;
// A search candidate whose course difference is at least this is travelled
// against its digitisation; between MM_HEADING_LIMIT and it, it crosses.
constexpr int16_t kAgainstFrom = 125;

} // namespace

void CMapMatcher::SetThresholds(double factorSum)
{
    MIN_WEIGHT = static_cast<float>(kMinWeightShare * factorSum);
    CONFIRM_WEIGHT = static_cast<float>(kConfirmWeightShare * factorSum);
}

void CMapMatcher::SetTypeRoadFunctionPtr(MMTypeRoadCallback query) { m_roadMap.SetTypeRoadCallBackFunctionPtr(query); }

int32_t CMapMatcher::GetMatchPosition(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    if (m_currentSegment != MM_NO_SEGMENT && IsCurrentEdgeValid(fix, info) == MM_DONE) {
        info->segmentId = MM_NO_SEGMENT;  // still on the segment matched before
        return MM_DONE;
    }
    m_currentSegment = MM_NO_SEGMENT;
    return InitialiseMapMatching(fix, info);
}

int32_t CMapMatcher::IsCurrentEdgeValid(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    SetCurrentBufferDistance(fix, m_currentSegment);
    Candidate candidate = MakeCandidate(m_currentSegment, m_currentShape, fix, m_direction);
    if (candidate == nullptr) {
        return MM_NOT_DONE;
    }
    candidate->GetMatchedGPSPosition(info);
    if (CourseDifference(*candidate, fix) > MM_HEADING_LIMIT) {
        return MM_NOT_DONE;
    }
    candidate->SetWeightFactors(m_headingFactor, m_proximityFactor, m_relProximityFactor);
    if (candidate->CalculateWeight(IsFullWeight(m_currentSegment)) != MM_DONE ||
        candidate->GetWeight() < CONFIRM_WEIGHT) {
        return MM_NOT_DONE;
    }
    return MM_DONE;
}

void CMapMatcher::AdoptSegment(int32_t id, std::vector<tagVERTEX> shape, bool direction)
{
    m_currentSegment = id;
    m_currentShape = std::move(shape);
    m_direction = direction;
}

bool CMapMatcher::IsFullWeight(int32_t id) { return m_roadMap.IsRequiredTypeOfRoad(id) == MM_DONE; }

CMapMatcher::SearchTake CMapMatcher::ClassifySearchCandidate(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    const int16_t d = CourseDifference(candidate, fix);
    if (d <= MM_HEADING_LIMIT) {
        return SearchTake::Digitised;
    }
    return d >= kAgainstFrom ? SearchTake::Reversed : SearchTake::Skip;
}

void CMapMatcher::CollectNeighbourIds(std::vector<int32_t>& ids) const { ids.push_back(m_currentSegment); }

bool CMapMatcher::IsTravelAllowed(CRoadSegment&, const tagGPSSIGNAL&) { return true; }

bool CMapMatcher::IsNeighbourAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    const int16_t d = CourseDifference(candidate, fix);
    return d <= MM_HEADING_LIMIT || d >= kAgainstFrom;
}

bool CMapMatcher::IsRouteSuccessorAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    return CourseDifference(candidate, fix) <= MM_ROUTE_SUCCESSOR_LIMIT;
}
