// The route search of one leg: a label-setting search over directed edges
// (a label is the cost of reaching the far end of an edge) inside the
// corridor the leg planner marked, from the start's two edges until an
// edge of the goal's link is settled; the predecessors go into the link
// store's tile slots. Then the two traces back from the goal link's edges
// and the cheaper one appended to the route result.
//
// Edge 2L - 2 leaves the attachment toward the link's first shape point and
// is charged the distance from the link's start (a), edge 2L - 1 the
// distance to its end (b). The start edge against the start direction is
// charged 50000 more. On legs of more than 10000 m, settling an edge closes
// its twin. An avoided link's edges are closed by the restrictions before
// the search.
#pragma once

#include "road/router/CRouteResult.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/LocatedPoint.h"

#include <cstdint>

class CRouteEngine;

// SearchRoute's results.
constexpr int32_t ROUTE_SEARCH_FOUND = 1;
constexpr int32_t ROUTE_SEARCH_NO_EDGES = 0;
constexpr int32_t ROUTE_SEARCH_NONE = -5;
// The charge of a start edge against the start direction (before the cost
// of the route type).
constexpr int32_t ROUTE_START_PENALTY = 50000;
// Legs longer than this (metres) close an edge's twin when it is settled.
constexpr int32_t ROUTE_LONG_LEG = 10000;
// Cancel and progress are asked every this many analysed edges.
constexpr int32_t ROUTE_PROGRESS_STEP = 9000;
// The totals of a trace that found no way.
constexpr int32_t ROUTE_TRACE_FAILED = 100000000;

// The cost of a start edge covering the stretch d of the start link
// (penalised: 50000 more before the route type's cost).
uint32_t StartEdgeCost(const CRouteOptions& options, const LINKRECORD& startRecord, float d, bool penalised);

// ROUTE_SEARCH_FOUND when an edge of the goal's link was settled (or start
// and goal share a usable link), ROUTE_SEARCH_NONE without a route (the open
// list ran empty, the shared link is refused, or the user cancelled),
// ROUTE_SEARCH_NO_EDGES for points without edges.
int32_t SearchRoute(const LocatedPoint& start, const LocatedPoint& goal, CRouteTileReader& reader,
                    CRouteEngine& engine);
// Traces from the goal edge x back to an edge of the start's link into the
// scratch result: 1, or 0 (totals 0 where a predecessor is missing).
int32_t TraceLegPath(int32_t x, const LocatedPoint& start, const LocatedPoint& goal, CRouteResult& trace,
                     CRouteTileReader& reader, CRouteEngine& engine);
// Both traces; the cheaper (ties to the backward edge's) appended to the
// result with its totals; with walking times every time of the result is
// recomputed. 0.
int32_t BuildLegResult(const LocatedPoint& start, const LocatedPoint& goal, CRouteResult& result,
                       CRouteTileReader& reader, CRouteEngine& engine);
