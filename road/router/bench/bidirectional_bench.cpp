// The router's request against a plain bidirectional Dijkstra over the
// same graph, in one run: the route grid of 225 x 225 crossings 250 m
// apart (100,800 links, 361 tiles of 3 km) with the road modes' class
// hierarchy (arg 0) or every link of class 0 (arg 1), the same 200 pairs
// of link middles 5 to 60 km apart as the route benchmarks, fastest in
// travel mode 3 at the default tile cache (2000 KB). Per pair the router's
// SetRoutePoints and Calculate, then the Dijkstra from the router's
// attached start edges (charged their stretches) to the first edge of the
// goal link, every class open, over the checks' graph and costs
// (tools/roadnet/reference.h) held in flat arrays: a binary heap each way,
// the side of the lower top expanded, stopped when the two tops together
// reach the best meeting. Counters: the ratio of the router's time to the
// Dijkstra's (the goal: at most 1), the milliseconds of each, the edges
// the Dijkstra settled, the router's cost over the optimum, the tiles it
// decoded, the most heap the router held above what it held before a
// request, the tiles it keeps between requests counted in (KB, through the
// program's operator new; 0 under the address sanitizer), and
// same_as_before 1 when every route, link for link with its lengths,
// times, kinds, classes, successors and end shapes, matches the digest of
// the routes the router gave before it was sped up.
#include "road/router/CRouteTileReader.h"
#include "road/router/bench/bench_support.h"
#include "road/router/bench/route_grid.h"
#include "tools/roadnet/reference.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>
#include <queue>
#include <vector>

namespace {

std::atomic<size_t> g_heapLive{0};
std::atomic<size_t> g_heapPeak{0};

}  // namespace

