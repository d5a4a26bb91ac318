// Attaching route points to links: candidates from the map data's area
// query or from the link cache, ranked by their end points' distance,
// the nearest ones projected.
#include "road/router/CRouteEngine.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// The candidates gathered before ranking, the area query's buffer, the
// attempts of LocatePoint and the ranked entries projected.
constexpr size_t kEnoughCandidates = 10;
// Given to the callback as the room in the buffer; the count it hands back is clamped to this
// before anything is copied.
constexpr int kAreaQueryCapacity = 30;
constexpr int32_t kAttempts = 10;
constexpr int32_t kProjected = 31;
constexpr int32_t kRankingFactor = 50;
constexpr int32_t kNoScore = 100000000;
// The callback takes a signed 16-bit radius, so a radius of 40000 is passed as 32767.
constexpr int32_t kAreaQueryMaxRadius = 32767;

bool readShape(CRoadNetwork* network, int32_t link, POLYLINE* shape)
{
    std::vector<tagVERTEX> points;
    if (network->GetLinkStore().GetShape(link, &points) == 0) {
        return false;
    }
    shape->resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        (*shape)[i] = {points[i].x, points[i].y};
    }
    return true;
}

// The point of the shape nearest to p with the lengths and pieces on either
// side of it.
struct Projection {
    POINT foot = {};
    float before = 0.0f;
    float after = 0.0f;
    POLYLINE pieceBefore;
    POLYLINE pieceAfter;
};

Projection project(const POLYLINE& shape, const POINT& p, uint8_t geographic)
{
    Projection out;
    int16_t segment = 0;
    ProjectOntoPolyline(shape, p, geographic, &out.foot, &out.before, &out.after, &segment, &out.pieceBefore,
                        &out.pieceAfter);
    return out;
}

}  // namespace

// Repeats the query with a doubled radius until enough links are found: from 100 the last radius
// tried is 51200. The list is not emptied between rounds, so a link the callback returns twice
// stands in it twice and counts twice.
bool CRouteEngine::GatherCandidates(const POINT& p, std::vector<int32_t>* candidates)
{
    uint16_t r = static_cast<uint16_t>(m_searchRadius);
    CTileIndex* index = m_network->GetTileIndex();
    CLinkCache& cache = m_network->GetLinkCache();
    for (;;) {
        if (m_areaQuery != nullptr) {
            int buffer[kAreaQueryCapacity] = {};
            int count = kAreaQueryCapacity;
            const int16_t radius = static_cast<int16_t>(std::min<int32_t>(r, kAreaQueryMaxRadius));
            if (static_cast<uint16_t>(m_areaQuery(p.x, p.y, radius, &count, buffer)) == 0) {
                return false;
            }
            candidates->insert(candidates->end(), buffer, buffer + std::clamp(count, 0, kAreaQueryCapacity));
        } else if (index != nullptr) {
            NETRECT square = SquareAround(p, r);
            std::vector<int32_t> tiles;
            index->TilesInRect(&square, &tiles);
            for (int32_t tile : tiles) {
                const TILERECORD* record = index->GetRecord(tile);
                const int32_t links = index->GetLinksInTile(tile);
                // Tiles without a record or without links are skipped; the record is needed for
                // the number of the tile's first link.
                if (record != nullptr && links > 0) {
                    cache.LoadTile(tile, links, EdgeToLink(record->firstDirected));
                }
            }
            cache.Collect(p.x, p.y, candidates, r);
            // Emptied after each round, so that the next, larger square starts from an empty
            // cache.
            cache.Clear();
        }
        // The radius doubles within 16 bits: one that cannot double any
        // more (or is 0) ends the gathering with what was found.
        if (candidates->size() >= kEnoughCandidates || r == 0 || r > 0x7FFF) {
            return true;
        }
        r = static_cast<uint16_t>(2 * r);
    }
}

