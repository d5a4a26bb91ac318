// The one tile reader of the process: turns a directed link id into a link
// record (length, road type, kind, cost, difficulty and the directed links
// that may follow), decoding the link's tile on demand and keeping decoded
// tiles in the tile cache; holds the network's class-0 data (".snx" plain
// or ".sna" compressed) and answers single attribute queries.
//
// ".snx" / ".sna": U1, then (".sna") C1; the tile table of tileCount + 1
// uint32 (plain, or C1 bytes of zlib data); from byte U1 + 16 (".snx") the
// class-0 data, or (".sna") at byte C1 + 8 U2, C2 and C2 bytes of zlib
// data inflating to it. Tile t's class-0 block runs from table[t] to
// table[t + 1]: n + 1 link words (the last one marks the end of the
// class-0 stream), n lengths, 2 bytes of padding when n is odd, the
// stream and, from data version 4 on, n extra values.
//
// Link reads, the cache and the class-0 buffer belong to one thread.
#pragma once

#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteOptions.h"
#include "road/router/RTile.h"
#include "road/router/rtilecache.h"

#include <cstdint>
#include <memory>
#include <vector>

// The tile cache's capacity in KB: 2000 unless "RouterCacheSize" of
// "rvx.ini" sets it.
extern int32_t grouterCacheSize;

// The class-0 work buffer of ".snx" blocks.
constexpr int32_t CLASSZERO_BUFFER = 768000;
// The bytes of decoded tiles kept from earlier searches for the next, the
// tiles of the search under way counted in.
constexpr int64_t ROUTER_RETAINED_TILE_BYTES = 1280 * 1024;

// A link as the route search reads it.
struct LINKRECORD {
    int32_t id;
    uint16_t length;
    uint8_t roadType;
    uint8_t linkKind;
    int32_t successors[ROUTE_MAX_CONNECTIONS];
    uint8_t successorCount;
    int32_t tile;
    uint16_t cost;  // the route options' cost, at most ROUTE_MAX_COST; the length without options
    uint16_t difficulty;
};
static_assert(sizeof(LINKRECORD) == 84, "a link record is 84 bytes on every target");

// Where ReadClassZero copies a tile's class-0 block.
struct CLASSZERODEST {
    uint32_t* linkWords;     // n + 1 words
    uint16_t* attributes;    // n lengths
    uint16_t* stream;        // at most streamCapacity uint16
    int32_t streamCapacity;
};

// Attribute selectors of GetLinkAttribute.
constexpr int32_t LINKATTR_KIND = 1;
constexpr int32_t LINKATTR_ROAD_TYPE = 2;
constexpr int32_t LINKATTR_UNRESTRICTED = 4;
constexpr int32_t LINKATTR_LENGTH = 5;
constexpr int32_t LINKATTR_DIFFICULTY = 6;
constexpr int32_t LINKATTR_EXTRA_MID = 7;
constexpr int32_t LINKATTR_EXTRA_LOW = 8;

class CRouteTileReader {
public:
    static CRouteTileReader& Instance();

    CRouteTileReader();
    ~CRouteTileReader();
    CRouteTileReader(const CRouteTileReader&) = delete;
    CRouteTileReader& operator=(const CRouteTileReader&) = delete;

    // A new enabled cache for the grid of grouterCacheSize KB (prints
    // "grouterCacheSize = %d"); no tile is current afterwards.
    void CreateCache(int32_t rows, int32_t columns);
    // Destroys the cache and the last decoded tile. Their tiles decoded in
    // full stay for the next searches, the most recent up to
    // ROUTER_RETAINED_TILE_BYTES with the tiles of a search under way: a
    // search that needs a tile decoded alike (the same files, classes and
    // link-mask use) takes it instead of decoding it again, and each tile
    // it decodes drops the oldest kept ones beyond the bound.
    void ReleaseCache();
    // Drops the tiles kept from earlier searches.
    void ForgetRetainedTiles();
    // The bound of the kept tiles (ROUTER_RETAINED_TILE_BYTES unless set).
    void SetRetainedTileBytes(int64_t bytes) { m_retainedLimit = bytes; }
    int64_t GetRetainedBytes() const { return m_retainedBytes; }
    size_t GetRetainedCount() const { return m_retained.size(); }
    void SetCacheEnabled(uint8_t flag);
    uint8_t IsCacheEnabled() const;
    int32_t GetCacheUsedKB() const;
    int32_t GetCacheCapacityKB() const;
    void SetCacheCapacityKB(int32_t kb);

