/*
 * Finds the tile that holds a directed link id and reads the link's record, cost or a single
 * attribute from it, decoding the tile only when no kept copy fits. Kept tiles live in the cache,
 * in m_lastDecoded when the cache does not take them, and in m_retained between caches.
 * MakeCurrent ends each lookup by giving a new tile its owner and noting its id range for the next
 * one. The class-0 half serves blocks located through a table that LoadClassZeroIndex must have
 * filled, either from memory or from the file.
 */
#include "road/router/CRouteTileReader.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

// Kilobytes that CreateCache gives a new cache. A later change does not reach an existing cache,
// which needs SetCacheCapacityKB.
int32_t grouterCacheSize = 2000;

namespace {

// The most class-0 data the reader allocates for ".sna": the sizes come
// from the file.
constexpr int64_t kMaxClassZeroData = int64_t{1} << 28;

// Constructed at program start.
[[maybe_unused]] const CRouteTileReader& g_readerAtStart = CRouteTileReader::Instance();

// Bytes of a class-0 block before its stream, and its extra values.
int64_t headBytes(int64_t n) { return 4 * (n + 1) + 2 * n + (2 * n) % 4; }
// For n = 3 the head takes 16 + 6 + 2 = 24 bytes, the last 2 padding it to a multiple of 4; from
// data version 4 on, another 6 bytes of extra values follow the stream.
int64_t extraBytes(int64_t n, int32_t version) { return version >= 4 ? 2 * n : 0; }

// The array kind an attribute selector needs.
uint8_t kindOfSelector(int32_t selector)
{
    if (selector >= 1 && selector <= 4) {
        return RTILE_KIND_WORDS;
    }
    if (selector == 5) {
        return RTILE_KIND_ATTRIBUTES;
    }
    return selector >= 6 && selector <= 8 ? RTILE_KIND_EXTRAS : 0;
}

// A tile decoded for one attribute is no tile to read links from.
bool holdsLinks(const RTile* rt)
{
    return rt->GetKind() != RTILE_KIND_WORDS && rt->GetKind() != RTILE_KIND_ATTRIBUTES &&
           rt->GetKind() != RTILE_KIND_EXTRAS;
}

}  // namespace

CRouteTileReader& CRouteTileReader::Instance()
{
    // Built on the first call and shared by the whole program. Its current tile, scratch
    // connections and class-0 buffer are changed without a lock, so calls must not overlap.
    static CRouteTileReader reader;
    return reader;
}

CRouteTileReader::CRouteTileReader() { AllocateClassZero(CLASSZERO_BUFFER); }

CRouteTileReader::~CRouteTileReader() = default;

bool CRouteTileReader::AllocateClassZero(int64_t bytes)
{
    // The old buffer goes before the new one is requested, so its contents are lost even on
    // failure. Capacity 0 then marks that there is no buffer.
    m_classZeroData.reset();
    m_classZeroCapacity = 0;
    if (bytes <= 0 || bytes > INT32_MAX) {
        return false;
    }
    m_classZeroData.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    if (m_classZeroData == nullptr) {
        return false;
    }
    m_classZeroCapacity = static_cast<int32_t>(bytes);
    return true;
}

void CRouteTileReader::CreateCache(int32_t rows, int32_t columns)
{
    m_cache = std::make_unique<RTileCache>(rows, columns);
    m_cache->SetEnabled(1);
    std::printf("grouterCacheSize = %d\n", grouterCacheSize);
    m_cache->SetCapacityKB(grouterCacheSize);
    // Without a current tile, TileOf has to ask the index for the next id. Tiles of a cache
    // replaced here are not moved to m_retained; only ReleaseCache does that.
    m_currentTile = -1;
}

