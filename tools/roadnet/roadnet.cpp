// The network's plan: checks, grid, numbering, tile records and link cells.
#include "tools/roadnet/roadnet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace roadnet {

namespace {

// Bounds both a connection list given for a directed id and the number of links leaving one node.
// The even directed id is held to a tighter limit later, in planConnections.
constexpr int32_t kMaxConnections = 16;
constexpr int64_t kMaxTiles = 1 << 24;

// Saturates instead of wrapping, so an origin or count past the 32-bit range stays at its nearest
// end.
int32_t clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Held in 64 bits so that the difference of two 32-bit coordinates cannot overflow.
struct Box {
    int64_t minX, minY, maxX, maxY;
};

// Needs at least one point, since front() of an empty shape is undefined. Plan calls it only after
// checkLink has demanded two.
Box boxOf(const Link& link)
{
    Box b = {link.shape.front().x, link.shape.front().y, link.shape.front().x, link.shape.front().y};
    for (const Point& p : link.shape) {
        b.minX = std::min<int64_t>(b.minX, p.x);
        b.minY = std::min<int64_t>(b.minY, p.y);
        b.maxX = std::max<int64_t>(b.maxX, p.x);
        b.maxY = std::max<int64_t>(b.maxY, p.y);
    }
    return b;
}

int64_t sizeOf(const Box& b) { return std::max(b.maxX - b.minX, b.maxY - b.minY); }

// The links leaving each node: the odd id of a link that starts there and
// the even id of one that ends there.
std::map<std::pair<int32_t, int32_t>, std::vector<Connection>> leavingLinks(const Network& network)
{
    // Nodes are keyed by exact coordinates: two links meet only where their end points are equal
    // to the unit. The entries hold indices into network.links, not link numbers.
    std::map<std::pair<int32_t, int32_t>, std::vector<Connection>> nodes;
    for (size_t i = 0; i < network.links.size(); ++i) {
        const std::vector<Point>& shape = network.links[i].shape;
        if (shape.empty()) {
            continue;
        }
        // A closed link, whose first and last points coincide, is entered twice at the same node,
        // once for each direction, and so counts twice towards the limit of links at a node.
        nodes[{shape.front().x, shape.front().y}].push_back({static_cast<int32_t>(i), true, false});
        nodes[{shape.back().x, shape.back().y}].push_back({static_cast<int32_t>(i), false, false});
    }
    return nodes;
}

std::string linkError(size_t index, const std::string& what)
{
    return "link " + std::to_string(index) + ": " + what;
}

std::string checkLink(const Network& network, size_t index)
{
    const Link& link = network.links[index];
    // Classes 0 to 5 exist from data version 4 on, 0 to 2 before it. The bound also keeps the
    // six-entry class arrays in tileRecords within range.
    const int maxClass = network.dataVersion >= 4 ? 5 : 2;
    if (link.shape.size() < 2) {
        return linkError(index, "a shape needs two points at least");
    }
    if (link.linkClass > maxClass) {
        return linkError(index, "class " + std::to_string(link.linkClass) + " outside 0.." + std::to_string(maxClass));
    }
    // The limits are the largest values of 5, 4, 3, 9 and 4 bits in turn.
    if (link.roadType > 31 || link.linkKind > 15 || link.difficulty > 7 || link.extraLow > 511 || link.extraMid > 15) {
        return linkError(index, "a road type, kind, difficulty or extra value outside its bits");
    }
    // Geographic coordinates are millionths of a degree, so 180000000 is 180 degrees.
    if (network.geographic) {
        for (const Point& p : link.shape) {
            if (p.x < -180000000 || p.x > 180000000 || p.y < -90000000 || p.y > 90000000) {
                return linkError(index, "a point outside the longitudes and latitudes");
            }
        }
    }
    // An unset list is skipped because planConnections derives it from the end node. A list that
    // is set but empty is valid and means the directed id leads nowhere.
    for (const auto& own : link.connections) {
        if (!own) {
            continue;
        }
        if (own->size() > kMaxConnections) {
            return linkError(index, "more than 16 connections of a directed id");
        }
        for (const Connection& c : *own) {
            if (c.link < 0 || static_cast<size_t>(c.link) >= network.links.size()) {
                return linkError(index, "a connection to no link");
            }
        }
    }
    return "";
}

std::string checkNetwork(const Network& network)
{
    // Checked ahead of the grid, because MakeGrid would quietly raise a size below 1 to 1.
    if (network.tileSize <= 0) {
        return "the tile size must be positive";
    }
    for (size_t i = 0; i < network.links.size(); ++i) {
        if (std::string error = checkLink(network, i); !error.empty()) {
            return error;
        }
    }
    if (network.extent) {
        const std::vector<int32_t>& e = *network.extent;
        // The size is tested first, so the later terms never index past a short extent.
        if (e.size() != 4 || e[0] > e[2] || e[1] > e[3]) {
            return "an extent is xMin yMin xMax yMax with the minimum first";
        }
        for (size_t i = 0; i < network.links.size(); ++i) {
            for (const Point& p : network.links[i].shape) {
                if (p.x < e[0] || p.x > e[2] || p.y < e[1] || p.y > e[3]) {
                    return linkError(i, "a point outside the extent");
                }
            }
        }
    }
    if (network.speeds.size() > 255) {
        return "at most 255 road-type speeds";
    }
    for (const auto& [type, speed] : network.speeds) {
        if (type > 32) {
            return "a speed for road type " + std::to_string(type) + " outside 0..32";
        }
    }
    // Counts all links at a node, even when the links there carry their own connection lists.
    for (const auto& [node, leaving] : leavingLinks(network)) {
        if (leaving.size() > kMaxConnections) {
            return "more than 16 links leave the node " + std::to_string(node.first) + " " +
                   std::to_string(node.second);
        }
    }
    // The product is taken in 64 bits, as rows and columns can each be close to the 32-bit limit
    // when a wide extent meets a small tile size.
    const Grid grid = MakeGrid(network);
    if (static_cast<int64_t>(grid.rows) * grid.columns > kMaxTiles) {
        return "more than 16777216 tiles";
    }
    return "";
}

// The numbers the links carry, checked: all or none, 1..N once each, and
// in the order of the tiles and classes.
std::string checkNumbers(const Network& network, const Grid& grid)
{
    const size_t n = network.links.size();
    const size_t numbered = static_cast<size_t>(
        std::count_if(network.links.begin(), network.links.end(), [](const Link& l) { return l.id != 0; }));
    // With no links both counts are 0 and the network passes. Plan numbers a wholly unnumbered
    // network beforehand, so the id 0 is not met below in that case.
    if (numbered != 0 && numbered != n) {
        return "links without numbers beside numbered ones";
    }
    // Slot k holds the index of the link numbered k + 1, and -1 marks a number not yet seen. As n
    // distinct numbers within 1..n fill every slot, the loop over neighbours below can index
    // without testing for -1.
    std::vector<int32_t> byNumber(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const int32_t id = network.links[i].id;
        if (id < 1 || static_cast<size_t>(id) > n) {
            return linkError(i, "number " + std::to_string(id) + " outside 1.." + std::to_string(n));
        }
        if (byNumber[static_cast<size_t>(id - 1)] >= 0) {
            return linkError(i, "number " + std::to_string(id) + " given twice");
        }
        byNumber[static_cast<size_t>(id - 1)] = static_cast<int32_t>(i);
    }
    for (size_t k = 1; k < n; ++k) {
        const Link& a = network.links[static_cast<size_t>(byNumber[k - 1])];
        const Link& b = network.links[static_cast<size_t>(byNumber[k])];
        const int32_t ta = TileOfLink(grid, a);
        const int32_t tb = TileOfLink(grid, b);
        // Links of the same tile and class may follow each other in either order. tileRecords
        // depends on this ordering, since it walks the numbers once and never goes back.
        if (tb < ta || (tb == ta && b.linkClass < a.linkClass)) {
            return "link number " + std::to_string(k + 1) + " (tile " + std::to_string(tb) + ", class " +
                   std::to_string(b.linkClass) + ") follows link number " + std::to_string(k) + " (tile " +
                   std::to_string(ta) + ", class " + std::to_string(a.linkClass) +
                   "): numbers run tile by tile and by class within a tile";
        }
    }
    return "";
}

std::vector<TileRecord> tileRecords(const Network& network, const Grid& grid, const std::vector<int32_t>& byNumber)
{
    std::vector<TileRecord> tiles(static_cast<size_t>(grid.tileCount()));
    // The cursor runs on across the tiles. It passes every link because TileOfPoint clamps to the
    // grid and checkNumbers has ensured ascending tiles.
    size_t k = 0;  // links numbered so far
    for (int32_t t = 0; t < grid.tileCount(); ++t) {
        TileRecord& r = tiles[static_cast<size_t>(t)];
        int32_t directed[6] = {};
        const size_t first = k;
        while (k < byNumber.size() && TileOfLink(grid, network.links[static_cast<size_t>(byNumber[k])]) == t) {
            // Each link adds its two directed ids. The class is a valid index because checkLink
            // bounds it by 5.
            directed[network.links[static_cast<size_t>(byNumber[k])].linkClass] += 2;
            ++k;
        }
        // An empty tile gets the last directed id before it in both fields: 5 after three links,
        // -1 when no link comes before.
        if (k == first) {
            r.firstDirected = r.lastDirected = 2 * static_cast<int32_t>(k) - 1;
        } else {
            // Directed ids count from 0: link number L owns 2L - 2 (even) and 2L - 1 (odd). A tile
            // holding links 4 and 5 has first = 3 and k = 5, hence the range 6 to 9.
            r.firstDirected = 2 * static_cast<int32_t>(first);
            r.lastDirected = 2 * static_cast<int32_t>(k) - 1;
        }
        int32_t sum = 0;
        for (int c = 0; c < 6; ++c) {
            sum += directed[c];
            // The last position, relative to the tile's first directed id, taken by classes up to
            // c. Two links of class 0 and one of class 2 give 3, 3, 5, 5, 5, 5; an empty tile
            // gives -1 throughout.
            r.cumulative[c] = sum - 1;
        }
    }
    return tiles;
}

// The link-cell grid: s_0 twice the box size at 30 % of the ascending
// sizes, 8 levels when the large boxes are far larger than that, the top
// level's origin one unit below and left of every box.
CellGrid cellGrid(const std::vector<Box>& boxes)
{
    CellGrid g;
    int64_t originX = 0;
    int64_t originY = 0;
    if (!boxes.empty()) {
        std::vector<int64_t> sizes;
        for (const Box& b : boxes) {
            sizes.push_back(sizeOf(b));
        }
        std::sort(sizes.begin(), sizes.end());
        // The index rounds down and stays below the size: with five boxes it is 1, the second
        // smallest.
        const int64_t base = sizes[static_cast<size_t>(0.3 * static_cast<double>(sizes.size()))];
        // The tenth largest size, so that up to nine outliers do not decide the level count. With
        // fewer than 11 boxes the largest stands in, as the tenth from the end would be the
        // smallest or not exist.
        const int64_t tenth = sizes.size() < 11 ? sizes.back() : sizes[sizes.size() - 10];
        // With five levels the top side is 2 * base * 16, so the test asks whether it falls short
        // of twice the tenth largest box. For base 100 the top side is 3200: a tenth of 1600 keeps
        // 5 levels, 1601 takes 8.
        g.levels = 32 * base < 2 * tenth ? 8 : 5;
        // Every level's side must stay within 32 bits.
        g.baseSize = static_cast<int32_t>(
            std::clamp<int64_t>(2 * base, 1, std::numeric_limits<int32_t>::max() >> (g.levels - 1)));
        originX = boxes.front().minX;
        originY = boxes.front().minY;
        for (const Box& b : boxes) {
            originX = std::min(originX, b.minX);
            originY = std::min(originY, b.minY);
        }
        originX -= 1;
        originY -= 1;
    }
    const int top = g.levels - 1;
    // Stepping one unit below a box at the lowest 32-bit coordinate would leave the range, hence
    // the clamp.
    g.originX[top] = clamp32(originX);
    g.originY[top] = clamp32(originY);
    for (int j = 0; j < g.levels; ++j) {
        // The cell count halves as the side doubles, so every level spans the same distance, 32768
        // times baseSize along each axis.
        g.cells[j] = 1 << (15 - j);
        g.sides[j] = g.baseSize << j;
    }
    // Runs from the top down because each origin derives from the one above. A quarter of the
    // upper side is half of this level's own side, so the cell borders of neighbouring levels are
    // staggered and a small box lying across a border on one level can fit inside a cell on the
    // next. With sides 200 and 400 the lower origin lies 100 further down and left.
    for (int j = top - 1; j >= 0; --j) {
        g.originX[j] = clamp32(static_cast<int64_t>(g.originX[j + 1]) - g.sides[j + 1] / 4);
        g.originY[j] = clamp32(static_cast<int64_t>(g.originY[j + 1]) - g.sides[j + 1] / 4);
    }
    return g;
}

// Each tag sits above the 2 * kLevelBits bits that the interleaved cell coordinates can fill on
// its level, so combining them by OR loses nothing and codes of different levels stay distinct.
// The codes are all positive, which leaves -1 free for a box without a cell.
constexpr int32_t kLevelTags[8] = {0x40000000, 0x30000000, 0x20000000, 0x10000000,
                                   0x0C000000, 0x08000000, 0x04000000, 0x03000000};
constexpr int kLevelBits[8] = {15, 14, 14, 14, 13, 13, 13, 12};

int64_t cellOf(int64_t v, int32_t origin, int32_t side)
{
    // Rounds down, where integer division would round towards zero: 50 units left of the origin
    // with side 200 gives cell -1, which cellCode rejects, and not cell 0. A double holds 32-bit
    // coordinates exactly.
    return static_cast<int64_t>(std::floor((static_cast<double>(v) - origin) / side));
}

// The code of the cell that holds the whole box: from the first level
// whose side exceeds the box, four levels at most; -1 when none does.
int32_t cellCode(const CellGrid& g, const Box& b)
{
    const int64_t size = sizeOf(b);
    int start = 0;
    // The side must be strictly larger than the box: a box of size 200 skips a level of side 200.
    while (start < g.levels && g.sides[start] <= size) {
        ++start;
    }
    for (int j = start; j < g.levels && j < start + 4; ++j) {
        const int64_t cx = cellOf(b.minX, g.originX[j], g.sides[j]);
        const int64_t cy = cellOf(b.minY, g.originY[j], g.sides[j]);
        // Both corners must fall in one cell that exists on this level. A box that crosses a
        // border goes on to the next coarser level, whose borders lie elsewhere.
        if (cx != cellOf(b.maxX, g.originX[j], g.sides[j]) || cy != cellOf(b.maxY, g.originY[j], g.sides[j]) ||
            cx < 0 || cy < 0 || cx >= g.cells[j] || cy >= g.cells[j]) {
            continue;
        }
        int32_t code = kLevelTags[j];
        // Interleaves the coordinates, y on the even bits and x on the odd ones. On level 0, cx =
        // 2 and cy = 1 set bits 3 and 0, giving 0x40000009.
        for (int i = 0; i < kLevelBits[j]; ++i) {
            code |= static_cast<int32_t>(((cy >> i) & 1) << (2 * i));
            code |= static_cast<int32_t>(((cx >> i) & 1) << (2 * i + 1));
        }
        return code;
    }
    return -1;
}

// Every directed id's connections and each link's entry width: 2-byte
// entries when every target lies in the link's own tile within reach of
// its first directed id, else 4-byte ones.
std::string planConnections(const Network& network, Layout* layout)
{
    // Built once for the whole network, since the map covers every link.
    const auto nodes = leavingLinks(network);
    const size_t n = network.links.size();
    for (auto& list : layout->connections) {
        list.assign(n, {});
    }
    layout->wide.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
        const Link& link = network.links[i];
        for (int direction : {kEven, kOdd}) {
            std::vector<Connection>& out = layout->connections[direction][i];
            // A given list replaces the derived one entirely, even when it is empty.
            if (link.connections[direction]) {
                out = *link.connections[direction];
            } else {
                // The even directed id runs from the last point to the first and the odd one the
                // other way, so each takes the links leaving the node where it arrives. A derived
                // list therefore includes the link's own opposite direction. The at() below finds
                // its node because every link entered both of its ends in the map.
                const Point node = direction == kEven ? link.shape.front() : link.shape.back();
                out = nodes.at({node.x, node.y});
            }
        }
        // A derived list can fail here although its node passed checkNetwork, because a node may
        // have 16 leaving links and the even id may keep only 15.
        if (layout->connections[kEven][i].size() > kMaxForwardConnections) {
            return linkError(i, "more than 15 connections of the even directed id");
        }
        const TileRecord& tile = layout->tiles[static_cast<size_t>(layout->tileOfLink[i])];
        for (const auto& list : {layout->connections[kEven][i], layout->connections[kOdd][i]}) {
            for (const Connection& c : list) {
                const size_t target = static_cast<size_t>(c.link);
                // Link number 7 has the directed ids 12 (even) and 13 (odd). The link numbers must
                // be final by now, as the width of the entries depends on them.
                const int64_t directed = 2 * static_cast<int64_t>(network.links[target].id) - (c.odd ? 1 : 2);
                // The tile is compared first. Within the same tile the distance from firstDirected
                // cannot be negative, so one upper bound is enough. A single far target in either
                // direction widens the entries of both.
                if (layout->tileOfLink[target] != layout->tileOfLink[i] ||
                    directed - tile.firstDirected > kMaxNarrowTarget) {
                    layout->wide[i] = true;
                }
            }
        }
    }
    return "";
}

}  // namespace

