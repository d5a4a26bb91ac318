// The map matcher's state, validation and free matching: what both builds
// share.
#include "mapmatch/map_matcher.h"

#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_speed.h"
#include "mapmatch/mm_thresholds.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Road class passed to the buffer width for a route highway, and for any
// other segment.
constexpr int16_t kHighwayRoadClass = 0;
constexpr int16_t kOrdinaryRoadClass = -1;
// Failed SelectCandidateEdge searches with candidates kept before the
// current segment is dropped.
constexpr int32_t kMissesKept = 3;

// Converting a float outside the int32_t range is undefined, so such a width is clamped to the
// nearer limit; others lose their fraction, 37.9 giving 37.
int32_t TruncateBuffer(float width)
{
    // The largest int32_t rounds up to 2147483648 as a float, which no longer fits, hence >= and
    // not >.
    if (width >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (width <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(width);
}

} // namespace

// Leaves the current match and MAX_PERP_LENGTH as they are; new buffer distances take effect with
// the next Clear or SetCurrentBufferDistance.
int32_t CMapMatcher::Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                                int32_t highwayBufferDistance, int32_t searchRadius)
{
    m_extent = extent;
    m_scale = scale;
    m_geographic = geographic;
    m_bufferDistance = bufferDistance;
    m_highwayBufferDistance = highwayBufferDistance;
    SEARCH_BUFFER_RADIUS = searchRadius;
    return MM_DONE;
}

int32_t CMapMatcher::SetRelativeWeights(int16_t heading, int16_t proximity, int16_t relProximity)
{
    m_headingFactor = heading;
    m_proximityFactor = proximity;
    m_relProximityFactor = relProximity;
    SetThresholds(static_cast<double>(heading) + proximity + relProximity);
    return MM_DONE;
}

int32_t CMapMatcher::SetUseCase(int16_t useCase)
{
    if (useCase < 0) {
        return MM_NOT_DONE;
    }
    if (useCase == MM_USE_FREE) {
        // Clear would drop the current segment, so it is carried across the call; the last fix and
        // the direction do start over.
        const int32_t current = m_currentSegment;
        Clear();
        m_currentSegment = current;
    }
    // A value other than the two known use cases is stored too; MatchGPSPosition then answers 1
    // for an accepted fix without matching it.
    m_useCase = useCase;
    return MM_DONE;
}

void CMapMatcher::Clear()
{
    m_currentSegment = MM_NO_SEGMENT;
    m_lastFix = tagGPSSIGNAL{};
    m_direction = false;
    MAX_PERP_LENGTH = m_bufferDistance;
}

// Checks the fix against the extent and the last accepted fix, then goes by the use case. Free
// matching answers directly. A route match counts only while the current segment lies on the
// route, and on the route's first segment the fix must also lie by the part that the route uses.
int32_t CMapMatcher::MatchGPSPosition(tagGPSSIGNAL fix, tagGPSMATCHEDINFO* info)
{
    if (info == nullptr) {
        return MM_NOT_DONE;
    }
    m_validator.Initialise(fix, m_extent);
    if (m_validator.ValidateSignal(&m_lastFix) != MM_DONE) {
        return MM_NOT_DONE;
    }
    // Set after validation, which needs the earlier fix to compare with. A fix counts as accepted
    // even when the matching below fails.
    m_lastFix = fix;
    if (m_useCase == MM_USE_FREE) {
        return GetMatchPosition(fix, info);
    }
    if (m_useCase != MM_USE_ROUTE) {
        return MM_DONE;
    }
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    if (route == nullptr) {
        return MM_NO_ROUTE;
    }
    const int32_t result = GetMatchPositionFromRoute(fix, info);
    // GetMatchPositionFromRoute can fall back on SelectCandidateEdge, which is not bound to the
    // route. A segment off the route is dropped even after a match, so the next fix starts without
    // one; `info` may already hold a position by then.
    if (route->IsSegmentInRoute(m_currentSegment) < 0) {
        m_currentSegment = MM_NO_SEGMENT;
        return MM_NOT_DONE;
    }
    if (result != MM_DONE) {
        return result;
    }
    if (m_currentSegment == FirstRouteSegment()) {
        return CheckIfPosLiesOnBrokenSeg(fix, info);
    }
    return MM_DONE;
}

