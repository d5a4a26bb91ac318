// Re-routing from the vehicle to the next route point: the new piece
// joined to the route where it first meets it, the rest of the route kept.
#include "road/navigator/CRoutePlan.h"

#include <algorithm>
#include <cstdio>

namespace {

// The index of the id among the first n ids, or -1.
int32_t indexOf(const int32_t* ids, int32_t n, int32_t id)
{
    const int32_t* end = ids + std::max(n, 0);
    const int32_t* at = std::find(ids, end, id);
    return at == end ? -1 : static_cast<int32_t>(at - ids);
}

// count points of a leg's line, when both lines exist.
void copyLine(POINT* to, const POINT* from, int16_t count)
{
    if (to != nullptr && from != nullptr && count > 0) {
        std::copy_n(from, count, to);
    }
}

// Link k of `from` into link i of `to`, every per-link array and block.
void copyLink(ROUTERESULT& to, int32_t i, const ROUTERESULT& from, int32_t k)
{
    to.linkIds[i] = from.linkIds[k];
    to.linkLengths[i] = from.linkLengths[k];
    to.linkTimes[i] = from.linkTimes[k];
    to.linkKinds[i] = from.linkKinds[k];
    to.successorCounts[i] = from.successorCounts[k];
    to.roadClasses[i] = from.roadClasses[k];
    std::copy_n(from.successorLinks[k], ROUTE_SUCCESSOR_BLOCK, to.successorLinks[i]);
    std::copy_n(from.successorClasses[k], ROUTE_SUCCESSOR_BLOCK, to.successorClasses[i]);
}

}  // namespace

int32_t CRoutePlan::RerouteToNextPoint(std::vector<SELECTEDLOCATION>& list, ROUTERESULT* result)
{
    route_Free(*result);
    if (list.size() < 2) {
        return 0;
    }
    const std::vector<POINT> leg = {{list[0].x, list[0].y}, {list[1].x, list[1].y}};
    list.erase(list.begin() + 1);
    ROUTERESULT piece;
    if (ComputeInto(leg, piece) != 1) {
        return 0;
    }
    int32_t r = 0;
    if (piece.totalLength <= route.totalLength) {
        r = Splice(piece, list.size(), *result);
    }
    route_Release(piece);
    currentLink = -1;
    return r;
}

int32_t CRoutePlan::Splice(const ROUTERESULT& piece, size_t pointCount, ROUTERESULT& out) const
{
    const ROUTERESULT& old = route;
    if (old.linkCount <= 0 || piece.linkCount <= 0) {
        return 0;
    }
    // The first link of the old route, from the current link to the piece's
    // last link, that the piece holds too.
    const int32_t s = std::max(indexOf(old.linkIds, old.linkCount, currentLink), 0);
    const int32_t e = std::max(indexOf(old.linkIds, old.linkCount, piece.linkIds[piece.linkCount - 1]), 0);
    int32_t jo = -1;
    int32_t jn = -1;
    for (int32_t i = s; i <= e && jo < 0; ++i) {
        const int32_t at = indexOf(piece.linkIds, piece.linkCount, old.linkIds[i]);
        if (at >= 0) {
            jo = i;
            jn = at;
        }
    }
    if (jo < 0) {
        return 0;
    }
    // A via point's doubled link joins after its second entry.
    if (jo + 1 < old.linkCount && old.linkIds[jo + 1] == old.linkIds[jo]) {
        ++jo;
    }
    const int32_t d = old.linkCount + jn - jo;
    const int32_t v = std::max(static_cast<int32_t>(pointCount) - 2, 0);
    const int32_t c = old.viaCount - v;
    std::printf("allocate_memory_for_comb_route nTotVias:%d noViasCrossed:%d \n\r", v, c);
    std::fflush(stdout);
    // A list with more points to reach than the route has legs left.
    if (c < 0) {
        return 0;
    }

    if (!route_AllocateLegCounts(out, v + 1)) {
        route_Release(out);
        return 0;
    }
    out.startPointCounts[0] = piece.startPointCounts[0];
    out.endPointCounts[0] = old.endPointCounts[c];
    for (int32_t i = 1; i <= v; ++i) {
        out.startPointCounts[i] = old.startPointCounts[c + i];
        out.endPointCounts[i] = old.endPointCounts[c + i];
    }
    if (!route_Allocate(out, static_cast<int16_t>(v), d)) {
        route_Release(out);
        return 0;
    }
    copyLine(out.startPoints[0], piece.startPoints[0], out.startPointCounts[0]);
    copyLine(out.endPoints[v], old.endPoints[old.viaCount], out.endPointCounts[v]);
    for (int32_t i = 1; i <= v; ++i) {
        copyLine(out.startPoints[i], old.startPoints[c + i], out.startPointCounts[i]);
        copyLine(out.endPoints[i - 1], old.endPoints[c + i - 1], out.endPointCounts[i - 1]);
    }
    for (int32_t i = 0; i < jn; ++i) {
        copyLink(out, i, piece, i);
    }
    for (int32_t k = jo; k < old.linkCount; ++k) {
        copyLink(out, jn + k - jo, old, k);
    }
    // The totals are the sums over the spliced route's own links.
    int64_t length = 0;
    int64_t time = 0;
    for (int32_t i = 0; i < d; ++i) {
        length += out.linkLengths[i];
        time += out.linkTimes[i];
    }
    out.totalLength = static_cast<int32_t>(length);
    out.totalTime = static_cast<int32_t>(time);
    return 1;
}
