// Matching along the installed route: what both builds share.
#include "mapmatch/map_matcher.h"

#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_limits.h"
#include "mapmatch/mm_thresholds.h"

#include <algorithm>
#include <utility>

namespace {

// A one-segment route is taken against its digitisation when the first fix
// crosses its bearing by more than this.
constexpr int16_t kOneSegmentReverseLimit = 89;

} // namespace

int32_t CMapMatcher::SetRouteInformation(int16_t count, const int32_t* ids, const int32_t* values,
                                         uint32_t* const* pointerTable, const uint8_t* bytes,
                                         const uint8_t* roadClasses)
{
    return SetRouteInformation2(count, ids, values, pointerTable, bytes, roadClasses, 0, nullptr);
}

int32_t CMapMatcher::SetRouteInformation2(int16_t count, const int32_t* ids, const int32_t* values,
                                          uint32_t* const* pointerTable, const uint8_t* bytes,
                                          const uint8_t* roadClasses, int16_t vertexCount,
                                          const tagVERTEX* vertices)
{
    // Runs before the arguments are checked, so even a refused call drops the current match,
    // though the installed route stays.
    Clear();
    if (count < 0 || ids == nullptr || pointerTable == nullptr || bytes == nullptr || vertexCount < 0 ||
        (vertexCount > 0 && vertices == nullptr)) {
        return MM_NOT_DONE;
    }
    const int32_t installed = m_roadMap.SetRouteInfo(static_cast<uint16_t>(count), ids, pointerTable, bytes, values,
                                                     roadClasses);
    if (installed != MM_DONE) {
        return installed;
    }
    // Set only once the road map has taken the route, so that these ids and the installed route
    // belong together.
    m_routeIds = ids;
    // A count of 0 with null vertices is an empty range, which clears the shape left by an earlier
    // route.
    m_firstSegmentShape.assign(vertices, vertices + vertexCount);
    return MM_DONE;
}

// Goes down a ladder until a step succeeds: start on the first segment, confirm the current one,
// choose a successor on the route, and at the route's end search freely. The route is not null
// here because MatchGPSPosition has checked it.
int32_t CMapMatcher::GetMatchPositionFromRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    const bool hadSegment = m_currentSegment != MM_NO_SEGMENT;
    if (!hadSegment) {
        // The answer is not needed, as m_currentSegment tells whether the first segment was
        // adopted.
        InitialiseMapMatchingForRoute(fix, info);
    }
    if (m_currentSegment != MM_NO_SEGMENT && IsCurrentEdgeValid(fix, info) == MM_DONE) {
        return MM_DONE;
    }
    if (SelectCandidateEdgeInRoute(fix, info) == MM_DONE) {
        return MM_DONE;
    }
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    // Midway along the route a miss ends here and keeps the current segment for the next fix; only
    // the last segment, or none, opens the free search.
    if (m_currentSegment != MM_NO_SEGMENT && m_currentSegment != route->GetLastRouteSegment()) {
        return MM_NOT_DONE;
    }
    const bool hasSegment = m_currentSegment != MM_NO_SEGMENT;
    const int32_t found = SelectCandidateEdge(fix, info);
    // A segment found freely without one beforehand is not kept, so the next fix starts again from
    // the route's first segment.
    if (!hasSegment) {
        m_currentSegment = MM_NO_SEGMENT;
    }
    return found == MM_DONE ? MM_DONE : MM_NOT_DONE;
}

// Puts the matcher on the route's first segment and works out how it is travelled: from the fix's
// heading when the route has one segment, otherwise from where the second segment joins. A missing
// second shape, or a fix that gives no candidate, answers 0 but leaves the first segment current
// in digitised order.
int32_t CMapMatcher::InitialiseMapMatchingForRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    const int32_t first = FirstRouteSegment();
    if (route == nullptr || route->GetSegCount() == 0) {
        return MM_NOT_DONE;
    }
    // A first segment without a shape leaves the matcher off the route, so
    // that the next fix starts again.
    std::vector<tagVERTEX> shape;
    if (m_roadMap.GetShapeInfo(first, shape) != MM_DONE) {
        return MM_NOT_DONE;
    }
    AdoptSegment(first, std::move(shape), false);
    if (route->GetSegCount() == 1) {
        SetCurrentBufferDistance(fix, first);
        Candidate candidate = MakeCandidate(first, m_currentShape, fix, false);
        if (candidate == nullptr) {
            return MM_NOT_DONE;
        }
        if (candidate->GetMatchedGPSPosition(info) != MM_DONE) {
            m_currentSegment = MM_NO_SEGMENT;
            return MM_NOT_DONE;
        }
        // No neighbour shows the direction here, so the heading does: a difference of 89 keeps the
        // digitised order, 90 turns it.
        if (CourseDifference(*candidate, fix) > kOneSegmentReverseLimit) {
            m_direction = true;
            std::reverse(m_currentShape.begin(), m_currentShape.end());
        }
        return MM_DONE;
    }
    std::vector<tagVERTEX> second;
    if (m_roadMap.GetShapeInfo(route->GetSegmentAtIdx(1), second) != MM_DONE) {
        return MM_NOT_DONE;
    }
    // Travel has to leave the first segment by the vertex it shares with the second. If that is
    // its first vertex, the shape is turned: A-B followed by A-C becomes B-A.
    if (!second.empty() && !m_currentShape.empty() &&
        (CmpSimilarPts(second.front(), m_currentShape.front()) || CmpSimilarPts(second.back(), m_currentShape.front()))) {
        std::reverse(m_currentShape.begin(), m_currentShape.end());
        m_direction = true;
    }
    return MM_DONE;
}

