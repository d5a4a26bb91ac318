// A road network's companion files from the card: the input is a data
// version byte (bit 0 set: version 4, else 3), then files as a kind byte
// (0 ".snt" .. 7 ".sna", taken modulo 8), a 32-bit length and the bytes.
// They are written into the sandbox's card and opened as the navigator
// opens a network: the tile index reads its grid and table and answers
// every tile's counts and the tiles of rectangles and polygons around the
// extent (never a tile off the grid), the link cache reads its header and
// the tiles' codes and collects the links near a few points (no entry
// twice), and the link mask's block is inflated.
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "road/router/CLinkCache.h"
#include "road/router/CNetworkFiles.h"
#include "road/router/CTileIndex.h"
#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

constexpr const char* kBase = "/mnt/SD/networkdata/Fuzz";

void requireOnGrid(const CTileIndex& index, const std::vector<int32_t>& tiles)
{
    const int64_t count = static_cast<int64_t>(index.GetRows()) * index.GetColumns();
    for (int32_t t : tiles) {
        fuzz_Require(t >= 0 && t < count, "a tile off the grid");
    }
}

void queryTiles(CTileIndex& index)
{
    const int32_t count = index.GetTileCount();
    for (int32_t t = -1; t <= std::min(count, 256); ++t) {
        int32_t counts[6] = {};
        int32_t first[3] = {};
        index.GetClassCounts(t, counts);
        index.GetFirstClassCounts(t, &first[0], &first[1], &first[2]);
        index.GetLinksInTile(t);
        if (const TILERECORD* r = index.GetRecord(t)) {
            index.GetClassOfDirected(r->firstDirected, t);
            const int32_t found = index.FindTileOfDirected(r->lastDirected);
            fuzz_Require(found >= -1 && found < count, "a directed id in no tile of the table");
        }
    }
    index.FindTileOfDirected(std::numeric_limits<int32_t>::min());
    index.FindTileOfDirected(std::numeric_limits<int32_t>::max());
}

// Around a point: a rectangle and a polygon of at most about 40 x 40 tiles,
// then the codes of the tiles listed and the links near the point.
void queryAround(CTileIndex& index, CLinkCache& cache, const POINT& p)
{
    const int64_t reach = std::max<int64_t>(index.GetTileSize(), 1) * 20;
    NETRECT rect = SquareAround(p, net_Clamp32(reach));
    std::vector<int32_t> tiles;
    index.TilesInRect(&rect, &tiles);
    requireOnGrid(index, tiles);
    POINT corridor[4] = {};
    calculateAClassNet(corridor, 4, p, POINT{net_Clamp32(p.x + reach), net_Clamp32(p.y + reach / 2)});
    std::vector<int32_t> inPolygon;
    index.TilesInPolygon(corridor, 4, &inPolygon);
    requireOnGrid(index, inPolygon);

    cache.Clear();
    for (size_t i = 0; i < tiles.size() && i < 16; ++i) {
        const TILERECORD* r = index.GetRecord(tiles[i]);
        if (r != nullptr) {
            cache.LoadTile(tiles[i], index.GetLinksInTile(tiles[i]), EdgeToLink(r->firstDirected));
        }
    }
    for (int32_t radius : {-1, 100, 4095}) {
        std::vector<int32_t> links;
        cache.Collect(p.x, p.y, &links, radius);
        fuzz_Require(links.size() <= cache.GetEntryCount(), "an entry collected twice");
    }
    cache.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    for (int32_t kind = 0; kind <= NETFILE_SNA; ++kind) {
        std::error_code ignored;
        std::filesystem::remove(host_Path((std::string(kBase) + NetworkFileExtension(kind)).c_str()), ignored);
    }
    FuzzBytes bytes(data, size);
    const int32_t version = (bytes.u8() & 1) != 0 ? 4 : 3;
    while (!bytes.empty()) {
        const int32_t kind = bytes.u8() % 8;
        const std::vector<uint8_t> file = bytes.take(bytes.u32() % (1u << 22));
        fuzz_WriteFile(std::string(kBase) + NetworkFileExtension(kind), file.data(), file.size());
    }

    CNetworkFiles files;
    files.OpenAll(kBase);
    files.SetDataVersion(version);
    CLinkCache cache;
    cache.LoadHeader(&files);
    fuzz_Require(CLinkCache::HeaderValid(cache.GetHeader()), "a link-cache grid that breaks its rules");
    CTileIndex index;
    index.ReadHeader(&files);
    index.Load();
    queryTiles(index);

    const NETRECT extent = index.GetExtent();
    const POINT points[] = {{extent.left, extent.bottom},
                            {extent.right, extent.top},
                            Midpoint(POINT{extent.left, extent.bottom}, POINT{extent.right, extent.top}),
                            {net_Clamp32(static_cast<int64_t>(extent.left) - 5000), extent.top}};
    for (const POINT& p : points) {
        queryAround(index, cache, p);
    }
    if (static_cast<int64_t>(index.GetRows()) * index.GetColumns() <= 100000) {
        NETRECT all = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
        std::vector<int32_t> tiles;
        index.TilesInRect(&all, &tiles);
        requireOnGrid(index, tiles);
    }

    // The link mask's block after the speeds of ".sxt".
    NETFILEENTRY* sxt = files.GetEntry(NETFILE_SXT);
    sxt->file.Seek(SXT_HEADER_SIZE, STDFILE_SEEK_BEGIN);
    uint8_t speeds = 0;
    sxt->file.Read(&speeds, 1);
    sxt->file.Seek(2 * speeds, STDFILE_SEEK_CURRENT);
    uint8_t* mask = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    if (ReadCompressedBlock(sxt, sxt->file.GetPosition(), &mask, 0, &unpacked, &packed, 1) == 1) {
        fuzz_Require(mask != nullptr, "a block read without its data");
        delete[] mask;
    } else {
        fuzz_Require(mask == nullptr, "a failed block left its data");
    }
    files.CloseAll();
    return 0;
}
