// Route tiles decoded from hand-made blocks: the sizes of the class
// blocks, the class-0 block with its padding, the combined stream with
// class 1's step, entries of both widths with their flags, the odd
// direction after the even one, single-class decodes, and blocks or words
// from damaged files that must neither be trusted nor read past.
#include "road/router/CLinkStore.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/RTile.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

uint32_t linkWord(uint32_t offset, uint32_t forward, bool wide, uint32_t kind = 0, uint32_t type = 0,
                  bool restricted = false)
{
    return offset | (restricted ? 1u : 0u) << 17 | (wide ? 1u : 0u) << 18 | forward << 19 | kind << 23 | type << 27;
}

// One class of a hand-made tile.
struct Class {
    std::vector<uint32_t> words;
    std::vector<uint16_t> lengths;
    std::vector<uint16_t> stream;
    std::vector<uint16_t> extras;  // written from version 4 on
};

void putClass(Bytes& out, const Class& c, bool zero, uint32_t endWord, bool extras)
{
    for (uint32_t w : c.words) {
        router_Put32(out, w);
    }
    if (zero) {
        router_Put32(out, endWord);
    }
    for (uint16_t l : c.lengths) {
        put16(out, l);
    }
    if (zero && c.words.size() % 2 == 1) {
        put16(out, 0);
    }
    for (uint16_t e : c.stream) {
        put16(out, e);
    }
    if (extras) {
        for (uint16_t e : c.extras) {
            put16(out, e);
        }
    }
}

// A class-0 block: words, end word, lengths, padding, stream, extras.
Bytes classZero(const Class& c, uint32_t endWord, int32_t version)
{
    Bytes out;
    putClass(out, c, true, endWord, version >= 4);
    return out;
}

// A class block of ".snt" with its header.
Bytes classBlock(const Class& c, int32_t version)
{
    Bytes plain;
    putClass(plain, c, false, 0, version >= 4);
    return router_Block(plain);
}

