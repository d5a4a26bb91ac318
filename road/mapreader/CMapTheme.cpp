// The theme's life, header, block grid, cell cache and polygon registry.
#include "road/mapreader/CMapTheme.h"

#include "platform/host.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/RecordBytes.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <limits>

using mapbytes::le32;
using mapbytes::les32;
using mapkind::kPolygon;

namespace {

constexpr int32_t kTrailerSize = 24;
// Also the size of the stack buffer in Open, so a longer header must be refused before it is read.
constexpr uint32_t kLargestHeader = 1024;
// Fields of the header up to the projection name, and the two after it.
constexpr uint32_t kHeaderFields = 37;
constexpr uint32_t kHeaderTail = 2;

// Index of a coordinate in the grid: a coordinate on an inner grid line
// counts to the lower block, one on the origin line to index 1.
int64_t grid_index(int64_t v, int64_t origin, int64_t size)
{
    // With origin 0 and size 100, 0 and 100 give index 1, 101 and 200 give 2. A coordinate below
    // the origin is not rejected here.
    const int64_t d = (v - origin) / size;
    const int64_t r = (v - origin) % size;
    return (r <= 0 && d != 0) ? d : d + 1;
}

// Saturates instead of wrapping, so an oversized value keeps its sign.
int32_t clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A zeroed header marks a closed theme: with no layers ValidCell refuses every cell, and with no
// block size the grid lookups return early.
CMapTheme::CMapTheme()
{
    std::memset(&m_header, 0, sizeof m_header);
}

CMapTheme::~CMapTheme()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_cif.clear();
    m_cifSize = 0;
    ReleaseUseCase(-1);
}

