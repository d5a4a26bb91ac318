/*
 * Keeps a hash table from edge numbers to nodes, without owning the nodes. Lookup, insertion and
 * removal start at the edge's home slot and walk forward, wrapping at the table's end. These walks
 * end because the table stays at most half full, so a free slot turns up.
 */
#include "road/router/OpenEdgeMap.h"

namespace {

constexpr size_t kInitialSlots = 1024;

}  // namespace

OpenEdgeMap::OpenEdgeMap() : m_slots(kInitialSlots, Slot{0, nullptr}), m_mask(kInitialSlots - 1) {}

size_t OpenEdgeMap::Home(int32_t edge) const
{
    return static_cast<size_t>((static_cast<uint32_t>(edge) * 0x9E3779B1u) >> 7) & m_mask;
}

OpenNode* OpenEdgeMap::Find(int32_t edge) const
{
    for (size_t i = Home(edge);; i = (i + 1) & m_mask) {
        const Slot& s = m_slots[i];
        if (s.node == nullptr) {
            return nullptr;
        }
        if (s.edge == edge) {
            return s.node;
        }
    }
}

void OpenEdgeMap::Insert(int32_t edge, OpenNode* node)
{
    // The 513th entry in 1024 slots gives 2 x 513 = 1026, so the table doubles before the entry
    // goes in.
    if (2 * (m_size + 1) > m_slots.size()) {
        Grow();
    }
    size_t i = Home(edge);
    while (m_slots[i].node != nullptr) {
        i = (i + 1) & m_mask;
    }
    m_slots[i] = {edge, node};
    ++m_size;
}

void OpenEdgeMap::Erase(int32_t edge)
{
    size_t i = Home(edge);
    while (m_slots[i].node != nullptr && m_slots[i].edge != edge) {
        i = (i + 1) & m_mask;
    }
    if (m_slots[i].node == nullptr) {
        return;
    }
    // Entries after the hole move back into it unless they sit between
    // their home slot and the hole already.
    for (size_t j = (i + 1) & m_mask; m_slots[j].node != nullptr; j = (j + 1) & m_mask) {
        const size_t home = Home(m_slots[j].edge);
        // With the hole at 5, an entry at 7 whose home is 4 moves (3 >= 2), while one whose home
        // is 6 stays (1 < 2), since a search for it does not pass slot 5.
        if (((j - home) & m_mask) >= ((j - i) & m_mask)) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = {0, nullptr};
    --m_size;
}

void OpenEdgeMap::Clear()
{
    if (m_size != 0) {
        std::vector<Slot>(kInitialSlots, Slot{0, nullptr}).swap(m_slots);
        m_mask = kInitialSlots - 1;
        m_size = 0;
    }
}

void OpenEdgeMap::Grow()
{
    std::vector<Slot> old(2 * m_slots.size(), Slot{0, nullptr});
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_size = 0;
    for (const Slot& s : old) {
        if (s.node != nullptr) {
            Insert(s.edge, s.node);
        }
    }
}
