/*
 * Runs one leg from its start edges to the goal link and appends the way found to the route
 * result. SearchRoute settles the cheapest open label first and leaves each settled edge's
 * predecessor in the link store; TraceLegPath follows those slots backwards, and BuildLegResult
 * picks between the two traces. The search must therefore come before the traces, with the same
 * points and nothing overwriting the slots between them. The corridor bits double as the closed
 * set: a search clears them as it goes, so the corridor has to be marked afresh before another
 * search.
 */
#include "road/router/RouteSearch.h"

#include "road/router/CRouteEngine.h"
#include "road/router/OpenEdgeMap.h"
#include "road/router/OpenList.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The two directed edges of link L are 2L - 2 and 2L - 1: for link 5 the twin of 8 is 9, and that
// of 9 is 8.
int32_t twinOf(int32_t edge) { return edge % 2 == 0 ? edge + 1 : edge - 1; }

// Toward zero, within 32 bits (0 for a value that is not a number).
int32_t trunc32(double v)
{
    // A NaN is the one value unequal to itself. It has to be caught here, since the clamp would
    // let it through to a cast whose result is undefined.
    if (!(v == v)) {
        return 0;
    }
    // The clamp comes before the cast because casting a double outside the int32 range is
    // undefined: 3e9 becomes 2147483647, while -2.7 simply becomes -2.
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

void addTo(int32_t& total, int64_t value)
{
    // The sum is formed in 64 bits, so a total sticks at the limit instead of wrapping: 2147483000
    // + 1000 gives 2147483647.
    total = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(total) + value,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

POINT attachment(const LocatedPoint& p) { return {p.attachX, p.attachY}; }

// The map points at nodes of the open list, so both are emptied together. A node already popped is
// no longer in the list; the caller hands it back to the pool first.
void releaseSearch(OpenList& open, OpenEdgeMap& openEdges)
{
    open.Clear();
    openEdges.Clear();
}

void reportProgress(ROUTEPROGRESSCALLBACK progress, int32_t analysed, int32_t n, int32_t d0)
{
    // Without corridor markings nothing can be measured against: 0.
    const int64_t percent = n != 0 ? 100 * static_cast<int64_t>(analysed) / n : 0;
    // Dividing before multiplying makes the covered distance move in tenths of the leg: 9000
    // analysed of 20000 with d0 = 50000 gives 45 percent, tenths = 4, covered 20000 and 30000
    // left.
    const int64_t tenths = n != 0 ? 10 * static_cast<int64_t>(analysed) / n : 0;
    const int64_t covered = tenths * d0 / 10;
    progress(static_cast<int32_t>(percent), analysed, static_cast<int32_t>(d0 - covered), static_cast<int32_t>(covered));
}

// One trace's appends.
class Trace {
public:
    Trace(CRouteResult& out, CRouteTileReader& reader, CRouteEngine& engine)
        : m_out(out), m_reader(reader), m_engine(engine), m_network(engine.GetNetwork()),
          m_options(engine.GetRouteOptions())
    {
    }

    LINKRECORD Load(int32_t edge)
    {
        LINKRECORD r;
        m_reader.LoadLink(&r, edge, m_network, m_options);
        return r;
    }

    // The link with its record's class, kind and successors.
    void AppendLink(int32_t link, const LINKRECORD& r)
    {
        // Lengths and times are not appended here. The caller must follow with AppendPart or
        // AppendWhole, or the per-link lists get different sizes.
        m_out.links.push_back(link);
        m_out.roadClasses.push_back(r.roadType);
        m_out.linkKinds.push_back(r.linkKind);
        std::vector<int32_t> links;
        std::vector<uint8_t> classes;
        for (uint8_t i = 0; i < r.successorCount && i < ROUTE_MAX_CONNECTIONS; ++i) {
            classes.push_back(m_reader.GetLinkRoadTypeInLevel(r.successors[i], m_network, m_options));
            links.push_back(EdgeToLink(r.successors[i]));
        }
        // A link without successors still adds an empty list, so index i means the same link in
        // every per-link list.
        m_out.successorLinks.push_back(std::move(links));
        m_out.successorClasses.push_back(std::move(classes));
    }

    // The share h / (a + b) of the record's length, and its time at the
    // class speed, in single precision.
    void AppendPart(float h, float a, float b, const LINKRECORD& r)
    {
        // With h = 30, a = 30, b = 70 and a record length of 250 this gives 75. The sum a + b must
        // not be 0, which TraceLegPath tests before each call.
        const int32_t length = trunc32(h * static_cast<float>(r.length) / (a + b));
        const int32_t time = trunc32(static_cast<float>(length) / static_cast<float>(Speed(r.roadType)));
        Append(length, time);
    }

    // The fraction of each link's time is dropped, not carried over: length 250 at speed 20 counts
    // 12.
    void AppendWhole(const LINKRECORD& r) { Append(r.length, r.length / Speed(r.roadType)); }

    // Clears the totals only; entries already appended stay in the lists. The trace's return value
    // of 0 is what makes BuildLegResult set it aside.
    void Fail()
    {
        m_out.totalLength = 0;
        m_out.totalTime = 0;
    }

private:
    // The planner never holds a speed of 0.
    int32_t Speed(uint8_t roadType) const { return std::max<int32_t>(m_engine.GetRoadClassSpeed(roadType), 1); }

    void Append(int32_t length, int32_t time)
    {
        m_out.linkLengths.push_back(length);
        m_out.linkTimes.push_back(time);
        addTo(m_out.totalLength, length);
        addTo(m_out.totalTime, time);
    }

    // Borrowed references: all of them must outlive the trace.
    CRouteResult& m_out;
    CRouteTileReader& m_reader;
    CRouteEngine& m_engine;
    CRoadNetwork* m_network;
    const CRouteOptions* m_options;
};

template <typename T>
void reverseList(std::vector<T>& list)
{
    std::reverse(list.begin(), list.end());
}

}  // namespace

uint32_t StartEdgeCost(const CRouteOptions& options, const LINKRECORD& startRecord, float d, bool penalised)
{
    // Summed in 64 bits because trunc32 may already return the int32 maximum, to which the penalty
    // could not be added. A negative stretch counts as 0; 120.7 with the penalty becomes 50120,
    // which is then priced like a length.
    const int64_t stretch = std::max<int64_t>(trunc32(d), 0) + (penalised ? ROUTE_START_PENALTY : 0);
    return static_cast<uint32_t>(options.GetCost(startRecord.linkKind,
                                                 static_cast<int32_t>(std::min<int64_t>(stretch, INT32_MAX)),
                                                 startRecord.roadType));
}

int32_t SearchRoute(const LocatedPoint& start, const LocatedPoint& goal, CRouteTileReader& reader,
                    CRouteEngine& engine)
{
    if (start.forwardEdge < 0 || (goal.forwardEdge < 0 && goal.backwardEdge < 0)) {
        return ROUTE_SEARCH_NO_EDGES;
    }
    CRoadNetwork* network = engine.GetNetwork();
    const CRouteOptions* options = engine.GetRouteOptions();
    if (network == nullptr || options == nullptr) {
        return ROUTE_SEARCH_NO_EDGES;
    }
    CLinkStore& store = network->GetLinkStore();
    // The distance between the attachments, not along roads. It decides whether twins are closed
    // and scales the progress report; it does not enter the labels.
    const int32_t d0 = PointDistance(attachment(start), attachment(goal), store.IsGeographic());
    OpenNodePool& pool = OpenNodePool::Instance();
    OpenList open;
    OpenEdgeMap openEdges;
    LINKRECORD startRecord;
    // One record serves both start edges, as their cost needs only the link's kind and road class.
    reader.LoadLink(&startRecord, start.forwardEdge, network, options);

    // With both points on one link nothing is searched and no slot is written; TraceLegPath
    // handles this case without reading slots.
    if (start.link == goal.link) {
        return options->IsRoadTypeAllowed(startRecord.roadType, 0, static_cast<uint8_t>(startRecord.difficulty)) != 0
                   ? ROUTE_SEARCH_FOUND
                   : ROUTE_SEARCH_NONE;
    }

    // The forward edge is penalised for DIRECTION_WITH, the backward one for DIRECTION_AGAINST,
    // and neither for another value. With 30 from the start, 70 to the end and DIRECTION_WITH, the
    // edges are charged for 50030 and 70.
    const struct {
        int32_t edge;
        float stretch;
        bool penalised;
    } starts[2] = {{start.forwardEdge, start.distanceFromStart, start.direction == DIRECTION_WITH},
                   {start.backwardEdge, start.distanceToEnd, start.direction == DIRECTION_AGAINST}};
    for (const auto& s : starts) {
        // A start edge outside the corridor is left out. If both are, the first Pop finds nothing
        // and the search ends with ROUTE_SEARCH_NONE.
        if (store.IsInCorridor(s.edge) != 0) {
            const uint32_t cost = StartEdgeCost(*options, startRecord, s.stretch, s.penalised);
            // The predecessor -1 marks the beginning of a chain. Clearing the bit straight
            // afterwards keeps the successor loop from giving a start edge another cost or
            // predecessor.
            openEdges.Insert(s.edge, open.Insert(cost, -1, s.edge, startRecord.tile));
            store.SetCorridorBit(s.edge, 0);
        }
    }

    const ROUTECANCELCALLBACK cancel = engine.GetCancelCallback();
    const ROUTEPROGRESSCALLBACK progress = engine.GetProgressCallback();
    int32_t analysed = 0;
    OpenNode* previous = nullptr;
    LINKRECORD record;
    for (;;) {
        ++analysed;
        // The node settled in the turn before is retired here, ahead of the next Pop, so it also
        // gets back to the pool when that Pop finds the list empty. Its edge is already closed, so
        // taking it out of the map cannot reopen it.
        if (previous != nullptr) {
            store.SetTileSlot(previous->edge, previous->predecessor, previous->tile);
            openEdges.Erase(previous->edge);
            pool.Return(previous);
            previous = nullptr;
        }
        OpenNode* p = open.Pop();
        if (p == nullptr) {
            releaseSearch(open, openEdges);
            return ROUTE_SEARCH_NONE;
        }
        const int32_t e = p->edge;
        // Closes the edge: the loop below skips successors whose bit is clear, so a settled edge
        // gets no new label.
        store.SetCorridorBit(e, 0);
        // A twin already in the open list keeps its node and is still settled in its turn; the
        // cleared bit only stops new or cheaper labels. A leg of exactly 10000 m leaves twins
        // open.
        if (d0 > ROUTE_LONG_LEG) {
            store.SetCorridorBit(twinOf(e), 0);
        }
        reader.LoadLink(&record, e, network, options);
        for (uint8_t i = 0; i < record.successorCount && i < ROUTE_MAX_CONNECTIONS; ++i) {
            const int32_t s = record.successors[i];
            if (store.IsInCorridor(s) == 0) {
                continue;
            }
            // Of the successor's record only its cost and tile count here.
            int32_t tile = 0;
            // The label includes the successor's own cost. With p at 500 and a cost of 120, w is
            // 620: a node at 700 is lowered to 620, while one at 600 or 620 keeps its predecessor.
            const uint32_t w = p->cost + reader.LoadLinkCost(s, network, options, &tile);
            OpenNode* n = openEdges.Find(s);
            if (n == nullptr) {
                openEdges.Insert(s, open.Insert(w, e, s, tile));
            } else if (w < n->cost) {
                // Predecessor and cost must change together, or the trace would follow a way the
                // cost does not belong to. The tile stays, as it depends on s alone.
                n->predecessor = e;
                open.Decrease(n, w);
            }
        }
        // If the 9000th edge has no successors, the callbacks are not asked until the 18000th.
        if (record.successorCount > 0 && analysed % ROUTE_PROGRESS_STEP == 0) {
            // Only the low 16 bits of the answer count. A cancelled search returns the same value
            // as one that found no route.
            if (cancel != nullptr && static_cast<uint16_t>(cancel()) != 0) {
                pool.Return(p);
                releaseSearch(open, openEdges);
                return ROUTE_SEARCH_NONE;
            }
            if (progress != nullptr) {
                reportProgress(progress, analysed, store.GetCorridorLinkCount(), d0);
            }
        }
        // Tested when the edge is settled, not when it is first opened, because an open label can
        // still become cheaper.
        if (EdgeToLink(e) == goal.link) {
            // The slot is written here because the next turn, which does it for other settled
            // nodes, does not come.
            store.SetTileSlot(e, p->predecessor, p->tile);
            std::printf(" Total analysed links = %d\n", analysed);
            pool.Return(p);
            releaseSearch(open, openEdges);
            return ROUTE_SEARCH_FOUND;
        }
        previous = p;
    }
}

int32_t TraceLegPath(int32_t x, const LocatedPoint& start, const LocatedPoint& goal, CRouteResult& trace,
                     CRouteTileReader& reader, CRouteEngine& engine)
{
    Trace t(trace, reader, engine);
    // Read from the forward edge whichever edge x is; length, kind and class belong to the link.
    const LINKRECORD goalRecord = t.Load(goal.forwardEdge);
    const float goalSpan = goal.distanceFromStart + goal.distanceToEnd;

    if (start.link == goal.link) {
        if (goalSpan == 0.0f) {
            return 0;
        }
        // One entry in every per-link list, as for any other link.
        t.AppendLink(start.link, goalRecord);
        // Measured from the end that makes h positive: start at 80/20 and goal at 30/70 gives 80 -
        // 30 = 50, and the points swapped give 70 - 20 = 50.
        const float h = start.distanceToEnd <= goal.distanceToEnd ? start.distanceFromStart - goal.distanceFromStart
                                                                  : start.distanceToEnd - goal.distanceToEnd;
        t.AppendPart(h, goal.distanceFromStart, goal.distanceToEnd, goalRecord);
        trace.legEdges.push_back(x);
        trace.legEdges.push_back(x);
        return 1;
    }

    t.AppendLink(EdgeToLink(x), goalRecord);
    if (goalSpan == 0.0f) {
        return 0;
    }
    // The forward edge runs toward the link's first point, so a route arriving on it enters at the
    // far end and covers the distance to the end. With 30/70 on a link of length 200 that is 140,
    // on the backward edge 60.
    t.AppendPart(x == goal.forwardEdge ? goal.distanceToEnd : goal.distanceFromStart, goal.distanceFromStart,
                 goal.distanceToEnd, goalRecord);

    CLinkStore& store = engine.GetNetwork()->GetLinkStore();
    int32_t p = store.GetTileSlot(x);
    // Predecessors of one search never loop; damaged slots are not trusted
    // beyond the network's directed ids.
    int64_t steps = 2 * static_cast<int64_t>(store.GetLinkCount()) + 2;
    // A negative slot means no predecessor was recorded for this goal edge, so the trace fails.
    if (p < 0) {
        t.Fail();
        return 0;
    }
    // The goal link is already in the lists, and either edge of the start link ends the walk. The
    // start link is appended below, since only part of it is travelled.
    while (EdgeToLink(p) != start.link) {
        const LINKRECORD r = t.Load(p);
        t.AppendLink(EdgeToLink(p), r);
        t.AppendWhole(r);
        p = store.GetTileSlot(p);
        // The step limit ends a walk caught in a circle: with 100 links at most 202 further slots
        // are followed.
        if (p < 0 || --steps < 0) {
            t.Fail();
            return 0;
        }
    }

    // The start link's record of the edge the route takes on it: its
    // successors are those where the route leaves it (its length, class
    // and kind are the link's either way).
    const LINKRECORD startRecord = t.Load(p);
    t.AppendLink(EdgeToLink(p), startRecord);
    if (start.distanceFromStart + start.distanceToEnd == 0.0f) {
        return 0;
    }
    // The mirror of the goal piece: leaving on the forward edge covers the distance from the
    // link's start.
    t.AppendPart(p == start.forwardEdge ? start.distanceFromStart : start.distanceToEnd, start.distanceFromStart,
                 start.distanceToEnd, startRecord);
    // Pushed in travel order, start edge first, so this list is not reversed below.
    trace.legEdges.push_back(p);
    trace.legEdges.push_back(x);

    // The walk ran from goal to start. All seven per-link lists must be turned round together, or
    // an index would mix data of different links.
    reverseList(trace.links);
    reverseList(trace.linkLengths);
    reverseList(trace.linkTimes);
    reverseList(trace.linkKinds);
    reverseList(trace.roadClasses);
    reverseList(trace.successorLinks);
    reverseList(trace.successorClasses);
    return 1;
}

int32_t BuildLegResult(const LocatedPoint& start, const LocatedPoint& goal, CRouteResult& result,
                       CRouteTileReader& reader, CRouteEngine& engine)
{
    CRouteResult traces[2];
    const int32_t edges[2] = {goal.forwardEdge, goal.backwardEdge};
    for (int i = 0; i < 2; ++i) {
        if (TraceLegPath(edges[i], start, goal, traces[i], reader, engine) == 0) {
            traces[i].totalLength = ROUTE_TRACE_FAILED;
            traces[i].totalTime = ROUTE_TRACE_FAILED;
        }
    }
    // With no usable trace the totals of the whole result become 0, earlier legs included, while
    // its lists stay. The return value is 0 on success too, so a caller has to look at the totals.
    if (traces[0].totalLength == ROUTE_TRACE_FAILED && traces[1].totalLength == ROUTE_TRACE_FAILED) {
        result.totalLength = 0;
        result.totalTime = 0;
        return 0;
    }
    const CRouteOptions* options = engine.GetRouteOptions();
    const bool fastest = options->GetRouteType() == ROUTETYPE_FASTEST;
    // A failed trace carries ROUTE_TRACE_FAILED in both totals and so loses to a smaller one. Any
    // route type other than fastest compares lengths.
    const bool forwardWins = fastest ? traces[0].totalTime < traces[1].totalTime
                                     : traces[0].totalLength < traces[1].totalLength;
    const CRouteResult& chosen = forwardWins ? traces[0] : traces[1];
    addTo(result.totalLength, chosen.totalLength);
    addTo(result.totalTime, chosen.totalTime);
    result.AppendLists(chosen);
    // Runs after the choice, which still used the class speeds. It covers the links of earlier
    // legs as well, and the total comes from the total length, not from the truncated times: two
    // links of 100 at factor 1.5 get 66 each but a total of 133.
    if (options->GetWalkTimes() == 1) {
        const double factor = options->GetSpeedFactor();
        for (size_t i = 0; i < result.linkTimes.size() && i < result.linkLengths.size(); ++i) {
            result.linkTimes[i] = trunc32(result.linkLengths[i] / factor);
        }
        result.totalTime = trunc32(result.totalLength / factor);
    }
    return 0;
}