// Reads from the end inwards: the trailer gives the header length, the header gives the layer
// count, and the layer lists end where the index tables begin. The flag arrays are sized last,
// once the cell count has been checked against the file.
bool CMapTheme::Open(const MYSTRING& name)
{
    // Kept cells are found by number alone, so those of an earlier file must not survive into this
    // one.
    TrimKept(0);
    m_name = name;
    m_file = std::fopen(host_Path(FilePath(".img").c_str()).c_str(), "rb");
    if (m_file == nullptr || fseeko(m_file, 0, SEEK_END) != 0) {
        return false;
    }
    m_fileSize = ftello(m_file);
    uint8_t trailer[kTrailerSize];
    if (m_fileSize < kTrailerSize || !ReadAt(m_fileSize - kTrailerSize, trailer, sizeof trailer)) {
        return false;
    }
    const uint32_t h = le32(trailer + 4);
    // The subtraction is unsigned, so a length of 0 wraps to a huge value and is refused along
    // with anything above 1024.
    if (h - 1 >= kLargestHeader || h < kHeaderFields) {
        return false;
    }
    uint8_t bytes[kLargestHeader];
    if (!ReadAt(0, bytes, h)) {
        return false;
    }
    const uint8_t n = bytes[36];
    // The projection name has a variable length: "NAV_MERCATOR" has 12 characters, so the header
    // must hold at least 37 + 12 + 2 = 51 bytes.
    if (h < kHeaderFields + n + kHeaderTail) {
        return false;
    }
    // Zeroing first also leaves a name shorter than its field terminated, which the strcmp below
    // relies on.
    std::memset(&m_header, 0, sizeof m_header);
    THEMEHEADER& t = m_header;
    t.indexVersion = bytes[0];
    t.dataEnd = les32(bytes + 1);
    t.blockSize = les32(bytes + 5);
    t.compressed = bytes[9];
    t.kind = bytes[10];
    t.extent.left = les32(bytes + 11);
    t.extent.bottom = les32(bytes + 15);
    t.extent.right = les32(bytes + 19);
    t.extent.top = les32(bytes + 23);
    t.blockCount = les32(bytes + 27);
    t.layerCount = bytes[31];
    t.objectCount = les32(bytes + 32);
    t.projectionLength = n;
    std::memcpy(t.projection, bytes + kHeaderFields, n);
    t.coordinateMode = bytes[kHeaderFields + n];
    t.coordinateScale = bytes[kHeaderFields + n + 1];
    // A header that cannot describe the theme leaves it closed: no header,
    // no layers, no cells.
    const auto refuse = [this] {
        std::memset(&m_header, 0, sizeof m_header);
        m_layers.clear();
        m_indexStart = 0;
        return false;
    };
    // Mode 5, absolute coordinates, is accepted for polygon themes only.
    const uint8_t lastMode = t.kind == kPolygon ? 5 : 4;
    // Block size and layer count are divisors in the grid and cell arithmetic, so neither may be
    // zero.
    if (t.blockSize <= 0 || t.layerCount == 0 || t.blockCount <= 0 || t.kind < 1 || t.kind > 3 ||
        t.coordinateMode < 1 || t.coordinateMode > lastMode || (t.kind == kPolygon && t.objectCount < 0)) {
        return refuse();
    }
    // The flag is shared by all themes; each Open that gets this far overwrites it.
    MapProjectionFlag = std::strcmp(t.projection, "NAV_MERCATOR") == 0 ? 0 : 1;
    // An extent without width would give zero columns, and GetBlockRect divides by the column
    // count. With left and right both 500 and blocks of 100, right becomes 600: one column.
    if (t.extent.right == t.extent.left) {
        t.extent.right = static_cast<int32_t>(static_cast<int64_t>(t.extent.left) + t.blockSize);
    }
    if (t.extent.top == t.extent.bottom) {
        t.extent.top = static_cast<int32_t>(static_cast<int64_t>(t.extent.bottom) + t.blockSize);
    }

    int64_t position = h;
    for (int i = 0; i < t.layerCount; ++i) {
        LAYERCODES layer;
        if (!ReadAt(position, &layer.count, 1)) {
            return refuse();
        }
        layer.codes.resize(layer.count);
        if (!ReadAt(position + 1, layer.codes.data(), layer.count)) {
            return refuse();
        }
        // Each layer is a count byte followed by that many codes, so a layer of 3 codes moves the
        // position by 4.
        position += 1 + layer.count;
        m_layers.push_back(std::move(layer));
    }
    m_indexStart = position;

    // The index tables lie before the data end and in the file.
    const int64_t cells = static_cast<int64_t>(t.blockCount) * t.layerCount;
    // Every cell has a 4-byte offset. With 100 blocks of 3 layers that is 1200 bytes; a compressed
    // theme without polygons adds 1200 for the unpacked sizes. A compressed polygon theme with 50
    // objects instead adds 2 * 200 bytes for its polygon tables.
    int64_t tables = 4 * cells;
    if (t.compressed == 1 && t.kind != kPolygon) {
        tables += 4 * cells;
    }
    if (t.kind == kPolygon) {
        tables += 4 * static_cast<int64_t>(t.objectCount) * (t.compressed == 1 ? 2 : 1);
    }
    // The limit on cells also keeps the 32-bit product in CellCount from overflowing.
    if (cells > std::numeric_limits<int32_t>::max() - 1 || m_indexStart + tables > t.dataEnd ||
        m_indexStart + tables > m_fileSize) {
        return refuse();
    }
    // Cell numbers start at 1, so one flag more than there are cells is needed to index by number.
    m_loaded.Init(static_cast<uint32_t>(cells + 1));
    m_cities.Init(static_cast<uint32_t>(cells + 1));
    m_searched.Init(static_cast<uint32_t>(cells + 1));
    if (t.kind == kPolygon) {
        m_polygonFlags.Init(static_cast<uint32_t>(t.objectCount) + 1);
    }
    return true;
}

bool CMapTheme::Close()
{
    // -1 means every use case: all cached cells are dropped and the kept ones are freed too.
    ReleaseUseCase(-1);
    m_polygons.clear();
    m_layers.clear();
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_cif.clear();
    m_cifSize = 0;
    std::memset(&m_header, 0, sizeof m_header);
    m_indexStart = 0;
    return true;
}

// Uses MapConfigDir as it is at the time of the call; without one the path is just the name and
// extension.
std::string CMapTheme::FilePath(const char* extension) const
{
    return std::string(MapConfigDir != nullptr ? MapConfigDir : "") + m_name + extension;
}

// Moves the position of the shared file handle, so callers pass an absolute position each time. A
// short read fails; a read of 0 bytes succeeds, which lets a layer without codes through.
bool CMapTheme::ReadAt(int64_t position, uint8_t* bytes, size_t n) const
{
    if (m_file == nullptr || position < 0 || fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0) {
        return false;
    }
    return std::fread(bytes, 1, n, m_file) == n;
}

bool CMapTheme::GetExtent(tagMAPRECT* extent) const
{
    if (extent == nullptr) {
        return false;
    }
    *extent = m_header.extent;
    return true;
}

int32_t CMapTheme::CellCount() const
{
    return m_header.blockCount * m_header.layerCount;
}

