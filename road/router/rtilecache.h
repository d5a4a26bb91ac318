// Decoded route tiles kept while a route is searched, up to a capacity in
// bytes. A tile that does not fit makes room by rings around the tile
// being added, the farthest ring first; its own ring is never evicted.
#pragma once

#include "road/router/RTile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class RTileCache {
public:
    // Disabled, empty, 1,024,000 bytes.
    RTileCache(int32_t rows, int32_t cols);
    virtual ~RTileCache();
    RTileCache(const RTileCache&) = delete;
    RTileCache& operator=(const RTileCache&) = delete;

    // 0 also clears the cache. A grid whose rows or columns are not
    // positive stays disabled.
    void SetEnabled(uint8_t flag);
    uint8_t IsEnabled() const { return m_enabled; }
    // kb x 1024 bytes for kb (taken unsigned) up to 9,999, else the
    // capacity stays; clears the cache either way.
    void SetCapacityKB(int32_t kb);
    int32_t GetUsedKB() const { return static_cast<int32_t>(m_usedBytes >> 10); }
    int32_t GetCapacityKB() const { return static_cast<int32_t>(m_capacityBytes / 1024); }
    uint32_t GetUsedBytes() const { return m_usedBytes; }
    uint32_t GetCapacityBytes() const { return m_capacityBytes; }
    void Clear();

    // Null when disabled or not cached.
    RTile* Lookup(int32_t tile);
    // 1 when the cache took the tile (and owns it), after at most 4 shrink
    // passes; 0 leaves it with the caller.
    int32_t Insert(int32_t tile, RTile* rtile);
    // Hands a cached tile to the caller; null when not cached.
    RTile* Take(int32_t tile);
    // Hands every cached tile to the caller, in ascending tile order.
    std::vector<std::unique_ptr<RTile>> TakeAll();
    void Remove(int32_t tile);
    // Rings of the cached tiles around the tile: max(|t div rows - s div
    // rows|, |t mod rows - s mod rows|), in ascending tile order.
    void computeNeighbourhood(int32_t tile);
    // Prints "shrinking cache" and evicts from the outermost ring inward
    // until 30 % of the used bytes are gone; the used bytes.
    virtual uint32_t Shrink(int32_t tile);

    int32_t GetRingCount() const { return m_ringCount; }
    // The tiles of ring r at the last computeNeighbourhood.
    std::vector<int32_t> GetRing(int32_t r) const;
    size_t GetTileCount() const { return m_tiles.size(); }
    bool Holds(int32_t tile) const { return m_tiles.count(tile) != 0; }

private:
    bool GridUsable() const { return m_rows > 0 && m_cols > 0; }

    uint8_t m_enabled = 0;
    uint32_t m_capacityBytes = 1024000;
    uint32_t m_usedBytes = 0;
    int32_t m_maxShrinkPasses = 3;
    float m_shrinkFraction = 0.3f;
    int32_t m_rows;
    int32_t m_cols;
    int32_t m_ringCount;
    // Only the rings that hold tiles: a damaged grid may claim millions.
    std::map<int32_t, std::vector<int32_t>> m_rings;
    uint8_t m_memoValid = 0;
    int32_t m_memoTile = 0;
    RTile* m_memoValue = nullptr;
    std::map<int32_t, std::unique_ptr<RTile>> m_tiles;
    // Tiles found lately, by the low bits of their number: a lookup that
    // misses the memo seldom searches the map.
    struct Recent {
        int32_t tile = -1;
        RTile* rtile = nullptr;
    };
    static constexpr size_t kRecent = 256;
    Recent m_recent[kRecent];
    Recent& RecentOf(int32_t tile) { return m_recent[static_cast<uint32_t>(tile) % kRecent]; }
};
