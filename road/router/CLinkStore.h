// The link-level state of a road network that the route search, the leg
// planner and the tile loader share: the tile index, the search corridor
// (one bit per directed link, set tile by tile from six level lists), the
// link mask of ".sxt", the tiles of masked route ends, one slot per
// directed link of a loaded tile, and the shapes of the links.
//
// Link k has the directed ids 2k - 2, which runs from its last shape point
// toward its first, and 2k - 1, which runs the other way.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/router/CBitMask.h"
#include "road/router/CNetworkFiles.h"
#include "road/router/CTileIndex.h"

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <vector>

// The installed source of link shapes: the point count and the points of a
// link number. The callback owns the points and keeps them valid until its
// next call; the store copies them at once.
using SHAPECALLBACK = int32_t (*)(int32_t linkNumber, int16_t* count, tagVERTEX** points);

constexpr int32_t LINKSTORE_LEVELS = 6;

class CLinkStore {
public:
    CLinkStore();
    ~CLinkStore();
    CLinkStore(const CLinkStore&) = delete;
    CLinkStore& operator=(const CLinkStore&) = delete;

    // Creates the tile index from the ".sxt" header and the ".sti" table and
    // keeps the file set. Returns 1.
    int32_t AttachFiles(CNetworkFiles* files);
    // Clear; returns 1.
    int32_t Reset();
    // Releases the slot arrays and their map, both masks' buffers (their bit
    // counts stay), the level lists and the destination list.
    void Clear();

    int32_t GetDirectedPair(int32_t link, int32_t* first, int32_t* second) const;
    // 2k - 2 when flag is not 0, else 2k - 1.
    int32_t GetDirectedId(int32_t link, int32_t flag) const;
    int32_t GetLinkOfDirected(int32_t directed, int32_t* link) const;
    // (last directed id of the last tile + 1) / 2; 0 without tiles.
    int32_t GetLinkCount() const;
    uint8_t IsGeographic() const;

    // The link's points from ".pts" (entry k at byte 4k holds where they
    // start, entry k + 1 where they end); 0 when ".pts" is not open or k is
    // below 1, else 1. Offsets that are reversed or reach past the file's
    // end give an empty shape.
    int32_t ReadShape(int32_t link, std::vector<tagVERTEX>* points);
    // The link's points from the shape callback (1 when it gave points and
    // a positive result, else 0) or, without one, from ".pts" (always 1).
    int32_t GetShape(int32_t link, std::vector<tagVERTEX>* points);
    // The same into the caller's buffer of capacity points: *count is the
    // number copied, never more than the capacity.
    int32_t GetShape(int32_t link, tagVERTEX* buffer, int32_t capacity, int16_t* count);
    int32_t SetShapeCallback(SHAPECALLBACK callback);
    // Accepts any value and keeps nothing. Returns 1.
    int32_t SetTileOption(int32_t value);
    // Frees the link mask's buffer. Returns 0.
    int32_t ReleaseLinkMask();

    // Empties the destination list and reads the link mask from ".sxt",
    // after the road-type speeds; a block that cannot be read leaves the
    // mask as it was. Prints "pvtarray %d".
    void LoadLinkMask();
    // 0 for a mask of fewer than 8 bits, without buffer or outside it.
    uint8_t IsLinkMasked(int32_t link) const;
    uint8_t IsDirectedLinkMasked(int32_t directed) const;

    // Takes the six level lists, sizes the corridor mask for every directed
    // id, marks each list's tiles from level 5 down to 0 (a tile in several
    // lists ends with its lowest level) and starts a new slot map.
    void SetLevelTiles(const std::vector<int32_t> lists[LINKSTORE_LEVELS]);
    // Clears the tile's corridor bits and sets those of classes 0..level;
    // the corridor link count after adding them.
    int32_t MarkTile(int32_t level, int32_t tile);
    // The highest level from 5 down to 1 whose list holds the tile, else 0.
    int16_t LevelOfTile(int32_t tile) const;
    uint8_t IsInCorridor(int32_t directed) const;
    uint8_t SetCorridorBit(int32_t directed, int32_t value);
    void AddDestinationTile(int32_t tile);
    // 1 when the destination list holds a tile other than 0.
    int32_t HasDestinationTile() const;

    // An array of one slot (-1) per directed link of classes 0..level of the
    // tile, unless the tile has one; nothing before SetLevelTiles has made
    // the slot map. At most limit slots: the route search passes the ids
    // its decoded tile holds, so that counts of a damaged index allocate
    // no more than the tile's data.
    void GetOrCreateTileSlots(int32_t level, int32_t tile, int64_t limit = INT64_MAX);
    void SetTileSlot(int32_t directed, int32_t value, int32_t tile);
    // -1 when the tile has no array or the id lies outside it.
    int32_t GetTileSlot(int32_t directed);

    CTileIndex* GetTileIndex() const { return m_tileIndex.get(); }
    CNetworkFiles* GetFiles() const { return m_files; }
    int32_t GetCorridorLinkCount() const { return m_corridorLinkCount; }
    const std::vector<int32_t>& GetLevelTiles(int32_t level) const { return m_levelTiles[level]; }
    const std::vector<int32_t>& GetDestinationTiles() const { return m_destinationTiles; }
    const CBitMask& GetCorridorMask() const { return m_corridorMask; }
    const CBitMask& GetLinkMask() const { return m_linkMask; }
    bool HasSlotMap() const { return m_tileSlots != nullptr; }

private:
    // The tile's first directed id, or false for a tile outside the table.
    bool FirstOf(int32_t tile, int32_t* first) const;
    // The tile's slot array, null when it has none; the last one found is
    // remembered.
    std::vector<int32_t>* SlotsOf(int32_t tile);

    CBitMask m_corridorMask;
    CBitMask m_linkMask;
    std::unique_ptr<std::unordered_map<int32_t, std::vector<int32_t>>> m_tileSlots;
    int32_t m_slotsTile = -1;
    std::vector<int32_t>* m_slots = nullptr;
    std::vector<int32_t> m_destinationTiles;
    std::vector<int32_t> m_levelTiles[LINKSTORE_LEVELS];
    int32_t m_corridorLinkCount = 0;
    std::unique_ptr<CTileIndex> m_tileIndex;
    CNetworkFiles* m_files = nullptr;
    SHAPECALLBACK m_shapeCallback = nullptr;
};
