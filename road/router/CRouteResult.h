// The outcome of a route calculation, leg after leg: the route's links in
// travel order with one length, time, kind, road class and successor list
// each, one start-side and one end-side shape per calculation, two end
// edges per leg and the totals. The per-link lists grow together; nothing
// is shortened except by emptying the whole record.
#pragma once

#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

class CRouteResult {
public:
    // Every list emptied, both totals 0.
    void Clear();
    // Appends each list of the other record to the end of its own list of
    // the same name; the totals stay.
    void AppendLists(const CRouteResult& other);

    std::vector<int32_t> links;
    std::vector<int32_t> linkLengths;
    std::vector<int32_t> linkTimes;
    std::vector<POLYLINE> startShapes;  // the start link from its attachment point to the first listed node
    std::vector<POLYLINE> endShapes;    // the destination link from the last listed node to its attachment point
    int32_t totalLength = 0;
    int32_t totalTime = 0;
    std::vector<int32_t> legEdges;  // per leg its first and its last directed id
    std::vector<uint8_t> linkKinds;
    std::vector<std::vector<int32_t>> successorLinks;   // at most 16 per link
    std::vector<std::vector<uint8_t>> successorClasses;  // parallel to successorLinks
    std::vector<uint8_t> roadClasses;
};
