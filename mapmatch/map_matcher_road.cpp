// The map matcher functions of the road program's build: no thresholds and
// no road-type query, confirmation on inner sub-segments that never moves
// back along the segment, one-way restrictions, and neighbours accepted only
// where they join the current segment.
#include "mapmatch/map_matcher.h"
#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_limits.h"

#include <algorithm>
#include <utility>

namespace {

// A neighbour is taken up to this course difference.
constexpr int16_t kNeighbourLimit = 44;
constexpr int16_t kHalfTurn = 180;
constexpr int16_t kFullTurn = 360;

} // namespace

// MIN_WEIGHT and CONFIRM_WEIGHT keep their values: no threshold takes effect.
void CMapMatcher::SetThresholds(double) {}

// Confirms the current segment first and weighs neighbours only when that fails. A failed
// SelectCandidateEdge keeps the segment until its misses run out, so one bad fix does not lose the
// match.
int32_t CMapMatcher::GetMatchPosition(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    if (m_currentSegment == MM_NO_SEGMENT) {
        return InitialiseMapMatching(fix, info);
    }
    if (IsCurrentEdgeValid(fix, info) == MM_DONE) {
        return MM_DONE;
    }
    return SelectCandidateEdge(fix, info);
}

int32_t CMapMatcher::IsCurrentEdgeValid(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    SetCurrentBufferDistance(fix, m_currentSegment);
    Candidate candidate = MakeCandidate(m_currentSegment, m_currentShape, fix, m_direction, true);
    if (candidate == nullptr) {
        return MM_NOT_DONE;
    }
    // Written before the checks, so a refused confirmation still leaves a position in `info`,
    // which a later match overwrites.
    candidate->GetMatchedGPSPosition(info);
    // Keeps the match from sliding back: after a confirmation at sub-segment 3, index 2 is refused
    // while 3 and 4 pass. Within a segment the index therefore never falls.
    if (candidate->GetSubSegmentIndex() < m_confirmedIndex || !IsTravelAllowed(*candidate, fix)) {
        return MM_NOT_DONE;
    }
    const int16_t d = CourseDifference(*candidate, fix);
    // The heading may run along the segment or against it, so differences between the two ranges,
    // which mean crossing, are refused.
    if (d > MM_HEADING_LIMIT && (d < MM_AGAINST_FROM || d > kHalfTurn)) {
        return MM_NOT_DONE;
    }
    m_confirmedIndex = candidate->GetSubSegmentIndex();
    return MM_DONE;
}

// Records history only when the id changes, so taking the same segment again keeps its confirmed
// index.
void CMapMatcher::AdoptSegment(int32_t id, std::vector<tagVERTEX> shape, bool direction)
{
    if (id != m_currentSegment) {
        if (m_currentSegment != MM_NO_SEGMENT) {
            // The previous segment has to move on before it is overwritten: after travelling A, B,
            // C, the previous one is B and the earlier one A.
            m_earlier = std::move(m_previous);
            m_previous = PastSegment{m_currentSegment, std::move(m_currentShape)};
        }
        m_confirmedIndex = -1;
    }
    m_currentSegment = id;
    m_currentShape = std::move(shape);
    m_direction = direction;
}

bool CMapMatcher::IsFullWeight(int32_t) { return true; }

CMapMatcher::SearchTake CMapMatcher::ClassifySearchCandidate(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    // Tested on the digitised candidate, yet it holds for a turned one too, since the one-way rule
    // uses the digitised bearing either way.
    if (!IsTravelAllowed(candidate, fix)) {
        return SearchTake::Skip;
    }
    const int16_t d = CourseDifference(candidate, fix);
    if (d <= MM_HEADING_LIMIT) {
        return SearchTake::Digitised;
    }
    return d >= MM_AGAINST_FROM && d <= MM_AGAINST_TO ? SearchTake::Reversed : SearchTake::Skip;
}

void CMapMatcher::CollectNeighbourIds(std::vector<int32_t>& ids) const
{
    // Erased first, so that the current segment is weighed once, and at the end, where
    // SelectCandidateEdge expects it.
    std::erase(ids, m_currentSegment);
    ids.push_back(m_currentSegment);
}

bool CMapMatcher::IsTravelAllowed(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    // The one-way rule takes the digitised bearing.
    int16_t bearing = candidate.GetSegmentAngle();
    // The angle follows the travel order, so a reversed candidate is turned back: 270 becomes (270
    // + 180) % 360 = 90.
    if (candidate.GetSegmentDirection() != 0) {
        bearing = static_cast<int16_t>((bearing + kHalfTurn) % kFullTurn);
    }
    return !m_roadMap.IsTravelViolatingOneWay(candidate.GetSegmentId(), static_cast<int16_t>(fix.heading), bearing);
}

// A shared end vertex is required, so a parallel road close to the fix cannot win by weight alone.
bool CMapMatcher::IsNeighbourAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    return SharesEndVertex(candidate.GetShape(), m_currentShape) && CourseDifference(candidate, fix) <= kNeighbourLimit;
}

bool CMapMatcher::IsRouteSuccessorAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix)
{
    return SharesEndVertex(candidate.GetShape(), m_currentShape) &&
           CourseDifference(candidate, fix) <= MM_ROUTE_SUCCESSOR_LIMIT;
}
