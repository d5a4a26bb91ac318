// How a road network is cut into tiles: a grid of square tiles over the
// network's extent (from the ".sxt" header) and, per tile, the range of its
// directed link ids and its directed-link counts per link class (the ".sti"
// table). The tile of grid row r (from the bottom) and column c (from the
// left) has the index r x columns + c.
#pragma once

#include "road/router/CNetworkFiles.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

// One tile as held in memory and stored for data version 4 and higher
// (32 bytes); version 3 and lower store cumulative[0..2], firstDirected and
// lastDirected (20 bytes).
struct TILERECORD {
    int32_t cumulative[6];  // the class counts derive from these
    int32_t firstDirected;  // -1 marks an unusable tile
    int32_t lastDirected;
};
static_assert(sizeof(TILERECORD) == 32, "a tile record is 32 bytes");

constexpr int32_t TILE_RECORD_SIZE = 32;
constexpr int32_t TILE_RECORD_SIZE_V3 = 20;
constexpr int32_t SXT_HEADER_SIZE = 32;

class CTileIndex {
public:
    CTileIndex();
    CTileIndex(const CTileIndex&) = delete;
    CTileIndex& operator=(const CTileIndex&) = delete;

    // Reads the grid and the extent from the ".sxt" header; 0 without files.
    int32_t ReadHeader(CNetworkFiles* files);
    // Reads the tile table from ".sti" by the files' data version; the
    // result of the inflation (1 on success).
    int16_t ReadTileTable();
    // The tile table and the map of first directed ids. Returns 1.
    int32_t Load();

    int32_t GetTileCount() const;
    // The tile with the greatest first directed id not above d; -1 when
    // every one is above it. Empty tiles are never answered.
    int32_t FindTileOfDirected(int32_t d);
    // Directed-link counts of the six classes; 1, or 0 with zeros for a
    // tile outside the table or marked unusable.
    int32_t GetClassCounts(int32_t tile, int32_t counts[6]) const;
    int32_t GetFirstClassCounts(int32_t tile, int32_t* count0, int32_t* count1, int32_t* count2) const;
    // The first class c with d < firstDirected + cumulative[c]; 13 when none,
    // 0 for a rejected tile.
    int32_t GetClassOfDirected(int32_t d, int32_t tile) const;
    int32_t GetLinksInTile(int32_t tile) const;
    // The record of a tile, null outside the table.
    const TILERECORD* GetRecord(int32_t tile) const;

    // Appends the tiles of the rectangle, row by row, after clamping it in
    // place to the extent. Nothing is listed for a rectangle that misses
    // the extent or on a grid without a positive size, rows and columns,
    // and no listed tile leaves the grid. Returns 1.
    int32_t TilesInRect(NETRECT* rect, std::vector<int32_t>* out) const;
    // Appends the tiles of the polygon's bounding rectangle that have a
    // corner inside the polygon. Returns 1.
    int32_t TilesInPolygon(const POINT* points, int32_t count, std::vector<int32_t>* out) const;

    uint8_t IsGeographic() const { return m_geographic; }
    // The file set of ReadHeader, null before.
    CNetworkFiles* GetFiles() const { return m_files; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetTileSize() const { return m_tileSize; }
    // Left = xMin, right = xMax, top = yMax, bottom = yMin.
    NETRECT GetExtent() const;

private:
    bool GridUsable() const;
    // Clamps the rectangle to the extent and gives the grid cells it covers;
    // false when there are none.
    bool CellRange(NETRECT* rect, int32_t* rowFirst, int32_t* rowLast, int32_t* colFirst, int32_t* colLast) const;
    bool Usable(int32_t tile) const;

    std::vector<TILERECORD> m_records;
    CNetworkFiles* m_files = nullptr;
    // The usable tiles' first directed ids ascending, each id with the
    // first tile that has it.
    struct FirstId {
        int32_t first;
        int32_t tile;
    };
    std::vector<FirstId> m_firstIds;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    int32_t m_tileSize = 0;
    int32_t m_extent[4] = {0, 0, 0, 0};
    uint8_t m_geographic = 0;
};
