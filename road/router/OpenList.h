// The route search's open list: a pairing heap of OpenNodes with
// decrease-key, ordered by unsigned cost. The order in which equal costs
// pop follows from the link rule (an equal cost keeps the existing root on
// top) and the two-pass combination of a popped root's children.
#pragma once

#include "road/router/OpenNodePool.h"

#include <cstdint>
#include <vector>

class OpenList {
public:
    OpenList() = default;
    ~OpenList();
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;

    // A node from the pool with these values, linked with the root.
    OpenNode* Insert(uint32_t cost, int32_t predecessor, int32_t edge, int32_t tile);
    // Removes the minimum and hands back a copy of it in a node taken from
    // the pool (the caller returns it); null when the list is empty.
    OpenNode* Pop();
    // Lowers the node's cost to w (nothing when its cost is below w) and
    // links it with the root again.
    void Decrease(OpenNode* node, uint32_t w);
    // Returns every node of the heap to the pool.
    void Clear();

    bool Empty() const { return m_root == nullptr; }
    const OpenNode* Root() const { return m_root; }

    // The two trees linked: the one of lower cost becomes the parent
    // (the first on a tie); the winner, which takes the first's place.
    static OpenNode* Link(OpenNode* first, OpenNode* second);

private:
    OpenNode* Combine(OpenNode* firstChild);

    OpenNode* m_root = nullptr;
    std::vector<OpenNode*> m_scratch;
    std::vector<OpenNode*> m_release;
};
