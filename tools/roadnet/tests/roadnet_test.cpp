// The road-network writer on its own: the numbering it makes and the
// numbers it refuses, default connections, the tile records and link cells
// by the format's rules, the files' bytes (route tiles included), the
// limits of the tile data, and the description text.
#include "tools/roadnet/roadnet.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

using roadnet::Link;
using roadnet::Network;
using roadnet::Point;

Link line(std::vector<Point> shape, uint8_t linkClass = 5, int32_t id = 0)
{
    Link l;
    l.shape = std::move(shape);
    l.linkClass = linkClass;
    l.id = id;
    return l;
}

// Four tiles of 1000 over 0..2000 x 0..2000.
Network fourTiles()
{
    Network n;
    n.tileSize = 1000;
    n.extent = std::vector<int32_t>{0, 0, 2000, 2000};
    n.links = {
        line({{1500, 1500}, {1600, 1600}}, 2),  // tile 3
        line({{100, 100}, {200, 200}}, 4),      // tile 0
        line({{1500, 100}, {1500, 900}}, 0),    // tile 1
        line({{100, 150}, {200, 250}}, 1),      // tile 0
        line({{300, 100}, {400, 200}}, 4),      // tile 0
        line({{1700, 1700}, {1800, 1600}}, 0),  // tile 3
    };
    return n;
}