// Takes the extent when it has four values, else the bounds of all points; without points the Grid
// defaults remain. NumberLinks and Plan both rely on it giving the same grid for the same network.
Grid MakeGrid(const Network& network)
{
    Grid g;
    // Callers such as NumberLinks come here without checkNetwork, and a size of 0 would divide by
    // zero below.
    g.tileSize = std::max(network.tileSize, 1);
    if (network.extent && network.extent->size() == 4) {
        const std::vector<int32_t>& e = *network.extent;
        g.xMin = e[0];
        g.yMin = e[1];
        g.xMax = e[2];
        g.yMax = e[3];
    } else {
        bool first = true;
        for (const Link& link : network.links) {
            for (const Point& p : link.shape) {
                g.xMin = first ? p.x : std::min(g.xMin, p.x);
                g.yMin = first ? p.y : std::min(g.yMin, p.y);
                g.xMax = first ? p.x : std::max(g.xMax, p.x);
                g.yMax = first ? p.y : std::max(g.yMax, p.y);
                first = false;
            }
        }
    }
    // Rounds up and yields at least one tile: with tile size 400 a span of 1000 takes 3, 800 takes
    // 2 and 0 takes 1.
    const auto cover = [&](int64_t span) {
        return clamp32(std::max<int64_t>(1, (span + g.tileSize - 1) / g.tileSize));
    };
    g.columns = cover(static_cast<int64_t>(g.xMax) - g.xMin);
    g.rows = cover(static_cast<int64_t>(g.yMax) - g.yMin);
    return g;
}

