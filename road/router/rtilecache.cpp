/*
 * Holds tiles in an ordered map that owns them and keeps their summed size within a capacity. A
 * lookup tries a one-entry memo, then a 256-slot table, then the map. The first two hold bare
 * pointers, so a tile must leave through Take or Clear, which also reset them. Insert calls Shrink
 * until the new tile fits, and Shrink evicts by the rings that computeNeighbourhood has just
 * sorted the tiles into.
 */
#include "road/router/rtilecache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

RTileCache::RTileCache(int32_t rows, int32_t cols) : m_rows(rows), m_cols(cols), m_ringCount(std::max(rows, cols)) {}

RTileCache::~RTileCache() { Clear(); }

void RTileCache::SetEnabled(uint8_t flag)
{
    // Without a usable grid no ring can be computed, so nothing is cached.
    m_enabled = GridUsable() ? flag : 0;
    if (flag == 0) {
        Clear();
    }
}

void RTileCache::SetCapacityKB(int32_t kb)
{
    // A negative kb becomes a huge unsigned number and fails the same test.
    if (static_cast<uint32_t>(kb) <= 9999) {
        m_capacityBytes = static_cast<uint32_t>(kb) * 1024;
    }
    Clear();
}

void RTileCache::Clear()
{
    m_tiles.clear();
    std::fill(std::begin(m_recent), std::end(m_recent), Recent{});
    m_usedBytes = 0;
    m_memoValid = 0;
    m_memoValue = nullptr;
}

RTile* RTileCache::Lookup(int32_t tile)
{
    if (m_enabled == 0) {
        return nullptr;
    }
    if (m_memoValid == 1 && m_memoTile == tile) {
        return m_memoValue;
    }
    Recent& recent = RecentOf(tile);
    // Tiles 5 and 261 share slot 5, so the number must match too; the null test keeps an empty
    // slot from answering for tile -1.
    if (recent.rtile == nullptr || recent.tile != tile) {
        auto it = m_tiles.find(tile);
        if (it == m_tiles.end()) {
            return nullptr;
        }
        recent = {tile, it->second.get()};
    }
    m_memoValid = 1;
    m_memoTile = tile;
    m_memoValue = recent.rtile;
    return m_memoValue;
}

int32_t RTileCache::Insert(int32_t tile, RTile* rtile)
{
    if (rtile == nullptr || m_enabled == 0) {
        return 0;
    }
    auto present = m_tiles.find(tile);
    // Without this return, Remove below would destroy the very tile being inserted.
    if (present != m_tiles.end() && present->second.get() == rtile) {
        return 1;
    }
    const uint32_t size = static_cast<uint32_t>(std::max(rtile->GetByteSize(), 0));
    // The 64-bit sum cannot wrap. Passes 0 to 3 shrink and pass 4 gives up; tiles evicted by then
    // stay evicted.
    for (int32_t pass = 0; static_cast<uint64_t>(m_usedBytes) + size > m_capacityBytes; ++pass) {
        if (pass > m_maxShrinkPasses) {
            return 0;
        }
        Shrink(tile);
    }
    // A tile already cached under the number is replaced and destroyed.
    Remove(tile);
    m_tiles[tile].reset(rtile);
    m_usedBytes += size;
    return 1;
}

std::vector<std::unique_ptr<RTile>> RTileCache::TakeAll()
{
    std::vector<std::unique_ptr<RTile>> all;
    for (auto& [tile, rtile] : m_tiles) {
        // The map entries are left null, so Clear destroys no tile handed out here.
        all.push_back(std::move(rtile));
    }
    Clear();
    return all;
}

RTile* RTileCache::Take(int32_t tile)
{
    auto it = m_tiles.find(tile);
    if (it == m_tiles.end()) {
        return nullptr;
    }
    RTile* taken = it->second.release();
    m_tiles.erase(it);
    // The slot may belong to another tile with the same low bits, which then stays.
    if (RecentOf(tile).tile == tile) {
        RecentOf(tile) = Recent{};
    }
    // The memo never names a tile the cache no longer holds.
    if (m_memoValid == 1 && m_memoTile == tile) {
        m_memoValid = 0;
        m_memoValue = nullptr;
    }
    // The size is asked for again here, so the subtraction is capped to keep the count from
    // wrapping below zero.
    m_usedBytes -= std::min(m_usedBytes, static_cast<uint32_t>(std::max(taken->GetByteSize(), 0)));
    return taken;
}

void RTileCache::Remove(int32_t tile)
{
    delete Take(tile);
}

void RTileCache::computeNeighbourhood(int32_t tile)
{
    m_rings.clear();
    if (!(m_rows > 0) || !(m_cols > 0)) {
        return;
    }
    const int64_t s = tile;
    for (const auto& [t, rtile] : m_tiles) {
        // With 10 rows, tiles 47 and 23 differ by 2 in the quotient and 4 in the remainder: ring
        // 4.
        const int64_t ring = std::max(std::llabs(t / m_rows - s / m_rows), std::llabs(t % m_rows - s % m_rows));
        // A tile off the grid counts as the farthest.
        m_rings[static_cast<int32_t>(std::min<int64_t>(ring, m_ringCount - 1))].push_back(t);
    }
}

uint32_t RTileCache::Shrink(int32_t tile)
{
    std::puts("shrinking cache");
    // 1,000,000 used bytes give a target of about 700,000.
    const uint32_t target = static_cast<uint32_t>(static_cast<float>(m_usedBytes) * (1.0f - m_shrinkFraction));
    computeNeighbourhood(tile);
    if (static_cast<int64_t>(m_ringCount) - 1 <= 0) {
        return m_usedBytes;
    }
    // Walks the ring lists, not m_tiles, because Remove erases from that map. Ring 0 is left alone
    // even if the target is missed.
    for (auto ring = m_rings.rbegin(); ring != m_rings.rend() && ring->first >= 1; ++ring) {
        for (int32_t t : ring->second) {
            Remove(t);
            if (m_usedBytes <= target) {
                return m_usedBytes;
            }
        }
    }
    return m_usedBytes;
}

std::vector<int32_t> RTileCache::GetRing(int32_t r) const
{
    auto it = m_rings.find(r);
    return it != m_rings.end() ? it->second : std::vector<int32_t>();
}