bool CMapTheme::ValidCell(int32_t cell) const
{
    return cell >= 1 && m_header.layerCount > 0 && cell <= CellCount();
}

int64_t CMapTheme::Columns() const
{
    // The width can exceed the signed 32-bit range, for example from -2000000000 to 2000000000,
    // but it fits an unsigned one. A partial last column counts as a whole: width 250 with blocks
    // of 100 gives 3.
    const auto width = static_cast<uint32_t>(static_cast<int64_t>(m_header.extent.right) - m_header.extent.left);
    const auto size = static_cast<uint32_t>(m_header.blockSize);
    return width / size + (width % size != 0 ? 1 : 0);
}

// Blocks are numbered from 1, left to right and then upwards from the lower left corner. With
// origin 0, blocks of 100 and 3 columns, the point (150, 250) is in column 2 of row 3, so its
// block is 2 + 2 * 3 = 8.
int64_t CMapTheme::BlockOf(int64_t x, int64_t y) const
{
    const int64_t s = m_header.blockSize;
    return grid_index(x, m_header.extent.left, s) + (grid_index(y, m_header.extent.bottom, s) - 1) * Columns();
}

// Gives -1 when no theme is open. The point is not checked against the extent, so the result may
// be a block that does not exist.
int32_t CMapTheme::BlockOfPoint(int32_t x, int32_t y) const
{
    if (m_header.blockSize <= 0) {
        return -1;
    }
    return clamp32(BlockOf(x, y));
}

bool CMapTheme::GetBlockRect(int32_t block, tagMAPRECT* rect) const
{
    if (block > m_header.blockCount) {
        std::printf("file reading corupted\n");
        return false;
    }
    if (rect == nullptr || block < 1 || m_header.blockSize <= 0) {
        return false;
    }
    const int64_t s = m_header.blockSize;
    const int64_t cols = Columns();
    // Inverse of BlockOf: block 8 in 3 columns gives column 1 and row 2 counted from 0, so with
    // blocks of 100 it covers x 100 to 200 and y 200 to 300. Blocks at the right or top edge may
    // reach beyond the extent.
    const int64_t column = (block - 1) % cols;
    const int64_t row = (block - 1) / cols;
    const int64_t left = m_header.extent.left + column * s;
    const int64_t bottom = m_header.extent.bottom + row * s;
    rect->left = static_cast<int32_t>(left);
    rect->right = static_cast<int32_t>(left + s);
    rect->bottom = static_cast<int32_t>(bottom);
    rect->top = static_cast<int32_t>(bottom + s);
    return true;
}

int32_t CMapTheme::BlockOfCell(int32_t cell) const
{
    const int32_t l = m_header.layerCount;
    if (l == 0) {
        return 1;
    }
    // Division rounded up: with 3 layers, cell 6 is in block 2 and cell 7 in block 3.
    const int32_t q = std::max(cell / l, 1);
    return static_cast<int64_t>(l) * q < cell ? q + 1 : q;
}

int32_t CMapTheme::LayerOfCell(int32_t cell) const
{
    const int64_t l = m_header.layerCount;
    const int64_t k = l * BlockOfCell(cell);
    // Layers count from 1 within a block. With 3 layers, cell 7 lies in block 3, so k is 9 and the
    // layer is 7 + 3 - 9 = 1; cell 9 equals k and takes the last layer.
    return (k - l + 1 <= cell && cell < k) ? static_cast<int32_t>(cell + l - k) : static_cast<int32_t>(l);
}

// Gives the first layer, counted from 1, with a code whose subtype reaches the level, or the last
// layer when none does. If the highest subtypes of three layers are 2, 5 and 9, level 4 gives 2.
// Callers treat the result as the number of layers to use, so the order of layers in the file
// matters.
int32_t CMapTheme::LayerOfLevel(int32_t level) const
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        for (const uint8_t code : m_layers[i].codes) {
            if (static_cast<int64_t>(feature_subtype_of(code)) >= level) {
                return static_cast<int32_t>(i + 1);
            }
        }
    }
    return static_cast<int32_t>(m_layers.size());
}

