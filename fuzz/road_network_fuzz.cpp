// A road network's companion files from the card: the input is a head
// byte (bit 0 set: data version 4, else 3; the others choose the travel
// mode, route type and level and now and then a small cache), then files
// as a kind byte (0 ".snt" .. 7 ".sna", 8 ".spi", taken modulo 9), a
// 32-bit length and the bytes.
// They are written into the sandbox's card and opened as the navigator
// opens a network: the tile index reads its grid and table and answers
// every tile's counts and the tiles of rectangles and polygons around the
// extent (never a tile off the grid), the link cache reads its header and
// the tiles' codes and collects the links near a few points (no entry
// twice), and the link mask's block is inflated. Then the set is opened
// through the router interface (ROUTERLIB_Open of its ".net" file, written
// empty) and read as the route search reads it: every directed id (up to a
// bound) loaded as a link record with and without a restricted search, one
// attribute per link and every link's shape; the interface's point
// attachment, links near a point, their neighbours, shapes and attributes.
// Last a combined route through three of its points is asked in the head
// byte's travel mode (the class speeds of ".sxt" read, the search cancelled
// after 18000 analysed edges), copied out into buffers sized from its
// counts, and described as the route plan asks for it, 50 links a chunk,
// with the set's ".rvn" naming its links and ".spi" signposting them
// (every link given a signpost kind now and then); every record lies
// inside the route and the chunks move forward.
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "road/router/CLinkCache.h"
#include "road/router/CNetworkFiles.h"
#include "road/router/CRestrictions.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/CTileIndex.h"
#include "road/router/CWayDescLib.h"
#include "road/router/NetBytes.h"
#include "road/router/RouterLib.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* kBase = "/mnt/SD/networkdata/Fuzz";
// The directed ids and links read per input.
constexpr int64_t kMaxReads = 4000;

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