// Tiles are numbered row by row from the minimum corner. The clamp matters for points on the
// maximum edge: a span of 800 with tile size 400 has columns 0 and 1, and a point at 800 would
// otherwise land in column 2. With three columns, column 2 of row 1 is tile 5.
int32_t TileOfPoint(const Grid& grid, const Point& p)
{
    const int64_t col = std::clamp<int64_t>((static_cast<int64_t>(p.x) - grid.xMin) / grid.tileSize, 0,
                                            grid.columns - 1);
    const int64_t row = std::clamp<int64_t>((static_cast<int64_t>(p.y) - grid.yMin) / grid.tileSize, 0,
                                            grid.rows - 1);
    return static_cast<int32_t>(row * grid.columns + col);
}

int32_t TileOfLink(const Grid& grid, const Link& link)
{
    // Only the first point counts, so a link that crosses tiles belongs wholly to the one where it
    // starts.
    return link.shape.empty() ? 0 : TileOfPoint(grid, link.shape.front());
}

// Sets the ids in the order checkNumbers demands, overwriting numbers already there. The links
// keep their places in the vector, so connections and signposts that refer to indices stay valid.
void NumberLinks(Network& network)
{
    const Grid grid = MakeGrid(network);
    std::vector<size_t> order(network.links.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<int32_t> tiles;
    for (const Link& link : network.links) {
        tiles.push_back(TileOfLink(grid, link));
    }
    // Stable, so links of equal tile and class keep their input order and the same network gets
    // the same numbers each time.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::make_pair(tiles[a], network.links[a].linkClass) <
               std::make_pair(tiles[b], network.links[b].linkClass);
    });
    for (size_t k = 0; k < order.size(); ++k) {
        network.links[order[k]].id = static_cast<int32_t>(k + 1);
    }
}

