// One theme of the road map (roads, points of interest, towns, areas): its
// `.img` header and layer lists, the block grid, the cache of decoded cells
// held per use case, the registry of shared polygons, and the object
// lookups and searches over the cache. It has no lock: the map data
// reader's mutex serialises its callers and their shared work buffers.
//
// Cells the searches and id lookups used are, once nobody holds them, kept
// decoded (least recently dropped out first) within a bound of bytes, and
// taken back by the next load of the cell instead of being read again;
// releasing every use case and closing drop them.
//
// Blocks are numbered from 1 row by row from the bottom-left; the cell of
// layer l of block b is (b - 1) x L + l, from 1 to N x L. Cell numbers
// outside that range are never loaded, flagged or found.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/mapreader/CBitArray.h"
#include "road/mapreader/CMapCell.h"
#include "road/mapreader/CMapPolygon.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// The theme header as the `.img` holds it, the extent kept as left, top,
// right, bottom. All zero while the theme is closed.
struct THEMEHEADER {
    uint8_t indexVersion;
    int32_t dataEnd;
    int32_t blockSize;
    uint8_t compressed;
    uint8_t kind;
    tagMAPRECT extent;
    int32_t blockCount;
    uint8_t layerCount;
    int32_t objectCount;
    uint8_t projectionLength;
    char projection[256];
    uint8_t coordinateMode;
    uint8_t coordinateScale;
};

// The feature codes of one layer.
struct LAYERCODES {
    std::vector<uint8_t> codes;
    uint8_t count;
};

class CMapTheme {
public:
    CMapTheme();
    ~CMapTheme();
    CMapTheme(const CMapTheme&) = delete;
    CMapTheme& operator=(const CMapTheme&) = delete;

    // Opens MapConfigDir + name + ".img" and reads its header and layer
    // lists. False for a missing file, a trailer's header length outside 1
    // to 1024 or shorter than its fields, a block size, layer count or block
    // count that is not positive, a kind outside 1 to 3, a coordinate mode
    // outside 1 to 4 (1 to 5 for polygons), or index tables that do not fit
    // before the data end and in the file.
    bool Open(const MYSTRING& name);
    // Releases every cell and polygon, the lists, the file and the `.cif`
    // table; the header copy is cleared. True.
    bool Close();

    // The header extent (widened by Open where it had no width or height).
    bool GetExtent(tagMAPRECT* extent) const;

    // Grid arithmetic of the block size S: a coordinate on an inner grid
    // line counts to the lower block, one on the origin line to index 1.
    int32_t BlockOfPoint(int32_t x, int32_t y) const;
    bool GetBlockRect(int32_t block, tagMAPRECT* rect) const;
    int32_t BlockOfCell(int32_t cell) const;
    int32_t LayerOfCell(int32_t cell) const;
    // The one-based layer of the first code whose sub-type is at least the
    // level; the number of layers when none is.
    int32_t LayerOfLevel(int32_t level) const;
    // The blocks covering the rectangle clipped to the extent, row by row
    // from the bottom, ascending; none when it misses the extent. At most
    // kMaxCellList entries.
    void BlocksInRect(const tagMAPRECT& rect, std::vector<int32_t>& blocks) const;
    // The cells of the blocks up to the level's layer (level -1: every
    // layer), ascending; level 0 or no blocks leave the output as it was.
    // At most kMaxCellList entries.
    void BlocksToCells(const std::vector<int32_t>& blocks, int32_t level, std::vector<int32_t>& cells) const;