// The program's heap counted: bytes live and their peak (not under the
// address sanitizer, whose allocator stays as it is).
#ifndef __SANITIZE_ADDRESS__
void* operator new(size_t n)
{
    void* p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const size_t live = g_heapLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t peak = g_heapPeak.load(std::memory_order_relaxed);
    while (live > peak && !g_heapPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

// The pair of the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        g_heapLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

#pragma GCC diagnostic pop

void operator delete(void* p, size_t) noexcept { operator delete(p); }

void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
#endif

namespace {

// The routes' digest before the router was sped up, per grid variant.
constexpr uint64_t kRecordedDigests[2] = {0x497e3213d95543e1ull, 0x0525844f38ed54b8ull};

// A bidirectional Dijkstra over the reference's graph: directed ids as
// edges, an edge's label the cost up to its far end.
class Bidirectional {
public:
    explicit Bidirectional(const roadnet::RouteReference& reference)
    {
        const int32_t n = reference.DirectedCount();
        m_cost.resize(static_cast<size_t>(n));
        m_outBegin.assign(static_cast<size_t>(n) + 1, 0);
        m_inBegin.assign(static_cast<size_t>(n) + 1, 0);
        for (int32_t e = 0; e < n; ++e) {
            m_cost[static_cast<size_t>(e)] = reference.LinkCost(e / 2 + 1);
            const int32_t* s = nullptr;
            const int32_t k = reference.Successors(e, &s);
            m_outBegin[static_cast<size_t>(e) + 1] = m_outBegin[static_cast<size_t>(e)] + k;
            for (int32_t i = 0; i < k; ++i) {
                ++m_inBegin[static_cast<size_t>(s[i]) + 1];
            }
        }
        for (int32_t e = 0; e < n; ++e) {
            m_inBegin[static_cast<size_t>(e) + 1] += m_inBegin[static_cast<size_t>(e)];
        }
        m_out.resize(static_cast<size_t>(m_outBegin.back()));
        m_in.resize(static_cast<size_t>(m_inBegin.back()));
        std::vector<int32_t> fill(m_inBegin.begin(), m_inBegin.end() - 1);
        for (int32_t e = 0; e < n; ++e) {
            const int32_t* s = nullptr;
            const int32_t k = reference.Successors(e, &s);
            std::copy_n(s, k, m_out.begin() + m_outBegin[static_cast<size_t>(e)]);
            for (int32_t i = 0; i < k; ++i) {
                m_in[static_cast<size_t>(fill[static_cast<size_t>(s[i])]++)] = e;
            }
        }
        for (Side& side : m_sides) {
            side.label.assign(static_cast<size_t>(n), kNone);
            side.settled.assign(static_cast<size_t>(n), 0);
        }
    }

    // The cost from the start edges (with their first costs) to the far end
    // of the cheaper goal edge; the start edges are never entered again.
    int64_t Search(const int32_t starts[2], const int64_t startCosts[2], const int32_t goals[2])
    {
        for (Side& side : m_sides) {
            side.Reset();
        }
        m_closed[0] = starts[0];
        m_closed[1] = starts[1];
        m_best = kNone;
        for (int i = 0; i < 2; ++i) {
            Reach(0, starts[i], startCosts[i]);
            Reach(1, goals[i], 0);
        }
        while (!m_sides[0].queue.empty() && !m_sides[1].queue.empty()) {
            const int64_t top0 = m_sides[0].queue.top().first;
            const int64_t top1 = m_sides[1].queue.top().first;
            if (top0 + top1 >= m_best) {
                break;
            }
            Expand(top0 <= top1 ? 0 : 1);
        }
        return m_best;
    }
    int64_t Settled() const { return m_settled; }

private:
    static constexpr int64_t kNone = std::numeric_limits<int64_t>::max() / 4;
    using Entry = std::pair<int64_t, int32_t>;

    struct Side {
        std::vector<int64_t> label;
        std::vector<uint8_t> settled;
        std::vector<int32_t> touched;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        void Reset()
        {
            for (int32_t e : touched) {
                label[static_cast<size_t>(e)] = kNone;
                settled[static_cast<size_t>(e)] = 0;
            }
            touched.clear();
            queue = {};
        }
    };

    // Side 0 labels an edge with the cost to its far end, side 1 with the
    // cost from there to the goal.
    void Reach(int s, int32_t e, int64_t w)
    {
        Side& side = m_sides[s];
        int64_t& l = side.label[static_cast<size_t>(e)];
        if (w >= l) {
            return;
        }
        if (l == kNone) {
            side.touched.push_back(e);
        }
        l = w;
        side.queue.push({w, e});
        const int64_t other = m_sides[1 - s].label[static_cast<size_t>(e)];
        if (other != kNone) {
            m_best = std::min(m_best, w + other);
        }
    }

    void Expand(int s)
    {
        Side& side = m_sides[s];
        const auto [w, e] = side.queue.top();
        side.queue.pop();
        if (side.settled[static_cast<size_t>(e)] != 0 || w != side.label[static_cast<size_t>(e)]) {
            return;
        }
        side.settled[static_cast<size_t>(e)] = 1;
        ++m_settled;
        if (s == 0) {
            for (int32_t i = m_outBegin[static_cast<size_t>(e)]; i < m_outBegin[static_cast<size_t>(e) + 1]; ++i) {
                const int32_t next = m_out[static_cast<size_t>(i)];
                if (next != m_closed[0] && next != m_closed[1]) {
                    Reach(0, next, w + m_cost[static_cast<size_t>(next)]);
                }
            }
        } else {
            const int64_t through = w + m_cost[static_cast<size_t>(e)];
            for (int32_t i = m_inBegin[static_cast<size_t>(e)]; i < m_inBegin[static_cast<size_t>(e) + 1]; ++i) {
                Reach(1, m_in[static_cast<size_t>(i)], through);
            }
        }
    }

    std::vector<int64_t> m_cost;
    std::vector<int32_t> m_outBegin, m_out, m_inBegin, m_in;
    Side m_sides[2];
    int32_t m_closed[2] = {-1, -1};
    int64_t m_best = kNone;
    int64_t m_settled = 0;
};

void addRoute(BenchDigest& digest, int32_t found, const CRouteResult& r)
{
    digest.Add(found);
    digest.Add(r.links);
    digest.Add(r.linkLengths);
    digest.Add(r.linkTimes);
    digest.Add(r.totalLength);
    digest.Add(r.totalTime);
    digest.Add(r.legEdges);
    digest.Add(r.linkKinds);
    digest.Add(r.roadClasses);
    for (const std::vector<int32_t>& s : r.successorLinks) {
        digest.Add(s);
    }
    for (const std::vector<uint8_t>& s : r.successorClasses) {
        digest.Add(s);
    }
    for (const std::vector<POLYLINE>* shapes : {&r.startShapes, &r.endShapes}) {
        for (const POLYLINE& line : *shapes) {
            digest.Add(line.size());
            for (const POINT& p : line) {
                digest.Add(p.x);
                digest.Add(p.y);
            }
        }
    }
}

// Arg: 0 the class hierarchy, 1 every link of class 0.
void RouterAgainstBidirectionalDijkstra(benchmark::State& state)
{
    static std::unique_ptr<RouteGrid> grids[2];
    static std::unique_ptr<Bidirectional> searches[2];
    const int variant = state.range(0) == 0 ? 0 : 1;
    if (grids[variant] == nullptr) {
        grids[variant] = std::make_unique<RouteGrid>(variant == 0);
        searches[variant] = std::make_unique<Bidirectional>(*grids[variant]->reference);
    }
    RouteGrid& grid = *grids[variant];
    Bidirectional& dijkstra = *searches[variant];
    CRouteTileReader& reader = CRouteTileReader::Instance();
    reader.LoadClassZeroIndex(grid.network->GetTileIndex());
    QuietStdout quiet;
    using Clock = std::chrono::steady_clock;
    std::vector<double> routerMs;
    std::vector<double> dijkstraMs;
    double overOptimum = 0.0;
    size_t heapPeak = 0;
    BenchDigest digest;
    const int64_t settledBefore = dijkstra.Settled();
    const int64_t decodesBefore = reader.GetDecodeCount();
    size_t next = 0;
    for (auto _ : state) {
        const auto& [p, q] = grid.pairs[next++ % grid.pairs.size()];
        g_heapPeak.store(g_heapLive.load());
        // The tiles the router keeps between requests count as its own.
        const size_t before = g_heapLive.load() - static_cast<size_t>(reader.GetRetainedBytes());
        const Clock::time_point t0 = Clock::now();
        const int32_t found = grid.engine.SetRoutePoints({p, q}) == 1 ? grid.engine.Calculate(0) : 0;
        const Clock::time_point t1 = Clock::now();
        state.PauseTiming();
        heapPeak = std::max(heapPeak, g_heapPeak.load() - before);
        const CRouteResult& r = grid.engine.GetResult();
        addRoute(digest, found, r);
        const LocatedPoint& s = grid.engine.GetLocatedPoints()[0];
        const LocatedPoint& g = grid.engine.GetLocatedPoints()[1];
        const int32_t starts[2] = {s.forwardEdge, s.backwardEdge};
        const int64_t startCosts[2] = {grid.reference->StretchCost(s.link, static_cast<int64_t>(s.distanceFromStart)),
                                       grid.reference->StretchCost(s.link, static_cast<int64_t>(s.distanceToEnd))};
        const int32_t goals[2] = {g.forwardEdge, g.backwardEdge};
        state.ResumeTiming();
        const Clock::time_point t2 = Clock::now();
        const int64_t optimum = dijkstra.Search(starts, startCosts, goals);
        const Clock::time_point t3 = Clock::now();
        state.PauseTiming();
        benchmark::DoNotOptimize(optimum);
        if (found == 1 && r.links.size() >= 2) {
            routerMs.push_back(1000.0 * std::chrono::duration<double>(t1 - t0).count());
            dijkstraMs.push_back(1000.0 * std::chrono::duration<double>(t3 - t2).count());
            // The router's cost as its search counts it: the start stretch,
            // then every link whole up to the goal link's far end.
            int64_t cost = grid.reference->StretchCost(r.links.front(), r.linkLengths.front());
            for (size_t k = 1; k < r.links.size(); ++k) {
                cost += grid.reference->LinkCost(r.links[k]);
            }
            overOptimum += static_cast<double>(cost) / static_cast<double>(std::max<int64_t>(optimum, 1));
        }
        state.ResumeTiming();
    }
    reader.ReleaseClassZeroTable();
    const auto total = [](const std::vector<double>& v) {
        double sum = 0.0;
        for (double x : v) {
            sum += x;
        }
        return sum;
    };
    const auto median = [](std::vector<double> v) {
        if (v.empty()) {
            return 0.0;
        }
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double routes = static_cast<double>(std::max<size_t>(routerMs.size(), 1));
    state.counters["routes"] = static_cast<double>(routerMs.size());
    state.counters["ratio"] = total(dijkstraMs) > 0.0 ? total(routerMs) / total(dijkstraMs) : 0.0;
    state.counters["router_ms"] = total(routerMs) / routes;
    state.counters["router_median_ms"] = median(routerMs);
    state.counters["dijkstra_ms"] = total(dijkstraMs) / routes;
    state.counters["dijkstra_median_ms"] = median(dijkstraMs);
    state.counters["dijkstra_settled"] = static_cast<double>(dijkstra.Settled() - settledBefore) / routes;
    state.counters["cost/optimum"] = overOptimum / routes;
    state.counters["router_heap_KB"] = static_cast<double>(heapPeak) / 1024.0;
    state.counters["decodes/route"] = static_cast<double>(reader.GetDecodeCount() - decodesBefore) / routes;
    const bool same = state.iterations() == static_cast<benchmark::IterationCount>(grid.pairs.size()) &&
                      digest.Value() == kRecordedDigests[variant];
    if (!same) {
        std::fprintf(stderr, "routes digest 0x%016llx\n", static_cast<unsigned long long>(digest.Value()));
    }
    state.counters["same_as_before"] = same ? 1 : 0;
}
BENCHMARK(RouterAgainstBidirectionalDijkstra)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
