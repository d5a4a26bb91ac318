/*
 * Empties a route record or joins two of them end to end. Appending whole lists together keeps
 * position i of the per-link lists on the same link, provided that both records were consistent
 * before.
 */
#include "road/router/CRouteResult.h"

namespace {

template <typename T>
void append(std::vector<T>& to, const std::vector<T>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void CRouteResult::Clear()
{
    *this = CRouteResult();
}

void CRouteResult::AppendLists(const CRouteResult& other)
{
    append(links, other.links);
    append(linkLengths, other.linkLengths);
    append(linkTimes, other.linkTimes);
    append(startShapes, other.startShapes);
    append(endShapes, other.endShapes);
    append(legEdges, other.legEdges);
    append(linkKinds, other.linkKinds);
    append(successorLinks, other.successorLinks);
    append(successorClasses, other.successorClasses);
    append(roadClasses, other.roadClasses);
}
