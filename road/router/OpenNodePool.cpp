/*
 * Hands out nodes from a fixed array through a stack of free indexes and falls back to new when
 * the stack is empty.
 */
#include "road/router/OpenNodePool.h"

OpenNodePool& OpenNodePool::Instance()
{
    static OpenNodePool pool;
    return pool;
}

OpenNodePool::OpenNodePool()
{
    for (int32_t i = 0; i < OPENNODE_POOL_SIZE; ++i) {
        m_free[i] = i;
    }
}

OpenNode* OpenNodePool::Take()
{
    if (m_top >= 0) {
        const int32_t i = m_free[m_top--];
        // Return tells pooled nodes from heap nodes by this index, so callers must leave it alone.
        m_nodes[i].poolIndex = i;
        return &m_nodes[i];
    }
    ++m_heapNodes;
    return new OpenNode();
}

void OpenNodePool::Return(OpenNode* node)
{
    if (node == nullptr) {
        return;
    }
    if (node->poolIndex == OPENNODE_HEAP) {
        --m_heapNodes;
        delete node;
        return;
    }
    // A full stack takes no index more: a node returned twice is held once.
    if (m_top + 1 < OPENNODE_POOL_SIZE) {
        m_free[++m_top] = node->poolIndex;
    }
}
