// The route search's open-edge map: the open-list node of each edge
// inserted and not yet settled, found by edge number. Open addressing with
// linear probing over a power-of-two table that grows at half full;
// removal shifts the following entries back, so no tombstones build up.
#pragma once

#include "road/router/OpenNodePool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OpenEdgeMap {
public:
    OpenEdgeMap();

    // The edge's node, null when the edge is not in the map.
    OpenNode* Find(int32_t edge) const;
    // Enters the edge (not in the map) with its node (not null).
    void Insert(int32_t edge, OpenNode* node);
    void Erase(int32_t edge);
    void Clear();
    size_t Size() const { return m_size; }

private:
    struct Slot {
        int32_t edge;
        OpenNode* node;  // null: the slot is free
    };
    size_t Home(int32_t edge) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_mask;
    size_t m_size = 0;
};