void CMapTheme::BlocksInRect(const tagMAPRECT& rect, std::vector<int32_t>& blocks) const
{
    blocks.clear();
    if (m_header.blockSize <= 0) {
        return;
    }
    const tagMAPRECT& e = m_header.extent;
    const int32_t left = std::max(rect.left, e.left);
    const int32_t bottom = std::max(rect.bottom, e.bottom);
    const int32_t right = std::min(rect.right, e.right);
    const int32_t top = std::min(rect.top, e.top);
    // Equal edges pass, so a rectangle that shrinks to a line or a point still finds its blocks.
    if (left > right || bottom > top) {
        return;
    }
    const int64_t s = m_header.blockSize;
    int64_t rowB = grid_index(bottom, e.bottom, s);
    if (rowB == 0) {
        rowB = 1;
    }
    const int64_t rowT = grid_index(top, e.bottom, s);
    const int64_t first = BlockOf(left, bottom);
    const int64_t last = BlockOf(right, top);
    if (first > last) {
        return;
    }
    const int64_t cols = Columns();
    // last - span is the rightmost block of the row being walked. In a grid of 4 columns, a
    // rectangle over columns 2 and 3 of rows 1 and 2 has first 2, last 7 and span 4: the walk
    // takes 2 and 3, jumps to 6 with span 0, takes 7 and ends.
    int64_t span = cols * (rowT - rowB);
    int64_t rowStart = first;
    int64_t v = first;
    do {
        // At the size limit the list is cut short, and the caller is not told.
        if (v > std::numeric_limits<int32_t>::max() || blocks.size() >= kMaxCellList) {
            return;
        }
        blocks.push_back(static_cast<int32_t>(v));
        if (v == last - span) {
            v = rowStart + cols;
            span -= cols;
            rowStart = v;
        } else {
            ++v;
        }
    } while (v <= last);
}

void CMapTheme::BlocksToCells(const std::vector<int32_t>& blocks, int32_t level, std::vector<int32_t>& cells) const
{
    // Returns before the clear, so the caller's list stays as it was.
    if (blocks.empty() || level == 0) {
        return;
    }
    cells.clear();
    const int64_t l = m_header.layerCount;
    const int64_t count = level == -1 ? l : LayerOfLevel(level);
    for (const int32_t b : blocks) {
        // A block's cells are consecutive, one for each layer: with 3 layers, block 4 owns cells
        // 10 to 12, and a level that allows 2 layers takes 10 and 11. Ascending blocks therefore
        // give ascending cells, the order a binary search over them needs.
        const int64_t first = (static_cast<int64_t>(b) - 1) * l + 1;
        for (int64_t i = 0; i < count; ++i) {
            if (first + i > std::numeric_limits<int32_t>::max() || cells.size() >= kMaxCellList) {
                return;
            }
            cells.push_back(static_cast<int32_t>(first + i));
        }
    }
}

// Moves a use case to a new rectangle: drops the cells it no longer needs, loads those it lacks,
// then appends the numbers of all cells it holds to the caller's list. False means the rectangle
// and level select no cell; true does not promise that every wanted cell could be read.
bool CMapTheme::GetCellObjects(int32_t useCase, const tagMAPRECT& rect, int32_t level, std::vector<int32_t>* cells,
                               uint8_t registerCities)
{
    if (cells == nullptr) {
        return false;
    }
    std::vector<int32_t> blocks;
    std::vector<int32_t> wanted;
    BlocksInRect(rect, blocks);
    if (!blocks.empty()) {
        BlocksToCells(blocks, level, wanted);
    }
    // Runs even with an empty list, which releases everything the use case held.
    RetainCells(useCase, wanted, level);
    if (wanted.empty()) {
        return false;
    }
    LoadCellsByNumber(useCase, wanted);
    for (const auto& [number, cell] : m_cells) {
        if (!cell->HasUseCase(useCase)) {
            continue;
        }
        cells->push_back(number);
        // The flag belongs to the cell, not to the use case, so cities are registered once however
        // many use cases share it. The ids stay in the cell so that the same list can be handed
        // back when it is dropped.
        if (registerCities != 0 && m_cities.Test(static_cast<uint32_t>(number)) == 0) {
            m_cities.Set(static_cast<uint32_t>(number), 1);
            cell->CityIds().clear();
            ReadCityIds(number, cell->CityIds());
            const std::vector<int32_t> copy = cell->CityIds();
            MAPDATAREADER_AddCities(1, m_name, copy);
        }
    }
    return true;
}