// Moves the link tiles from the cache and m_lastDecoded to m_retained, where LinkTile can find
// them for a later search. Single-attribute tiles and those without a source serial are freed when
// the local list ends.
void CRouteTileReader::ReleaseCache()
{
    std::vector<std::unique_ptr<RTile>> kept;
    if (m_cache != nullptr) {
        kept = m_cache->TakeAll();
    }
    if (m_lastDecoded != nullptr) {
        kept.push_back(std::move(m_lastDecoded));
    }
    for (std::unique_ptr<RTile>& rt : kept) {
        if (rt->GetDecodedFrom() != 0 && holdsLinks(rt.get())) {
            // A negative size counts as 0 here and wherever a tile leaves the list; both sides
            // must use the same rule or m_retainedBytes drifts away from the sum of the tiles.
            m_retainedBytes += std::max(rt->GetByteSize(), 0);
            m_retained.push_back(std::move(rt));
        }
    }
    TrimRetained(0);
    m_cache.reset();
    m_lastDecoded.reset();
}

// Drops tiles from the front, the longest retained first, until they fit the limit together with
// inUse. With sizes 40, 30 and 30, limit 80 and inUse 20, the 40 goes and the other two stay. When
// inUse alone exceeds the limit, the list ends up empty.
void CRouteTileReader::TrimRetained(int64_t inUse)
{
    size_t drop = 0;
    while (drop < m_retained.size() && m_retainedBytes + inUse > m_retainedLimit) {
        m_retainedBytes -= std::max(m_retained[drop++]->GetByteSize(), 0);
    }
    m_retained.erase(m_retained.begin(), m_retained.begin() + static_cast<std::ptrdiff_t>(drop));
}

void CRouteTileReader::ForgetRetainedTiles()
{
    m_retained.clear();
    m_retainedBytes = 0;
}

// Without a cache the flag is not remembered, and CreateCache switches a new cache on regardless.
void CRouteTileReader::SetCacheEnabled(uint8_t flag)
{
    if (m_cache != nullptr) {
        m_cache->SetEnabled(flag);
    }
}

uint8_t CRouteTileReader::IsCacheEnabled() const { return m_cache != nullptr ? m_cache->IsEnabled() : 0; }

int32_t CRouteTileReader::GetCacheUsedKB() const { return m_cache != nullptr ? m_cache->GetUsedKB() : 0; }

int32_t CRouteTileReader::GetCacheCapacityKB() const { return m_cache != nullptr ? m_cache->GetCapacityKB() : 0; }

void CRouteTileReader::SetCacheCapacityKB(int32_t kb)
{
    if (m_cache != nullptr) {
        m_cache->SetCapacityKB(kb);
    }
}