TEST(RoadNetwork, NumbersTileByTileThenByClass)
{
    Network n = fourTiles();
    roadnet::NumberLinks(n);
    std::vector<int32_t> ids;
    for (const Link& l : n.links) {
        ids.push_back(l.id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{6, 2, 4, 1, 3, 5}));

    // Plan numbers an unnumbered network the same way and reports it.
    roadnet::Layout layout;
    ASSERT_EQ(roadnet::Plan(fourTiles(), &layout), "");
    EXPECT_EQ(layout.linkNumbers, ids);
    EXPECT_EQ(layout.tileOfLink, (std::vector<int32_t>{3, 0, 1, 0, 0, 3}));
    EXPECT_EQ(layout.linksByNumber, (std::vector<int32_t>{3, 1, 4, 2, 5, 0}));

    // Caller's numbers in another order within a tile's class are theirs.
    Network own = n;
    std::swap(own.links[1].id, own.links[4].id);
    ASSERT_EQ(roadnet::Plan(own, &layout), "");
    EXPECT_EQ(layout.linkNumbers, (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
}

TEST(RoadNetwork, RefusesWhatTheFilesCannotHold)
{
    struct Case {
        const char* what;
        void (*change)(Network&);
        const char* error;  // a part of the message
    } cases[] = {
        {"numbers and none", [](Network& n) { n.links[2].id = 0; }, "without numbers"},
        {"a number twice", [](Network& n) { n.links[2].id = 1; }, "given twice"},
        {"a number beyond the links", [](Network& n) { n.links[0].id = 7; }, "outside 1..6"},
        {"classes falling in a tile", [](Network& n) { std::swap(n.links[1].id, n.links[3].id); }, "by class"},
        {"tiles out of order", [](Network& n) { std::swap(n.links[0].id, n.links[2].id); }, "tile by tile"},
        {"class 6", [](Network& n) { n.links[0].linkClass = 6; }, "class 6"},
        {"class 3 in data version 3", [](Network& n) { n.dataVersion = 3; }, "outside 0..2"},
        {"one point", [](Network& n) { n.links[0].shape.pop_back(); }, "two points"},
        {"road type 32", [](Network& n) { n.links[0].roadType = 32; }, "outside its bits"},
        {"tile size 0", [](Network& n) { n.tileSize = 0; }, "tile size"},
        {"a point beyond the extent", [](Network& n) { n.links[0].shape[1].x = 2001; }, "outside the extent"},
        {"a masked link beyond the links", [](Network& n) { n.maskedLinks = {7}; }, "masked link 7"},
        {"a speed for road type 33", [](Network& n) { n.speeds = {{33, 10}}; }, "road type 33"},
        {"17 connections", [](Network& n) { n.links[0].connections[1] = std::vector<roadnet::Connection>(17); },
         "16 connections"},
        {"a connection to no link", [](Network& n) { n.links[0].connections[0] = {{{9, false, false}}}; },
         "no link"},
        {"17 links at one node",
         [](Network& n) {
             for (int i = 0; i < 16; ++i) {
                 n.links.push_back(line({{100, 100}, {150, 110 + i}}, 5));
             }
             for (Link& l : n.links) {
                 l.id = 0;
             }
         },
         "more than 16 links leave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network n = fourTiles();
        roadnet::NumberLinks(n);
        c.change(n);
        roadnet::Layout layout;
        const std::string error = roadnet::Plan(n, &layout);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(RoadNetwork, DefaultConnectionsLeaveTheEndNode)
{
    Network n;
    n.links = {line({{0, 0}, {100, 0}}), line({{100, 0}, {200, 0}}), line({{100, 100}, {100, 0}})};
    using C = roadnet::Connection;
    // The odd id of link 0 ends at (100, 0): its own even id, link 1's odd
    // id and link 2's even id leave there.
    EXPECT_EQ(roadnet::ConnectionsOf(n, 0, roadnet::kOdd),
              (std::vector<C>{{0, false, false}, {1, true, false}, {2, false, false}}));
    EXPECT_EQ(roadnet::ConnectionsOf(n, 0, roadnet::kEven), (std::vector<C>{{0, true, false}}));
    n.links[0].connections[roadnet::kOdd] = std::vector<C>{{1, true, true}};
    EXPECT_EQ(roadnet::ConnectionsOf(n, 0, roadnet::kOdd), (std::vector<C>{{1, true, true}}));
}

TEST(RoadNetwork, TileRecords)
{
    roadnet::Layout layout;
    Network n = fourTiles();
    n.extent = std::vector<int32_t>{0, 0, 3000, 2000};  // tiles 2 and 5 stay empty
    ASSERT_EQ(roadnet::Plan(n, &layout), "");
    ASSERT_EQ(layout.tiles.size(), 6u);
    struct Expected {
        int32_t cumulative[6];
        int32_t first, last;
    } expected[] = {
        {{-1, 1, 1, 1, 5, 5}, 0, 5},        // a class 1 and two class 4 links
        {{1, 1, 1, 1, 1, 1}, 6, 7},         // one class 0 link
        {{-1, -1, -1, -1, -1, -1}, 7, 7},   // empty: repeats the last id before it
        {{-1, -1, -1, -1, -1, -1}, 7, 7},
        {{1, 1, 3, 3, 3, 3}, 8, 11},
        {{-1, -1, -1, -1, -1, -1}, 11, 11}, // the last record ends on the network's last id
    };
    for (size_t t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(layout.tiles[t].cumulative[c], expected[t].cumulative[c]) << c;
        }
        EXPECT_EQ(layout.tiles[t].firstDirected, expected[t].first);
        EXPECT_EQ(layout.tiles[t].lastDirected, expected[t].last);
    }
}

TEST(RoadNetwork, GridCoversTheExtent)
{
    struct Case {
        std::vector<int32_t> extent;
        int32_t tileSize;
        int32_t columns, rows;
    } cases[] = {
        {{0, 0, 3000, 2000}, 1000, 3, 2},
        {{0, 0, 3001, 2000}, 1000, 4, 2},
        {{-500, 7, -500, 7}, 1000, 1, 1},
        {{0, 0, 2999, 1}, 1000, 3, 1},
    };
    for (const Case& c : cases) {
        Network n;
        n.extent = c.extent;
        n.tileSize = c.tileSize;
        const roadnet::Grid g = roadnet::MakeGrid(n);
        EXPECT_EQ(g.columns, c.columns) << c.extent[2];
        EXPECT_EQ(g.rows, c.rows) << c.extent[3];
        EXPECT_EQ(roadnet::TileOfPoint(g, {c.extent[2], c.extent[3]}), g.tileCount() - 1);
    }
}

// s_0 is twice the box size at 30 % of the ascending sizes, L = 8 when the
// tenth-largest box is more than 16 times that size, and each link's code
// is the cell of the first level (of four from the first whose side passes
// the box) that holds the whole box.
TEST(RoadNetwork, LinkCells)
{
    roadnet::Layout layout;
    Network empty;
    ASSERT_EQ(roadnet::Plan(empty, &layout), "");
    EXPECT_EQ(layout.cellGrid.levels, 5);
    EXPECT_EQ(layout.cellGrid.baseSize, 1000);
    EXPECT_EQ(layout.cellGrid.originX[4], 0);
    EXPECT_EQ(layout.cellGrid.originX[3], -4000);

    Network n;
    n.tileSize = 100000;
    for (int i = 0; i < 20; ++i) {
        n.links.push_back(line({{1000 + 200 * i, 5000}, {1000 + 200 * i + 10 * (i + 1), 5000}}));  // boxes 10..200
    }
    ASSERT_EQ(roadnet::Plan(n, &layout), "");
    EXPECT_EQ(layout.cellGrid.baseSize, 2 * 70);  // the box at position 6
    EXPECT_EQ(layout.cellGrid.levels, 5);         // 32 x 70 is not below twice 110
    EXPECT_EQ(layout.cellGrid.originX[4], 999);
    EXPECT_EQ(layout.cellGrid.originY[4], 4999);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(layout.cellGrid.sides[j], 140 << j);
        EXPECT_EQ(layout.cellGrid.cells[j], 32768 >> j);
    }
    n.links.push_back(line({{0, 0}, {60000, 100}}));  // far larger than any cell of 5 levels
    for (int i = 0; i < 10; ++i) {
        n.links.push_back(line({{i * 10000, 20000}, {i * 10000 + 5000, 20000}}));
    }
    ASSERT_EQ(roadnet::Plan(n, &layout), "");
    EXPECT_EQ(layout.cellGrid.levels, 8);  // 32 x the 30 % size is below twice the tenth largest
    EXPECT_EQ(layout.cellCodes[20], -1);

    // Link 0 (box 1000..1010 x 5000) against the grid: the code of its cell.
    const roadnet::CellGrid& g = layout.cellGrid;
    const int32_t code = layout.cellCodes[0];
    ASSERT_GE(code, 0);
    int level = 0;
    const int32_t tags[8] = {0x40000000, 0x30000000, 0x20000000, 0x10000000, 0x0C000000, 0x08000000, 0x04000000,
                             0x03000000};
    while (level < 7 && code < tags[level]) {
        ++level;
    }
    int32_t cx = 0;
    int32_t cy = 0;
    for (int i = 0; i < 15; ++i) {
        cy |= ((code >> (2 * i)) & 1) << i;
        cx |= ((code >> (2 * i + 1)) & 1) << i;
    }
    cx &= g.cells[level] - 1;
    cy &= g.cells[level] - 1;
    const int64_t x0 = g.originX[level] + static_cast<int64_t>(cx) * g.sides[level];
    const int64_t y0 = g.originY[level] + static_cast<int64_t>(cy) * g.sides[level];
    EXPECT_LE(x0, 1000);
    EXPECT_GT(x0 + g.sides[level], 1010);
    EXPECT_LE(y0, 5000);
    EXPECT_GT(y0 + g.sides[level], 5000);
    EXPECT_GT(g.sides[level], 10);
}

uint32_t word(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

std::vector<uint8_t> inflate(const std::vector<uint8_t>& bytes, size_t at)
{
    std::vector<uint8_t> out(word(bytes, at));
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &size, bytes.data() + at + 8, word(bytes, at + 4)), Z_OK);
    return out;
}

TEST(RoadNetwork, FileBytes)
{
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        Network n = fourTiles();
        n.dataVersion = version;
        for (Link& l : n.links) {
            l.linkClass = std::min<uint8_t>(l.linkClass, 2);
        }
        n.geographic = false;
        n.speeds = {{7, 20}};
        n.maskedLinks = {2, 6};
        roadnet::Files files;
        roadnet::Layout layout;
        ASSERT_EQ(roadnet::Build(n, &files, &layout), "");
        EXPECT_TRUE(files.net.empty());

        const std::vector<uint32_t> header = {0, 0, 0, 2000, 2000, 2, 2, 1000};
        for (size_t i = 0; i < header.size(); ++i) {
            EXPECT_EQ(word(files.sxt, 4 * i), header[i]) << i;
        }
        EXPECT_EQ(files.sxt[32], 1);
        EXPECT_EQ(files.sxt[33], 7);
        EXPECT_EQ(files.sxt[34], 20);
        EXPECT_EQ(inflate(files.sxt, 35), (std::vector<uint8_t>{0x44}));  // bits 2 and 6 of links 0..6

        EXPECT_EQ(word(files.sti, 0), 4u);
        EXPECT_EQ(inflate(files.sti, 4).size(), 4u * (version >= 4 ? 32 : 20));

        // 6 links: offsets 0..7, entry 0 repeating entry 1, 2 points a link.
        ASSERT_EQ(files.pts.size(), 4u * 8 + 6 * 2 * 8);
        EXPECT_EQ(word(files.pts, 0), 32u);
        for (uint32_t k = 1; k <= 7; ++k) {
            EXPECT_EQ(word(files.pts, 4 * k), 32 + 16 * (k - 1)) << k;
        }
        const Point& second = n.links[static_cast<size_t>(layout.linksByNumber[1])].shape[1];
        EXPECT_EQ(static_cast<int32_t>(word(files.pts, 32 + 16 + 8)), second.x);

        EXPECT_EQ(static_cast<int32_t>(word(files.slc, 0)), layout.cellGrid.levels);
        for (uint32_t t = 0; t < 4; ++t) {
            const std::vector<uint8_t> codes = inflate(files.slc, word(files.slc, 136 + 4 * t));
            const int32_t links = t == 0 ? 3 : t == 1 ? 1 : t == 2 ? 0 : 2;
            ASSERT_EQ(codes.size(), 4u * static_cast<uint32_t>(links)) << t;
            for (int32_t i = 0; i < links; ++i) {
                const int32_t first = t == 0 ? 1 : t == 1 ? 4 : 5;
                EXPECT_EQ(static_cast<int32_t>(word(codes, 4 * static_cast<size_t>(i))),
                          layout.cellCodes[static_cast<size_t>(layout.linksByNumber[first - 1 + i])]);
            }
        }
    }
}

TEST(RoadNetwork, Descriptions)
{
    Network n;
    roadnet::Damage damage = roadnet::Damage::None;
    const std::string text = "# a small network\n"
                             "version 3\n"
                             "geographic\n"
                             "tilesize 50000\n"
                             "speed 5 20\n"
                             "mask 2\n"
                             "compressed\n"
                             "link id=2 class=1 type=5 kind=15 restricted=1 difficulty=4 low=300 mid=9 length=1234 "
                             "10000000,45000000 10010000,45000000\n"
                             "link id=1 class=0 10000000,45000000 9990000,45010000\n"
                             "damage slc-levels-9\n";
    ASSERT_EQ(roadnet::ParseDescription(text, &n, &damage), "");
    EXPECT_EQ(n.dataVersion, 3);
    EXPECT_TRUE(n.geographic);
    EXPECT_EQ(n.tileSize, 50000);
    ASSERT_EQ(n.links.size(), 2u);
    const Link& l = n.links[0];
    EXPECT_EQ(l.id, 2);
    EXPECT_EQ(l.linkClass, 1);
    EXPECT_EQ(l.roadType, 5);
    EXPECT_EQ(l.linkKind, 15);
    EXPECT_TRUE(l.restricted);
    EXPECT_EQ(l.difficulty, 4);
    EXPECT_EQ(l.extraLow, 300);
    EXPECT_EQ(l.extraMid, 9);
    EXPECT_EQ(l.length, 1234);
    EXPECT_EQ(n.links[1].length, -1);
    EXPECT_TRUE(n.compressedClassZero);
    EXPECT_EQ(l.shape, (std::vector<Point>{{10000000, 45000000}, {10010000, 45000000}}));
    EXPECT_EQ(damage, roadnet::Damage::SlcLevels9);
    roadnet::Layout layout;
    EXPECT_EQ(roadnet::Plan(n, &layout), "");

    Network sample;
    ASSERT_EQ(roadnet::ParseDescription("tilesize 3000\nsample 4 3 1000 0 0\n", &sample, &damage), "");
    EXPECT_EQ(sample.links.size(), 3u * 3 + 4u * 2);
    EXPECT_EQ(roadnet::Plan(sample, &layout), "");

    const std::pair<const char*, const char*> errors[] = {
        {"version\n", "line 1"},
        {"tilesize 10\nlink class=x 1,2 3,4\n", "line 2"},
        {"link 1,2 3\n", "x,y: 3"},
        {"damage nothing\n", "no such damage"},
        {"sample 2000 2 10 0 0\n", "not understood"},
        {"speed 1 300\n", "not understood"},
        {"link length=70000 1,2 3,4\n", "not understood"},
    };
    for (const auto& [input, error] : errors) {
        Network ignored;
        const std::string got = roadnet::ParseDescription(input, &ignored, &damage);
        EXPECT_NE(got.find(error), std::string::npos) << input << ": " << got;
    }
}

// Two tiles of version 3 or 4: tile 0 holds link 1 (class 0) and link 2
// (class 1) in a row, tile 1 link 3 (class 0) whose even id continues with
// link 1's odd id, flagged, in the other tile.
Network tileBytesNetwork(int32_t version)
{
    Network n;
    n.dataVersion = version;
    n.tileSize = 1000;
    n.extent = std::vector<int32_t>{0, 0, 2000, 1000};
    n.links = {line({{100, 100}, {200, 100}}, 0), line({{200, 100}, {300, 100}}, 1), line({{1200, 100}, {1300, 100}}, 0)};
    n.links[0].roadType = 7;
    n.links[0].linkKind = 15;
    n.links[0].difficulty = 4;
    n.links[0].extraLow = 300;
    n.links[0].extraMid = 9;
    n.links[1].restricted = true;
    n.links[2].connections[roadnet::kEven] = std::vector<roadnet::Connection>{{0, true, true}};
    n.links[2].connections[roadnet::kOdd] = std::vector<roadnet::Connection>{};
    n.links[2].length = 4321;
    return n;
}

std::vector<uint16_t> halves(const std::vector<uint8_t>& bytes, size_t at, size_t n)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<uint16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8));
    }
    return out;
}