void CMapTheme::RetainCells(int32_t useCase, const std::vector<int32_t>& cells, int32_t level)
{
    if (cells.empty()) {
        ReleaseUseCase(useCase);
        return;
    }
    if (m_cells.empty()) {
        return;
    }
    const int32_t* list = cells.data();
    if (cells.size() <= kMaxCellList && MapWorkBuffer7 != nullptr) {
        std::memcpy(MapWorkBuffer7, cells.data(), cells.size() * sizeof(int32_t));
        list = reinterpret_cast<const int32_t*>(MapWorkBuffer7);
    }
    const auto count = static_cast<int32_t>(cells.size());
    const int32_t maxLayer = LayerOfLevel(level);
    // Erasing while walking: the iterator moves on before its cell goes.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const int32_t number = it->first;
        CMapCell* cell = it->second.get();
        ++it;
        if (!cell->HasUseCase(useCase)) {
            continue;
        }
        if (binary_search_long(number, list, count) >= 0 && LayerOfCell(number) <= maxLayer) {
            continue;
        }
        // Other use cases may still hold the cell; it goes only with its last one. The loaded flag
        // is cleared here because DestroyCell does not do it.
        if (cell->RemoveUseCase(useCase) == 0) {
            m_loaded.Set(static_cast<uint32_t>(number), 0);
            DestroyCell(number);
        }
    }
}

void CMapTheme::ReadPolygonTables(std::vector<uint8_t>& unpackedSpare, std::vector<uint8_t>& offsetSpare)
{
    const auto bytes = 4 * static_cast<size_t>(m_header.objectCount);
    // The polygon tables follow the cell offsets. When compressed, the unpacked sizes come first
    // and the offsets after them, so the two calls to place must keep their order, as each moves
    // the position on.
    int64_t position = m_indexStart + 4 * static_cast<int64_t>(CellCount());
    // Each table in its shared buffer, or in a spare of its size when it
    // does not fit there.
    const auto place = [&](uint8_t* shared, uint32_t sharedSize, std::vector<uint8_t>& spare) -> const uint8_t* {
        uint8_t* table = shared;
        if (shared == nullptr || bytes > sharedSize) {
            // The spare belongs to the caller and must live as long as the table pointers are in
            // use.
            spare.resize(bytes);
            table = spare.data();
        }
        const bool read = ReadAt(position, table, bytes);
        position += static_cast<int64_t>(bytes);
        return read ? table : nullptr;
    };
    if (m_header.compressed == 1) {
        m_polygonUnpacked = place(MapWorkBuffer3, MapWorkBuffer3Size, unpackedSpare);
    }
    m_polygonOffsets = place(MapWorkBuffer4, MapWorkBuffer4Size, offsetSpare);
    // Both tables or none: offsets without their sizes would make packed records look like
    // unpacked ones.
    if (m_polygonOffsets == nullptr || (m_header.compressed == 1 && m_polygonUnpacked == nullptr)) {
        ClearPolygonTables();
    }
}

// The pointers lead into shared buffers or into spares about to be destroyed, so they must not
// outlast a load. CMapPolygon::Read fails while the offsets are null.
void CMapTheme::ClearPolygonTables()
{
    m_polygonOffsets = nullptr;
    m_polygonUnpacked = nullptr;
}

// Looks up where each cell lies in the file and passes the lists to LoadCells. Numbers that are
// out of range or whose index entry cannot be read are skipped. The polygon tables are valid only
// during this call.
bool CMapTheme::LoadCellsByNumber(int32_t useCase, const std::vector<int32_t>& cells)
{
    if (cells.empty()) {
        return false;
    }
    std::vector<uint8_t> unpackedSpare;
    std::vector<uint8_t> offsetSpare;
    if (m_header.kind == kPolygon && m_header.objectCount > 0) {
        ReadPolygonTables(unpackedSpare, offsetSpare);
    }
    const int64_t cellCount = CellCount();
    const bool unpackedTable = m_header.compressed == 1 && m_header.kind != kPolygon;
    std::vector<int32_t> numbers;
    std::vector<int64_t> starts;
    std::vector<int32_t> sizes;
    std::vector<uint32_t> unpacked;
    for (const int32_t c : cells) {
        if (!ValidCell(c)) {
            continue;
        }
        if (m_loaded.Test(static_cast<uint32_t>(c)) != 0) {
            if (CMapCell* cell = FindCell(c)) {
                cell->AddUseCase(useCase);
            }
            continue;
        }
        // A cell ends where the next one starts, so two neighbouring offsets are read at once. The
        // last cell has no neighbour: it ends at the first polygon record if there is a polygon
        // table, otherwise at dataEnd.
        const int64_t position = m_indexStart + 4 * (static_cast<int64_t>(c) - 1);
        uint8_t entry[8];
        const bool last = c == cellCount;
        if (!ReadAt(position, entry, last ? 4 : 8)) {
            continue;
        }
        const int64_t start = le32(entry);
        int64_t end = le32(entry + 4);
        if (last) {
            end = m_polygonOffsets != nullptr ? le32(m_polygonOffsets) : m_header.dataEnd;
        }
        uint32_t size = 0;
        if (unpackedTable) {
            uint8_t raw[4];
            // The size table lies directly behind the offset table. With 300 cells, cell 5 has its
            // offset 16 bytes after the index start and its size 1216 bytes after it.
            if (!ReadAt(position + 4 * cellCount, raw, 4)) {
                continue;
            }
            size = le32(raw);
        }
        numbers.push_back(c);
        starts.push_back(start);
        // Offsets out of order give a negative size, which LoadCells skips.
        sizes.push_back(clamp32(end - start));
        unpacked.push_back(size);
    }
    const bool result = LoadCells(useCase, numbers, starts, sizes, unpacked);
    ClearPolygonTables();
    return result;
}