// Prepares class-0 access in one of two ways: for ".snx" the table is read as it is and blocks
// stay in the file, for ".sna" the table and the data are both inflated into memory. Without tiles
// or files it returns 0 and keeps the former state. A failed read still returns 1, but leaves a
// zero table or length that makes BlockOf refuse the blocks concerned.
int32_t CRouteTileReader::LoadClassZeroIndex(CTileIndex* tileIndex)
{
    const int32_t tiles = tileIndex != nullptr ? tileIndex->GetTileCount() : 0;
    CNetworkFiles* files = tileIndex != nullptr ? tileIndex->GetFiles() : nullptr;
    if (tiles < 1 || files == nullptr) {
        return 0;
    }
    // Retained tiles may contain class-0 data of the former table, so they go before it is
    // replaced.
    ForgetRetainedTiles();
    NETFILEENTRY* entry = files->GetEntry(NETFILE_SNX);
    m_classZeroKind = files->GetKind(NETFILE_SNX) == NETFILE_SNA ? NETFILE_SNA : NETFILE_SNX;
    uint8_t head[8] = {};
    ReadFileBytes(entry, 0, head, 8);
    const int64_t tableLength = net_ReadU32(head);
    const int64_t tablePacked = net_ReadU32(head + 4);
    uint8_t second[8] = {};
    ReadFileBytes(entry, tablePacked + 8, second, 8);
    const int64_t dataLength = net_ReadU32(second);
    int64_t directed = 0;
    for (int32_t t = 0; t < tiles; ++t) {
        int32_t c0 = 0;
        int32_t c1 = 0;
        int32_t c2 = 0;
        tileIndex->GetFirstClassCounts(t, &c0, &c1, &c2);
        directed += std::max(c0, 0);
    }
    // The buffer size requested for inflated ".sna" data, summed in 64 bits because its parts come
    // from the file and the index. The ".snx" branch does not use it.
    const int64_t size = dataLength + tableLength + 4 * directed;

    // One entry more than there are tiles, because a block ends where the next entry begins.
    m_classZeroTable.assign(static_cast<size_t>(tiles) + 1, 0);
    const int64_t tableBytes = 4 * static_cast<int64_t>(m_classZeroTable.size());
    std::vector<uint8_t> table(static_cast<size_t>(tableBytes), 0);
    m_classZeroLength = 0;
    if (m_classZeroKind == NETFILE_SNX) {
        const int64_t fileLength = entry != nullptr && entry->isOpen != 0 ? entry->file.GetLength() : 0;
        // Reads no more than the stated table length, the file or the local table allows; entries
        // that are not covered stay 0. A closed file has length 0, and the clamp turns the
        // negative rest into 0.
        ReadFileBytes(entry, 8, table.data(), std::clamp<int64_t>(std::min(tableLength, fileLength - 8), 0, tableBytes));
        // The data follows two 8-byte heads and the table, and table positions count from here.
        m_dataBase = tableLength + 16;
        m_classZeroLength = std::max<int64_t>(fileLength - m_dataBase, 0);
        // A preceding ".sna" load may have left a buffer of another size.
        if (m_classZeroCapacity != CLASSZERO_BUFFER) {
            AllocateClassZero(CLASSZERO_BUFFER);
        }
    } else {
        uint8_t* inflated = nullptr;
        uint32_t unpacked = 0;
        uint32_t packed = 0;
        if (ReadCompressedBlock(entry, 0, &inflated, 0, &unpacked, &packed, 1) == 1) {
            // This block arrives in a buffer that has to be freed here, while the data below is
            // inflated straight into the reader's own buffer. A short table leaves zeros and a
            // long one is cut.
            net_Copy(table.data(), inflated, static_cast<size_t>(std::min<int64_t>(unpacked, tableBytes)));
            delete[] inflated;
        }
        // The whole class-0 data inflated, its size bounded first.
        uint8_t* data = nullptr;
        // The block position is passed as int32_t, hence the limit on tablePacked.
        // AllocateClassZero refuses 0 bytes, so an empty set still asks for 1.
        if (size <= kMaxClassZeroData && dataLength <= size && tablePacked + 8 <= INT32_MAX &&
            AllocateClassZero(std::max<int64_t>(size, 1))) {
            data = m_classZeroData.get();
            if (ReadCompressedBlock(entry, static_cast<int32_t>(tablePacked + 8), &data, m_classZeroCapacity,
                                    &unpacked, &packed, 0) == 1) {
                m_classZeroLength = unpacked;
            }
        } else {
            // Also reached when the allocation failed. m_classZeroLength is still 0, so no block
            // is served from this buffer.
            AllocateClassZero(CLASSZERO_BUFFER);
        }
    }
    for (size_t t = 0; t < m_classZeroTable.size(); ++t) {
        m_classZeroTable[t] = net_ReadU32(&table[4 * t]);
    }
    return 1;
}

void CRouteTileReader::ReleaseClassZeroTable()
{
    ForgetRetainedTiles();
    // Swapping with a temporary really gives the memory back, which clear would not promise. With
    // an empty table BlockOf refuses every tile.
    std::vector<uint32_t>().swap(m_classZeroTable);
}

// Finds a tile's block between two neighbouring table entries. With the table 0, 100, 100, 260,
// tile 1 is empty and refused, while tile 2 has 160 bytes. For n = 10 and version 4 it needs 64 +
// 20 bytes, so 76 remain for the stream. The outputs are set only on success.
bool CRouteTileReader::BlockOf(int32_t tile, int32_t n, int32_t dataVersion, int64_t* position,
                               int64_t* length) const
{
    if (tile < 0 || n < 0 || static_cast<size_t>(tile) + 1 >= m_classZeroTable.size()) {
        return false;
    }
    const int64_t p = m_classZeroTable[static_cast<size_t>(tile)];
    const int64_t q = m_classZeroTable[static_cast<size_t>(tile) + 1];
    if ((p == 0 && q == 0 && tile != 0) || p >= q || q > m_classZeroLength) {
        return false;
    }
    // Callers subtract head and extras from the length without another check; this test keeps
    // their stream size from going negative.
    if (q - p < headBytes(n) + extraBytes(n, dataVersion)) {
        return false;
    }
    *position = p;
    *length = q - p;
    return true;
}