// ".snt" of the tiles: the offset table, then the blocks by (tile, class).
Bytes sntFile(int32_t version, int32_t tiles, const std::map<std::pair<int32_t, int32_t>, Bytes>& blocks)
{
    const int32_t k = rtile_BlocksPerTile(version);
    Bytes out(static_cast<size_t>(4 * k * tiles), 0);
    for (const auto& [at, block] : blocks) {
        const size_t entry = static_cast<size_t>(4 * (k * at.first + at.second));
        EXPECT_LT(entry, out.size());
        const uint32_t position = static_cast<uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) {
            out[entry + static_cast<size_t>(i)] = static_cast<uint8_t>(position >> (8 * i));
        }
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// ".snx": the table's length twice, the table, 8 bytes, the data.
Bytes snxFile(const std::vector<uint32_t>& table, const Bytes& data)
{
    Bytes out;
    router_Put32(out, static_cast<int64_t>(4 * table.size()));
    router_Put32(out, static_cast<int64_t>(4 * table.size()));
    for (uint32_t v : table) {
        router_Put32(out, v);
    }
    router_Put32(out, static_cast<int64_t>(data.size()));
    router_Put32(out, static_cast<int64_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes snaFile(const std::vector<uint32_t>& table, const Bytes& data)
{
    Bytes plain;
    for (uint32_t v : table) {
        router_Put32(plain, v);
    }
    Bytes out = router_Block(plain);
    const Bytes packed = router_Block(data);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// A file set of a grid of tiles without links, with hand-made ".snt" and
// class-0 files, the reader's class-0 index loaded from it.
struct HandTiles {
    HandTiles(int32_t version, int32_t tiles, const Bytes& snt, const Bytes& classZeroFile, bool compressed)
    {
        base = dir / "networkdata/Hand";
        roadnet::Network empty;
        empty.dataVersion = version;
        empty.tileSize = 1000;
        empty.extent = std::vector<int32_t>{0, 0, 1000 * tiles, 1000};
        EXPECT_EQ(roadnet::Write(empty, base, nullptr), "");
        std::filesystem::remove(base + ".snx");
        std::filesystem::remove(base + ".sna");
        router_WriteFile(base + ".snt", snt);
        router_WriteFile(base + (compressed ? ".sna" : ".snx"), classZeroFile);
        files.OpenAll(base.c_str());
        files.SetDataVersion(version);
        index.ReadHeader(&files);
        index.Load();
        EXPECT_EQ(CRouteTileReader::Instance().LoadClassZeroIndex(&index), 1);
    }
    ~HandTiles() { CRouteTileReader::Instance().ReleaseClassZeroTable(); }

    RouterTempDir dir;
    std::string base;
    CNetworkFiles files;
    CTileIndex index;
};

std::vector<int32_t> connections(const RTile& tile, int32_t d, int32_t* result = nullptr)
{
    int32_t targets[ROUTE_MAX_CONNECTIONS] = {};
    uint8_t count = 0;
    const int32_t r = tile.GetConnections(nullptr, d, targets, &count);
    if (result != nullptr) {
        *result = r;
    }
    return {targets, targets + count};
}

// Tile 0 of version 4 with the counts (4, 2, 0, 2, 0, 0):
// class 0: link A (0, 1): even -> 2; odd -> 3 flagged, 1.
//          link B (2, 3), restricted: even -> 5; odd none.
// class 1: link C (4, 5), 4-byte entries: even -> 16 flagged; odd -> 1.
// class 3: link D (6, 7): even -> 0; odd -> 7.
// Class 0 holds 4 entries and 2 links: no padding before class 1.
struct SmallTile {
    Class zero{{linkWord(0, 1, false, 15, 5), linkWord(3, 1, false, 2, 31, true)},
               {100, 200},
               {0x0002, 0x8003, 0x0001, 0x0005},
               {0x2000 | 9, 0}};
    Class one{{linkWord(4, 1, true, 1, 12)}, {300}, {0x0010, 0x8000, 0x0001, 0x0000}, {4 << 13 | 3 << 9 | 100}};
    Class three{{linkWord(8, 1, false, 3, 17)}, {400}, {0x0000, 0x0007}, {7 << 13 | 15 << 9 | 511}};
    uint32_t endWord = 0xF8000000u | 4;

    // Class 3 from version 4 on.
    Bytes snt(int32_t version) const
    {
        if (version < 4) {
            return sntFile(version, 1, {{{0, 1}, classBlock(one, version)}});
        }
        return sntFile(version, 1, {{{0, 1}, classBlock(one, version)}, {{0, 3}, classBlock(three, version)}});
    }
    Bytes data(int32_t version) const { return classZero(zero, endWord, version); }
};

TEST(RouteTile, DecodesTheClassesInOneStream)
{
    const SmallTile small;
    const int32_t counts[6] = {4, 2, 0, 2, 0, 0};
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? ".sna" : ".snx");
        const Bytes data = small.data(4);
        const std::vector<uint32_t> table = {0, static_cast<uint32_t>(data.size())};
        HandTiles hand(4, 1, small.snt(4), compressed ? snaFile(table, data) : snxFile(table, data), compressed);

        // Classes 0..1: 3 links, 4 words, the end word at the stream's end.
        RTile low(0);
        low.SetRange(0, 8, nullptr, 0);
        const int32_t upToOne[] = {0, 1};
        ASSERT_EQ(low.Decode(upToOne, 2, counts, &hand.files), 1);
        EXPECT_EQ(low.GetKind(), RTILE_KIND_FULL);
        ASSERT_EQ(low.GetLinkWords().size(), 4u);
        EXPECT_EQ(low.GetStream().size(), 8u);
        // Class 1's word replaced class 0's end word; the new one is 0 but
        // for its offset.
        EXPECT_EQ(low.GetLinkWords()[3], 8u);
        EXPECT_EQ(low.GetByteSize(), 4 * 4 + 2 * 3 + 16);
        EXPECT_EQ(low.HasExtras(), 0);
        const std::vector<std::vector<int32_t>> expected = {{2}, {3, 1}, {5}, {}, {16}, {1}, {}, {}};
        for (int32_t d = 0; d < 8; ++d) {
            EXPECT_EQ(connections(low, d), expected[static_cast<size_t>(d)]) << d;
        }
        struct Field {
            int32_t d;
            uint16_t length;
            uint8_t kind, type, unrestricted;
        } fields[] = {{0, 100, 15, 5, 1}, {3, 200, 2, 31, 0}, {4, 300, 1, 12, 1}, {6, 0, 0, 0, 0}, {8, 0, 0, 0, 0}};
        for (const Field& f : fields) {
            EXPECT_EQ(low.GetLength(f.d), f.length) << f.d;
            EXPECT_EQ(low.GetLinkKind(f.d), f.kind) << f.d;
            EXPECT_EQ(low.GetRoadType(f.d), f.type) << f.d;
            EXPECT_EQ(low.IsUnrestricted(f.d), f.unrestricted) << f.d;
            EXPECT_EQ(low.GetDifficulty(f.d), 0) << f.d;  // classes 0..2 have none
        }

        // Classes 0..3: extra values of class 3 only, from the base offset.
        RTile full(0);
        full.SetRange(0, 8, nullptr, 0);
        const int32_t all[] = {0, 1, 2, 3};
        ASSERT_EQ(full.Decode(all, 4, counts, &hand.files), 1);
        EXPECT_EQ(full.HasExtras(), 1);
        EXPECT_EQ(full.GetBaseOffset(), 0);
        EXPECT_EQ(full.GetLinkWords().size(), 5u);
        EXPECT_EQ(full.GetLinkWords()[4] & 0x1FFFFu, 10u);
        EXPECT_EQ(connections(full, 6), (std::vector<int32_t>{0}));
        EXPECT_EQ(connections(full, 7), (std::vector<int32_t>{7}));
        EXPECT_EQ(full.GetDifficulty(6), 7);
        EXPECT_EQ(full.GetExtraMid(7), 15);
        EXPECT_EQ(full.GetExtraLow(7), 511);
        EXPECT_EQ(full.GetDifficulty(4), 0);
        EXPECT_EQ(full.GetDifficulty(0), 0);
        EXPECT_EQ(full.GetByteSize(), 4 * 5 + 2 * 4 + 20 + 2 * 4);
        for (const auto& [d, position] : {std::pair{0, 0}, {3, 3}, {4, 4}, {7, 7}, {8, -1}, {-1, -1}}) {
            EXPECT_EQ(full.PositionOf(d), position) << d;
        }

        // Class 0 alone keeps the end word of its block.
        RTile zero(0);
        zero.SetRange(0, 8, nullptr, 0);
        const int32_t onlyZero[] = {0};
        ASSERT_EQ(zero.Decode(onlyZero, 1, counts, &hand.files), 1);
        EXPECT_EQ(zero.GetLinkWords().back(), small.endWord);
        EXPECT_EQ(connections(zero, 3), (std::vector<int32_t>{}));
        EXPECT_EQ(zero.GetLength(4), 0);
        EXPECT_EQ(zero.PositionOf(4), 4);
    }
}

TEST(RouteTile, FlagsAndRefusalsThroughTheOptions)
{
    const SmallTile small;
    const int32_t counts[6] = {4, 2, 0, 2, 0, 0};
    const Bytes data = small.data(4);
    HandTiles hand(4, 1, small.snt(4), snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
    CRouteOptions options;
    options.SetTravelMode(3);  // drops flagged entries; road types 0..8 and 20
    RTile tile(0);
    tile.SetRange(0, 8, &options, 0);
    const int32_t upToOne[] = {0, 1};
    ASSERT_EQ(tile.Decode(upToOne, 2, counts, &hand.files), 1);
    EXPECT_EQ(connections(tile, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(connections(tile, 4), (std::vector<int32_t>{}));
    // Restricted search at route level 1: road types 12 and 31 are
    // refused, road type 5 passes.
    options.SetRouteLevel(1);
    options.SetRestrictedSearch(1);
    int32_t result = -1;
    EXPECT_EQ(connections(tile, 5, &result), (std::vector<int32_t>{}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(connections(tile, 2, &result), (std::vector<int32_t>{}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(connections(tile, 0, &result), (std::vector<int32_t>{2}));
    EXPECT_EQ(result, 1);
}

// Class 0 of version 3 with 3 entries: class 1 follows on a 4-byte step,
// so the stream carries one uint16 of padding that class 1 moves back over.
TEST(RouteTile, ClassOneStartsOverThePadding)
{
    Class zero{{linkWord(0, 1, false)}, {10}, {0x0001, 0x0000, 0x0002, 0xBEEF}, {}};
    Class one{{linkWord(3, 1, false)}, {20}, {0x0000, 0x0003}, {}};
    const Bytes data = classZero(zero, 3, 3);
    HandTiles hand(3, 1, sntFile(3, 1, {{{0, 1}, classBlock(one, 3)}}),
                   snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
    const int32_t counts[6] = {2, 2, 0, 0, 0, 0};
    RTile tile(0);
    tile.SetRange(0, 4, nullptr, 0);
    const int32_t classes[] = {0, 1, 2};
    ASSERT_EQ(tile.Decode(classes, 3, counts, &hand.files), 1);
    EXPECT_EQ(tile.GetStream().size(), 6u);
    EXPECT_EQ(tile.GetLinkWords()[2] & 0x1FFFFu, 5u);  // the shrunk total
    EXPECT_EQ(connections(tile, 0), (std::vector<int32_t>{1}));
    EXPECT_EQ(connections(tile, 1), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(connections(tile, 2), (std::vector<int32_t>{0}));
    EXPECT_EQ(connections(tile, 3), (std::vector<int32_t>{3}));
}

TEST(RouteTile, ClassZeroSizes)
{
    // n = 3 links in L = 60 bytes: 16 bytes of words, 6 of lengths, 2 of
    // padding; 36 bytes of stream in version 3, 30 and 6 of extras in 4.
    Bytes data(60, 0);
    data.resize(100, 0);
    const std::vector<uint32_t> table = {0, 60, 60, 0, 120};
    for (int32_t version : {3, 4}) {
        HandTiles hand(version, 4, sntFile(version, 4, {}), snxFile(table, data), false);
        CRouteTileReader& reader = CRouteTileReader::Instance();
        EXPECT_EQ(reader.GetClassZeroStreamSize(0, 3, version), version >= 4 ? 30 : 36);
        EXPECT_EQ(reader.GetClassZeroStreamSize(0, 0, version), 0);
        struct Case {
            const char* what;
            int32_t tile, n;
            bool block;
        } cases[] = {
            {"tile 0 from 0", 0, 3, true},
            {"equal entries", 1, 1, false},
            {"reversed entries", 2, 1, false},
            {"past the data", 3, 1, false},
            {"past the table", 4, 1, false},
            {"a negative tile", -1, 1, false},
            {"too short for its links", 0, 10, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(reader.HasClassZeroBlock(c.tile, c.n, version), c.block);
            uint32_t words[8] = {};
            uint16_t lengths[8] = {};
            uint16_t stream[32] = {};
            EXPECT_EQ(reader.ReadClassZero(c.tile, c.n, {words, lengths, stream, 32}, version, &hand.files),
                      c.block ? 1 : 0);
        }
    }
    // Entries 0 and 0 of a tile other than 0 mean no block.
    HandTiles zeros(4, 2, sntFile(4, 2, {}), snxFile({0, 0, 0}, data), false);
    EXPECT_FALSE(CRouteTileReader::Instance().HasClassZeroBlock(1, 0, 4));
}

// A tile block of 800,000 bytes is read whole through a buffer of its size;
// the buffer is 768,000 bytes again afterwards.
TEST(RouteTile, LongClassZeroBlock)
{
    Class zero{{linkWord(0, 1, false)}, {77}, {}, {}};
    zero.stream.assign((800000 - 4 * 2 - 2 - 2) / 2, 0x0001);
    zero.stream.back() = 0x1234;
    const Bytes data = classZero(zero, 1, 3);
    ASSERT_EQ(data.size(), 800000u);
    HandTiles hand(3, 1, sntFile(3, 1, {}), snxFile({0, 800000}, data), false);
    CRouteTileReader& reader = CRouteTileReader::Instance();
    EXPECT_EQ(reader.GetClassZeroBufferSize(), CLASSZERO_BUFFER);
    std::vector<uint32_t> words(2);
    std::vector<uint16_t> lengths(1);
    std::vector<uint16_t> stream(zero.stream.size());
    ASSERT_EQ(reader.ReadClassZero(0, 1, {words.data(), lengths.data(), stream.data(), static_cast<int32_t>(stream.size())},
                                   3, &hand.files),
              1);
    EXPECT_EQ(lengths[0], 77);
    EXPECT_EQ(stream.back(), 0x1234);
    EXPECT_EQ(reader.GetClassZeroBufferSize(), CLASSZERO_BUFFER);
    // The destination's capacity bounds the copy.
    std::vector<uint16_t> shorter(10, 0xFFFF);
    shorter.push_back(0xABCD);
    EXPECT_EQ(reader.ReadClassZero(0, 1, {words.data(), lengths.data(), shorter.data(), 10}, 3, &hand.files), 1);
    EXPECT_EQ(shorter[10], 0xABCD);
}

// Class blocks whose sizes cannot be trusted are not loaded: their links
// read 0 and have no connections; the other classes decode as before.
TEST(RouteTile, UntrustedClassBlocks)
{
    const SmallTile small;
    const int32_t counts[6] = {4, 2, 0, 2, 0, 0};
    const Bytes data = small.data(4);
    Bytes plain;
    putClass(plain, small.one, false, 0, true);
    const auto withSizes = [&](uint32_t unpacked) {
        Bytes block = router_Block(plain);
        for (int i = 0; i < 4; ++i) {
            block[static_cast<size_t>(i)] = static_cast<uint8_t>(unpacked >> (8 * i));
        }
        return block;
    };
    Bytes oversized = plain;
    oversized.insert(oversized.begin() + 12, RTILE_DECODING_BUFFER, 0);
    // Sizes the header cannot justify keep the class out of the arrays; a
    // block that inflates to another size is dropped after its header's
    // size was counted.
    const int32_t withoutClassOne = 4 * 4 + 2 * 3 + 12 + 2 * 3;
    struct Case {
        const char* what;
        Bytes block;
        size_t words;
        int32_t byteSize;
    } cases[] = {
        {"smaller than its link needs", withSizes(6), 4, withoutClassOne},
        {"larger than the decoding buffer", withSizes(RTILE_DECODING_BUFFER + 1), 4, withoutClassOne},
        {"inflating to less", withSizes(static_cast<uint32_t>(plain.size() + 2)), 5, 4 * 5 + 2 * 4 + 22 + 2 * 4},
        {"inflating to more", withSizes(static_cast<uint32_t>(plain.size() - 2)), 5, 4 * 5 + 2 * 4 + 18 + 2 * 4},
        {"a real block past the buffer", router_Block(oversized), 4, withoutClassOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandTiles hand(4, 1, sntFile(4, 1, {{{0, 1}, c.block}, {{0, 3}, classBlock(small.three, 4)}}),
                       snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
        RTile tile(0);
        tile.SetRange(0, 8, nullptr, 0);
        const int32_t all[] = {0, 1, 2, 3};
        ASSERT_EQ(tile.Decode(all, 4, counts, &hand.files), 1);
        EXPECT_EQ(tile.IsLoaded(1), 0);
        EXPECT_EQ(tile.GetLength(4), 0);
        EXPECT_EQ(connections(tile, 4), (std::vector<int32_t>{}));
        EXPECT_EQ(tile.GetLength(0), 100);
        EXPECT_EQ(tile.PositionOf(6), 4);  // after class 0 only
        EXPECT_EQ(tile.GetLength(6), 400);
        EXPECT_EQ(tile.GetDifficulty(6), 7);
        EXPECT_EQ(tile.GetLinkWords().size(), c.words);
        EXPECT_EQ(tile.GetByteSize(), c.byteSize);
    }
    // A class-0 block too short for its links: class 0 is not loaded.
    HandTiles hand(4, 1, small.snt(4), snxFile({0, 18}, data), false);
    RTile tile(0);
    tile.SetRange(0, 8, nullptr, 0);
    const int32_t upToOne[] = {0, 1};
    ASSERT_EQ(tile.Decode(upToOne, 2, counts, &hand.files), 1);
    EXPECT_EQ(tile.IsLoaded(0), 0);
    EXPECT_EQ(tile.GetLength(0), 0);
    EXPECT_EQ(tile.GetLength(4), 300);
}

// Link words whose offsets the stream cannot hold: at most 16 targets a
// direction, no entry read outside the stream, a negative count is none.
TEST(RouteTile, OffsetsOutsideTheStream)
{
    struct Case {
        const char* what;
        uint32_t first, next;  // the word and the end word
        size_t even, odd;      // targets read
    } cases[] = {
        {"the odd direction reaches 40 entries", linkWord(0, 2, false), 42, 2, 16},
        {"the odd direction beyond the stream", linkWord(0, 2, false), 1000, 2, 16},
        {"a negative odd count", linkWord(5, 1, false), 2, 1, 0},
        {"an offset past the stream", linkWord(0x1FFFF, 3, false), 0x1FFFF, 0, 0},
        {"15 even entries of 4 bytes, one in the stream", linkWord(46, 15, true), 50, 1, 0},
        {"4-byte entries cut by the stream's end", linkWord(44, 2, true), 60, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Class zero{{c.first}, {1}, std::vector<uint16_t>(48, 0x0001), {}};
        const Bytes data = classZero(zero, c.next, 3);
        HandTiles hand(3, 1, sntFile(3, 1, {}), snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
        const int32_t counts[6] = {2, 0, 0, 0, 0, 0};
        RTile tile(0);
        tile.SetRange(0, 2, nullptr, 0);
        const int32_t onlyZero[] = {0};
        ASSERT_EQ(tile.Decode(onlyZero, 1, counts, &hand.files), 1);
        EXPECT_EQ(connections(tile, 0).size(), c.even);
        EXPECT_EQ(connections(tile, 1).size(), c.odd);
    }
}

TEST(RouteTile, DecodeResults)
{
    const SmallTile small;
    const Bytes data = small.data(4);
    HandTiles hand(4, 1, small.snt(4), snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
    const int32_t counts[6] = {4, 2, 0, 2, 0, 0};
    const int32_t classes[] = {0, 1, -1};
    struct Case {
        const char* what;
        int32_t tile;
        int32_t n;
        bool files;
        int32_t result;
    } cases[] = {
        {"no files", 0, 2, false, RTILE_NO_DATA},
        {"no classes", 0, 0, true, RTILE_NO_DATA},
        {"a negative tile", -1, 2, true, RTILE_NO_DATA},
        {"a class -1", 0, 3, true, 0},
    };
    for (const Case& c : cases) {
        RTile tile(c.tile);
        EXPECT_EQ(tile.Decode(classes, c.n, counts, c.files ? &hand.files : nullptr), c.result) << c.what;
        EXPECT_EQ(tile.GetLinkWords().size(), 0u) << c.what;
        EXPECT_EQ(tile.GetLength(0), 0) << c.what;
    }
    // No links in the listed classes: 1 with nothing decoded.
    const int32_t none[6] = {0, 0, 0, 0, 0, 0};
    RTile empty(0);
    EXPECT_EQ(empty.Decode(classes, 2, none, &hand.files), 1);
    EXPECT_EQ(empty.GetKind(), 0);

    // A class-1 link without connections: an empty stream, nothing copied
    // into it.
    Class lone{{linkWord(0, 0, false)}, {500}, {}, {}};
    HandTiles bare(3, 1, sntFile(3, 1, {{{0, 1}, classBlock(lone, 3)}}), snxFile({0, 0}, {}), false);
    const int32_t loneCounts[6] = {0, 2, 0, 0, 0, 0};
    RTile tile(0);
    tile.SetRange(0, 2, nullptr, 0);
    ASSERT_EQ(tile.Decode(classes, 2, loneCounts, &bare.files), 1);
    EXPECT_EQ(tile.IsLoaded(1), 1);
    EXPECT_EQ(tile.GetLength(0), 500);
    EXPECT_EQ(connections(tile, 0), (std::vector<int32_t>{}));
    EXPECT_EQ(connections(tile, 1), (std::vector<int32_t>{}));
}

// Directed id 7 of a tile from 4: link 1, its odd entries after the even
// id 6's.
TEST(RouteTile, TheOddDirection)
{
    Class zero{{linkWord(0, 1, false), linkWord(2, 2, false)}, {1, 2}, {0x0000, 0x0001, 0x0002, 0x0003, 0x0004}, {}};
    const Bytes data = classZero(zero, 5, 3);
    HandTiles hand(3, 1, sntFile(3, 1, {}), snxFile({0, static_cast<uint32_t>(data.size())}, data), false);
    const int32_t counts[6] = {4, 0, 0, 0, 0, 0};
    RTile tile(0);
    tile.SetRange(4, 8, nullptr, 0);
    const int32_t onlyZero[] = {0};
    ASSERT_EQ(tile.Decode(onlyZero, 1, counts, &hand.files), 1);
    EXPECT_EQ(connections(tile, 6), (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(connections(tile, 7), (std::vector<int32_t>{8}));
    EXPECT_EQ(tile.GetLength(7), 2);
    EXPECT_EQ(tile.GetLength(8), 0);
    EXPECT_EQ(tile.GetLength(3), 0);

}

// Single-class decodes: one array of one class by the selector's kind.
TEST(RouteTile, SingleClassDecodes)
{
    const SmallTile small;
    const int32_t counts[6] = {4, 2, 0, 2, 0, 0};
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        // Version 3 has no class 3: only classes 0 and 1 are asked.
        const Bytes data = small.data(version);
        HandTiles hand(version, 1, small.snt(version), snxFile({0, static_cast<uint32_t>(data.size())}, data),
                       false);
        struct Case {
            int32_t linkClass, selector, d;
            uint8_t kind;
            int32_t value;  // by the selector's field
        } cases[] = {
            {0, 1, 0, RTILE_KIND_WORDS, 15},     {0, 2, 3, RTILE_KIND_WORDS, 31},
            {0, 4, 2, RTILE_KIND_WORDS, 0},      {0, 5, 1, RTILE_KIND_ATTRIBUTES, 100},
            {0, 6, 0, RTILE_KIND_EXTRAS, 1},     {1, 5, 5, RTILE_KIND_ATTRIBUTES, 300},
            {1, 6, 4, RTILE_KIND_EXTRAS, 4},     {1, 7, 4, RTILE_KIND_EXTRAS, 3},
            {1, 8, 5, RTILE_KIND_EXTRAS, 100},   {1, 2, 4, RTILE_KIND_WORDS, 12},
            {3, 6, 6, RTILE_KIND_EXTRAS, 7},     {3, 5, 7, RTILE_KIND_ATTRIBUTES, 400},
        };
        for (const Case& c : cases) {
            if (version < 4 && c.linkClass == 3) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "class " << c.linkClass << " selector " << c.selector);
            RTile tile(0);
            tile.SetRange(0, 8, nullptr, 0);
            ASSERT_EQ(tile.DecodeClass(c.linkClass, counts, &hand.files, c.selector), 1);
            EXPECT_EQ(tile.GetKind(), c.kind);
            EXPECT_EQ(tile.GetSingleClass(), c.linkClass);
            const int32_t value = c.selector == 1   ? tile.GetLinkKind(c.d)
                                  : c.selector == 2 ? tile.GetRoadType(c.d)
                                  : c.selector == 4 ? tile.IsUnrestricted(c.d)
                                  : c.selector == 5 ? tile.GetLength(c.d)
                                  : c.selector == 6 ? tile.GetDifficulty(c.d)
                                  : c.selector == 7 ? tile.GetExtraMid(c.d)
                                                    : tile.GetExtraLow(c.d);
            // Data before version 4 has no extra values.
            EXPECT_EQ(value, c.kind == RTILE_KIND_EXTRAS && version < 4 ? 0 : c.value);
            // The other arrays are not there; other classes read 0.
            EXPECT_EQ(connections(tile, c.d), (std::vector<int32_t>{}));
            EXPECT_EQ(tile.GetLength(c.linkClass == 0 ? 4 : 0), 0);
        }
        RTile none(-1);
        EXPECT_EQ(none.DecodeClass(1, counts, &hand.files, 5), RTILE_NO_DATA);
        RTile noFiles(0);
        EXPECT_EQ(noFiles.DecodeClass(1, counts, nullptr, 5), RTILE_NO_DATA);
    }
}

}  // namespace