// Gets each cell from the cheapest source: the cache, then the kept cells, then the file. A cell
// that fails to decode is reported and left unflagged, so a later request tries again; the result
// is still true.
bool CMapTheme::LoadCells(int32_t useCase, const std::vector<int32_t>& numbers, const std::vector<int64_t>& offsets,
                          const std::vector<int32_t>& sizes, const std::vector<uint32_t>& unpacked)
{
    if (numbers.empty() || offsets.empty()) {
        ClearPolygonTables();
        return false;
    }
    const bool unpackedTable = m_header.compressed == 1 && m_header.kind != kPolygon;
    const size_t n = std::min({numbers.size(), offsets.size(), sizes.size()});
    for (size_t i = 0; i < n; ++i) {
        const int32_t number = numbers[i];
        if (sizes[i] < 1 || !ValidCell(number)) {
            continue;
        }
        // A number listed twice is read once.
        if (m_loaded.Test(static_cast<uint32_t>(number)) != 0) {
            if (CMapCell* cached = FindCell(number)) {
                cached->AddUseCase(useCase);
            }
            continue;
        }
        if (const auto kept = m_kept.find(number); kept != m_kept.end()) {
            std::unique_ptr<CMapCell> cell = std::move(*kept->second);
            // The size is taken off before the cell changes, so the total loses what KeepOrDestroy
            // added. The list entry goes before the map entry, because the map entry holds the
            // iterator to it.
            m_keptBytes -= cell->HeldBytes();
            m_keptOrder.erase(kept->second);
            m_kept.erase(kept);
            cell->AddUseCase(useCase);
            m_cells[number] = std::move(cell);
            m_loaded.Set(static_cast<uint32_t>(number), 1);
            continue;
        }
        const uint32_t size = unpackedTable && i < unpacked.size() ? unpacked[i] : 0;
        auto cell = std::make_unique<CMapCell>(this);
        cell->AddUseCase(useCase);
        cell->SetKind(m_header.kind);
        cell->SetNumber(number);
        tagMAPRECT block = {};
        // The cells of all layers in a block get the same origin, its lower left corner.
        if (GetBlockRect(BlockOfCell(number), &block)) {
            cell->SetOrigin(block.left, block.bottom);
        }
        // Counts attempts, failed ones included; cells taken from the cache or the kept list do
        // not count.
        ++m_cellsDecoded;
        if (cell->Read(m_file, offsets[i], sizes[i], size)) {
            m_cells[number] = std::move(cell);
            m_loaded.Set(static_cast<uint32_t>(number), 1);
        } else {
            std::printf("Read Cell fail !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! %d\n", number);
        }
    }
    ClearPolygonTables();
    return true;
}

// The cell stays owned by m_cells, so the pointer is good only until the cell is dropped.
CMapCell* CMapTheme::FindCell(int32_t cell) const
{
    const auto it = m_cells.find(cell);
    return it == m_cells.end() ? nullptr : it->second.get();
}

void CMapTheme::TakeBackCities(const std::vector<int32_t>& ids)
{
    MAPDATAREADER_RemoveCities(1, m_name, ids);
}

void CMapTheme::DestroyCell(int32_t cell)
{
    const auto it = m_cells.find(cell);
    if (it == m_cells.end()) {
        return;
    }
    std::unique_ptr<CMapCell> taken = std::move(it->second);
    m_cells.erase(it);
    taken->ReleasePolygons();
    // The cities must be handed back before KeepOrDestroy, which empties the id list. Clearing the
    // flag makes the cell register them again if it returns.
    TakeBackCities(taken->CityIds());
    m_cities.Set(static_cast<uint32_t>(cell), 0);
    KeepOrDestroy(std::move(taken));
}

