// The route search's open-list nodes and the process-wide pool they come
// from: 1000 nodes with a stack of free indexes; beyond them nodes come
// from the general heap (pool index OPENNODE_HEAP) and go back there. The
// pool has no lock: one search runs at a time.
#pragma once

#include <cstdint>

constexpr int32_t OPENNODE_POOL_SIZE = 1000;
constexpr int32_t OPENNODE_HEAP = 99999;

struct OpenNode {
    uint32_t cost = 0xFFFFFFFFu;  // the cost of reaching the far end of the edge
    int32_t predecessor = -1;     // -1 for a start edge
    int32_t edge = -1;
    int32_t tile = -1;
    OpenNode* firstChild = nullptr;
    OpenNode* nextSibling = nullptr;
    // The parent for a first child, else the left sibling.
    OpenNode* previous = nullptr;
    int32_t poolIndex = OPENNODE_HEAP;
};

class OpenNodePool {
public:
    static OpenNodePool& Instance();

    OpenNodePool();
    OpenNodePool(const OpenNodePool&) = delete;
    OpenNodePool& operator=(const OpenNodePool&) = delete;

    // The pooled node on top of the free stack (its fields as it left
    // them), or a cleared heap node when none is free.
    OpenNode* Take();
    void Return(OpenNode* node);

    int32_t FreeCount() const { return m_top + 1; }
    // Heap nodes handed out and not yet returned.
    int64_t HeapNodesInUse() const { return m_heapNodes; }

private:
    OpenNode m_nodes[OPENNODE_POOL_SIZE];
    int32_t m_free[OPENNODE_POOL_SIZE];
    int32_t m_top = OPENNODE_POOL_SIZE - 1;
    int64_t m_heapNodes = 0;
};