// Works in two stages: candidates are ranked by the distance of their nearer end point, then the
// first of them are projected to compare true distances. An answer of 1 with the link untouched
// tells LocatePoint to try a larger radius, while 0 makes it give up.
int32_t CRouteEngine::FindNearestLink(const POINT& p, int32_t* linkOut)
{
    if (m_network == nullptr) {
        return 0;
    }
    const uint8_t geographic = Geographic() ? 1 : 0;
    std::vector<int32_t> candidates;
    if (!GatherCandidates(p, &candidates)) {
        return 0;
    }
    // A radius of 100 gives a limit of 5000, so a long link whose ends lie far from p can still be
    // ranked. The product is 64-bit because LocatePoint may have grown the radius close to the
    // 32-bit limit.
    const int64_t limit = static_cast<int64_t>(kRankingFactor) * GetSearchRadius();
    std::multimap<int32_t, int32_t> ranking;
    POLYLINE shape;
    for (int32_t link : candidates) {
        // An unreadable shape ends the whole search, whereas one with fewer than two points only
        // drops its link.
        if (!readShape(m_network, link, &shape)) {
            return 0;
        }
        if (shape.size() < 2) {
            continue;
        }
        // Ends 400 and 90 away rank the link at 90. The multimap keeps links at equal distances
        // side by side.
        const int32_t d = std::min(PointDistance(p, shape.front(), geographic), PointDistance(p, shape.back(), geographic));
        if (d <= limit) {
            ranking.emplace(d, link);
        }
    }
    if (ranking.empty()) {
        return 1;
    }
    *linkOut = ranking.begin()->second;
    if (ranking.size() == 1) {
        return 1;
    }
    int32_t best = kNoScore;
    int32_t examined = 0;
    for (auto it = ranking.begin(); it != ranking.end() && examined < kProjected; ++it, ++examined) {
        const int32_t link = it->second;
        // A number below 1 has no directed ids (link 1's first one is 0).
        if (link < 1) {
            continue;
        }
        if (!readShape(m_network, link, &shape)) {
            return 0;
        }
        const int32_t score = PointDistance(p, project(shape, p, geographic).foot, geographic);
        // The comparison is strict, so of two links at the same distance the one ranked earlier,
        // with the nearer end point, is kept.
        if (score < best && IsLinkExcluded(link) == 0) {
            *linkOut = link;
            best = score;
        }
    }
    return 1;
}

int32_t CRouteEngine::LocatePoint(const POINT& p, LocatedPoint* located)
{
    if (m_network == nullptr || located == nullptr) {
        return 0;
    }
    const uint8_t geographic = Geographic() ? 1 : 0;
    // Here the radius counts as metres: 100 becomes 1100 units on a geographic network, and
    // GetSearchRadius turns that back into 100 for the ranking.
    const int64_t r0 = geographic != 0 ? static_cast<int64_t>(m_searchRadius) * GEOGRAPHIC_UNITS_PER_METRE
                                       : m_searchRadius;
    // A point whose search square has no contact with the network's extent is refused before any
    // query.
    if (RectRelation(SquareAround(p, net_Clamp32(r0)), m_network->GetExtent()) == -1) {
        return 0;
    }
    int32_t link = 0;
    // FindNearestLink reads the radius from the member, so each attempt stores its own there: from
    // 100 the tenth uses 51200. The loop ends as soon as a link is set.
    for (int32_t attempt = 0; attempt < kAttempts && link == 0; ++attempt) {
        // Within 32 bits however often an attachment failed before.
        m_searchRadius = net_Clamp32(r0 * (int64_t{1} << attempt));
        if (FindNearestLink(p, &link) == 0) {
            return 0;
        }
    }
    if (link == 0) {
        return 0;
    }
    // The next point starts from the default again, not from the radius this one needed.
    m_searchRadius = ROUTE_SEARCH_RADIUS;
    POLYLINE shape;
    if (!readShape(m_network, link, &shape) || shape.size() < 2) {
        return 0;
    }
    Projection at = project(shape, p, geographic);
    CLinkStore& store = m_network->GetLinkStore();
    // The record is written only after the last test that can fail, so an answer of 0 leaves it as
    // it was. The direction is left to SetRoutePoints.
    located->link = link;
    store.GetDirectedPair(link, &located->forwardEdge, &located->backwardEdge);
    located->attachX = at.foot.x;
    located->attachY = at.foot.y;
    located->shapeBefore = std::move(at.pieceBefore);
    located->distanceFromStart = at.before;
    located->shapeAfter = std::move(at.pieceAfter);
    located->distanceToEnd = at.after;
    return 1;
}