// Drops the cells that this use case alone still holds, or all cells for -1.
void CMapTheme::ReleaseUseCase(int32_t useCase)
{
    std::vector<int32_t> cities;
    std::vector<std::unique_ptr<CMapCell>> dropped;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        CMapCell* cell = it->second.get();
        // RemoveUseCase runs only for cells that have the use case; a result other than 0 means
        // that others still need the cell.
        if (useCase != -1 && (!cell->HasUseCase(useCase) || cell->RemoveUseCase(useCase) != 0)) {
            ++it;
            continue;
        }
        const auto number = static_cast<uint32_t>(it->first);
        cities.insert(cities.end(), cell->CityIds().begin(), cell->CityIds().end());
        m_cities.Set(number, 0);
        m_loaded.Set(number, 0);
        cell->ReleasePolygons();
        dropped.push_back(std::move(it->second));
        it = m_cells.erase(it);
    }
    // The ids of all dropped cells go back in one call. For -1 the dropped cells are then
    // destroyed with the local vector instead of being kept.
    TakeBackCities(cities);
    if (useCase == -1) {
        TrimKept(0);
        return;
    }
    for (std::unique_ptr<CMapCell>& cell : dropped) {
        KeepOrDestroy(std::move(cell));
    }
}

void CMapTheme::KeepOrDestroy(std::unique_ptr<CMapCell> cell)
{
    const int32_t number = cell->GetNumber();
    // Only cells marked as searched are worth keeping. Polygon cells are not kept, as their
    // polygons have already been released, and a bound of 0 turns keeping off. Returning here
    // destroys the cell.
    if (m_keptBound == 0 || cell->GetKind() == kPolygon || !ValidCell(number) ||
        m_searched.Test(static_cast<uint32_t>(number)) == 0 || m_kept.count(number) != 0) {
        return;
    }
    // Use cases and cities are cleared before the size is counted, so the cell comes back without
    // old holders.
    cell->ClearUseCases();
    cell->CityIds().clear();
    m_keptBytes += cell->HeldBytes();
    m_keptOrder.push_back(std::move(cell));
    m_kept[number] = std::prev(m_keptOrder.end());
    // The new cell sits at the back, so older ones go first, but it is dropped as well if it
    // exceeds the bound by itself.
    TrimKept(m_keptBound);
}

void CMapTheme::TrimKept(size_t bound)
{
    // With a bound of 100 and kept cells of 60, 30 and 40 bytes, oldest first, only the 60 goes,
    // leaving 70.
    while (m_keptBytes > bound && !m_keptOrder.empty()) {
        const CMapCell& oldest = *m_keptOrder.front();
        m_keptBytes -= oldest.HeldBytes();
        m_kept.erase(oldest.GetNumber());
        // Must come last, since oldest refers to the cell that this destroys.
        m_keptOrder.pop_front();
    }
}

void CMapTheme::SetKeptCellBytes(size_t bytes)
{
    // A smaller bound takes effect at once, not at the next cell kept.
    m_keptBound = bytes;
    TrimKept(bytes);
}

// Makes the cell eligible for KeepOrDestroy; dropping the cell does not clear the mark.
void CMapTheme::MarkSearched(int32_t cell)
{
    if (ValidCell(cell)) {
        m_searched.Set(static_cast<uint32_t>(cell), 1);
    }
}