// Follows the same rule as planConnections but rebuilds the node map on every call that has to
// derive a list, which is costly in a loop over many links. An index past the end throws from
// at().
std::vector<Connection> ConnectionsOf(const Network& network, size_t index, int direction)
{
    const Link& link = network.links.at(index);
    if (link.connections[direction]) {
        return *link.connections[direction];
    }
    if (link.shape.empty()) {
        return {};
    }
    const Point node = direction == kEven ? link.shape.front() : link.shape.back();
    auto nodes = leavingLinks(network);
    return nodes[{node.x, node.y}];
}

uint16_t LengthOf(const Network& network, const Link& link)
{
    // A given length, 0 included, takes precedence over the shape; a negative one asks for
    // measuring. Both ways stop at 65535 to fit 16 bits.
    if (link.length >= 0) {
        return static_cast<uint16_t>(std::min(link.length, 65535));
    }
    constexpr double kRadius = 6378150.0;
    // Turns millionths of a degree into radians.
    constexpr double kRadians = 3.14159265358979323846 / 180e6;
    double metres = 0.0;
    for (size_t i = 1; i < link.shape.size(); ++i) {
        const Point& a = link.shape[i - 1];
        const Point& b = link.shape[i];
        if (network.geographic) {
            const double la = a.y * kRadians;
            const double lb = b.y * kRadians;
            // The haversine formula, summed over the segments. Rounding could lift the root
            // slightly above 1, where asin gives NaN, so it is capped.
            const double h = std::pow(std::sin((lb - la) / 2), 2) +
                             std::cos(la) * std::cos(lb) * std::pow(std::sin((b.x - a.x) * kRadians / 2), 2);
            metres += 2 * kRadius * std::asin(std::min(1.0, std::sqrt(h)));
        } else {
            // Planar coordinates are taken as metres. The casts come before the subtraction so
            // that it cannot overflow 32 bits.
            metres += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
        }
    }
    return static_cast<uint16_t>(std::min(std::lround(metres), 65535L));
}