    // Reads the class-0 table (and, from ".sna", the inflated class-0 data)
    // of the tile index's network: 0 without tiles or files, else 1.
    int32_t LoadClassZeroIndex(CTileIndex* tileIndex);
    void ReleaseClassZeroTable();
    // Whether the tile has a class-0 block that can hold n links: its table
    // entries are not 0 and 0 (tile not 0), nor equal or reversed, and lie
    // within the class-0 data.
    bool HasClassZeroBlock(int32_t tile, int32_t n, int32_t dataVersion) const;
    // The class-0 stream bytes of the tile's block for n links; 0 when n is
    // 0 or the tile has no block.
    int32_t GetClassZeroStreamSize(int32_t tile, int32_t n, int32_t dataVersion) const;
    // Copies the tile's n + 1 link words, n lengths and its stream (at most
    // the destination's capacity): 0, copying nothing, when the tile has no
    // block.
    int32_t ReadClassZero(int32_t tile, int32_t n, const CLASSZERODEST& dest, int32_t dataVersion,
                          CNetworkFiles* files);
    // The tile's whole block, for the single-class decodes.
    bool ReadClassZeroBlock(int32_t tile, int32_t n, int32_t dataVersion, CNetworkFiles* files,
                            std::vector<uint8_t>* block);

    // The record of a directed id; the route options (may be null) filter
    // the successors and give the cost.
    LINKRECORD* LoadLink(LINKRECORD* out, int32_t directed, CRoadNetwork* network, const CRouteOptions* options);
    // The record's cost and tile alone, read as LoadLink reads them (the
    // tile decoded and kept alike), without the successors.
    uint16_t LoadLinkCost(int32_t directed, CRoadNetwork* network, const CRouteOptions* options, int32_t* tile);
    // 6 when the directed id lies beyond the classes of its tile's corridor
    // level, without decoding; else its road type.
    uint8_t GetLinkRoadTypeInLevel(int32_t directed, CRoadNetwork* network, const CRouteOptions* options);
    // One field of the link of a directed id through a single-class decode.
    int32_t GetLinkAttribute(CRoadNetwork* network, int32_t directed, int32_t selector);

    RTileCache* GetCache() const { return m_cache.get(); }
    const RTile* GetLastDecoded() const { return m_lastDecoded.get(); }
    int32_t GetCurrentTile() const { return m_currentTile; }
    int32_t GetClassZeroBufferSize() const { return m_classZeroCapacity; }
    // Tiles decoded since the program started.
    int64_t GetDecodeCount() const { return m_decodes; }

private:
    // The tile's block within the class-0 data: position and length.
    bool BlockOf(int32_t tile, int32_t n, int32_t dataVersion, int64_t* position, int64_t* length) const;
    // The block's bytes: in the ".sna" data, or read from ".snx" into the
    // work buffer (grown for a long block until Restore).
    const uint8_t* BlockBytes(int64_t position, int64_t length, CNetworkFiles* files);
    void RestoreBuffer();
    bool AllocateClassZero(int64_t bytes);
    // Hands a tile decoded here to the cache, or keeps it as the last one.
    RTile* Keep(std::unique_ptr<RTile> tile);
    // The tile of a directed id: the current one while the id lies in it.
    int32_t TileOf(CTileIndex* index, int32_t directed) const;
    // A cached tile, or the last decoded one, that serves the query; a
    // cached one that does not is left, or dropped with dropMisfit.
    template <typename Fits>
    RTile* Reuse(int32_t tile, Fits fits, bool dropMisfit);
    // A new tile to decode: its range set, its class counts read.
    std::unique_ptr<RTile> NewTile(CTileIndex* index, int32_t tile, const CRouteOptions* options,
                                   uint8_t useLinkMask, int32_t counts[6]);
    // The decoded tile of a directed id for link reads: the current, a
    // cached or the last decoded one, else a new one decoded at the tile's
    // corridor level (in *fresh).
    RTile* LinkTile(int32_t directed, CRoadNetwork* network, const CRouteOptions* options, int32_t* tile,
                    std::unique_ptr<RTile>* fresh);
    // Keeps a tile decoded for the query and makes the tile used current.
    void MakeCurrent(int32_t tile, RTile* used, std::unique_ptr<RTile> fresh);
    // Drops the oldest kept tiles until they and the bytes in use fit the
    // bound.
    void TrimRetained(int64_t inUse);

    int32_t m_connections[ROUTE_MAX_CONNECTIONS] = {};
    int32_t m_currentTile = -1;
    int32_t m_currentFirst = 0;
    int32_t m_currentEnd = 0;
    std::unique_ptr<RTileCache> m_cache;
    std::unique_ptr<RTile> m_lastDecoded;
    std::vector<uint32_t> m_classZeroTable;
    std::unique_ptr<uint8_t[]> m_classZeroData;
    int32_t m_classZeroCapacity = 0;
    int64_t m_dataBase = 0;
    // The class-0 data's kind (NETFILE_SNX or NETFILE_SNA) and its length.
    int32_t m_classZeroKind = NETFILE_SNX;
    int64_t m_classZeroLength = 0;
    int64_t m_decodes = 0;
    // Tiles of earlier searches, the oldest first.
    std::vector<std::unique_ptr<RTile>> m_retained;
    int64_t m_retainedBytes = 0;
    int64_t m_retainedLimit = ROUTER_RETAINED_TILE_BYTES;
};