// Weighs the segments that the route connects to the current one and takes the heaviest that
// passes IsRouteSuccessorAccepted. If none passes, the heaviest listed one gets a second test
// against MM_HEADING_LIMIT, and when that fails too, or nothing was listed, RecoverRoute searches
// around the fix.
int32_t CMapMatcher::SelectCandidateEdgeInRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    std::vector<int32_t> ids;
    if (m_roadMap.GetRouteConnectivity(m_currentSegment, ids) != MM_DONE) {
        return MM_NOT_DONE;
    }
    CandidateList list;
    CRoadSegment* best = nullptr;
    std::vector<tagVERTEX> shape;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t id = ids[i];
        SetCurrentBufferDistance(fix, id);
        bool reversed = m_direction;
        // The last id is weighed with the stored shape and direction, so the list has to end with
        // the current segment; its earlier occurrences are skipped below to avoid weighing it
        // twice.
        if (i + 1 == ids.size()) {
            shape = m_currentShape;
        } else {
            if (id == m_currentSegment) {
                continue;
            }
            // The route's own order settles the direction where it can; otherwise the vertex
            // shared with the current shape does.
            if (GetSegPointsInRouteDirection(id, shape, reversed) != MM_DONE) {
                if (m_roadMap.GetShapeInfo(id, shape) != MM_DONE) {
                    continue;
                }
                GetPointsDirectionInOrder(m_currentShape, shape, reversed);
            }
        }
        Candidate candidate = MakeCandidate(id, shape, fix, reversed);
        if (candidate == nullptr) {
            continue;
        }
        CRoadSegment* listed = candidate.get();
        const size_t before = list.size();
        Weigh(list, std::move(candidate), m_relProximityFactor);
        // The pointer is used only when the list grew, since the list then owns the candidate and
        // keeps it alive. With >= the later of two equal weights wins, as in the walk from the
        // list's end.
        if (list.size() > before && (best == nullptr || listed->GetWeight() >= best->GetWeight())) {
            best = listed;
        }
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (IsRouteSuccessorAccepted(*it->second, fix)) {
            TakeOver(*it->second, info);
            m_missCounter = 0;
            return MM_DONE;
        }
    }
    if (best == nullptr) {
        return RecoverRoute(fix, info);
    }
    // CreateRouteChain may turn the candidate and so change its angle, which is why it comes
    // before the course difference is taken again.
    if (best->GetSegmentId() != m_currentSegment) {
        CreateRouteChain(*best, m_currentSegment);
    }
    if (CourseDifference(*best, fix) > MM_HEADING_LIMIT) {
        return RecoverRoute(fix, info);
    }
    return TakeOver(*best, info);
}