void CMapTheme::ReadCityIds(int32_t cell, std::vector<int32_t>& ids) const
{
    FILE* file = std::fopen(host_Path(FilePath(".cwt").c_str()).c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    uint8_t raw[8];
    // City lists are stored for each block, so cells in different layers of one block read the
    // same ids. Without a file the list stays as it is.
    const int64_t b = BlockOfCell(cell);
    int64_t size = 0;
    int64_t count = 0;
    int64_t start = 0;
    int64_t end = 0;
    // The count M at offset 1, then entry b from offset 5 + 4b; the last
    // block's list runs to the end of the file.
    bool good = fseeko(file, 0, SEEK_END) == 0 && (size = ftello(file)) >= 5 && fseeko(file, 1, SEEK_SET) == 0 &&
                std::fread(raw, 1, 4, file) == 4;
    if (good) {
        count = le32(raw);
        // With a count of 10, block 3 reads its start and end from offset 17, while block 9 is the
        // last and reads only its start, at offset 41.
        const bool last = b == count - 1;
        good = b < count && fseeko(file, static_cast<off_t>(5 + 4 * b), SEEK_SET) == 0 &&
               std::fread(raw, 1, last ? 4 : 8, file) == (last ? 4u : 8u);
        if (good) {
            start = le32(raw);
            end = last ? size : le32(raw + 4);
            // Bounds the list by the file size before memory is set aside for it.
            good = start <= end && end <= size && fseeko(file, static_cast<off_t>(start), SEEK_SET) == 0;
        }
    }
    if (good) {
        // Ids take 2 bytes each and an odd byte at the end is ignored: 7 bytes give 3 ids. A short
        // read adds none.
        const auto n = static_cast<size_t>((end - start) / 2);
        std::vector<uint8_t> list(2 * n);
        if (std::fread(list.data(), 1, list.size(), file) == list.size()) {
            ids.reserve(ids.size() + n);
            for (size_t i = 0; i < n; ++i) {
                ids.push_back(mapbytes::le16(list.data() + 2 * i));
            }
        }
    }
    std::fclose(file);
}

bool CMapTheme::LoadPolygon(int32_t cell, int32_t id, FILE* file)
{
    if (id < 1 || id > m_header.objectCount) {
        return false;
    }
    const auto bit = static_cast<uint32_t>(id);
    // A polygon that spans several cells is decoded for the first and shared by the rest, which
    // only join its cell set.
    if (m_polygonFlags.Test(bit) != 0) {
        const auto it = m_polygons.find(id);
        if (it != m_polygons.end()) {
            it->second->AddCell(cell);
            return true;
        }
    }
    auto polygon = std::make_unique<CMapPolygon>(this, id, m_header.coordinateMode);
    if (!polygon->Read(file)) {
        return false;
    }
    // Runs once for each decoded polygon, because it works in place and a second pass would add
    // the deltas again.
    ConvertPolygon(polygon->Data());
    m_polygonFlags.Set(bit, 1);
    polygon->AddCell(cell);
    m_polygons[id] = std::move(polygon);
    return true;
}

void CMapTheme::ConvertPolygon(uint8_t* polygon) const
{
    // Mode 5 points are absolute already.
    if (polygon == nullptr || m_header.coordinateMode == 5) {
        return;
    }
    const int32_t s = m_header.coordinateScale;
    const int32_t parts = mapbytes::get32(polygon + 4);
    // The points follow two 4-byte fields, the part lengths and the 16-byte box: for 2 parts they
    // start at byte 32.
    uint8_t* point = polygon + 8 + 4 * static_cast<size_t>(parts) + 16;
    for (int32_t p = 0; p < parts; ++p) {
        const int32_t n = mapbytes::get32(polygon + 8 + 4 * static_cast<size_t>(p));
        // The first point is absolute. In a closed part the last one is the copy of it that
        // CMapPolygon::Read wrote, so it needs no conversion either.
        for (int32_t i = 1; i < n - 1; ++i) {
            uint8_t* at = point + 8 * static_cast<size_t>(i);
            for (int axis = 0; axis < 2; ++axis) {
                // Each point builds on the one before it, already converted, so the order matters.
                // With scale 10 and a first x of 1000, deltas 5 and -2 become 1050 and 1030.
                const int64_t v = mapbytes::get32(at - 8 + 4 * axis) + static_cast<int64_t>(s) * mapbytes::get32(at + 4 * axis);
                mapbytes::put32(at + 4 * axis, static_cast<int32_t>(v));
            }
        }
        point += 8 * static_cast<size_t>(std::max(n, 0));
    }
}

void CMapTheme::ReleasePolygon(int32_t cell, int32_t id)
{
    const auto it = m_polygons.find(id);
    if (it == m_polygons.end()) {
        return;
    }
    // The last cell to let go frees the polygon, and with it the memory behind any pointer from
    // GetPolygon.
    if (it->second->RemoveCell(cell) == 0) {
        m_polygonFlags.Set(static_cast<uint32_t>(id), 0);
        m_polygons.erase(it);
    }
}

const uint8_t* CMapTheme::GetPolygon(int32_t id) const
{
    // The range check comes before the flag test because the flags cover only ids up to
    // objectCount.
    if (m_polygons.empty() || id < 1 || id > m_header.objectCount ||
        m_polygonFlags.Test(static_cast<uint32_t>(id)) == 0) {
        return nullptr;
    }
    const auto it = m_polygons.find(id);
    return it == m_polygons.end() ? nullptr : it->second->Data();
}
