// A route request: the points attached (the heading choosing the start
// direction), one search per leg over the planner's corridor, and the
// pieces of the first and the last link outside the listed links.
#include "road/router/CRouteEngine.h"

#include "road/router/CRouteTileReader.h"
#include "road/router/RouteSearch.h"
#include "road/router/utilities.h"

#include <algorithm>

namespace {

// Headings this far from the start link's bearing or nearer travel with it.
constexpr int16_t kWithBearing = 89;
constexpr int16_t kAgainstBearing = 91;

void appendPoints(POLYLINE& to, POLYLINE::const_iterator first, POLYLINE::const_iterator last)
{
    to.insert(to.end(), first, last);
}

// The caller's shape is replaced only after a successful read; a failed one leaves it as it was.
bool readShape(CRoadNetwork* network, int32_t link, POLYLINE* shape)
{
    std::vector<tagVERTEX> points;
    if (network->GetLinkStore().GetShape(link, &points) == 0) {
        return false;
    }
    shape->clear();
    for (const tagVERTEX& v : points) {
        shape->push_back({v.x, v.y});
    }
    return true;
}

bool isEndOf(const POINT& p, const POLYLINE& shape)
{
    return !shape.empty() && (SamePoint(p, shape.front()) || SamePoint(p, shape.back()));
}

// The two end points of a located point's link.
POINT firstOf(const LocatedPoint& p) { return p.shapeBefore.empty() ? POINT{p.attachX, p.attachY} : p.shapeBefore.front(); }
// The piece after the attachment runs on to the link's last vertex, so its back is that end of the
// link. Without such a piece the attachment itself stands for the end; firstOf mirrors this.
POINT lastOf(const LocatedPoint& p) { return p.shapeAfter.empty() ? POINT{p.attachX, p.attachY} : p.shapeAfter.back(); }

}  // namespace

int32_t CRouteEngine::SetRoutePoints(const std::vector<POINT>& points)
{
    m_routePoints = points;
    m_locatedPoints.resize(points.size());
    if (points.empty()) {
        return ROUTE_NO_ATTACHMENT;
    }
    size_t next = 0;
    if (m_heading == -1) {
        // LocatePoint does not write the direction and resize keeps existing records, so one left
        // by an earlier request with a heading has to be cleared here.
        m_locatedPoints[0].direction = DIRECTION_NONE;
    } else {
        LocatedPoint& start = m_locatedPoints[0];
        if (LocatePoint(points[0], &start) == 0) {
            return ROUTE_NO_ATTACHMENT;
        }
        // The bearing is taken from the attached link, so the start point must be located before
        // this; the loop below then begins with the second point.
        const int16_t bearing = LinkHeadingAtPoint(start, Geographic() ? 1 : 0);
        const int16_t angle = AngleDifference(m_heading, bearing);
        // No direction is left for exactly 90: 89 still travels with the link and 91 already
        // against it.
        start.direction = angle <= kWithBearing ? DIRECTION_WITH : angle >= kAgainstBearing ? DIRECTION_AGAINST
                                                                                             : DIRECTION_NONE;
        next = 1;
    }
    for (; next < points.size(); ++next) {
        if (LocatePoint(points[next], &m_locatedPoints[next]) == 0) {
            return ROUTE_NO_ATTACHMENT;
        }
    }
    return 1;
}

// Searches each pair of neighbouring located points, so four points make three legs, and gathers
// them in one result. SetRoutePoints has to come first; with fewer than two points no leg runs and
// the answer is 0.
int32_t CRouteEngine::Calculate(int32_t legOption)
{
    ClearResult();
    if (m_routeOptions == nullptr) {
        return 0;
    }
    const std::vector<uint8_t>& speeds = m_legPlanner.GetClassSpeeds();
    m_routeOptions->SetSpeeds(speeds.data(), static_cast<int32_t>(speeds.size()));
    // On for the legs alone. A failed leg leaves the loop by break, not by return, so that the
    // call that switches this off still runs.
    m_routeOptions->SetRestrictedSearch(1);
    int32_t result = 0;
    for (size_t i = 0; i + 1 < m_locatedPoints.size(); ++i) {
        const LocatedPoint& from = m_locatedPoints[i];
        const LocatedPoint& to = m_locatedPoints[i + 1];
        m_legPlanner.Reset();
        if (m_routeOptions->GetModeKind() == MODEKIND_ROAD) {
            m_legPlanner.PrepareHierarchicalLeg(from, to, legOption);
        } else if (m_routeOptions->GetModeKind() == MODEKIND_TRAIL) {
            m_legPlanner.PrepareSquareLeg(from, to);
        }
        // Comes after the corridor is prepared, because avoided roads are closed in that corridor.
        // A mode kind other than road or trail gets no preparation but still passes through here.
        m_legPlanner.ApplyRestrictions(from, to);
        result = SearchLeg(from, to);
        // One leg without a route discards the legs already found: callers get the whole route or
        // none.
        if (result == 0) {
            m_result.Clear();
            break;
        }
    }
    m_legPlanner.Reset();
    // After a failed leg the emptied result makes this return early. Its answer is not used, so a
    // route whose end pieces cannot be built still counts as found.
    BuildEndShapes();
    m_routeOptions->SetRestrictedSearch(0);
    return result;
}

