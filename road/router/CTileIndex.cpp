/*
 * Loads a network's tile grid and tile table and answers which tile holds a directed id, how many
 * links of each class a tile has, and which grid cells a rectangle or polygon meets. ReadHeader
 * must run first: it stores the file set that Load reads the table through, and the extent and
 * cell size that the area queries divide by. Load then fills the records and derives from them the
 * sorted list that FindTileOfDirected searches. Cells are numbered row by row, starting at the
 * left and bottom edges of the extent.
 */
#include "road/router/CTileIndex.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// A derived count of 1 stands for none.
int32_t countOf(int64_t v) { return v == 1 ? 0 : net_Clamp32(v); }

// Indexes into m_extent. The header stores left, bottom, right, top, so ReadHeader relies on these
// names to put each word in its place.
enum ExtentSide { kLeft, kRight, kTop, kBottom };

}  // namespace

CTileIndex::CTileIndex() = default;

int32_t CTileIndex::ReadHeader(CNetworkFiles* files)
{
    if (files == nullptr) {
        return 0;
    }
    m_files = files;
    CStdFile& file = files->GetEntry(NETFILE_SXT)->file;
    file.SeekToBegin();
    // Words past a short read stay 0, as on a missing file.
    uint8_t header[SXT_HEADER_SIZE] = {};
    file.Read(header, SXT_HEADER_SIZE);
    m_geographic = net_Read32(header) == 1 ? 1 : 0;
    m_extent[kLeft] = net_Read32(header + 4);
    m_extent[kBottom] = net_Read32(header + 8);
    m_extent[kRight] = net_Read32(header + 12);
    m_extent[kTop] = net_Read32(header + 16);
    m_rows = net_Read32(header + 20);
    m_columns = net_Read32(header + 24);
    m_tileSize = net_Read32(header + 28);
    // A short or failed read still answers 1; the rows, columns and tile size it did not reach are
    // 0, so GridUsable fails and the area queries add no cells.
    return 1;
}

int16_t CTileIndex::ReadTileTable()
{
    m_records.clear();
    if (m_files == nullptr) {
        return 0;
    }
    NETFILEENTRY* entry = m_files->GetEntry(NETFILE_STI);
    entry->file.SeekToBegin();
    uint8_t countBytes[4] = {};
    entry->file.Read(countBytes, 4);
    const uint32_t tileCount = static_cast<uint32_t>(net_Read32(countBytes));
    uint8_t* data = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    // With a null pointer and size 0 passed in, the buffer comes back from the call and belongs to
    // this method, which frees it after the records are decoded.
    const int32_t rc = ReadCompressedBlock(entry, entry->file.GetPosition(), &data, 0, &unpacked, &packed, 1);
    if (rc != 1) {
        // The count of a table that cannot be read is no measure of anything.
        return static_cast<int16_t>(rc);
    }
    const bool wide = m_files->GetDataVersion() >= 4;
    const uint32_t recordSize = wide ? TILE_RECORD_SIZE : TILE_RECORD_SIZE_V3;
    // The smaller count wins, so no record is read past the inflated data: a stored count of 50
    // with room for 40 records gives 40. A negative stored count turns into a huge unsigned one
    // and is capped the same way.
    const uint32_t count = std::min(tileCount, unpacked / recordSize);
    m_records.assign(count, TILERECORD{});
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = data + static_cast<size_t>(i) * recordSize;
        TILERECORD& r = m_records[i];
        if (wide) {
            for (int c = 0; c < 6; ++c) {
                r.cumulative[c] = net_Read32(p + 4 * c);
            }
            r.firstDirected = net_Read32(p + 24);
            r.lastDirected = net_Read32(p + 28);
        } else {
            for (int c = 0; c < 3; ++c) {
                r.cumulative[c] = net_Read32(p + 4 * c);
            }
            // Older data has three bounds only. Repeating the third makes classes 3 to 5 come out
            // with count 0, and GetClassOfDirected then never answers them.
            r.cumulative[3] = r.cumulative[4] = r.cumulative[5] = r.cumulative[2];
            r.firstDirected = net_Read32(p + 12);
            r.lastDirected = net_Read32(p + 16);
        }
    }
    delete[] data;
    return 1;
}