// Returns an empty string on success, else the first error. The result is assembled in a local
// Layout and moved out at the end, so a failed call leaves *layout as it was.
std::string Plan(const Network& input, Layout* layout)
{
    // Must come first: the steps below take the first and last points of shapes and use classes as
    // indices without testing them again.
    if (std::string error = checkNetwork(input); !error.empty()) {
        return error;
    }
    Network numbered;
    const Network* network = &input;
    // One number is enough to keep the input's numbering, which checkNumbers then requires to be
    // complete. Otherwise a copy is numbered, as the input is const.
    const bool anyNumber =
        std::any_of(input.links.begin(), input.links.end(), [](const Link& l) { return l.id != 0; });
    if (!anyNumber) {
        numbered = input;
        NumberLinks(numbered);
        network = &numbered;
    }
    Layout out;
    out.grid = MakeGrid(*network);
    if (std::string error = checkNumbers(*network, out.grid); !error.empty()) {
        return error;
    }
    const size_t n = network->links.size();
    // Masked links are given by number, from 1, while signposts and their texts refer to links by
    // index, from 0.
    for (int32_t link : network->maskedLinks) {
        if (link < 1 || static_cast<size_t>(link) > n) {
            return "masked link " + std::to_string(link) + " outside 1.." + std::to_string(n);
        }
    }
    std::vector<bool> signposted(n, false);
    for (const Signpost& s : network->signposts) {
        if (s.link < 0 || static_cast<size_t>(s.link) >= n || signposted[static_cast<size_t>(s.link)]) {
            return "signpost on link index " + std::to_string(s.link) + ": not a link, or twice";
        }
        signposted[static_cast<size_t>(s.link)] = true;
        for (const SignpostText& t : s.texts) {
            for (int32_t k : {t.first, t.second}) {
                // -1 is accepted beside the valid indices.
                if (k < -1 || k >= static_cast<int32_t>(n)) {
                    return "signpost text for link index " + std::to_string(k) + ": not a link";
                }
            }
            if (t.text.size() > 0xFFFF) {
                return "signpost text longer than 65535 bytes";
            }
        }
    }
    out.linksByNumber.assign(n, 0);
    std::vector<Box> boxes;
    for (size_t i = 0; i < n; ++i) {
        const Link& link = network->links[i];
        // The per-link vectors run by link index; linksByNumber is the inverse, from number - 1 to
        // index, and tileRecords walks it.
        out.linkNumbers.push_back(link.id);
        out.tileOfLink.push_back(TileOfLink(out.grid, link));
        out.linksByNumber[static_cast<size_t>(link.id - 1)] = static_cast<int32_t>(i);
        boxes.push_back(boxOf(link));
        out.lengths.push_back(LengthOf(*network, link));
    }
    // planConnections reads the tile records and tileOfLink, so both have to be filled before it
    // runs.
    out.tiles = tileRecords(*network, out.grid, out.linksByNumber);
    if (std::string error = planConnections(*network, &out); !error.empty()) {
        return error;
    }
    // The grid is sized from all boxes together, so no cell code can be computed until every box
    // is known.
    out.cellGrid = cellGrid(boxes);
    for (const Box& b : boxes) {
        out.cellCodes.push_back(cellCode(out.cellGrid, b));
    }
    *layout = std::move(out);
    return "";
}