    // Keeps and loads the cells covering the rectangle at the level for the
    // use case and appends the numbers of the cells it holds; with the flag
    // set, the city ids of each cell met for the first time go to
    // MAPDATAREADER_AddCities. False for a missing list or when no cell was
    // requested (the use case's cells are then released).
    bool GetCellObjects(int32_t useCase, const tagMAPRECT& rect, int32_t level, std::vector<int32_t>* cells,
                        uint8_t registerCities);
    // Drops the use case from the cached cells it holds that are not in the
    // ascending list or lie above the level's layer; a cell nobody holds
    // is destroyed. An empty list releases the use case.
    void RetainCells(int32_t useCase, const std::vector<int32_t>& cells, int32_t level);
    // Loads the listed cells that are not cached and adds the use case to
    // those that are; false for an empty list or when nothing was read.
    bool LoadCellsByNumber(int32_t useCase, const std::vector<int32_t>& cells);
    // Reads, decodes and caches cells (stored size 0 or less: never read);
    // a cell that fails prints its failure line and stays out of the
    // cache. True unless the number or offset list is empty.
    bool LoadCells(int32_t useCase, const std::vector<int32_t>& numbers, const std::vector<int64_t>& offsets,
                   const std::vector<int32_t>& sizes, const std::vector<uint32_t>& unpacked);
    CMapCell* FindCell(int32_t cell) const;
    // Removes one cached cell (kept when a lookup used it) and takes back
    // its city ids; the caller clears its loaded flag.
    void DestroyCell(int32_t cell);
    // Drops the use case (-1: every one) from every cell, destroys (or
    // keeps) the cells nobody holds and takes back their city ids; -1 also
    // drops the kept cells.
    void ReleaseUseCase(int32_t useCase);
    // Appends the city ids of the cell's block from the `.cwt`.
    void ReadCityIds(int32_t cell, std::vector<int32_t>& ids) const;

    // Polygons (polygon themes, while cells load): registers the cell's
    // reference, reading the polygon on its first; false when the id lies
    // outside 1 to the object count or the polygon cannot be read.
    bool LoadPolygon(int32_t cell, int32_t id, FILE* file);
    // Turns a decoded polygon's deltas into map coordinates.
    void ConvertPolygon(uint8_t* polygon) const;
    void ReleasePolygon(int32_t cell, int32_t id);
    // The decoded polygon (a long shape blob) of a registered polygon.
    const uint8_t* GetPolygon(int32_t id) const;

    // The cell number of an object id through the `.cif` (0 when it is
    // missing or the id lies above every entry).
    int32_t CellOfObject(int32_t id);
    bool GetObjectById(int32_t useCase, int32_t id, uint8_t* kind, const uint8_t** record);
    // The object's feature code or -1; the cell number goes to *cell
    // (required for an index version below 2).
    int32_t GetObjectFeatureCode(int32_t useCase, int32_t id, int32_t* cell);
    // Appends one attribute (0 to 3, 0 when not found) per id; the result
    // of the last lookup made.
    bool GetLineAttributes(int32_t useCase, const std::vector<int32_t>& ids, std::vector<uint8_t>* attributes);
    bool GetCellCodeObjectIds(int32_t cell, int32_t code, int32_t* count, int32_t* ids) const;
    bool GetCellObjectRecords(int32_t cell, uint8_t* kind, int32_t count, const int32_t* ids,
                              const uint8_t** records) const;
    bool GetLayerCodes(uint8_t* kind, std::vector<uint8_t>* codes) const;
    bool GetObjectCount(int32_t* count) const;

    // Objects around the point in the cells of the query box (code -1: the
    // search of every group, no radius test for lines); appended in cell
    // order, an extra object once more from the cell that owns it.
    bool GetObjectsNearPoint(int32_t useCase, const tagVERTEX* point, int32_t radius, int32_t code,
                             std::vector<int32_t>* ids, std::vector<int32_t>* distances);
    // The objects of the codes up to the class limit (-1 every class, 0
    // none; sub-types for a line theme), sorted by distance.
    bool SearchObjects(int32_t useCase, const tagVERTEX* point, int32_t radius, std::vector<int32_t>* ids,
                       int8_t classLimit, std::vector<int32_t>* distances);
    // The nearest object within 5 units, alone in the list.
    bool FindNearestObject(int32_t useCase, const tagVERTEX* point, std::vector<int32_t>* ids, int8_t classLimit);
    // At most maxCount point objects, nearest first; point themes only.
    bool SearchObjectsInRadius(int32_t useCase, const tagVERTEX* point, int32_t maxCount, int32_t code,
                               int32_t radius, std::vector<int32_t>* ids);

