/*
 * Keeps the cheapest node at the root of a tree whose nodes come from the shared pool. Insert and
 * Decrease hang a single tree on the root through Link, and Pop builds a new root from the removed
 * root's children through Combine. A node pointer from Insert stays good until that node is popped
 * or the list is cleared, because Pop hands out a copy and gives the original back.
 */
#include "road/router/OpenList.h"

#include <cstddef>

OpenList::~OpenList() { Clear(); }

OpenNode* OpenList::Link(OpenNode* first, OpenNode* second)
{
    // A first tree that loses must have no right siblings, since its nextSibling is overwritten
    // with second's children.
    if (second->cost < first->cost) {
        second->previous = first->previous;
        first->previous = second;
        first->nextSibling = second->firstChild;
        if (first->nextSibling != nullptr) {
            first->nextSibling->previous = first;
        }
        second->firstChild = first;
        return second;
    }
    second->previous = first;
    first->nextSibling = second->nextSibling;
    if (first->nextSibling != nullptr) {
        first->nextSibling->previous = first;
    }
    second->nextSibling = first->firstChild;
    if (second->nextSibling != nullptr) {
        second->nextSibling->previous = second;
    }
    first->firstChild = second;
    return first;
}

OpenNode* OpenList::Insert(uint32_t cost, int32_t predecessor, int32_t edge, int32_t tile)
{
    OpenNode* node = OpenNodePool::Instance().Take();
    node->cost = cost;
    node->predecessor = predecessor;
    node->edge = edge;
    node->tile = tile;
    node->firstChild = nullptr;
    node->nextSibling = nullptr;
    node->previous = nullptr;
    m_root = m_root == nullptr ? node : Link(m_root, node);
    return node;
}

OpenNode* OpenList::Combine(OpenNode* firstSibling)
{
    if (firstSibling->nextSibling == nullptr) {
        return firstSibling;
    }
    m_scratch.clear();
    for (OpenNode* n = firstSibling; n != nullptr;) {
        m_scratch.push_back(n);
        n->previous->nextSibling = nullptr;  // cut from its left neighbour (the parent for the first)
        n = n->nextSibling;
    }
    const std::size_t count = m_scratch.size();
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        m_scratch[i] = Link(m_scratch[i], m_scratch[i + 1]);
    }
    // i - 2 holds the last pair's tree; an odd last tree joins it.
    std::size_t j = i - 2;
    // Five children leave i = 4 and j = 2, so 2 + 3 == 5 links tree 4 onto tree 2; with four, j is
    // also 2 and nothing is left over.
    if (j + 3 == count) {
        m_scratch[j] = Link(m_scratch[j], m_scratch[j + 2]);
    }
    for (; j >= 2; j -= 2) {
        m_scratch[j - 2] = Link(m_scratch[j - 2], m_scratch[j]);
    }
    return m_scratch[0];
}

OpenNode* OpenList::Pop()
{
    if (m_root == nullptr) {
        return nullptr;
    }
    OpenNode* old = m_root;
    m_root = old->firstChild == nullptr ? nullptr : Combine(old->firstChild);
    OpenNode* copy = OpenNodePool::Instance().Take();
    copy->cost = old->cost;
    copy->predecessor = old->predecessor;
    copy->edge = old->edge;
    copy->tile = old->tile;
    copy->firstChild = nullptr;
    copy->nextSibling = nullptr;
    copy->previous = nullptr;
    OpenNodePool::Instance().Return(old);
    return copy;
}

void OpenList::Decrease(OpenNode* node, uint32_t w)
{
    // An equal cost goes on: the node is cut out and linked again, which can change the order
    // among equals.
    if (node->cost < w) {
        return;
    }
    node->cost = w;
    if (node == m_root) {
        return;
    }
    if (node->nextSibling != nullptr) {
        node->nextSibling->previous = node->previous;
    }
    if (node->previous->firstChild == node) {
        node->previous->firstChild = node->nextSibling;
    } else {
        node->previous->nextSibling = node->nextSibling;
    }
    // The node may become the root, which must have no siblings; its own children move with it.
    node->nextSibling = nullptr;
    m_root = Link(m_root, node);
}

void OpenList::Clear()
{
    // Iteratively: a long sibling chain would exhaust the stack.
    m_release.clear();
    if (m_root != nullptr) {
        m_release.push_back(m_root);
    }
    while (!m_release.empty()) {
        OpenNode* n = m_release.back();
        m_release.pop_back();
        if (n->firstChild != nullptr) {
            m_release.push_back(n->firstChild);
        }
        if (n->nextSibling != nullptr) {
            m_release.push_back(n->nextSibling);
        }
        // Returned only after its links are read, as a heap node is deleted here.
        OpenNodePool::Instance().Return(n);
    }
    m_root = nullptr;
}