TEST(RoadNetwork, RouteTileBytes)
{
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        const bool extras = version >= 4;
        Network n = tileBytesNetwork(version);
        roadnet::Files files;
        roadnet::Layout layout;
        ASSERT_EQ(roadnet::Build(n, &files, &layout), "");
        EXPECT_EQ(layout.linkNumbers, (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(layout.lengths, (std::vector<uint16_t>{100, 100, 4321}));
        EXPECT_EQ(layout.wide, (std::vector<bool>{false, false, true}));
        ASSERT_TRUE(files.sna.empty());

        // ".snt": K entries a tile, entry K x t + c; one block, tile 0's class 1.
        const size_t k = extras ? 6 : 3;
        ASSERT_GE(files.snt.size(), 4 * k * 2);
        for (size_t e = 0; e < 2 * k; ++e) {
            EXPECT_EQ(word(files.snt, 4 * e), e == 1 ? 4 * k * 2 : 0) << e;
        }
        // Link 2: offset 3 after class 0's three entries, restricted, two
        // entries (to 0 and 3) for its even id, then 2 for its odd one.
        const std::vector<uint8_t> one = inflate(files.snt, 4 * k * 2);
        ASSERT_EQ(one.size(), extras ? 14u : 12u);
        EXPECT_EQ(word(one, 0), 3u | 1u << 17 | 2u << 19);
        EXPECT_EQ(halves(one, 4, 1), (std::vector<uint16_t>{100}));
        EXPECT_EQ(halves(one, 6, 3), (std::vector<uint16_t>{0, 3, 2}));

        // ".snx": the table (3 entries), then the class-0 data.
        ASSERT_FALSE(files.snx.empty());
        EXPECT_EQ(word(files.snx, 0), 12u);
        const std::vector<uint32_t> table = {word(files.snx, 8), word(files.snx, 12), word(files.snx, 16)};
        EXPECT_EQ(table, (std::vector<uint32_t>{0, 20, extras ? 38u : 36u}));
        EXPECT_EQ(word(files.snx, 20), table[2]);
        const size_t data = 28;
        ASSERT_EQ(files.snx.size(), data + table[2]);
        // Tile 0: link 1's word (even id -> 1; odd id -> 0, 3), the end word
        // at 3, its length, 2 bytes of padding for one link, the stream with
        // one uint16 more where class 1 would start off a 4-byte step
        // (version 3: 3 entries), the extra value (version 4).
        EXPECT_EQ(word(files.snx, data), 0u | 1u << 19 | 15u << 23 | 7u << 27);
        EXPECT_EQ(word(files.snx, data + 4), 3u);
        EXPECT_EQ(halves(files.snx, data + 8, 2), (std::vector<uint16_t>{100, 0}));
        EXPECT_EQ(halves(files.snx, data + 12, 3), (std::vector<uint16_t>{1, 0, 3}));
        if (extras) {
            EXPECT_EQ(halves(files.snx, data + 18, 1), (std::vector<uint16_t>{300 | 9 << 9 | 4 << 13}));
        }
        // Tile 1: link 3 with a flagged 4-byte entry to directed id 1.
        const size_t tile1 = data + 20;
        EXPECT_EQ(word(files.snx, tile1), 1u << 18 | 1u << 19);
        EXPECT_EQ(word(files.snx, tile1 + 4), 2u);
        EXPECT_EQ(halves(files.snx, tile1 + 8, 1), (std::vector<uint16_t>{4321}));
        EXPECT_EQ(halves(files.snx, tile1 + 12, 2), (std::vector<uint16_t>{0x0001, 0x8000}));

        // ".sna": the same table and data as two blocks.
        n.compressedClassZero = true;
        roadnet::Files compressed;
        ASSERT_EQ(roadnet::Build(n, &compressed, nullptr), "");
        EXPECT_TRUE(compressed.snx.empty());
        const std::vector<uint8_t> packedTable = inflate(compressed.sna, 0);
        EXPECT_EQ(packedTable, std::vector<uint8_t>(files.snx.begin() + 8, files.snx.begin() + 20));
        EXPECT_EQ(inflate(compressed.sna, 8 + word(compressed.sna, 4)),
                  std::vector<uint8_t>(files.snx.begin() + static_cast<std::ptrdiff_t>(data), files.snx.end()));
    }
}

TEST(RoadNetwork, TileDataLimits)
{
    // 16 connections for an even id: its count has 4 bits.
    Network even = tileBytesNetwork(4);
    even.links[0].connections[roadnet::kEven] = std::vector<roadnet::Connection>(16, {1, true, false});
    roadnet::Layout layout;
    EXPECT_NE(roadnet::Plan(even, &layout).find("more than 15 connections of the even"), std::string::npos);
    even.links[0].connections[roadnet::kEven]->pop_back();
    even.links[0].connections[roadnet::kOdd] = std::vector<roadnet::Connection>(16, {1, true, false});
    EXPECT_EQ(roadnet::Plan(even, &layout), "");

    // 1500 class-1 links of 31 entries in one tile: a block past 45,000
    // bytes; 5000 such links of class 0: past the 17-bit offsets.
    for (const auto& [count, linkClass, error] :
         {std::tuple{1500, 1, "more than 45000"}, std::tuple{5000, 0, "17-bit offsets"}}) {
        Network many;
        many.tileSize = 100000;
        for (int32_t i = 0; i < count; ++i) {
            many.links.push_back(line({{i, 0}, {i, 1}}, static_cast<uint8_t>(linkClass)));
            many.links.back().connections[roadnet::kEven] = std::vector<roadnet::Connection>(15, {0, false, false});
            many.links.back().connections[roadnet::kOdd] = std::vector<roadnet::Connection>(16, {0, true, false});
        }
        roadnet::Files files;
        const std::string got = roadnet::Build(many, &files, nullptr);
        EXPECT_NE(got.find(error), std::string::npos) << got;
        // Written as damage, the large block is made all the same.
        if (linkClass == 1) {
            many.links.resize(10);
            EXPECT_EQ(roadnet::Build(many, &files, nullptr, roadnet::Damage::SntBlockOversized), "");
            EXPECT_GT(word(files.snt, 4 * 6 * 1 + 0), 45000u);
        }
    }

    // A 2-byte entry reaches 0x7FFF past the tile's first directed id: the
    // links whose own reversal lies beyond take 4-byte entries.
    Network long_;
    long_.tileSize = 1 << 20;
    for (int32_t i = 0; i < 16500; ++i) {
        long_.links.push_back(line({{2 * i, 0}, {2 * i, 1}}, 0));
    }
    ASSERT_EQ(roadnet::Plan(long_, &layout), "");
    for (size_t i = 0; i < long_.links.size(); ++i) {
        ASSERT_EQ(layout.wide[i], 2 * layout.linkNumbers[i] - 1 > 0x7FFF) << i;
    }
}

TEST(RoadNetwork, WritesOneClassZeroFile)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "k5_roadnet_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string base = pattern + "/networkdata/Roads";
    Network n = tileBytesNetwork(4);
    n.compressedClassZero = true;
    ASSERT_EQ(roadnet::Write(n, base, nullptr), "");
    EXPECT_TRUE(std::filesystem::exists(base + ".sna"));
    EXPECT_TRUE(std::filesystem::exists(base + ".snt"));
    n.compressedClassZero = false;
    ASSERT_EQ(roadnet::Write(n, base, nullptr), "");
    EXPECT_TRUE(std::filesystem::exists(base + ".snx"));
    EXPECT_FALSE(std::filesystem::exists(base + ".sna"));
    ASSERT_EQ(roadnet::Write(n, base, nullptr, roadnet::Damage::SnaBadZlib), "");
    EXPECT_FALSE(std::filesystem::exists(base + ".snx"));
    std::filesystem::remove_all(pattern);
}