bool CRouteTileReader::HasClassZeroBlock(int32_t tile, int32_t n, int32_t dataVersion) const
{
    int64_t p = 0;
    int64_t l = 0;
    return BlockOf(tile, n, dataVersion, &p, &l);
}

// The result is in bytes, whereas the stream capacity in CLASSZERODEST counts units of 2 bytes. No
// links and a refused block both give 0.
int32_t CRouteTileReader::GetClassZeroStreamSize(int32_t tile, int32_t n, int32_t dataVersion) const
{
    int64_t p = 0;
    int64_t l = 0;
    if (n == 0 || !BlockOf(tile, n, dataVersion, &p, &l)) {
        return 0;
    }
    return net_Clamp32(l - headBytes(n) - extraBytes(n, dataVersion));
}

// Expects a position and length that BlockOf accepted. The pointer leads into m_classZeroData, so
// the bytes must be copied before RestoreBuffer or another block read replaces them.
const uint8_t* CRouteTileReader::BlockBytes(int64_t position, int64_t length, CNetworkFiles* files)
{
    if (m_classZeroKind == NETFILE_SNA) {
        return m_classZeroData.get() + position;
    }
    if (files == nullptr) {
        return nullptr;
    }
    // A failed allocation leaves no buffer at all, which is why callers run RestoreBuffer after a
    // null result too.
    if (length > m_classZeroCapacity && !AllocateClassZero(length)) {
        return nullptr;
    }
    if (!ReadFileBytes(files->GetEntry(NETFILE_SNX), m_dataBase + position, m_classZeroData.get(), length)) {
        return nullptr;
    }
    return m_classZeroData.get();
}

void CRouteTileReader::RestoreBuffer()
{
    // Returns to the standard size after an oversized block. An ".sna" buffer holds the whole data
    // set and must stay.
    if (m_classZeroKind == NETFILE_SNX && m_classZeroCapacity != CLASSZERO_BUFFER) {
        AllocateClassZero(CLASSZERO_BUFFER);
    }
}

// Copies the n + 1 link words, the attributes and the stream to separate destinations; the extra
// values are left out and come only with ReadClassZeroBlock.
int32_t CRouteTileReader::ReadClassZero(int32_t tile, int32_t n, const CLASSZERODEST& dest, int32_t dataVersion,
                                        CNetworkFiles* files)
{
    int64_t p = 0;
    int64_t l = 0;
    if (!BlockOf(tile, n, dataVersion, &p, &l)) {
        return 0;
    }
    const uint8_t* block = BlockBytes(p, l, files);
    if (block == nullptr) {
        RestoreBuffer();
        return 0;
    }
    const int64_t e = 2 * static_cast<int64_t>(n);
    const int64_t streamBytes = l - headBytes(n) - extraBytes(n, dataVersion);
    net_Copy(dest.linkWords, block, static_cast<size_t>(4 * (n + static_cast<int64_t>(1))));
    net_Copy(dest.attributes, block + 4 * (n + static_cast<int64_t>(1)), static_cast<size_t>(e));
    // A stream longer than the destination is cut, and a negative capacity copies nothing. The
    // result is 1 in either case.
    const int64_t copied = std::min<int64_t>(streamBytes, 2 * static_cast<int64_t>(std::max(dest.streamCapacity, 0)));
    if (copied > 0) {
        net_Copy(dest.stream, block + headBytes(n), static_cast<size_t>(copied));
    }
    RestoreBuffer();
    return 1;
}

bool CRouteTileReader::ReadClassZeroBlock(int32_t tile, int32_t n, int32_t dataVersion, CNetworkFiles* files,
                                          std::vector<uint8_t>* block)
{
    int64_t p = 0;
    int64_t l = 0;
    if (!BlockOf(tile, n, dataVersion, &p, &l)) {
        return false;
    }
    const uint8_t* bytes = BlockBytes(p, l, files);
    if (bytes != nullptr) {
        // The copy includes the extra values and has to come before RestoreBuffer, which may free
        // the bytes it reads.
        block->assign(bytes, bytes + l);
    }
    RestoreBuffer();
    return bytes != nullptr;
}