// Builds a lattice of nodes, with one link between each pair of horizontal or vertical neighbours:
// 3 columns and 2 rows give 4 horizontal and 3 vertical links. The outer ring, every fourth line
// and the remaining lines get different classes, and the result is already numbered.
Network SampleNetwork(const SampleOptions& o)
{
    Network network;
    network.dataVersion = o.dataVersion;
    network.geographic = o.geographic;
    network.tileSize = o.tileSize;
    const bool wide = o.dataVersion >= 4;
    const auto at = [&](int32_t i, int32_t j) { return Point{o.x0 + i * o.step, o.y0 + j * o.step}; };
    const auto add = [&](Point a, Point b, bool bend, bool ring, bool main, bool alternate) {
        Link link;
        link.shape.push_back(a);
        if (bend) {
            // The middle point is shifted by an eighth of the step in x, which makes a vertical
            // link longer than the straight line between its nodes.
            link.shape.push_back({(a.x + b.x) / 2 + o.step / 8, (a.y + b.y) / 2});
        }
        link.shape.push_back(b);
        // The ring is tested before main because row and column 0 satisfy both. Below version 4
        // the remaining links all take class 2, the highest checkLink allows there.
        link.linkClass = ring ? 0 : main ? 1 : !wide ? 2 : alternate ? 3 : 5;
        link.roadType = static_cast<uint8_t>(ring ? 2 : main ? 5 : 12);
        link.restricted = !ring && !main && alternate;
        network.links.push_back(std::move(link));
    };
    for (int32_t j = 0; j < o.rows; ++j) {
        for (int32_t i = 0; i + 1 < o.columns; ++i) {
            add(at(i, j), at(i + 1, j), false, j == 0 || j == o.rows - 1, j % 4 == 0, j % 2 == 1);
        }
    }
    for (int32_t i = 0; i < o.columns; ++i) {
        for (int32_t j = 0; j + 1 < o.rows; ++j) {
            // Links in odd columns are bent, so the sample holds shapes of three points as well as
            // two.
            add(at(i, j), at(i, j + 1), i % 2 == 1, i == 0 || i == o.columns - 1, i % 4 == 0, i % 2 == 1);
        }
    }
    // The three road types are the ones add assigns.
    network.speeds = {{2, 30}, {5, 20}, {12, 0}};
    // Comes last, since the numbers depend on the tile and class of every link.
    NumberLinks(network);
    return network;
}

}  // namespace roadnet