// Names and signposts from a description: ".rvn" holds each link's name
// between its two words, ".spi" the signposted links ascending, their
// offsets and their texts, the data block after the index's unpacked
// length; Write writes them with an empty ".atr" and removes them again.
TEST(RoadNetwork, NameAndSignpostFiles)
{
    Network n;
    roadnet::Damage damage = roadnet::Damage::None;
    const std::string text = "link id=2 0,0 100,0\n"
                             "name A7 (E45)\n"
                             "link id=1 100,0 200,0\n"
                             "signpost 0 -1 To Town\n"
                             "signpost 1 0 Centre\n"
                             "link id=3 200,0 300,0\n"
                             "name Main\n"
                             "signpost -1 1 Ring\n";
    ASSERT_EQ(roadnet::ParseDescription(text, &n, &damage), "");
    roadnet::Files files;
    roadnet::Layout layout;
    ASSERT_EQ(roadnet::Build(n, &files, &layout), "");
    // Link number k's name from word k to word k + 1.
    const std::vector<std::string> names = {"", "A7 (E45)", "Main"};
    for (uint32_t k = 1; k <= 3; ++k) {
        const uint32_t from = word(files.rvn, 4 * k);
        const uint32_t to = word(files.rvn, 4 * k + 4);
        const std::string name(files.rvn.begin() + from, files.rvn.begin() + to);
        EXPECT_EQ(name, names[k - 1].empty() ? "" : names[k - 1] + std::string(1, '\0')) << k;
    }
    EXPECT_EQ(word(files.spi, 0), 2u);
    const std::vector<uint8_t> table = inflate(files.spi, 4);
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(word(table, 0), 1u);
    EXPECT_EQ(word(table, 4), 3u);
    const size_t indexAt = 12 + word(files.spi, 8);
    const uint32_t indexLength = word(files.spi, indexAt);
    EXPECT_LE(word(files.spi, indexAt + 4), indexLength);
    const std::vector<uint8_t> index = inflate(files.spi, indexAt);
    ASSERT_EQ(index.size(), indexLength);
    const std::vector<uint8_t> data = inflate(files.spi, indexAt + 8 + indexLength);
    const uint32_t o0 = word(index, 0);
    // Link 1: "To Town" onto link 2, "Centre" onto link 1 for link 2; link
    // 3: "Ring" for link 1.
    EXPECT_EQ(word(index, 4) - o0, 2u * 10 + 7 + 6);
    EXPECT_EQ(word(index, 8) - o0, data.size());
    EXPECT_EQ(word(data, 0), 2u);
    EXPECT_EQ(word(data, 4), 0u);
    EXPECT_EQ(data[8] | data[9] << 8, 7);
    EXPECT_EQ(std::string(data.begin() + 10, data.begin() + 17), "To Town");
    EXPECT_EQ(word(data, 17), 1u);
    EXPECT_EQ(word(data, 21), 2u);

    // A signpost on no link, twice on one, or for no link is refused.
    for (const std::string& bad : {std::string("signpost 5 -1 x\n"), std::string("signpost -2 0 x\n")}) {
        Network m = n;
        ASSERT_EQ(roadnet::ParseDescription(bad, &m, &damage), "");
        EXPECT_NE(roadnet::Plan(m, &layout), "") << bad;
    }
    Network twice = n;
    twice.signposts.push_back({2, {}});
    EXPECT_NE(roadnet::Plan(twice, &layout), "");
    Network early;
    EXPECT_NE(roadnet::ParseDescription("name x\n", &early, &damage).find("before any link"), std::string::npos);

    std::string pattern = (std::filesystem::temp_directory_path() / "k5_roadnet_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string base = pattern + "/Roads";
    ASSERT_EQ(roadnet::Write(n, base, nullptr), "");
    EXPECT_TRUE(std::filesystem::exists(base + ".rvn"));
    EXPECT_TRUE(std::filesystem::exists(base + ".spi"));
    EXPECT_EQ(std::filesystem::file_size(base + ".atr"), 0u);
    Network plain = n;
    plain.signposts.clear();
    for (Link& l : plain.links) {
        l.name.clear();
    }
    ASSERT_EQ(roadnet::Write(plain, base, nullptr), "");
    EXPECT_FALSE(std::filesystem::exists(base + ".rvn"));
    EXPECT_FALSE(std::filesystem::exists(base + ".spi"));
    std::filesystem::remove_all(pattern);
}

}  // namespace