int32_t CRouteEngine::SearchLeg(const LocatedPoint& from, const LocatedPoint& to)
{
    CRouteTileReader& reader = CRouteTileReader::Instance();
    CTileIndex* index = m_network != nullptr ? m_network->GetTileIndex() : nullptr;
    if (index == nullptr) {
        return 0;
    }
    // The reader is a single shared instance, so what an earlier search left is dropped before the
    // cache is sized to this network's tile grid.
    reader.ReleaseCache();
    reader.CreateCache(index->GetRows(), index->GetColumns());
    if (SearchRoute(from, to, reader, *this) == ROUTE_SEARCH_NONE) {
        m_result.totalLength = -1;
    } else {
        BuildLegResult(from, to, m_result, reader, *this);
    }
    reader.ReleaseCache();
    // Judged by the length, not by the search's answer, so a -1 coming out of BuildLegResult would
    // also count as no route.
    return m_result.totalLength != -1 ? 1 : 0;
}

int32_t CRouteEngine::BuildEndShapes()
{
    const size_t n = m_locatedPoints.size();
    if (n < 2 || m_result.legEdges.size() < 2 || m_network == nullptr) {
        return 0;
    }
    // Both entries are added before the remaining tests, so a 0 returned further down can leave
    // them in the result, the end piece still empty.
    m_result.startShapes.emplace_back();
    m_result.endShapes.emplace_back();
    POLYLINE& startPiece = m_result.startShapes.front();
    POLYLINE& endPiece = m_result.endShapes.front();
    const LocatedPoint& p0 = m_locatedPoints.front();
    const LocatedPoint& pn = m_locatedPoints.back();

    // Both points on one link: the route is the stretch between them, so the start piece carries
    // it all and the end piece stays empty.
    if (n == 2 && p0.link == pn.link) {
        if (p0.distanceToEnd <= pn.distanceToEnd) {
            // Against the digitised direction: P0's piece before, reversed
            // in a copy, so that a later calculation finds it as it was.
            const POLYLINE reversed(p0.shapeBefore.rbegin(), p0.shapeBefore.rend());
            // With 5 points in P0's piece before and 3 in the destination's, k is 5 - 3 + 1 = 3:
            // the first three reversed points are copied and the destination's attachment closes
            // the piece. The clamp keeps the copy within the piece.
            const int64_t k = static_cast<int64_t>(p0.shapeBefore.size()) - static_cast<int64_t>(pn.shapeBefore.size()) + 1;
            appendPoints(startPiece, reversed.begin(),
                         reversed.begin() + std::clamp<int64_t>(k, 0, static_cast<int64_t>(reversed.size())));
        } else {
            // P0 is farther from the link's end, so travel follows the digitised direction: 4
            // points after P0 against 2 after the destination give k = 3.
            const int64_t k = static_cast<int64_t>(p0.shapeAfter.size()) - static_cast<int64_t>(pn.shapeAfter.size()) + 1;
            appendPoints(startPiece, p0.shapeAfter.begin(),
                         p0.shapeAfter.begin() + std::clamp<int64_t>(k, 0, static_cast<int64_t>(p0.shapeAfter.size())));
        }
        startPiece.push_back({pn.attachX, pn.attachY});
        return 1;
    }

    // The second and the second-to-last listed links, and the third and the
    // third-to-last where they are needed, only where the list holds them.
    const std::vector<int32_t>& links = m_result.links;
    if (links.size() < 2) {
        return 0;
    }
    POLYLINE l1;
    POLYLINE l2;
    if (!readShape(m_network, links[1], &l1) || !readShape(m_network, links[links.size() - 2], &l2) ||
        l1.size() < 2 || l2.size() < 2) {
        return 0;
    }
    const POINT p0First = firstOf(p0);
    // A neighbour joining the same two ends as the start link cannot show which end the route
    // leaves by, so the third link decides. If the start link runs from A to B and the third
    // touches A, the route left by B and crossed the neighbour back to A: the piece after is
    // taken.
    if (SameSegment(l1.front(), l1.back(), p0First, lastOf(p0)) != 0) {
        POLYLINE l3;
        if (links.size() < 3 || !readShape(m_network, links[2], &l3)) {
            return 0;
        }
        if (!isEndOf(p0First, l3)) {
            startPiece.insert(startPiece.end(), p0.shapeBefore.rbegin(), p0.shapeBefore.rend());
        } else {
            appendPoints(startPiece, p0.shapeAfter.begin(), p0.shapeAfter.end());
        }
    } else if (isEndOf(p0First, l1)) {
        // The neighbour touches the link's first end, so the route leaves backwards; reversing the
        // piece makes it run from the attachment to that end.
        startPiece.insert(startPiece.end(), p0.shapeBefore.rbegin(), p0.shapeBefore.rend());
    } else {
        appendPoints(startPiece, p0.shapeAfter.begin(), p0.shapeAfter.end());
    }

    const POINT pnFirst = firstOf(pn);
    // Mirrors the start: when the second-to-last link joins the same two ends, the one before it
    // decides. The pieces must run towards the attachment here, so it is the piece after that is
    // reversed.
    if (SameSegment(l2.front(), l2.back(), pnFirst, lastOf(pn)) != 0) {
        POLYLINE l4;
        if (links.size() < 3 || !readShape(m_network, links[links.size() - 3], &l4)) {
            return 0;
        }
        if (!isEndOf(pnFirst, l4)) {
            appendPoints(endPiece, pn.shapeBefore.begin(), pn.shapeBefore.end());
        } else {
            endPiece.insert(endPiece.end(), pn.shapeAfter.rbegin(), pn.shapeAfter.rend());
        }
    } else if (isEndOf(pnFirst, l2)) {
        appendPoints(endPiece, pn.shapeBefore.begin(), pn.shapeBefore.end());
    } else {
        endPiece.insert(endPiece.end(), pn.shapeAfter.rbegin(), pn.shapeAfter.rend());
    }
    return 1;
}