// The highway class needs use case 1 and a segment that the route marks as highway; free matching
// uses the ordinary class throughout. MAX_PERP_LENGTH is shared, so this has to run before the
// MakeCandidate that depends on it.
void CMapMatcher::SetCurrentBufferDistance(const tagGPSSIGNAL& fix, int32_t segmentId)
{
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    const bool highway = m_useCase == MM_USE_ROUTE && route != nullptr && route->IsSegmentHighway(segmentId) == MM_DONE;
    MAX_PERP_LENGTH = TruncateBuffer(GetBufferDist(MMSignalSpeed(fix), static_cast<float>(m_bufferDistance),
                                                   static_cast<float>(m_highwayBufferDistance),
                                                   highway ? kHighwayRoadClass : kOrdinaryRoadClass));
}

// Finds a segment without leaning on a current one: each segment near the fix is weighed, turned
// where its course asks for it, and the heaviest is taken over. When nothing is listed, the state
// of the match stays as it was.
int32_t CMapMatcher::InitialiseMapMatching(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    std::vector<int32_t> ids;
    if (m_roadMap.GetSegmentsInProximity(ids, static_cast<uint32_t>(fix.x), static_cast<uint32_t>(fix.y),
                                         static_cast<uint32_t>(SEARCH_BUFFER_RADIUS)) != MM_DONE) {
        return MM_NOT_DONE;
    }
    SetCurrentBufferDistance(fix, MM_NO_SEGMENT);
    CandidateList list;
    std::vector<tagVERTEX> shape;
    for (const int32_t id : ids) {
        if (m_roadMap.GetShapeInfo(id, shape) != MM_DONE) {
            continue;
        }
        Candidate candidate = MakeCandidate(id, shape, fix, false);
        if (candidate == nullptr) {
            continue;
        }
        const SearchTake take = ClassifySearchCandidate(*candidate, fix);
        if (take == SearchTake::Skip) {
            continue;
        }
        // The candidate is built again from the turned vertices, so that its angle and position
        // belong to the travel order and not to the digitised one.
        if (take == SearchTake::Reversed) {
            std::reverse(shape.begin(), shape.end());
            candidate = MakeCandidate(id, shape, fix, true);
            if (candidate == nullptr) {
                continue;
            }
        }
        Weigh(list, std::move(candidate), 0);
    }
    if (list.empty()) {
        return MM_NOT_DONE;
    }
    // The list is sorted by rising weight, so its last entry is the heaviest.
    TakeOver(*list.rbegin()->second, info);
    return MM_DONE;
}

// Moves the match to a neighbour or keeps it on the current segment: the ids are weighed, then
// walked from the heaviest down until IsNeighbourAccepted takes one. A search that finds no ids
// answers 0 without counting a miss.
int32_t CMapMatcher::SelectCandidateEdge(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    std::vector<int32_t> ids;
    if (m_roadMap.GetSegmentsInProximity(ids, static_cast<uint32_t>(fix.x), static_cast<uint32_t>(fix.y),
                                         static_cast<uint32_t>(SEARCH_BUFFER_RADIUS)) != MM_DONE ||
        ids.empty()) {
        return MM_NOT_DONE;
    }
    CollectNeighbourIds(ids);
    SetCurrentBufferDistance(fix, MM_NO_SEGMENT);
    CandidateList list;
    std::vector<tagVERTEX> shape;
    for (size_t i = 0; i < ids.size(); ++i) {
        bool reversed = m_direction;
        // CollectNeighbourIds puts the current segment last, and this test relies on it: the last
        // id gets the stored shape and direction, already in travel order, instead of a shape from
        // the callback.
        if (i + 1 == ids.size()) {
            shape = m_currentShape;
        } else {
            if (m_roadMap.GetShapeInfo(ids[i], shape) != MM_DONE) {
                continue;
            }
            GetPointsDirectionInOrder(m_currentShape, shape, reversed);
        }
        Candidate candidate = MakeCandidate(ids[i], shape, fix, reversed);
        if (candidate != nullptr && IsTravelAllowed(*candidate, fix)) {
            Weigh(list, std::move(candidate), m_relProximityFactor);
        }
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (IsNeighbourAccepted(*it->second, fix)) {
            TakeOver(*it->second, info);
            m_missCounter = 0;
            return MM_DONE;
        }
    }
    return MissCandidates(!list.empty());
}