int32_t CTileIndex::Load()
{
    // The result is not needed: a failed read leaves no records, so the list below stays empty and
    // lookups answer -1.
    ReadTileTable();
    m_firstIds.clear();
    for (size_t i = 0; i < m_records.size(); ++i) {
        // Tiles with equal first and last ids count as having no links (see GetLinksInTile) and
        // must not be found by an id lookup.
        if (m_records[i].firstDirected != m_records[i].lastDirected) {
            m_firstIds.push_back({m_records[i].firstDirected, static_cast<int32_t>(i)});
        }
    }
    const auto byFirst = [](const FirstId& a, const FirstId& b) { return a.first < b.first; };
    // The stable sort keeps tiles with the same first id in tile order, so the removal of
    // duplicates below retains the lowest tile number.
    std::stable_sort(m_firstIds.begin(), m_firstIds.end(), byFirst);
    m_firstIds.erase(std::unique(m_firstIds.begin(), m_firstIds.end(),
                                 [](const FirstId& a, const FirstId& b) { return a.first == b.first; }),
                     m_firstIds.end());
    m_firstIds.shrink_to_fit();
    return 1;
}

int32_t CTileIndex::GetTileCount() const { return static_cast<int32_t>(m_records.size()); }

int32_t CTileIndex::FindTileOfDirected(int32_t d)
{
    // Finds the first start above d and steps back one. With starts 0, 100 and 250, id 100 and id
    // 249 both give the tile starting at 100, and -1 gives no tile. Last ids are not compared, so
    // 9999 gives the tile starting at 250.
    const auto it = std::upper_bound(m_firstIds.begin(), m_firstIds.end(), d,
                                     [](int32_t value, const FirstId& f) { return value < f.first; });
    return it == m_firstIds.begin() ? -1 : std::prev(it)->tile;
}

bool CTileIndex::Usable(int32_t tile) const
{
    // A first id of -1 marks a tile without usable data; GetRecord still hands out such a record.
    return tile >= 0 && tile < GetTileCount() && m_records[static_cast<size_t>(tile)].firstDirected != -1;
}

const TILERECORD* CTileIndex::GetRecord(int32_t tile) const
{
    return tile >= 0 && tile < GetTileCount() ? &m_records[static_cast<size_t>(tile)] : nullptr;
}

int32_t CTileIndex::GetClassCounts(int32_t tile, int32_t counts[6]) const
{
    std::fill(counts, counts + 6, 0);
    if (!Usable(tile)) {
        return 0;
    }
    const int32_t* cumulative = m_records[static_cast<size_t>(tile)].cumulative;
    // The first value is one below its count, the later counts are differences. Cumulative values
    // 9, 9, 29, 29, 29, 29 give 10, 0, 20, 0, 0, 0. A stored 0 gives 1 here, which countOf turns
    // into none.
    counts[0] = countOf(static_cast<int64_t>(cumulative[0]) + 1);
    for (int c = 1; c < 6; ++c) {
        counts[c] = countOf(static_cast<int64_t>(cumulative[c]) - cumulative[c - 1]);
    }
    return 1;
}

int32_t CTileIndex::GetFirstClassCounts(int32_t tile, int32_t* count0, int32_t* count1, int32_t* count2) const
{
    *count0 = *count1 = *count2 = 0;
    if (!Usable(tile)) {
        return 0;
    }
    const int32_t* cumulative = m_records[static_cast<size_t>(tile)].cumulative;
    // Gives the same numbers as GetClassCounts: 9, 29, 59 lead to 10, 20 and 30. The subtractions
    // use the raw values, because a 1 already turned into 0 would shift the classes after it.
    const int64_t c0 = static_cast<int64_t>(cumulative[0]) + 1;
    const int64_t c1 = cumulative[1] - c0 + 1;
    const int64_t c2 = cumulative[2] - c1 - c0 + 1;
    *count0 = countOf(c0);
    *count1 = countOf(c1);
    *count2 = countOf(c2);
    return 1;
}

int32_t CTileIndex::GetClassOfDirected(int32_t d, int32_t tile) const
{
    if (!Usable(tile)) {
        return 0;
    }
    const TILERECORD& r = m_records[static_cast<size_t>(tile)];
    // The bounds are exclusive: with first id 100 and cumulative values 10, 10, 30, id 109 is
    // class 0 and id 110 is class 2. There is no check against the first id, so d must belong to
    // the tile. An id past the last bound gets 13, outside the classes 0 to 5.
    for (int32_t c = 0; c < 6; ++c) {
        if (d < static_cast<int64_t>(r.firstDirected) + r.cumulative[c]) {
            return c;
        }
    }
    return 13;
}

int32_t CTileIndex::GetLinksInTile(int32_t tile) const
{
    const TILERECORD* r = GetRecord(tile);
    if (r == nullptr || r->firstDirected == r->lastDirected) {
        return 0;
    }
    // Each link takes two directed ids: first 100 and last 107 give 7 / 2 + 1 = 4 links.
    return net_Clamp32((static_cast<int64_t>(r->lastDirected) - r->firstDirected) / 2 + 1);
}