// Gives a decoded tile exactly one owner. When Insert returns 1 the cache has it and the
// unique_ptr lets go; otherwise it replaces m_lastDecoded, destroying the tile held there, so
// older pointers to that one must not be used any more.
RTile* CRouteTileReader::Keep(std::unique_ptr<RTile> tile)
{
    if (m_cache != nullptr && m_cache->Insert(tile->GetTile(), tile.get()) == 1) {
        return tile.release();
    }
    m_lastDecoded = std::move(tile);
    return m_lastDecoded.get();
}

namespace {

// The tile of a directed id: the current one while the id lies in it.
struct TileRange {
    int32_t first = 0;
    int32_t end = 0;
};

TileRange rangeOf(CTileIndex* index, int32_t tile)
{
    const TILERECORD* r = index != nullptr ? index->GetRecord(tile) : nullptr;
    if (r == nullptr) {
        return {};
    }
    // The end is exclusive: directed ids 100 to 149 give first 100 and end 150. The sum is made in
    // 64 bits so that the highest id cannot overflow.
    return {r->firstDirected, net_Clamp32(static_cast<int64_t>(r->lastDirected) + 1)};
}

}  // namespace

int32_t CRouteTileReader::TileOf(CTileIndex* index, int32_t directed) const
{
    // Successive ids often share a tile, and this range test then spares the index search.
    if (m_currentTile != -1 && m_currentFirst <= directed && directed < m_currentEnd) {
        return m_currentTile;
    }
    return index != nullptr ? index->FindTileOfDirected(directed) : -1;
}

// Looks in the cache first, then at m_lastDecoded, and accepts only a tile that passes fits. With
// dropMisfit an unsuitable cached tile is removed, leaving its place to the one the caller decodes
// next; otherwise it stays cached.
template <typename Fits>
RTile* CRouteTileReader::Reuse(int32_t tile, Fits fits, bool dropMisfit)
{
    RTile* rt = m_cache != nullptr ? m_cache->Lookup(tile) : nullptr;
    if (rt != nullptr && !fits(rt)) {
        if (dropMisfit) {
            m_cache->Remove(tile);
        }
        rt = nullptr;
    }
    if (rt == nullptr && m_lastDecoded != nullptr && m_lastDecoded->GetTile() == tile && fits(m_lastDecoded.get())) {
        rt = m_lastDecoded.get();
    }
    return rt;
}

// Prepares an empty tile with its id range and options, and fills counts for the decode call that
// the caller still has to make. Without an index the counts stay 0.
std::unique_ptr<RTile> CRouteTileReader::NewTile(CTileIndex* index, int32_t tile, const CRouteOptions* options,
                                                 uint8_t useLinkMask, int32_t counts[6])
{
    auto fresh = std::make_unique<RTile>(tile);
    const TileRange range = rangeOf(index, tile);
    fresh->SetRange(range.first, range.end, options, useLinkMask);
    std::fill_n(counts, 6, 0);
    if (index != nullptr) {
        index->GetClassCounts(tile, counts);
    }
    ++m_decodes;
    return fresh;
}

// Called once the values have been read. A null fresh means that the tile already has an owner;
// otherwise Keep takes it over, possibly destroying the former m_lastDecoded.
void CRouteTileReader::MakeCurrent(int32_t tile, RTile* used, std::unique_ptr<RTile> fresh)
{
    if (fresh != nullptr) {
        used = Keep(std::move(fresh));
    }
    m_currentTile = tile;
    m_currentFirst = used->GetFirst();
    m_currentEnd = used->GetEnd();
}

