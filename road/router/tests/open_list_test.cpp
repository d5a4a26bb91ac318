// The route search's open list and its node pool: pop order by unsigned
// cost with the tie rules of the link and the two-pass combination,
// decrease-key, nodes beyond the pool from the heap, and a random run
// against a sorted reference; the open-edge map against an ordered map.
#include "road/router/OpenEdgeMap.h"
#include "road/router/OpenList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

std::vector<int32_t> popEdges(OpenList& open)
{
    std::vector<int32_t> edges;
    while (OpenNode* n = open.Pop()) {
        edges.push_back(n->edge);
        OpenNodePool::Instance().Return(n);
    }
    return edges;
}

TEST(OpenList, EqualCostsPopInTheOrderTheLinkRulesGive)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> costs;  // edge i gets costs[i]
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        // The root stays on top on a tie: the first inserted pops first.
        {"two equal", {5, 5}, {0, 1}},
        // Children are linked to the root newest first; pairing then keeps
        // the left tree of each pair on a tie.
        {"four equal", {5, 5, 5, 5}, {0, 3, 1, 2}},
        {"five equal", {7, 7, 7, 7, 7}, {0, 4, 2, 3, 1}},
        {"a lower one between", {5, 5, 3, 5}, {2, 3, 0, 1}},
        // Costs compare unsigned: 0xFFFFFFFF is the dearest.
        {"unsigned", {0xFFFFFFFFu, 0x7FFFFFFFu, 1}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        OpenList open;
        for (size_t i = 0; i < c.costs.size(); ++i) {
            open.Insert(c.costs[i], -1, static_cast<int32_t>(i), 0);
        }
        EXPECT_EQ(popEdges(open), c.order) << c.name;
    }
}

TEST(OpenList, DecreaseMovesANodeUpAndKeepsTheOthers)
{
    OpenList open;
    std::vector<OpenNode*> nodes;
    for (int32_t e = 0; e < 6; ++e) {
        nodes.push_back(open.Insert(static_cast<uint32_t>(10 + e), -1, e, 0));
    }
    open.Decrease(nodes[5], 3);   // below the root
    open.Decrease(nodes[3], 12);  // to node 2's cost: linked later, it stays on top of 2
    open.Decrease(nodes[4], 14);  // equal: cut and linked again
    open.Decrease(nodes[4], 20);  // higher: nothing
    EXPECT_EQ(nodes[4]->cost, 14u);
    EXPECT_EQ(popEdges(open), (std::vector<int32_t>{5, 0, 1, 3, 2, 4}));
}

TEST(OpenList, RandomRunPopsInCostOrderAndReturnsEveryNode)
{
    OpenNodePool& pool = OpenNodePool::Instance();
    const int32_t freeBefore = pool.FreeCount();
    std::mt19937 random(5);
    OpenList open;
    std::map<int32_t, OpenNode*> byEdge;
    std::map<int32_t, uint32_t> costs;
    int32_t next = 0;
    uint32_t last = 0;
    for (int step = 0; step < 20000; ++step) {
        const uint32_t r = random() % 10;
        if (r < 5) {
            const uint32_t c = last + random() % 50;
            byEdge[next] = open.Insert(c, -1, next, 0);
            costs[next] = c;
            ++next;
        } else if (r < 8 && !byEdge.empty()) {
            auto it = byEdge.begin();
            std::advance(it, random() % byEdge.size());
            const uint32_t c = std::max(last, it->second->cost - std::min<uint32_t>(it->second->cost, random() % 60));
            open.Decrease(it->second, c);
            costs[it->first] = std::min(costs[it->first], c);
        } else if (OpenNode* n = open.Pop()) {
            // The minimum of what is open, never below what popped before.
            uint32_t least = UINT32_MAX;
            for (const auto& [edge, cost] : costs) {
                least = std::min(least, cost);
            }
            EXPECT_EQ(n->cost, least) << "step " << step;
            EXPECT_EQ(n->cost, costs[n->edge]);
            EXPECT_GE(n->cost, last);
            last = n->cost;
            byEdge.erase(n->edge);
            costs.erase(n->edge);
            pool.Return(n);
        }
    }
    // Over 1000 open at once: the rest came from the heap.
    EXPECT_GT(byEdge.size(), 1000u);
    EXPECT_GT(pool.HeapNodesInUse(), 0);
    open.Clear();
    EXPECT_TRUE(open.Empty());
    EXPECT_EQ(pool.FreeCount(), freeBefore);
    EXPECT_EQ(pool.HeapNodesInUse(), 0);
}

TEST(OpenNodePool, HandsOutItsIndexesTopFirstThenHeapNodes)
{
    OpenNodePool pool;
    std::vector<OpenNode*> taken;
    for (int32_t i = 0; i < OPENNODE_POOL_SIZE; ++i) {
        taken.push_back(pool.Take());
        EXPECT_EQ(taken.back()->poolIndex, OPENNODE_POOL_SIZE - 1 - i);
    }
    EXPECT_EQ(pool.FreeCount(), 0);
    OpenNode* heap = pool.Take();
    EXPECT_EQ(heap->poolIndex, OPENNODE_HEAP);
    EXPECT_EQ(heap->cost, 0xFFFFFFFFu);
    EXPECT_EQ(heap->edge, -1);
    EXPECT_EQ(pool.HeapNodesInUse(), 1);
    pool.Return(heap);
    EXPECT_EQ(pool.HeapNodesInUse(), 0);
    pool.Return(taken[10]);
    EXPECT_EQ(pool.Take(), taken[10]);
    for (OpenNode* n : taken) {
        pool.Return(n);
    }
    // A node returned twice is held once: the stack never overflows.
    pool.Return(taken[0]);
    EXPECT_EQ(pool.FreeCount(), OPENNODE_POOL_SIZE);
}

// Edges entered, found and dropped in a random order (many sharing a home
// slot, the table growing past its first size) as an ordered map holds them.
TEST(OpenEdgeMap, FindsWhatAnOrderedMapHolds)
{
    std::vector<OpenNode> nodes(6000);
    std::mt19937 random(3);
    for (const int32_t spread : {100000, 4096, 64}) {
        OpenEdgeMap map;
        std::map<int32_t, OpenNode*> reference;
        for (int step = 0; step < 40000; ++step) {
            const int32_t edge = static_cast<int32_t>(random() % static_cast<uint32_t>(spread)) * 1024;
            const bool held = reference.count(edge) != 0;
            if (!held && reference.size() < nodes.size() && random() % 3 != 0) {
                OpenNode* node = &nodes[reference.size()];
                map.Insert(edge, node);
                reference[edge] = node;
            } else if (held) {
                EXPECT_EQ(map.Find(edge), reference[edge]);
                map.Erase(edge);
                reference.erase(edge);
            }
            EXPECT_EQ(map.Find(edge), held ? nullptr : reference.count(edge) != 0 ? reference[edge] : nullptr);
            ASSERT_EQ(map.Size(), reference.size());
        }
        for (const auto& [edge, node] : reference) {
            EXPECT_EQ(map.Find(edge), node);
        }
        map.Erase(-5);
        EXPECT_EQ(map.Size(), reference.size());
        map.Clear();
        EXPECT_EQ(map.Size(), 0u);
        EXPECT_EQ(map.Find(reference.empty() ? 0 : reference.begin()->first), nullptr);
    }
}

}  // namespace