// Every directed id of the network's tiles, up to kMaxReads, as link
// records: at most 16 successors each.
void readLinks(CRoadNetwork* network, const CRouteOptions* options)
{
    CRouteTileReader& reader = CRouteTileReader::Instance();
    CTileIndex* index = network->GetTileIndex();
    FuzzSteps steps("more link reads than the bound", kMaxReads);
    int64_t reads = 0;
    for (int32_t t = 0; t < index->GetTileCount() && reads < kMaxReads; ++t) {
        const TILERECORD* r = index->GetRecord(t);
        if (r == nullptr) {
            continue;
        }
        for (int64_t d = r->firstDirected; d <= r->lastDirected && reads < kMaxReads; ++d, ++reads) {
            steps();
            LINKRECORD record;
            reader.LoadLink(&record, static_cast<int32_t>(d), network, options);
            fuzz_Require(record.successorCount <= ROUTE_MAX_CONNECTIONS, "more than 16 successors");
            reader.GetLinkRoadTypeInLevel(static_cast<int32_t>(d), network, options);
        }
    }
    // Ids in no tile: no record and no successor.
    for (int32_t d : {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        LINKRECORD record;
        reader.LoadLink(&record, d, network, options);
        fuzz_Require(record.successorCount == 0, "successors of an id in no tile");
    }
}

int g_cancelChecks = 0;

// A route's copy: buffers for n links and the legs' end pieces.
struct RouteCopy {
    RouteCopy(size_t n, const int16_t* starts, const int16_t* ends, size_t legs)
        : ids(n), lengths(n), times(n), kinds(n), counts(n), classes(n),
          successorBlocks(n, std::vector<int32_t>(ROUTERLIB_SUCCESSOR_ROOM)),
          classBlocks(n, std::vector<uint8_t>(ROUTERLIB_SUCCESSOR_ROOM))
    {
        for (size_t i = 0; i < n; ++i) {
            successors.push_back(successorBlocks[i].data());
            successorClasses.push_back(classBlocks[i].data());
        }
        for (size_t leg = 0; leg < legs; ++leg) {
            fuzz_Require(starts[leg] >= 0 && ends[leg] >= 0, "a negative point count");
            lines.emplace_back(static_cast<size_t>(starts[leg]));
            lines.emplace_back(static_cast<size_t>(ends[leg]));
        }
        for (size_t leg = 0; leg < legs; ++leg) {
            startLines.push_back(lines[2 * leg].data());
            endLines.push_back(lines[2 * leg + 1].data());
        }
    }
    // At most 16 successors a link.
    void Check() const
    {
        for (uint8_t c : counts) {
            fuzz_Require(c <= ROUTE_MAX_CONNECTIONS, "more than 16 successors");
        }
    }
    std::vector<int32_t> ids, lengths, times;
    std::vector<uint8_t> kinds, counts, classes;
    std::vector<std::vector<int32_t>> successorBlocks;
    std::vector<std::vector<uint8_t>> classBlocks;
    std::vector<int32_t*> successors;
    std::vector<uint8_t*> successorClasses;
    std::vector<std::vector<POINT>> lines;
    std::vector<POINT*> startLines, endLines;
};

// The route described chunk by chunk through the router interface, from
// each chunk's last record on.
void describeRoute(int32_t handle, RouteCopy& route, uint8_t mode)
{
    const size_t n = route.ids.size();
    if (n == 0 || n > 30000) {
        return;
    }
    if ((mode & 0x4) != 0) {
        for (size_t i = 0; i < n; ++i) {
            route.kinds[i] = static_cast<uint8_t>(17 + i % 3);
        }
    }
    for (int32_t k : {1, g_router->GetNetworkLinkCount(), 0x3FFFFFFF}) {
        RVXSTRING name;
        g_router->GetLinkName(k, &name);
    }
    fuzz_Require(ROUTERLIB_BuildWayDescription(handle, static_cast<int16_t>(n), route.ids.data(), route.lengths.data(),
                                               route.times.data(), route.kinds.data(), route.successors.data(),
                                               route.counts.data(), route.classes.data(),
                                               route.successorClasses.data()) == 1,
                 "a route refused by the way description");
    FuzzSteps steps("more chunks than the route's links", static_cast<long>(n) + 2);
    int16_t first = 0;
    while (true) {
        steps();
        const int16_t last = static_cast<int16_t>(std::min<int64_t>(first + 49, static_cast<int64_t>(n) - 1));
        int16_t reached = 0;
        int16_t count = 0;
        if (ROUTERLIB_GetWayDescCount(handle, first, last, &reached, &count) != 1) {
            break;
        }
        fuzz_Require(count >= 1 && reached > 0 && reached <= static_cast<int16_t>(n), "a chunk out of the route");
        std::vector<ROUTESECTION> records(static_cast<size_t>(count));
        int16_t filled = 0;
        fuzz_Require(ROUTERLIB_GetWayDescriptions(handle, records.data(), &filled) == 1,
                     "a counted chunk without records");
        fuzz_Require(filled >= 0 && filled <= count, "more records than counted");
        for (int16_t k = 0; k < filled; ++k) {
            fuzz_Require(records[k].lastLinkIndex >= 0 && records[k].lastLinkIndex < static_cast<int16_t>(n) &&
                             records[k].firstLinkIndex <= static_cast<uint16_t>(records[k].lastLinkIndex + 1),
                         "a record outside the route");
        }
        if (reached >= static_cast<int16_t>(n)) {
            break;
        }
        const int16_t next = filled > 0 ? static_cast<int16_t>(records[filled - 1].lastLinkIndex + 1) : reached;
        fuzz_Require(next > first, "a chunk that does not move forward");
        first = next;
    }
    ROUTERLIB_ResetWayDescription(handle);
}

// Routes between the first points of the first and the last link (or the
// extent's corners), asked through the router interface: a single route,
// and a combined one through the first point of a middle link (or the
// extent's middle) as well; each copied into buffers sized from its counts
// (a failed request leaves nothing to copy), the combined one described
// (the single one when it found none).
void routeOver(int32_t handle, uint8_t mode)
{
    CRoadNetwork* network = g_router->GetNetwork();
    CLinkStore& store = network->GetLinkStore();
    CTileIndex* index = network->GetTileIndex();
    if (store.GetLinkCount() > (1 << 24) || static_cast<int64_t>(index->GetRows()) * index->GetColumns() > 100000) {
        return;
    }
    const int32_t avoided[] = {2, 3};
    ROUTERLIB_AddAvoidedRoads(handle, 2, avoided);
    for (int16_t c = 0; c < ROAD_CLASS_COUNT; ++c) {
        int16_t speed = 0;
        ROUTERLIB_GetRoadClassSpeed(handle, c, &speed);
        fuzz_Require(speed != 0, "a class speed of 0");
    }
    ROUTERLIB_SetTravelMode(handle, 3 + mode % 5);
    ROUTERLIB_SetRouteType(handle, (mode & 0x20) != 0 ? ROUTETYPE_FASTEST : 1);
    ROUTERLIB_SetRouteLevel(handle, 1 + (mode >> 6) % 3);
    ROUTERLIB_SetCancelCallback(handle, [] { return ++g_cancelChecks > 2 ? 1 : 0; });
    const NETRECT extent = network->GetExtent();
    std::vector<POINT> points = {{extent.left, extent.bottom},
                                 Midpoint(POINT{extent.left, extent.bottom}, POINT{extent.right, extent.top}),
                                 {extent.right, extent.top}};
    std::vector<tagVERTEX> shape;
    const int32_t links = static_cast<int32_t>(std::min<int64_t>(store.GetLinkCount(), kMaxReads));
    const int32_t chosen[] = {1, std::max(links / 2, 1), links};
    for (size_t i = 0; i < 3; ++i) {
        if (chosen[i] >= 1 && store.GetShape(chosen[i], &shape) == 1 && !shape.empty()) {
            points[i] = {shape.front().x, shape.front().y};
        }
    }
    const int16_t heading = (mode & 0x8) != 0 ? static_cast<int16_t>(mode * 7 % 361) : -1;

    int32_t length = 0, time = 0, reserved = 0, count = 0;
    int16_t starts[2] = {};
    int16_t ends[2] = {};
    const POINT ends2[] = {points[0], points[2]};
    g_cancelChecks = 0;
    int16_t r = ROUTERLIB_CalculateRoute(handle, ends2, 2, &length, &time, &reserved, &count, 0, starts, ends, heading,
                                         mode & 1);
    fuzz_Require(r == 1 || (count == 0 && length == 0), "a route left after a failed request");
    RouteCopy single(static_cast<size_t>(std::max(count, 0)), starts, ends, 1);
    fuzz_Require(ROUTERLIB_GetRouteResult(handle, single.ids.data(), single.lengths.data(), single.times.data(),
                                          single.startLines[0], single.endLines[0], single.kinds.data(),
                                          single.successors.data(), single.counts.data()) == (count > 0 ? 1 : 0),
                 "a copy that does not match the count");
    single.Check();

    g_cancelChecks = 0;
    r = ROUTERLIB_CalculateCombRoute(handle, points.data(), 3, &length, &time, &reserved, &count, 0, starts, ends,
                                     heading, mode & 1);
    fuzz_Require(r == 1 || (count == 0 && length == 0), "a route left after a failed request");
    RouteCopy combined(static_cast<size_t>(std::max(count, 0)), starts, ends, 2);
    fuzz_Require(ROUTERLIB_GetCombRouteResult(handle, combined.ids.data(), combined.lengths.data(),
                                              combined.times.data(), combined.startLines.data(),
                                              combined.endLines.data(), combined.kinds.data(),
                                              combined.successors.data(), combined.counts.data(),
                                              combined.classes.data(), combined.successorClasses.data()) ==
                     (count > 0 ? 1 : 0),
                 "a copy that does not match the count");
    combined.Check();
    describeRoute(handle, combined.ids.empty() ? single : combined, mode);
}

// The interface's queries around a point: links near it, their neighbours,
// shapes within a small buffer and attributes.
void queryRouter(int32_t handle, const POINT& p)
{
    int32_t reserved = 0;
    int32_t link = 0;
    POINT attachment = {};
    ROUTERLIB_LocatePoint(handle, p.x, p.y, &reserved, &attachment, &link);
    int32_t near[8] = {};
    int16_t count = 8;
    if (ROUTERLIB_FindLinksNearPoint(handle, p.x, p.y, 200, &count, near) == 1) {
        fuzz_Require(count >= 0 && count <= 8, "more links than the buffer holds");
        int32_t adjacent[8 * ROUTERLIB_ADJACENT_ROOM] = {};
        int16_t found = -1;
        if (ROUTERLIB_GetAdjacentLinks(handle, count, near, &found, adjacent) == 1) {
            fuzz_Require(found >= 0 && found <= count * ROUTERLIB_ADJACENT_ROOM, "more neighbours than the room");
        }
        int16_t values[8] = {};
        ROUTERLIB_GetLinkAttributes(handle, count, near, 1 + p.x % 8, values);
    }
    POINT shape[4] = {};
    int16_t points = 4;
    if (ROUTERLIB_GetLinkShape(handle, link, shape, &points) == 1) {
        fuzz_Require(points >= 0 && points <= 4, "a shape longer than its buffer");
    }
}

// The set opened through the router interface, as the navigator opens it,
// and read as the route search reads it: link records, attributes, shapes,
// the interface's queries and a route.
void readNetwork(int32_t version, uint8_t mode)
{
    int32_t handle = 0;
    int32_t linkCount = 0;
    int32_t geographic = 0;
    if (ROUTERLIB_Open((std::string(kBase) + ".net").c_str(), &handle, &linkCount, &geographic, version) != 1) {
        return;
    }
    CRoadNetwork* network = g_router->GetNetwork();
    CRouteTileReader& reader = CRouteTileReader::Instance();
    CTileIndex* index = network->GetTileIndex();
    CLinkStore& store = network->GetLinkStore();
    fuzz_Require(linkCount == store.GetLinkCount() && handle != 0, "an open that reports another network");
    // A small cache now and then, so that tiles are evicted.
    const int32_t kept = grouterCacheSize;
    grouterCacheSize = (mode & 0x10) != 0 ? 1 : kept;
    reader.CreateCache(index->GetRows(), index->GetColumns());
    grouterCacheSize = kept;
    CRouteOptions options;
    options.SetTravelMode(static_cast<uint8_t>(3 + mode % 5));
    options.SetRouteType((mode & 0x20) != 0 ? ROUTETYPE_FASTEST : 1);
    options.SetRouteLevel(static_cast<uint8_t>(1 + (mode >> 6) % 3));
    readLinks(network, &options);

    // Restricted to corridor levels, with the link mask and a route end;
    // not for an index claiming more than 2^24 links, whose corridor mask
    // would only be zeros to clear.
    reader.ReleaseCache();
    if (store.GetLinkCount() <= (1 << 24)) {
        std::vector<int32_t> lists[LINKSTORE_LEVELS];
        for (int32_t t = 0; t < index->GetTileCount() && t < 4096; ++t) {
            lists[(t + mode) % LINKSTORE_LEVELS].push_back(t);
        }
        store.SetLevelTiles(lists);
        store.LoadLinkMask();
        store.AddDestinationTile(1);
        reader.CreateCache(index->GetRows(), index->GetColumns());
        options.SetRestrictedSearch(1);
        readLinks(network, &options);
        reader.ReleaseCache();
    }

    // One attribute a link and every shape.
    reader.CreateCache(index->GetRows(), index->GetColumns());
    const int64_t links = std::min<int64_t>(store.GetLinkCount(), kMaxReads);
    const int64_t points = network->GetFiles().GetEntry(NETFILE_PTS)->file.GetLength() / 8;
    std::vector<tagVERTEX> shape;
    for (int64_t k = 1; k <= links; ++k) {
        reader.GetLinkAttribute(network, static_cast<int32_t>(2 * k - 2), static_cast<int32_t>(1 + k % 8));
        store.GetShape(static_cast<int32_t>(k), &shape);
        fuzz_Require(static_cast<int64_t>(shape.size()) <= points, "a shape longer than its file");
    }
    reader.ReleaseCache();
    if (static_cast<int64_t>(index->GetRows()) * index->GetColumns() <= 100000) {
        const NETRECT extent = network->GetExtent();
        queryRouter(handle, POINT{extent.left, extent.bottom});
        queryRouter(handle, Midpoint(POINT{extent.left, extent.bottom}, POINT{extent.right, extent.top}));
    }
    routeOver(handle, mode);
    ROUTERLIB_Close(handle);
    fuzz_Require(g_router == nullptr, "a router left open");
    reader.ReleaseClassZeroTable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    // The readers' lines ("size", "pvtarray", "shrinking cache") go nowhere.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    fuzz_Require(quiet, "stdout cannot be silenced");
    FuzzInput guard;
    auto extension = [](int32_t kind) { return kind == 8 ? ".spi" : NetworkFileExtension(kind); };
    for (int32_t kind = 0; kind <= 8; ++kind) {
        std::error_code ignored;
        std::filesystem::remove(host_Path((std::string(kBase) + extension(kind)).c_str()), ignored);
    }
    // The network file itself, which the open only probes.
    fuzz_WriteFile(std::string(kBase) + ".net", nullptr, 0);
    FuzzBytes bytes(data, size);
    const uint8_t head = bytes.u8();
    const int32_t version = (head & 1) != 0 ? 4 : 3;
    while (!bytes.empty()) {
        const int32_t kind = bytes.u8() % 9;
        const std::vector<uint8_t> file = bytes.take(bytes.u32() % (1u << 22));
        fuzz_WriteFile(std::string(kBase) + extension(kind), file.data(), file.size());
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
    readNetwork(version, static_cast<uint8_t>(head >> 1));
    return 0;
}
