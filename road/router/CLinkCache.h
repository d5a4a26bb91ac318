// Links near a point from their cell codes: every link has the code of the
// cell of a multi-level grid that holds its bounding box, stored tile by
// tile in the network's ".slc" file. A query loads the codes of the tiles
// around its point, collects the links whose cells meet a square around it
// and clears the cache again.
#pragma once

#include "road/router/CNetworkFiles.h"

#include <cstdint>
#include <utility>
#include <vector>

constexpr int32_t LINKCACHE_MAX_LEVELS = 8;

// The grid in the file's header order (136 bytes): level j has cells of
// side s_j = s_0 x 2^j, n_j = 2^(15 - j) cells along each axis and its own
// origin; entries at and above the level count are not used.
struct LINKCACHEHEADER {
    int32_t levels;
    int32_t baseSize;
    int32_t originX[LINKCACHE_MAX_LEVELS];
    int32_t originY[LINKCACHE_MAX_LEVELS];
    int32_t cells[LINKCACHE_MAX_LEVELS];
    int32_t sides[LINKCACHE_MAX_LEVELS];
};
static_assert(sizeof(LINKCACHEHEADER) == 136, "the link-cache header is 136 bytes");

constexpr int32_t LINKCACHE_HEADER_SIZE = 136;
// The code of a link that fits no cell.
constexpr int32_t LINKCACHE_NO_CELL = -1;

// The tag of each level's codes and the bit pairs of its cell numbers.
extern const int32_t LINKCACHE_LEVEL_TAGS[LINKCACHE_MAX_LEVELS];
extern const int32_t LINKCACHE_LEVEL_BITS[LINKCACHE_MAX_LEVELS];

class CLinkCache {
public:
    // The default grid: 5 levels, base cell side 1000, top-level origin 0, 0.
    CLinkCache();

    // Fills the cell counts, sides and the staggered lower origins of a
    // header from its level count, base size and top-level origin. A header
    // whose level count is not 1..8 or whose base size is not positive, or
    // whose top-level side would not fit in 32 bits, is left as it was:
    // false.
    static bool FinishHeader(LINKCACHEHEADER* header);
    // Whether a header keeps the grid's rules: 1..8 levels, a positive base
    // size, n_j and s_j as the levels give them.
    static bool HeaderValid(const LINKCACHEHEADER& header);

    // Reads the ".slc" header; a complete one that keeps the rules replaces
    // the grid in use, else the default grid stays. Returns 1.
    int32_t LoadHeader(CNetworkFiles* files);
    // Adds (code i, firstLink + i) for the tile's k links; 0, adding
    // nothing, when the block cannot be read or does not hold k codes.
    int32_t LoadTile(int32_t tile, int32_t linkCount, int32_t firstLink);
    // Appends the links whose cells meet the square of half side r around
    // (x, y) (r = s_0 + 1 when negative), and every link without a cell.
    // Returns 0.
    int32_t Collect(int32_t x, int32_t y, std::vector<int32_t>* links, int32_t r);
    void Clear();

    // The code ranges of the square from x0, y0 to x1, y1 (ascending, the
    // range of links without a cell first), as Collect searches them.
    void CodeRanges(int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                    std::vector<std::pair<int32_t, int32_t>>* ranges) const;

    const LINKCACHEHEADER& GetHeader() const { return m_header; }
    const LINKCACHEHEADER& GetFileHeader() const { return m_fileHeader; }
    size_t GetEntryCount() const { return m_entries.size(); }

private:
    LINKCACHEHEADER m_header;
    LINKCACHEHEADER m_fileHeader;
    std::vector<std::pair<int32_t, int32_t>> m_entries;  // (code, link number), sorted
    CNetworkFiles* m_files = nullptr;
};
