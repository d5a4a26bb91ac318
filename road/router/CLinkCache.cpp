/*
 * Finds candidate links near a point by searching sorted cell codes. LoadHeader sets the grid,
 * LoadTile adds (code, link) pairs from a tile's compressed block and keeps the list sorted, and
 * Collect turns a square into ascending code ranges through CodeRanges and looks them up by binary
 * search. The grid must be the one the codes were made with, so LoadHeader has to come before the
 * queries. Entries pile up over LoadTile calls until Clear.
 */
#include "road/router/CLinkCache.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <limits>

// The tags keep the levels' codes apart and fall as the level rises: level 0 has 2^30 cells and
// runs from 0x40000000 to 0x7FFFFFFF, level 1 has 2^28 and runs from 0x30000000 to 0x3FFFFFFF.
// CodeRanges relies on this order.
const int32_t LINKCACHE_LEVEL_TAGS[LINKCACHE_MAX_LEVELS] = {0x40000000, 0x30000000, 0x20000000, 0x10000000,
                                                             0x0C000000, 0x08000000, 0x04000000, 0x03000000};
const int32_t LINKCACHE_LEVEL_BITS[LINKCACHE_MAX_LEVELS] = {15, 14, 14, 14, 13, 13, 13, 12};

namespace {

struct Box {
    int64_t x0, y0, x1, y1;
};

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Splits a block of cells and its code range into quarters until each
// quarter lies wholly inside the query box, misses it, or is one cell.
void refine(const Box& block, int64_t lo, int64_t hi, int32_t tag, const Box& query, Ranges* ranges)
{
    // A single cell is taken whole even when the query touches only part of it, so Collect can
    // return links that lie outside the square.
    if (lo == hi) {
        ranges->emplace_back(static_cast<int32_t>(lo) | tag, static_cast<int32_t>(lo) | tag);
        return;
    }
    const int64_t gx = block.x0 + (block.x1 - block.x0) / 2;
    const int64_t gy = block.y0 + (block.y1 - block.y0) / 2;
    const int64_t step = (hi - lo + 1) / 4;
    // The order of the quarters is the code's bit order: x gives the higher bit of each pair and y
    // the lower, so in a block of 2 x 2 cells the one at x 1, y 0 has code 2. Boxes include both
    // ends, hence the + 1.
    const Box quarters[4] = {{block.x0, block.y0, gx, gy},
                             {block.x0, gy + 1, gx, block.y1},
                             {gx + 1, block.y0, block.x1, gy},
                             {gx + 1, gy + 1, block.x1, block.y1}};
    for (int i = 0; i < 4; ++i) {
        const Box& q = quarters[i];
        const int64_t first = lo + i * step;
        const int64_t last = first + step - 1;
        if (q.x0 >= query.x0 && q.y0 >= query.y0 && q.x1 <= query.x1 && q.y1 <= query.y1) {
            ranges->emplace_back(static_cast<int32_t>(first) | tag, static_cast<int32_t>(last) | tag);
        } else if (!(q.x1 < query.x0 || q.x0 > query.x1 || q.y1 < query.y0 || q.y0 > query.y1)) {
            refine(q, first, last, tag, query, ranges);
        }
    }
}

}  // namespace

CLinkCache::CLinkCache() : m_header{}, m_fileHeader{}
{
    m_header.levels = 5;
    m_header.baseSize = 1000;
    FinishHeader(&m_header);
}