NETRECT CTileIndex::GetExtent() const
{
    return {m_extent[kLeft], m_extent[kRight], m_extent[kTop], m_extent[kBottom]};
}

// The positive tile size protects the divisions in CellRange, and the limit on rows times columns
// keeps every cell number within 32 bits.
bool CTileIndex::GridUsable() const
{
    return m_tileSize > 0 && m_rows > 0 && m_columns > 0 &&
           static_cast<int64_t>(m_rows) * m_columns <= std::numeric_limits<int32_t>::max();
}

bool CTileIndex::CellRange(NETRECT* rect, int32_t* rowFirst, int32_t* rowLast, int32_t* colFirst,
                           int32_t* colLast) const
{
    // The caller's rectangle itself is clipped, even when the answer is false. Clipping also makes
    // the differences below non-negative, so the divisions round down to the right cell.
    rect->left = std::max(rect->left, m_extent[kLeft]);
    rect->right = std::min(rect->right, m_extent[kRight]);
    rect->top = std::min(rect->top, m_extent[kTop]);
    rect->bottom = std::max(rect->bottom, m_extent[kBottom]);
    if (!GridUsable() || rect->left > rect->right || rect->bottom > rect->top) {
        return false;
    }
    const int64_t xMin = m_extent[kLeft];
    const int64_t yMin = m_extent[kBottom];
    const int64_t first0 = (rect->bottom - yMin) / m_tileSize;
    const int64_t first1 = (rect->left - xMin) / m_tileSize;
    // A rectangle on the extent's far edge can start one cell beyond the grid, while a last cell
    // beyond it is pulled back. With left 1000, tile size 500 and 4 columns, x from 1600 to 3000
    // gives columns 1 to min(4, 3) = 3.
    if (first0 >= m_rows || first1 >= m_columns) {
        return false;
    }
    *rowFirst = static_cast<int32_t>(first0);
    *colFirst = static_cast<int32_t>(first1);
    *rowLast = static_cast<int32_t>(std::min<int64_t>((rect->top - yMin) / m_tileSize, m_rows - 1));
    *colLast = static_cast<int32_t>(std::min<int64_t>((rect->right - xMin) / m_tileSize, m_columns - 1));
    return true;
}

int32_t CTileIndex::TilesInRect(NETRECT* rect, std::vector<int32_t>* out) const
{
    int32_t rowFirst = 0;
    int32_t rowLast = 0;
    int32_t colFirst = 0;
    int32_t colLast = 0;
    // Cells are appended to what the list already holds, and the answer is 1 even when none are
    // added.
    if (CellRange(rect, &rowFirst, &rowLast, &colFirst, &colLast)) {
        for (int32_t row = rowFirst; row <= rowLast; ++row) {
            for (int32_t col = colFirst; col <= colLast; ++col) {
                out->push_back(row * m_columns + col);
            }
        }
    }
    return 1;
}

int32_t CTileIndex::TilesInPolygon(const POINT* points, int32_t count, std::vector<int32_t>* out) const
{
    if (points == nullptr || count <= 0) {
        return 1;
    }
    NETRECT rect = BoundingRect(points, count);
    int32_t rowFirst = 0;
    int32_t rowLast = 0;
    int32_t colFirst = 0;
    int32_t colLast = 0;
    if (!CellRange(&rect, &rowFirst, &rowLast, &colFirst, &colLast)) {
        return 1;
    }
    for (int32_t row = rowFirst; row <= rowLast; ++row) {
        for (int32_t col = colFirst; col <= colLast; ++col) {
            // Computed in 64 bits because a cell's far edge can pass the 32-bit range; the corners
            // are then clamped to it.
            const int64_t x0 = m_extent[kLeft] + static_cast<int64_t>(col) * m_tileSize;
            const int64_t y0 = m_extent[kBottom] + static_cast<int64_t>(row) * m_tileSize;
            const POINT corners[4] = {{net_Clamp32(x0), net_Clamp32(y0)},
                                      {net_Clamp32(x0), net_Clamp32(y0 + m_tileSize)},
                                      {net_Clamp32(x0 + m_tileSize), net_Clamp32(y0 + m_tileSize)},
                                      {net_Clamp32(x0 + m_tileSize), net_Clamp32(y0)}};
            // One corner inside the polygon is enough to take the cell, and the break keeps it
            // from being added again for another corner.
            for (const POINT& corner : corners) {
                if (PointInPolygon(points, count, corner)) {
                    out->push_back(row * m_columns + col);
                    break;
                }
            }
        }
    }
    return 1;
}
