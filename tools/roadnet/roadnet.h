// The road-network writer: road networks as plain data (links with their
// shape, class, road type, kind and values, and their connections) written
// into the network files a road navigator reads: the network file ".net"
// (only probed), the ".sxt" header with its road-type speeds and link mask,
// the tile table ".sti" (data versions 3 and 4), the shape points ".pts",
// the link cells ".slc", the route tiles' classes 1 to 5 in ".snt" and
// their class 0 in ".snx" (plain) or ".sna" (compressed); and for the way
// descriptions the road names ".rvn", the signposts ".spi" and an empty
// attribute file ".atr". The layouts are
// taken from the format, not from any reader, so that the writer checks
// the readers. Damaged sets are written on request for the error tests.
//
// A tile's links are stored per class: a link word each (offset of its
// first connection entry in the tile's stream, restricted bit, entry
// width, entry count of the even directed id, kind, road type), its
// length, its connection entries (the even id's first, then the odd id's)
// and, from data version 4 on, its extra values. All classes of a tile
// count offsets in one numbering from 0, class after class; class 0's
// stream ends with one uint16 of padding where class 1 follows and its
// entries (with, from version 4, the class-0 link count) are odd in
// number, so that class 1 starts on a 4-byte step.
//
// Link numbers are the caller's: the road-map writer numbers the roads of
// the routing theme, and a network takes the same numbers. The directed
// ids 2k - 2 and 2k - 1 of link k must form one range per tile, tile after
// tile, ordered by link class inside each tile: numbers that break that
// order are refused. A network whose links carry no numbers is numbered
// in that order (NumberLinks), and the numbering is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace roadnet {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A connection of a directed link: the directed link a route may continue
// with where it ends.
struct Connection {
    int32_t link = 0;   // the target link, by its index in Network::links
    bool odd = false;   // the target's odd directed id (first point toward last), else its even one
    bool flag = false;  // a connection the route options may forbid
    bool operator==(const Connection&) const = default;
};

// The two ends of a link by its directed ids: the even id 2k - 2 runs from
// the last shape point to the first and ends there, the odd id 2k - 1 runs
// the other way.
constexpr int kEven = 0;
constexpr int kOdd = 1;

struct Link {
    int32_t id = 0;  // link number from 1; 0 leaves the numbering to the writer
    std::vector<Point> shape;
    uint8_t linkClass = 5;  // 0..5 (0..2 for data version 3)
    uint8_t roadType = 0;   // 0..31
    uint8_t linkKind = 0;   // 0..15
    bool restricted = false;
    uint8_t difficulty = 0;  // 0..7
    uint16_t extraLow = 0;   // 0..511
    uint8_t extraMid = 0;    // 0..15
    int32_t length = -1;     // metres, 0..65535; -1: the shape's length
    // Connections of the even and the odd directed id; without them every
    // directed link leaving the node where the id ends, unflagged.
    std::optional<std::vector<Connection>> connections[2];
    std::string name;  // road name in ".rvn"; "" for none
};

// One text of a signpost: the link it leads onto (first) and a link of
// the route it is meant for (second), by their indexes in Network::links;
// -1 stores link id 0.
struct SignpostText {
    int32_t first = -1;
    int32_t second = -1;
    std::string text;
};

// The signposts of a link, by its index in Network::links.
struct Signpost {
    int32_t link = 0;
    std::vector<SignpostText> texts;
};

struct Network {
    int32_t dataVersion = 4;   // 3 or lower: 20-byte tile records and link classes 0..2
    bool geographic = false;   // millionths of a degree, else metres
    int32_t tileSize = 10000;  // side of a tile in network units
    // xMin, yMin, xMax, yMax; else the links' bounding box.
    std::optional<std::vector<int32_t>> extent;
    std::vector<std::pair<uint8_t, uint8_t>> speeds;  // (road type 0..32, metres per second)
    std::vector<int32_t> maskedLinks;                 // link numbers whose mask bit is set
    bool compressedClassZero = false;                 // ".sna" in place of ".snx"
    std::vector<Link> links;
    // ".spi", written when there is at least one; a link at most once.
    std::vector<Signpost> signposts;
};

// Limits of the tile data: the entries of an even directed id (4 bits),
// offsets (17 bits), a class block of classes 1 to 5 (the readers'
// decoding buffer) and the reach of a 2-byte entry.
constexpr int32_t kMaxForwardConnections = 15;
constexpr int32_t kMaxStreamOffset = 0x1FFFF;
constexpr int32_t kMaxClassBlock = 45000;
constexpr int32_t kMaxNarrowTarget = 0x7FFF;