// Counts failed searches that did list candidates. From 0, three misses in a row raise the counter
// to 3 and keep the segment; the fourth drops it. A search that listed nothing changes neither.
int32_t CMapMatcher::MissCandidates(bool listed)
{
    if (listed) {
        if (m_missCounter < kMissesKept) {
            ++m_missCounter;
        } else {
            m_currentSegment = MM_NO_SEGMENT;
        }
    }
    return MM_NOT_DONE;
}

// Turns the candidate when its last vertex meets either end of `current`, unless its first already
// meets the first of `current`. With `current` A-B, a candidate C-B becomes B-C with `reversed`
// true, while B-C stays. Shapes that share no vertex, and empty ones, stay unturned with
// `reversed` false.
void CMapMatcher::GetPointsDirectionInOrder(const std::vector<tagVERTEX>& current, std::vector<tagVERTEX>& candidate,
                                            bool& reversed) const
{
    reversed = false;
    if (current.empty() || candidate.empty() || CmpSimilarPts(candidate.front(), current.front())) {
        return;
    }
    if (CmpSimilarPts(candidate.back(), current.front()) || CmpSimilarPts(candidate.back(), current.back())) {
        std::reverse(candidate.begin(), candidate.end());
        reversed = true;
    }
}

CMapMatcher::Candidate CMapMatcher::MakeCandidate(int32_t id, const std::vector<tagVERTEX>& shape,
                                                  const tagGPSSIGNAL& fix, bool reversed, bool innerOnly) const
{
    auto candidate = std::make_unique<CRoadSegment>();
    if (candidate->Initialize(id, shape, fix, m_extent, m_scale, m_geographic, innerOnly, reversed) != MM_DONE) {
        return nullptr;
    }
    return candidate;
}

// Takes ownership: a candidate that does not count is destroyed on return, so a caller that kept a
// raw pointer must see the list grow before using it.
void CMapMatcher::Weigh(CandidateList& list, Candidate candidate, int16_t relProximityFactor)
{
    candidate->SetWeightFactors(m_headingFactor, m_proximityFactor, relProximityFactor);
    if (candidate->CalculateWeight(IsFullWeight(candidate->GetSegmentId())) == MM_DONE) {
        const float weight = candidate->GetWeight();
        list.emplace(weight, std::move(candidate));
    }
}

int16_t CMapMatcher::CourseDifference(CRoadSegment& candidate, const tagGPSSIGNAL& fix) const
{
    return GetCourseDifference(candidate.GetSegmentAngle(), static_cast<int16_t>(fix.heading));
}

// Shape and direction are adopted together: the stored shape runs in travel order, and the
// direction tells whether that is against the digitisation.
int32_t CMapMatcher::TakeOver(CRoadSegment& candidate, tagGPSMATCHEDINFO* info)
{
    const int32_t written = candidate.GetMatchedGPSPosition(info);
    AdoptSegment(candidate.GetSegmentId(), candidate.GetShape(), candidate.GetSegmentDirection() != 0);
    return written;
}

// Reads the borrowed id array, which must therefore outlive the installed route. The count is
// tested because a route of 0 segments can come with a non-null array that has no first element.
int32_t CMapMatcher::FirstRouteSegment() const
{
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    return route == nullptr || m_routeIds == nullptr || route->GetSegCount() == 0 ? MM_NO_SEGMENT : m_routeIds[0];
}