// Tries the cache and m_lastDecoded, then m_retained, and decodes only as the last resort. A tile
// from the latter two sources is owned by *fresh, and the caller must pass that to MakeCurrent, or
// the tile dies with the caller's variable.
RTile* CRouteTileReader::LinkTile(int32_t directed, CRoadNetwork* network, const CRouteOptions* options, int32_t* tile,
                                  std::unique_ptr<RTile>* fresh)
{
    CLinkStore* store = network != nullptr ? &network->GetLinkStore() : nullptr;
    CTileIndex* index = network != nullptr ? network->GetTileIndex() : nullptr;
    *tile = TileOf(index, directed);
    if (RTile* rt = Reuse(*tile, holdsLinks, false)) {
        return rt;
    }
    const uint8_t useLinkMask = store != nullptr ? static_cast<uint8_t>(store->HasDestinationTile()) : 0;
    const bool restricted = options != nullptr && options->GetRestrictedSearch() != 0;
    // A restricted search decodes only the classes up to the tile's level: level 2 gives the three
    // classes 0, 1 and 2. Other searches use level 5, thus all six.
    const int32_t level = restricted && store != nullptr ? std::clamp<int32_t>(store->LevelOfTile(*tile), 0, 5) : 5;
    CNetworkFiles* files = network != nullptr ? &network->GetFiles() : nullptr;
    // A tile an earlier search decoded alike serves as it is.
    const uint64_t from = files != nullptr ? files->GetSerial() : 0;
    // A match needs the same files, class count and link mask, since a difference in one of them
    // would mean different tile contents.
    const auto alike = std::find_if(m_retained.begin(), m_retained.end(), [&](const std::unique_ptr<RTile>& rt) {
        return rt->GetTile() == *tile && rt->GetDecodedFrom() == from && rt->GetDecodedClasses() == level + 1 &&
               rt->GetUseLinkMask() == useLinkMask;
    });
    if (alike != m_retained.end()) {
        *fresh = std::move(*alike);
        m_retained.erase(alike);
        m_retainedBytes -= std::max((*fresh)->GetByteSize(), 0);
        // The retained tile still carries the range and options of its former search, so both are
        // set anew.
        const TileRange range = rangeOf(index, *tile);
        (*fresh)->SetRange(range.first, range.end, options, useLinkMask);
    } else {
        int32_t counts[6];
        *fresh = NewTile(index, *tile, options, useLinkMask, counts);
        const int32_t classes[6] = {0, 1, 2, 3, 4, 5};
        (*fresh)->Decode(classes, level + 1, counts, files);
        const int64_t cached = m_cache != nullptr ? m_cache->GetUsedBytes() : 0;
        const int64_t last = m_lastDecoded != nullptr ? std::max(m_lastDecoded->GetByteSize(), 0) : 0;
        // The limit covers cached, last decoded and new tiles together, so a fresh decode may push
        // retained ones out.
        TrimRetained(cached + last + std::max((*fresh)->GetByteSize(), 0));
    }
    // Runs for retained tiles as well as newly decoded ones; a tile that Reuse found has already
    // returned above.
    if (restricted && store != nullptr) {
        store->GetOrCreateTileSlots(level, *tile, (*fresh)->GetLoadedIds());
    }
    return fresh->get();
}

namespace {

// The stored cost is 16 bits: a dearer link keeps the highest cost.
uint16_t costOf(const CRouteOptions* options, const RTILEFIELDS& f)
{
    // Without options the length is the cost. A length of 70000 is stored as 65535, where a plain
    // cast would wrap it to 4464 and make the link look cheap.
    const int32_t cost = options != nullptr ? options->GetCost(f.linkKind, f.length, f.roadType) : f.length;
    return static_cast<uint16_t>(std::clamp(cost, 0, ROUTE_MAX_COST));
}

}  // namespace

LINKRECORD* CRouteTileReader::LoadLink(LINKRECORD* out, int32_t directed, CRoadNetwork* network,
                                       const CRouteOptions* options)
{
    int32_t tile = 0;
    std::unique_ptr<RTile> fresh;
    RTile* rt = LinkTile(directed, network, options, &tile, &fresh);
    // Fields and connections are copied out before MakeCurrent, which may change who owns the tile
    // and which tiles survive.
    const RTILEFIELDS f = rt->GetFields(directed);
    uint8_t count = 0;
    rt->GetConnections(network != nullptr ? &network->GetLinkStore() : nullptr, directed, m_connections, &count);
    MakeCurrent(tile, rt, std::move(fresh));
    out->id = directed;
    out->length = f.length;
    out->roadType = f.roadType;
    out->linkKind = f.linkKind;
    // Only the first successorCount entries are written; those after them keep what the caller's
    // record held.
    std::copy_n(m_connections, count, out->successors);
    out->successorCount = count;
    out->tile = tile;
    out->cost = costOf(options, f);
    out->difficulty = f.difficulty;
    return out;
}