bool CLinkCache::FinishHeader(LINKCACHEHEADER* header)
{
    const int32_t levels = header->levels;
    if (levels < 1 || levels > LINKCACHE_MAX_LEVELS || header->baseSize <= 0 ||
        (static_cast<int64_t>(header->baseSize) << (levels - 1)) > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    for (int32_t j = 0; j < levels; ++j) {
        header->cells[j] = 1 << (15 - j);
        header->sides[j] = header->baseSize << j;
    }
    // Runs downward because each origin comes from the one above. With base size 1000, 5 levels
    // and a top origin of 0, levels 3 to 0 start at -4000, -6000, -7000 and -7500. Each shift is
    // half a cell of the lower level, so the grid lines of neighbouring levels do not coincide.
    for (int32_t j = levels - 2; j >= 0; --j) {
        header->originX[j] = net_Clamp32(static_cast<int64_t>(header->originX[j + 1]) - header->sides[j + 1] / 4);
        header->originY[j] = net_Clamp32(static_cast<int64_t>(header->originY[j + 1]) - header->sides[j + 1] / 4);
    }
    return true;
}

bool CLinkCache::HeaderValid(const LINKCACHEHEADER& header)
{
    const int32_t levels = header.levels;
    if (levels < 1 || levels > LINKCACHE_MAX_LEVELS || header.baseSize <= 0) {
        return false;
    }
    for (int32_t j = 0; j < levels; ++j) {
        if (header.cells[j] != (1 << (15 - j)) || header.sides[j] != static_cast<int64_t>(header.baseSize) << j) {
            return false;
        }
    }
    return true;
}

int32_t CLinkCache::LoadHeader(CNetworkFiles* files)
{
    m_files = files;
    if (files == nullptr) {
        return 1;
    }
    CStdFile& file = files->GetEntry(NETFILE_SLC)->file;
    file.SeekToBegin();
    uint8_t bytes[LINKCACHE_HEADER_SIZE] = {};
    const int32_t read = file.Read(bytes, LINKCACHE_HEADER_SIZE);
    int32_t* words = &m_fileHeader.levels;
    for (int32_t i = 0; i < LINKCACHE_HEADER_SIZE / 4; ++i) {
        words[i] = net_Read32(bytes + 4 * i);
    }
    // A short header, or one whose levels, cell counts or sides break the
    // grid's rules, leaves the default grid in use.
    if (read == LINKCACHE_HEADER_SIZE && HeaderValid(m_fileHeader)) {
        m_header = m_fileHeader;
    }
    return 1;
}

int32_t CLinkCache::LoadTile(int32_t tile, int32_t linkCount, int32_t firstLink)
{
    if (m_files == nullptr || tile < 0 || linkCount < 0) {
        return 0;
    }
    // The offset table follows the header with 4 bytes per tile: tile 3 has its block offset at
    // 136 + 12 = 148.
    const int64_t position = LINKCACHE_HEADER_SIZE + 4 * static_cast<int64_t>(tile);
    if (position > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    NETFILEENTRY* entry = m_files->GetEntry(NETFILE_SLC);
    entry->file.Seek(static_cast<int32_t>(position), STDFILE_SEEK_BEGIN);
    uint8_t offsetBytes[4];
    if (entry->file.Read(offsetBytes, 4) != 4) {
        return 0;
    }
    uint8_t* data = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    const int32_t rc = ReadCompressedBlock(entry, net_Read32(offsetBytes), &data, 0, &unpacked, &packed, 1);
    if (rc != 1 || data == nullptr) {
        return 0;
    }
    // A code's link number comes only from its position in the block, so a block of any other size
    // is refused whole.
    if (unpacked != 4 * static_cast<uint64_t>(linkCount)) {
        delete[] data;
        return 0;
    }
    m_entries.reserve(m_entries.size() + static_cast<size_t>(linkCount));
    for (int32_t i = 0; i < linkCount; ++i) {
        m_entries.emplace_back(net_Read32(data + 4 * static_cast<size_t>(i)),
                               net_Clamp32(static_cast<int64_t>(firstLink) + i));
    }
    // Sorted again after each tile, since Collect's binary searches need the codes of all loaded
    // tiles in one ascending order. Loading a tile twice would make Collect return its links
    // twice.
    std::sort(m_entries.begin(), m_entries.end());
    delete[] data;
    return 1;
}

void CLinkCache::CodeRanges(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Ranges* ranges) const
{
    ranges->clear();
    ranges->emplace_back(LINKCACHE_NO_CELL, LINKCACHE_NO_CELL);
    const Box query = {x0, y0, x1, y1};
    // Goes from the top level down because the tags grow in that direction and the ranges must
    // come out ascending. The -1 of links without a cell is below them all as a signed value.
    for (int32_t j = m_header.levels - 1; j >= 0; --j) {
        const int64_t cells = m_header.cells[j];
        const int64_t reach = cells * m_header.sides[j];
        const Box level = {m_header.originX[j], m_header.originY[j], m_header.originX[j] + reach,
                           m_header.originY[j] + reach};
        refine(level, 0, cells * cells - 1, LINKCACHE_LEVEL_TAGS[j], query, ranges);
    }
}

int32_t CLinkCache::Collect(int32_t x, int32_t y, std::vector<int32_t>* links, int32_t r)
{
    const int64_t radius = r < 0 ? static_cast<int64_t>(m_header.baseSize) + 1 : r;
    Ranges ranges;
    CodeRanges(x - radius, y - radius, x + radius, y + radius, &ranges);
    auto p = m_entries.begin();
    for (const auto& [lo, hi] : ranges) {
        const auto a = std::lower_bound(p, m_entries.end(), lo,
                                        [](const std::pair<int32_t, int32_t>& e, int32_t v) { return e.first < v; });
        const auto b = std::upper_bound(a, m_entries.end(), hi,
                                        [](int32_t v, const std::pair<int32_t, int32_t>& e) { return v < e.first; });
        for (auto it = a; it != b; ++it) {
            links->push_back(it->second);
        }
        // The next range starts above this one, so the search can go on from here.
        p = b;
    }
    return 0;
}

void CLinkCache::Clear() { m_entries.clear(); }