    // Cell reads (each reads and decodes one cell) since the theme was made.
    uint64_t CellsDecoded() const { return m_cellsDecoded; }

    // The bytes (CMapCell::HeldBytes) of the searched cells kept once
    // nobody holds them; 0 keeps none. A smaller bound drops the oldest.
    // The default holds the cells round a searched point of a dense map
    // (5,000 roads a cell: 2 to 3 MB each) at half of the 16 MB that would
    // keep every cell of a long search.
    static constexpr size_t kKeptCellBytes = size_t{8} << 20;
    void SetKeptCellBytes(size_t bytes);
    size_t KeptCellCount() const { return m_kept.size(); }
    size_t KeptCellBytes() const { return m_keptBytes; }

    const THEMEHEADER& Header() const { return m_header; }
    const MYSTRING& Name() const { return m_name; }
    // The polygon tables of a load under way (raw little-endian u32s), or
    // null; the unpacked-size table only for a compressed theme.
    const uint8_t* PolygonOffsetTable() const { return m_polygonOffsets; }
    const uint8_t* PolygonUnpackedTable() const { return m_polygonUnpacked; }

    // The most entries a block or cell list holds.
    static constexpr size_t kMaxCellList = 500000;

private:
    // MapConfigDir + theme name + extension.
    std::string FilePath(const char* extension) const;
    bool ValidCell(int32_t cell) const;
    int32_t CellCount() const;
    int64_t Columns() const;
    int64_t BlockOf(int64_t x, int64_t y) const;
    bool ReadAt(int64_t position, uint8_t* bytes, size_t n) const;
    void ReadPolygonTables(std::vector<uint8_t>& unpackedSpare, std::vector<uint8_t>& offsetSpare);
    void ClearPolygonTables();
    void TakeBackCities(const std::vector<int32_t>& ids);
    bool LoadCif();
    int32_t CifPosition(int32_t id);
    int32_t OlderIndexCell(int32_t position, int32_t* code) const;
    int32_t TotalCodeCount() const;
    // A cell a search or id lookup used: kept once nobody holds it.
    void MarkSearched(int32_t cell);
    // Takes a cell nobody holds any more, out of the cache and with its
    // cities taken back: kept when it was searched, else destroyed.
    void KeepOrDestroy(std::unique_ptr<CMapCell> cell);
    void TrimKept(size_t bound);

    THEMEHEADER m_header;
    std::vector<LAYERCODES> m_layers;
    MYSTRING m_name;
    int64_t m_indexStart = 0;
    std::map<int32_t, std::unique_ptr<CMapCell>> m_cells;
    CBitArray m_loaded;
    CBitArray m_cities;
    std::vector<int32_t> m_cif;
    uint32_t m_cifSize = 0;
    FILE* m_file = nullptr;
    int64_t m_fileSize = 0;
    std::map<int32_t, std::unique_ptr<CMapPolygon>> m_polygons;
    CBitArray m_polygonFlags;
    const uint8_t* m_polygonOffsets = nullptr;
    const uint8_t* m_polygonUnpacked = nullptr;
    uint64_t m_cellsDecoded = 0;
    // Cells the lookups used, and the kept cells, least recently dropped
    // first, found by number.
    CBitArray m_searched;
    using KeptList = std::list<std::unique_ptr<CMapCell>>;
    KeptList m_keptOrder;
    std::unordered_map<int32_t, KeptList::iterator> m_kept;
    size_t m_keptBytes = 0;
    size_t m_keptBound = kKeptCellBytes;
};