// Takes the same path as LoadLink but leaves out the connections, for callers that need just the
// cost and the tile.
uint16_t CRouteTileReader::LoadLinkCost(int32_t directed, CRoadNetwork* network, const CRouteOptions* options,
                                        int32_t* tile)
{
    std::unique_ptr<RTile> fresh;
    RTile* rt = LinkTile(directed, network, options, tile, &fresh);
    const RTILEFIELDS f = rt->GetFields(directed);
    MakeCurrent(*tile, rt, std::move(fresh));
    return costOf(options, f);
}

// Returns 6 without an index or when the link's class lies above the tile's level, so that
// LoadLink is asked only for links a restricted decode would include.
uint8_t CRouteTileReader::GetLinkRoadTypeInLevel(int32_t directed, CRoadNetwork* network,
                                                 const CRouteOptions* options)
{
    CTileIndex* index = network != nullptr ? network->GetTileIndex() : nullptr;
    if (index == nullptr) {
        return 6;
    }
    const int32_t tile = index->FindTileOfDirected(directed);
    const int32_t level = std::clamp<int32_t>(network->GetLinkStore().LevelOfTile(tile), 0, 5);
    int32_t counts[6] = {};
    index->GetClassCounts(tile, counts);
    int64_t limit = rangeOf(index, tile).first;
    // Ids in a tile run class by class. With first 1000, class counts 10, 20 and 30 and level 1,
    // the limit is 1030: id 1029 is read and id 1030 gives 6.
    for (int32_t c = 0; c <= level; ++c) {
        limit += std::max(counts[c], 0);
    }
    if (directed >= limit) {
        return 6;
    }
    LINKRECORD record;
    return LoadLink(&record, directed, network, options)->roadType;
}

// Decodes just the link's class, and only the data its selector needs, unless a kept tile already
// has it. The narrow tile is then kept like others, and holdsLinks stops LinkTile from reading
// links out of it.
int32_t CRouteTileReader::GetLinkAttribute(CRoadNetwork* network, int32_t directed, int32_t selector)
{
    CTileIndex* index = network != nullptr ? network->GetTileIndex() : nullptr;
    const int32_t tile = TileOf(index, directed);
    const int32_t linkClass = index != nullptr ? index->GetClassOfDirected(directed, tile) : 0;
    const uint8_t kind = kindOfSelector(selector);
    // Either a full tile with this class loaded or a narrow one of the same kind and class will
    // do. Another cached version of the tile is evicted, so a later link lookup may have to decode
    // it again.
    RTile* rt = Reuse(tile, [&](const RTile* t) {
        return (t->GetKind() == RTILE_KIND_FULL && t->IsLoaded(linkClass) != 0) ||
               (t->GetKind() == kind && t->GetSingleClass() == linkClass);
    }, true);
    std::unique_ptr<RTile> fresh;
    if (rt == nullptr) {
        int32_t counts[6];
        fresh = NewTile(index, tile, nullptr, 0, counts);
        fresh->DecodeClass(linkClass, counts, network != nullptr ? &network->GetFiles() : nullptr, selector);
        rt = fresh.get();
    }
    int32_t value = 0;
    switch (selector) {
    case LINKATTR_KIND:
        value = rt->GetLinkKind(directed);
        break;
    case LINKATTR_ROAD_TYPE:
        value = rt->GetRoadType(directed);
        break;
    case LINKATTR_UNRESTRICTED:
        value = rt->IsUnrestricted(directed);
        break;
    case LINKATTR_LENGTH:
        value = rt->GetLength(directed);
        break;
    case LINKATTR_DIFFICULTY:
        value = rt->GetDifficulty(directed);
        break;
    case LINKATTR_EXTRA_MID:
        value = rt->GetExtraMid(directed);
        break;
    case LINKATTR_EXTRA_LOW:
        value = rt->GetExtraLow(directed);
        break;
    default:
        // Selector 3 and those beyond 8 name no field.
        break;
    }
    // Also reached for a selector without a field: the value is 0, but the tile still becomes the
    // current one.
    MakeCurrent(tile, rt, std::move(fresh));
    return value;
}