// The grid the writer puts over a network.
struct Grid {
    int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int32_t rows = 0, columns = 0, tileSize = 0;
    int32_t tileCount() const { return rows * columns; }
};

// One tile's record: the range of its directed ids (an empty tile repeats
// the last id before it in both) and cumulative[c] = the directed ids of
// classes 0..c, less 1.
struct TileRecord {
    int32_t cumulative[6] = {};
    int32_t firstDirected = 0;
    int32_t lastDirected = 0;
};

// The grid of the link cells (the ".slc" header).
struct CellGrid {
    int32_t levels = 5;
    int32_t baseSize = 1000;
    int32_t originX[8] = {};
    int32_t originY[8] = {};
    int32_t cells[8] = {};
    int32_t sides[8] = {};
};

// What the writer made of a network.
struct Layout {
    Grid grid;
    std::vector<int32_t> linkNumbers;  // per input link
    std::vector<int32_t> tileOfLink;   // per input link
    std::vector<int32_t> cellCodes;    // per input link, -1 for a link that fits no cell
    std::vector<int32_t> linksByNumber;  // input index of link number k at k - 1
    std::vector<TileRecord> tiles;
    CellGrid cellGrid;
    std::vector<uint16_t> lengths;  // per input link, as stored
    // Per input link, the connections of its even and odd directed ids.
    std::vector<std::vector<Connection>> connections[2];
    std::vector<bool> wide;  // per input link: 4-byte entries
};

// Damaged sets for the error tests.
enum class Damage {
    None,
    SxtTruncated,        // ".sxt" cut inside its header
    SxtMaskTruncated,    // ".sxt" cut inside the link mask's stream
    StiTruncated,        // ".sti" cut inside the table's stream
    SlcTruncated,        // ".slc" cut inside the code blocks
    PtsTruncated,        // ".pts" cut inside the points
    TileSizeZero,
    TileSizeNegative,
    RowsZero,
    RowsNegative,
    ColumnsZero,
    ColumnsNegative,
    TileCountBeyondTable,  // ".sti" counts 1000 tiles more than its table holds
    TileCountHuge,         // ".sti" counts 0xFFFFFFF0 tiles
    StiBadZlib,            // the table's stream damaged
    MaskBadZlib,           // the link mask's stream damaged
    SlcBadZlib,            // every code block's stream damaged
    StiUnpackedHuge,       // the table's unpacked size 0xFFFFFFF0
    StiPackedBeyondEnd,    // the table's packed size past the file's end
    SlcShortHeader,        // ".slc" only 100 bytes of its header
    SlcLevels9,            // ".slc" with L = 9
    SlcBaseZero,           // ".slc" with s_0 = 0
    SntTruncated,          // ".snt" cut inside its class blocks
    SntBadZlib,            // every class block's stream damaged
    SntOffsetsBeyondEnd,   // every ".snt" offset past the file's end
    SntUnpackedSmall,      // every class block's unpacked size 4
    SntUnpackedLarge,      // every class block's unpacked size 45001
    SntUnpackedMismatch,   // every class block's unpacked size 2 more than it inflates to
    SntBlockOversized,     // the first class block padded to inflate past 45000 bytes
    StreamOffsetsBeyond,   // every link word's offset 0x1FFFF
    StreamOffsetsReversed, // every tile's link offsets in reverse order
    ForwardCountsFull,     // every link word's entry count of the even id 15
    ClassZeroTruncated,    // ".snx" cut inside its class-0 data
    ClassZeroReversed,     // the first class-0 block's table entries swapped
    ClassZeroBeyondData,   // the last table entry past the class-0 data
    ClassZeroShort,        // the first class-0 block 4 bytes long
    SnaBadZlib,            // ".sna" with its data stream damaged
    SnaTableBadZlib,       // ".sna" with its table stream damaged
    SnaUnpackedHuge,       // ".sna" with the data's unpacked size 0xFFFFFFF0
    SnaTruncated,          // ".sna" cut inside its data stream
    PtsReversed,           // ".pts" with every link's two offsets swapped
    PtsBeyondEnd,          // ".pts" with every link's end offset past the file
    RvnTruncated,          // ".rvn" cut inside its names
    RvnTableCut,           // ".rvn" only 6 bytes of its table
    RvnReversed,           // ".rvn" with its table's words in reverse order
    RvnBeyondEnd,          // ".rvn" with every name's end past the file
    RvnUnterminated,       // ".rvn" names without their zero byte
    SpiTruncated,          // ".spi" cut inside its data block
    SpiCountHuge,          // ".spi" counting 0xFFFFFFF0 signposted links
    SpiTableBadZlib,       // ".spi" with the link table's stream damaged
    SpiIndexBadZlib,       // ".spi" with the index's stream damaged
    SpiDataBadZlib,        // ".spi" with the data's stream damaged
    SpiIndexShort,         // ".spi" whose index ends at the last signpost's start
    SpiOffsetsReversed,    // ".spi" with the index's offsets in reverse order
    SpiOffsetsBeyond,      // ".spi" with every offset after the first past the data
    SpiTextLengthHuge,     // ".spi" with every text length 0xFFFF
};