// Finds the route again near the fix, whatever the current segment is. Each nearby route segment
// is oriented towards its successor, kept if its course fits the heading, and the heaviest is
// taken over.
int32_t CMapMatcher::RecoverRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info)
{
    std::vector<int32_t> ids;
    if (m_roadMap.GetSegmentsInProximity(ids, static_cast<uint32_t>(fix.x), static_cast<uint32_t>(fix.y),
                                         static_cast<uint32_t>(SEARCH_BUFFER_RADIUS)) != MM_DONE) {
        return MM_NOT_DONE;
    }
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    CandidateList list;
    std::vector<tagVERTEX> shape;
    std::vector<tagVERTEX> next;
    for (const int32_t id : ids) {
        const int16_t index = route->IsSegmentInRoute(id);
        if (index < 0 || m_roadMap.GetShapeInfo(id, shape) != MM_DONE) {
            continue;
        }
        SetCurrentBufferDistance(fix, id);
        Candidate candidate = MakeCandidate(id, shape, fix, false);
        if (candidate == nullptr) {
            continue;
        }
        // The direction comes from the next segment of the route, so a segment whose successor has
        // no positive id or no shape is passed over.
        const int32_t nextId = route->GetSegmentAtIdx(index + 1);
        if (nextId <= 0 || m_roadMap.GetShapeInfo(nextId, next) != MM_DONE || next.empty()) {
            continue;
        }
        // Travel must end at the vertex shared with the next segment; if the shape starts there,
        // it is turned and the candidate built anew.
        if (CmpSimilarPts(shape.front(), next.front()) || CmpSimilarPts(shape.front(), next.back())) {
            std::reverse(shape.begin(), shape.end());
            candidate = MakeCandidate(id, shape, fix, true);
            if (candidate == nullptr) {
                continue;
            }
        }
        if (CourseDifference(*candidate, fix) <= MM_HEADING_LIMIT) {
            Weigh(list, std::move(candidate), 0);
        }
    }
    if (list.empty()) {
        return MM_NOT_DONE;
    }
    TakeOver(*list.rbegin()->second, info);
    return MM_DONE;
}

// Follows the route from the current segment to a candidate further ahead, turning each shape to
// fit the one before, and gives the candidate the direction that results. From index 2 to 5 it
// walks 3, 4 and 5. A direct successor, an earlier segment or one off the route is left as it is.
void CMapMatcher::CreateRouteChain(CRoadSegment& candidate, int32_t currentSegment)
{
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    if (route == nullptr) {
        return;
    }
    const int16_t from = route->IsSegmentInRoute(currentSegment);
    const int16_t to = route->IsSegmentInRoute(candidate.GetSegmentId());
    if (from < 0 || to <= from + 1) {
        return;
    }
    std::vector<tagVERTEX> previous = m_currentShape;
    std::vector<tagVERTEX> shape;
    bool reversed = false;
    for (int32_t k = from + 1; k <= to; ++k) {
        // A missing shape breaks the chain, and the candidate then keeps its present direction.
        if (m_roadMap.GetShapeInfo(route->GetSegmentAtIdx(k), shape) != MM_DONE) {
            return;
        }
        GetPointsDirectionInOrder(previous, shape, reversed);
        // The turned shape becomes the reference for the next one, so after the loop `reversed`
        // speaks of the candidate, the last in the chain.
        previous = std::move(shape);
    }
    // `reversed` tells how the candidate's digitised vertices run in the
    // chain; its own flag how its shape runs now. Only a disagreement turns
    // it, and the foot is found again on the turned shape.
    if (reversed != (candidate.GetSegmentDirection() != 0)) {
        candidate.Reverse(m_geographic);
    }
}

// Orients a segment by its neighbour on the route: by the previous one, or by the next when it has
// index 0. At index 3 its first vertex should touch segment 2; at index 0 its last should touch
// segment 1. On failure `shape` and `reversed` keep the caller's values.
int32_t CMapMatcher::GetSegPointsInRouteDirection(int32_t segmentId, std::vector<tagVERTEX>& shape, bool& reversed)
{
    const CRouteInfo* route = m_roadMap.GetRouteInfo();
    if (route == nullptr) {
        return MM_NOT_DONE;
    }
    const int16_t index = route->IsSegmentInRoute(segmentId);
    const bool neighbourIsNext = index <= 0;
    const int32_t neighbour = route->GetSegmentAtIdx(neighbourIsNext ? index + 1 : index - 1);
    std::vector<tagVERTEX> own;
    std::vector<tagVERTEX> other;
    if (m_roadMap.GetShapeInfo(segmentId, own) != MM_DONE || m_roadMap.GetShapeInfo(neighbour, other) != MM_DONE ||
        own.size() < 2 || other.size() < 2) {
        return MM_NOT_DONE;
    }
    const tagVERTEX& test = neighbourIsNext ? own.back() : own.front();
    // One vertex decides: if it touches neither end of the neighbour, the segment counts as
    // reversed, also when the two do not touch at all.
    reversed = !CmpSimilarPts(test, other.front()) && !CmpSimilarPts(test, other.back());
    if (reversed) {
        std::reverse(own.begin(), own.end());
    }
    shape = std::move(own);
    return MM_DONE;
}

// Builds a candidate on the route's part of the first segment purely as a yes or no test and
// discards it, so neither the match nor the record changes. The buffer is set again because
// earlier candidates may have left another segment's width.
int32_t CMapMatcher::CheckIfPosLiesOnBrokenSeg(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO*)
{
    SetCurrentBufferDistance(fix, m_currentSegment);
    return MakeCandidate(m_currentSegment, m_firstSegmentShape, fix, false) != nullptr ? MM_DONE : MM_NOT_DONE;
}