// Every damage with its name (as the command and the seeds name it).
const std::vector<std::pair<Damage, std::string>>& Damages();

// The grid over the network: its extent, rows x columns tiles of the
// network's tile size covering it. Points of the extent's right or top
// edge belong to the last column or row.
Grid MakeGrid(const Network& network);
int32_t TileOfPoint(const Grid& grid, const Point& p);
// The tile of a link: the tile of its first shape point.
int32_t TileOfLink(const Grid& grid, const Link& link);

// Numbers the links in the order the tiles need: tile by tile, by class
// within a tile, then in their order in the network. Existing numbers are
// replaced.
void NumberLinks(Network& network);

// The connections of a directed id (kEven or kOdd) of the link at index:
// the link's own, or every directed link that leaves the node where it ends.
std::vector<Connection> ConnectionsOf(const Network& network, size_t index, int direction);

// The length a link stores: its own, or its shape's in metres (on the
// sphere of radius 6378150 for a geographic network), rounded, at most
// 65535.
uint16_t LengthOf(const Network& network, const Link& link);

// Checks the network and lays it out (numbering it first when no link has
// a number); the error, or "" with the layout filled.
std::string Plan(const Network& network, Layout* layout);

// The files' bytes, as the writer writes them; one of snx and sna is
// empty; rvn is empty when no link has a name, spi when there is no
// signpost; atr is always empty.
struct Files {
    std::vector<uint8_t> net, sxt, sti, pts, slc, snt, snx, sna;
    std::vector<uint8_t> rvn, spi, atr;
};

// ".rvn": for link number k the words at 4k and 4k + 4 give where its
// name starts and ends (the start of link k + 1's), the name ends with a
// zero byte inside that range. linksByNumber as in Layout.
std::vector<uint8_t> RoadNameFile(const Network& network, const std::vector<int32_t>& linksByNumber,
                                  Damage damage = Damage::None);
// ".spi": N, the block of the N signposted link numbers ascending, the
// block of the offsets o[0..N] of each link's texts (the data block starts
// 8 + the index's unpacked length after the index block), the block of the
// texts (first link, second link, 16-bit length, bytes). linkNumbers as in
// Layout.
std::vector<uint8_t> SignpostFile(const Network& network, const std::vector<int32_t>& linkNumbers,
                                  Damage damage = Damage::None);
std::string Build(const Network& network, Files* files, Layout* layout, Damage damage = Damage::None);

// Writes base + ".net", ".sxt", ".sti", ".pts", ".slc", ".snt" and ".snx"
// or ".sna" (creating the folder, removing the other of the two), ".atr",
// and ".rvn" and ".spi" when they have content (else removing them); the
// error, or "".
std::string Write(const Network& network, const std::string& basePath, Layout* layout,
                  Damage damage = Damage::None);

// A sample network: a grid of streets, columns x rows crossings `step`
// units apart from (x0, y0), links between neighbouring crossings (those
// of odd columns bent by step / 8 at their middle), the outer ring of
// class 0, every fourth street of class 1 and the others of classes 3 and
// 5 (class 2 for data version 3), with a speed per road type, numbered.
struct SampleOptions {
    int32_t columns = 8;
    int32_t rows = 6;
    int32_t step = 1000;
    int32_t x0 = 0;
    int32_t y0 = 0;
    bool geographic = false;
    int32_t tileSize = 2000;
    int32_t dataVersion = 4;
};
Network SampleNetwork(const SampleOptions& options);

// The network of a description text, one statement a line ("#" starts a
// comment): "version N", "geographic", "tilesize N", "extent XMIN YMIN
// XMAX YMAX", "speed TYPE SPEED", "mask LINK...", "damage NAME", "sample
// COLUMNS ROWS STEP X0 Y0" (the sample's links, without numbers),
// "compressed" (class 0 in ".sna"), and "link" lines of key=value fields
// (id, class, type, kind, restricted, difficulty, low, mid, length)
// followed by the shape as x,y pairs, each link line followed by its
// "name TEXT" and its signposts' "signpost FIRST SECOND TEXT" (link
// indexes in the description's order, -1 for none). The error with its line number, or "".
std::string ParseDescription(const std::string& text, Network* network, Damage* damage);

}  // namespace roadnet
