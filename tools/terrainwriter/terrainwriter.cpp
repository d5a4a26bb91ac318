// Byte images of the tile and dataset formats, the node encoder, grids and
// the damaged forms.
#include "tools/terrainwriter/terrainwriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace terrainwriter {

namespace {

// Builds a byte image from front to back, low byte first whatever the host's byte order for the
// integers. It keeps no record of where tables start: the writers work out the offsets beforehand,
// so they must append exactly the bytes they counted.
class Out {
public:
    Bytes bytes;
    size_t size() const { return bytes.size(); }
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void i32(int32_t v)
    {
        // The shifts work on the unsigned value, which makes negative numbers come out in two's
        // complement: -2 becomes FE FF FF FF.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            u8(u >> (8 * i));
        }
    }
    void f32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        i32(static_cast<int32_t>(u));
    }
    // Low 32-bit word first.
    void f64(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, sizeof u);
        i32(static_cast<int32_t>(static_cast<uint32_t>(u)));
        i32(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
    }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // Appends exactly `field` bytes. A shorter string is filled up with zeros, a longer one is
    // cut, and one that fills the field has no terminator.
    void text(const std::string& s, size_t field)
    {
        for (size_t i = 0; i < field; ++i) {
            u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        }
    }
    void append(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
};

// Scrambles the bits of v. Each step can be undone (the multipliers are odd), so different inputs
// give different results; 0 stays 0.
uint32_t mix(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// Smooth noise at (x, y) in samples: bilinear between lattice values.
double noise(uint32_t seed, double x, double y, double cell)
{
    const double fx = x / cell, fy = y / cell;
    // floor rather than a plain cast keeps the cells even below zero: -0.5 belongs to cell -1 with
    // a remainder of 0.5, where a cast would give cell 0.
    const int64_t ix = static_cast<int64_t>(std::floor(fx)), iy = static_cast<int64_t>(std::floor(fy));
    const double tx = fx - static_cast<double>(ix), ty = fy - static_cast<double>(iy);
    // The value at a lattice point, 0 to 1, from the low 16 bits of a hash of the seed and both
    // indices. It holds no state, so grids made separately agree wherever they overlap.
    const auto at = [&](int64_t a, int64_t b) {
        return (mix(seed ^ mix(static_cast<uint32_t>(a) * 73856093U ^ mix(static_cast<uint32_t>(b) * 19349663U))) &
                0xFFFF) /
               65535.0;
    };
    // Eases the weights so that the slope is 0 at the lattice lines and the cells join without
    // creases: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0 and 1 stay as they are.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

Grid emptyGrid(int32_t size)
{
    // A power of two shares no bit with the number just below it. For 33 the test is 32 & 31 = 0
    // and passes; for 34 it is 33 & 32 = 32 and throws. The smallest size accepted is 3.
    if (size < 3 || ((size - 1) & (size - 2)) != 0) {
        throw std::invalid_argument("terrainwriter: a grid is 2^k + 1 samples a side");
    }
    Grid g;
    g.size = size;
    g.heights.assign(static_cast<size_t>(size) * size, 0);
    return g;
}

// Appends the fields in file order, so their positions have to match the constants in namespace
// tile. The image must be empty on entry, because the last step fills up to the header size from
// the bytes written so far.
void writeHeader(Out& o, const TileContent& t, int32_t blockTable, int32_t stageTable, int32_t auxiliary)
{
    o.zeros(8);
    for (double v : t.rect) {
        o.f64(v);
    }
    o.f64(t.zMin);
    o.f64(t.zMax);
    for (const Corner& c : t.corners) {
        o.i32(c.x);
        o.i32(c.y);
        o.f32(c.height);
    }
    o.u16(static_cast<uint32_t>(t.gridSize));
    o.u8(static_cast<uint32_t>(t.levels));
    o.u8(t.attributes ? 1 : 0);
    for (const Corner& c : t.corners) {
        o.u16(c.attribute);
    }
    o.u16(static_cast<uint32_t>(t.blocks0));
    // Tree 1's count is whatever follows tree 0's blocks in the common list, so blocks0 must not
    // exceed the number of blocks.
    o.u16(static_cast<uint32_t>(t.blocks.size()) - static_cast<uint32_t>(t.blocks0));
    o.i32(blockTable);
    o.u16(static_cast<uint32_t>(t.blockSize));
    // Bit 0 stands for fixed blocks and bit 1 for zlib; raw blocks set neither.
    // TileFieldBoundaries tests bit 0 to learn the form of the block table.
    o.u8(t.mode == Blocks::Fixed ? 1u : t.mode == Blocks::Zlib ? 2u : 0u);
    o.u8(static_cast<uint32_t>(t.stages.size()));
    o.i32(stageTable);
    o.i32(auxiliary);
    // No images and no validity map.
    o.zeros(tile::kHeader - o.size());
}

Bytes deflate(const Bytes& block)
{
    // compressBound gives the largest size the result can have. compress2 then sets n to the real
    // length, and the buffer is cut to it.
    uLongf n = compressBound(static_cast<uLong>(block.size()));
    Bytes out(n);
    if (compress2(out.data(), &n, block.data(), static_cast<uLong>(block.size()), 9) != Z_OK) {
        throw std::runtime_error("terrainwriter: compress2 failed");
    }
    out.resize(n);
    return out;
}

} // namespace

// The at() calls throw std::out_of_range when either byte lies past the end; I32 and the integer
// setters behave the same way.
uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8)); }

int32_t I32(const Bytes& b, size_t at)
{
    return static_cast<int32_t>(uint32_t{b.at(at)} | (uint32_t{b.at(at + 1)} << 8) | (uint32_t{b.at(at + 2)} << 16) |
                                (uint32_t{b.at(at + 3)} << 24));
}

void SetU8(Bytes& b, size_t at, uint8_t v) { b.at(at) = v; }

void SetU16(Bytes& b, size_t at, uint16_t v)
{
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

void SetI32(Bytes& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }
}

// Goes through Out to get the same byte order as the writers. The copy has no range check of its
// own, so eight bytes must exist at the offset.
void SetF64(Bytes& b, size_t at, double v)
{
    Out o;
    o.f64(v);
    std::copy(o.bytes.begin(), o.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Replaces an existing file. If the file cannot be opened the stream is already failed, the write
// does nothing and the result is false.
bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Grid Plane(int32_t size, int32_t a, int32_t b, int32_t c)
{
    Grid g = emptyGrid(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            g.heights[static_cast<size_t>(y) * size + x] = a * x + b * y + c;
        }
    }
    return g;
}

Grid Rough(int32_t size, uint32_t seed, int32_t base, int32_t relief, int32_t x0, int32_t y0)
{
    Grid g = emptyGrid(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double gx = x0 + x, gy = y0 + y;
            // Three layers of noise, from broad hills of 23 samples to detail of 2. The weights
            // add up to 1 and each layer lies in 0 to 1, so the heights stay between base and base
            // + relief.
            const double v = 0.55 * noise(seed, gx, gy, 23.0) + 0.3 * noise(seed + 1, gx, gy, 7.0) +
                             0.15 * noise(seed + 2, gx, gy, 2.0);
            g.heights[static_cast<size_t>(y) * size + x] = base + static_cast<int32_t>(std::lround(v * relief));
        }
    }
    return g;
}

Grid Bumps(int32_t size, uint32_t seed)
{
    Grid g = Plane(size, 3, -2, 400);
    const int32_t n = size - 1;
    for (int i = 0; i < 3; ++i) {
        // The centre lies in 0 to n - 1 and the radius below in 1 to 3, all taken from the seed,
        // so the same seed gives the same bumps.
        const int32_t cx = static_cast<int32_t>(mix(seed + 10 * i) % static_cast<uint32_t>(n));
        const int32_t cy = static_cast<int32_t>(mix(seed + 10 * i + 5) % static_cast<uint32_t>(n));
        const int32_t r = 1 + static_cast<int32_t>(mix(seed + 10 * i + 7) % 3);
        // The square around the centre is clipped to the grid, which lets a bump sit on the edge.
        for (int32_t y = std::max(0, cy - r); y <= std::min(n, cy + r); ++y) {
            for (int32_t x = std::max(0, cx - r); x <= std::min(n, cx + r); ++x) {
                // The height falls in square rings: radius 2 gives 37 * 3 = 111 at the centre, 74
                // around it and 37 at the rim. Bumps that overlap add up.
                g.heights[static_cast<size_t>(y) * size + x] += 37 * (r + 1 - std::max(std::abs(x - cx), std::abs(y - cy)));
            }
        }
    }
    return g;
}

// The flags byte announces which fields follow and how wide they are. The low four bits hold the
// layout, 0x80 the coarse scale, 0x10 a one-byte correction, and the pair 0x60 the error field: 0
// a word, 0x20 a byte, 0x40 no stored error, 0x60 water and a word. A default leaf takes 5 bytes:
// flags, correction and error.
Bytes EncodeNode(const NodeFields& f)
{
    Out o;
    uint32_t flags = f.layout & 0x0F;
    if (f.coarse) {
        flags |= 0x80;
    }
    // Water claims both bits of the pair, so it overrides the chosen error field, and the error is
    // then written as a word below.
    if (f.water) {
        flags |= 0x60;
    } else if (f.error == ErrorField::Parent) {
        flags |= 0x40;
    } else if (f.error == ErrorField::Byte) {
        flags |= 0x20;
    }
    if (f.byteCorrection) {
        flags |= 0x10;
    }
    o.u8(flags);
    if (f.water) {
        o.u16(static_cast<uint32_t>(*f.water));
    }
    if (f.byteCorrection) {
        // Just the low byte is kept, so the caller must pick a width that holds the value: 300
        // would be stored as 44.
        o.u8(static_cast<uint32_t>(f.correction));
    } else {
        o.u16(static_cast<uint32_t>(f.correction));
    }
    if (f.water || f.error == ErrorField::Word) {
        o.u16(static_cast<uint32_t>(f.errorValue));
    } else if (f.error == ErrorField::Byte) {
        o.u8(static_cast<uint32_t>(f.errorValue));
    }
    // No flag bit tells of the attribute word. The nodes that carry it have to agree with the
    // attribute flag in the tile's header.
    if (f.attribute) {
        o.u16(static_cast<uint16_t>(*f.attribute));
    }
    return o.bytes;
}

Bytes Reference(int32_t block, int32_t offset)
{
    // For block 3 and offset 40 the value is 3 * 16384 + 40 = 0xC028, stored as 28 C0 00. Offsets
    // keep 14 bits and blocks 10; higher bits are lost.
    const uint32_t v = (static_cast<uint32_t>(block) << 14) | (static_cast<uint32_t>(offset) & 0x3FFF);
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16)};
}

// Lays out header, stage table, auxiliary directory with its water levels, block table and blocks,
// in that order. The header comes first but names the later offsets, so the sizes are summed
// before anything is written. Changing a table's record means changing these sums too.
Bytes WriteTile(const TileContent& t)
{
    const int32_t stageTable = t.stages.empty() ? 0 : static_cast<int32_t>(tile::kHeader);
    // A stage record takes 28 bytes, so one stage puts the next table at 192 + 28 = 220.
    int32_t at = static_cast<int32_t>(tile::kHeader + 28 * t.stages.size());
    const bool auxiliary = t.cornerWater.has_value() || t.otherAuxEntries > 0;
    const int32_t entries = (t.cornerWater ? 1 : 0) + t.otherAuxEntries;
    const int32_t directory = auxiliary ? at : 0;
    if (auxiliary) {
        // A count, 12 bytes for each entry and four water levels of 4 bytes. A directory at 220
        // with the water entry alone takes 32 bytes and puts the block table at 252.
        at += 4 + 12 * entries + (t.cornerWater ? 16 : 0);
    }
    const int32_t blockTable = at;
    Out o;
    writeHeader(o, t, blockTable, stageTable, directory);
    // Seven words for each stage, which must match the 28 bytes counted above.
    for (const Stage& s : t.stages) {
        o.i32(s.first0);
        o.i32(0);
        o.i32(s.count0);
        o.i32(s.first1);
        o.i32(0);
        o.i32(s.count1);
        o.i32(0);
    }
    if (auxiliary) {
        o.i32(entries);
        // The water levels follow straight after the last directory entry.
        const int32_t data = directory + 4 + 12 * entries;
        // The water levels' entry sits among the others.
        for (int32_t e = 0; e < entries; ++e) {
            const bool water = t.cornerWater && e == entries / 2;
            // Type 1 marks the water levels. The other entries get types from 7 up, so none can be
            // taken for it, and they point back at the directory itself. Of three entries the
            // water is the middle one.
            o.i32(water ? 1 : 7 + e);
            o.i32(water ? data : directory);
            o.i32(0);
        }
        if (t.cornerWater) {
            for (int32_t w : *t.cornerWater) {
                o.i32(w);
            }
        }
    }
    const size_t count = t.blocks.size();
    // Fixed blocks need just one word of table, the start of the block area: block k lies at area
    // + k * blockSize. That holds because each block is padded to the full size, and a larger one
    // throws.
    if (t.mode == Blocks::Fixed) {
        const int32_t area = blockTable + 4;
        o.i32(area);
        for (const Bytes& b : t.blocks) {
            if (b.size() > static_cast<size_t>(t.blockSize)) {
                throw std::invalid_argument("terrainwriter: a block passes the block size");
            }
            o.append(b);
            o.zeros(static_cast<size_t>(t.blockSize) - b.size());
        }
        return o.bytes;
    }
    // The blocks are deflated before the table is written, since its offsets depend on the stored
    // sizes.
    std::vector<Bytes> stored;
    for (const Bytes& b : t.blocks) {
        stored.push_back(t.mode == Blocks::Zlib ? deflate(b) : b);
    }
    // The table has one offset more than there are blocks, and the last marks the end, so a
    // block's length is the difference of two neighbours. For blocks of 100 and 50 bytes with the
    // table at 220, the offsets are 232, 332 and 382.
    int32_t offset = blockTable + static_cast<int32_t>(4 * (count + 1));
    for (const Bytes& b : stored) {
        o.i32(offset);
        offset += static_cast<int32_t>(b.size());
    }
    o.i32(offset);
    for (const Bytes& b : stored) {
        o.append(b);
    }
    return o.bytes;
}

// The header is followed by three tables: tiles, their locations and the supertiles. Two tiles put
// them at 112, 112 + 160 = 272 and 272 + 16 = 288. Without supertiles the last offset equals the
// file's size.
Bytes WriteDataset(const DatasetContent& d)
{
    Out o;
    const int32_t n = static_cast<int32_t>(d.tiles.size());
    const int32_t tileTable = static_cast<int32_t>(dds::kHeader);
    const int32_t locations = tileTable + n * static_cast<int32_t>(dds::kTileRecord);
    const int32_t supertiles = locations + n * static_cast<int32_t>(dds::kLocation);
    o.zeros(8);
    for (double v : d.world) {
        o.f64(v);
    }
    o.text(d.identifier, 8);
    o.f64(d.originX);
    o.f64(d.originY);
    o.f32(d.zMin);
    o.f32(d.zMax);
    o.zeros(8);
    o.f64(d.resolution);
    // A given tileCount changes just this field; the tables and their offsets still follow the
    // real number of tiles.
    o.i32(d.tileCount.value_or(n));
    o.u16(d.formatA);
    o.u16(d.formatB);
    o.u16(d.gridA);
    o.u16(d.gridB);
    o.i32(tileTable);
    o.i32(locations);
    o.i32(supertiles);
    for (const DatasetTile& t : d.tiles) {
        o.text(t.name, 24);
        for (double v : t.rect) {
            o.f64(v);
        }
        o.f32(t.zMin);
        o.f32(t.zMax);
        o.f64(t.gridStep);
        o.u16(t.gridSize);
        o.u16(t.stageCount);
        o.i32(t.dataSize);
    }
    // The locations have the same order as the tile records, and the shared index is what ties a
    // tile to its supertile and offset.
    for (const DatasetTile& t : d.tiles) {
        o.u16(0);
        o.u16(t.supertile);
        o.i32(t.offset);
    }
    // Each record comes to 64 bytes, in step with dds::kSupertileRecord.
    for (const DatasetSupertile& s : d.supertiles) {
        o.zeros(8);
        for (double v : s.rect) {
            o.f64(v);
        }
        o.text(s.id, 8);
        o.f32(s.zMin);
        o.f32(s.zMax);
        o.u16(s.addend);
        o.u16(s.count);
        o.i32(s.base);
    }
    return o.bytes;
}

// Finds the tables through the offsets in the tile's own header, so it needs a whole, well-formed
// tile. The cuts are not sorted, and many fall inside a field rather than between two.
std::vector<size_t> TileFieldBoundaries(const Bytes& t)
{
    // The header's fields, then the tables the header points at.
    std::vector<size_t> cuts = {0, 8, 40, 48, 56};
    // Cuts after each of a corner's three fields; the first corner gives 60, 64 and 68.
    for (size_t c = 0; c < 4; ++c) {
        cuts.push_back(tile::kCorners + 12 * c + 4);
        cuts.push_back(tile::kCorners + 12 * c + 8);
        cuts.push_back(tile::kCorners + 12 * c + 12);
    }
    for (size_t at : {105, 106, 107, 108, 116, 118, 120, 124, 126, 127, 128, 132, 136, 191}) {
        cuts.push_back(at);
    }
    const size_t stages = t.at(tile::kStageCount);
    const size_t stageTable = static_cast<size_t>(I32(t, tile::kStageTable));
    // An offset of 0 means there is no stage table, and reading on from it would cut the header
    // instead.
    for (size_t s = 0; stageTable != 0 && s < stages; ++s) {
        cuts.push_back(stageTable + 28 * s + 4);
    }
    const size_t auxiliary = static_cast<size_t>(I32(t, tile::kAuxiliary));
    if (auxiliary != 0) {
        const size_t entries = static_cast<size_t>(I32(t, auxiliary));
        cuts.push_back(auxiliary + 2);
        for (size_t e = 0; e < entries; ++e) {
            // Lands in the middle of the entry's second word, its data offset.
            cuts.push_back(auxiliary + 4 + 12 * e + 6);
            // The water entry's data are four words, so 10 bytes in lies within the third level.
            if (I32(t, auxiliary + 4 + 12 * e) == 1) {
                cuts.push_back(static_cast<size_t>(I32(t, auxiliary + 4 + 12 * e + 4)) + 10);
            }
        }
    }
    const size_t table = static_cast<size_t>(I32(t, tile::kBlockTable));
    const size_t blocks = size_t{U16(t, tile::kBlocks0)} + U16(t, tile::kBlocks1);
    cuts.push_back(table + 2);
    // Raw and zlib tiles have an offset for each block and one for the end; this cuts that last
    // word in half. With two blocks and the table at 220 the cut is at 230. Fixed tiles have a
    // single word, already cut above.
    if ((t.at(tile::kBlockFlags) & 1) == 0) {
        cuts.push_back(table + 4 * blocks + 2);
    }
    return cuts;
}

// Tree 0 gets two blocks, the damaged root's and a plain leaf's, and tree 1 a single leaf in block
// 2. Valid block numbers are thus 0 to 2 for each kind of damage. The blocks are stored raw, so
// their lengths in the file are exactly those built here.
TileContent DamagedStreamTile(StreamDamage damage)
{
    TileContent t;
    t.gridSize = 9;
    t.levels = 6;
    t.corners = {Corner{0, 0, 0, 0}, Corner{8, 0, 0, 0}, Corner{8, 8, 0, 0}, Corner{0, 8, 0, 0}};
    t.rect = {0, 0, 8, 8};
    t.blockSize = 64;
    t.mode = Blocks::Raw;
    NodeFields leaf;
    const Bytes leafBytes = EncodeNode(leaf);
    NodeFields root;
    Bytes first;
    Bytes second = leafBytes;
    switch (damage) {
    case StreamDamage::OffsetPastEnd:
        root.layout = 15;  // left: offset 40 of a block of 5 bytes; right: block 1
        first = EncodeNode(root);
        for (uint8_t b : Reference(1, 40)) {
            first.push_back(b);
        }
        for (uint8_t b : Reference(1, 0)) {
            first.push_back(b);
        }
        break;
    case StreamDamage::BlockPastCount:
        // Left: block 3 of a tile of 3 blocks.
        root.layout = 15;
        first = EncodeNode(root);
        for (uint8_t b : Reference(3, 0)) {
            first.push_back(b);
        }
        for (uint8_t b : Reference(1, 0)) {
            first.push_back(b);
        }
        break;
    case StreamDamage::NodeRunsOut:
        // Layout 11: the right child in block 1, the left one inline but
        // cut after its flags byte.
        root.layout = 11;
        first = EncodeNode(root);
        for (uint8_t b : Reference(1, 0)) {
            first.push_back(b);
        }
        first.push_back(0x00);
        break;
    case StreamDamage::LengthRunsOut: {
        root.layout = 3;
        first = EncodeNode(root);
        // The length is two bytes, low byte first, so this says 200 in a block of 5 + 2 + 5 = 12
        // bytes.
        first.push_back(200);  // the left subtree's length, past the block
        first.push_back(0);
        first.insert(first.end(), leafBytes.begin(), leafBytes.end());
        break;
    }
    case StreamDamage::SelfReference:
        root.layout = 15;
        root.errorValue = 100;
        first = EncodeNode(root);
        // Both children name offset 0 of block 0, the root's own bytes. The tree has no leaf on
        // either side, so nothing but a depth limit ends a walk.
        for (int side = 0; side < 2; ++side) {
            for (uint8_t b : Reference(0, 0)) {
                first.push_back(b);
            }
        }
        break;
    case StreamDamage::DeepChain: {
        // Every node a left child only (layout 1), 40 deep: past the stack.
        // The tile spans 4096 cells, so that the 24 levels the stack holds
        // still split whole cells.
        t.blockSize = 4096;
        t.gridSize = 4097;
        t.levels = 22;
        t.corners = {Corner{0, 0, 0, 0}, Corner{4096, 0, 0, 0}, Corner{4096, 4096, 0, 0}, Corner{0, 4096, 0, 0}};
        t.rect = {0, 0, 4096, 4096};
        NodeFields chain;
        chain.layout = 1;
        // Forty nodes of 5 bytes and the closing leaf make 205 bytes, more than the 64-byte block
        // size the other tiles use.
        for (int i = 0; i < 40; ++i) {
            const Bytes b = EncodeNode(chain);
            first.insert(first.end(), b.begin(), b.end());
        }
        first.insert(first.end(), leafBytes.begin(), leafBytes.end());
        break;
    }
    }
    t.blocks = {first, second};
    t.blocks0 = 2;
    // Tree 1: a single leaf in a block of its own.
    t.blocks.push_back(leafBytes);
    // Tree 0 has 2 blocks from block 0 and tree 1 has 1 from block 2, all in a single stage.
    t.stages = {Stage{0, 2, 2, 1}};
    return t;
}

Bytes ValidityStream(int32_t gridSize, const std::vector<bool>& cells)
{
    const size_t count = static_cast<size_t>(gridSize - 1) * static_cast<size_t>(gridSize - 1);
    Bytes packed(count >> 3, 0);
    // Stops at the last whole byte and at the end of the given cells; cells not given stay 0. Cell
    // 10 sets bit 0x80 >> 2 = 0x20 in byte 1. A grid of 3 samples has 4 cells and so packs to no
    // bytes at all.
    for (size_t k = 0; k < (count & ~size_t{7}) && k < cells.size(); ++k) {
        if (cells[k]) {
            packed[k >> 3] = static_cast<uint8_t>(packed[k >> 3] | (0x80u >> (k & 7)));
        }
    }
    return deflate(packed);
}

namespace {

void setImage(Bytes& tile, size_t field, const TileImage& image)
{
    // With neither format nor stream the descriptor keeps its zeros. A format with an empty stream
    // is still written, with length 0.
    if (image.format == 0 && image.stream.empty()) {
        return;
    }
    // The offset is the tile's size before the stream is added, so it has to be set ahead of the
    // insert.
    SetI32(tile, field, static_cast<int32_t>(tile.size()));
    SetI32(tile, field + 4, static_cast<int32_t>(image.stream.size()));
    SetU16(tile, field + 8, image.size);
    SetU16(tile, field + 10, image.format);
    tile.insert(tile.end(), image.stream.begin(), image.stream.end());
}

} // namespace

// Streams go on at the end, so the offsets already in the tile stay valid. The header must be
// complete, as its fields are changed in place, and the tile must start the buffer, because the
// new offsets count from there.
void AddTileImages(Bytes& tile, const TileImages& images)
{
    setImage(tile, tile::kRgb, images.rgb);
    setImage(tile, tile::kHeightMap, images.heightMap);
    setImage(tile, tile::kShading, images.shading);
    // The height range sits after the height map's 12-byte descriptor, at 168 and 172, and is
    // written even when there is no height map.
    float range[2] = {images.heightMapMin, images.heightMapMax};
    for (int i = 0; i < 2; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &range[i], 4);
        SetI32(tile, tile::kHeightMap + 12 + 4 * static_cast<size_t>(i), static_cast<int32_t>(bits));
    }
    if (!images.validity.empty()) {
        SetI32(tile, tile::kValidity, static_cast<int32_t>(tile.size()));
        SetI32(tile, tile::kValidity + 4, static_cast<int32_t>(images.validity.size()));
        tile.insert(tile.end(), images.validity.begin(), images.validity.end());
    }
}

// The 28-byte header holds the number of resolutions, the number of tiles and five table offsets.
Bytes WriteTextureLinks(const TextureLinks& file)
{
    const int32_t resolutions = static_cast<int32_t>(file.links.size());
    Bytes out(28, 0);
    SetI32(out, 0, file.resolutionCount.value_or(resolutions));
    SetI32(out, 4, file.tiles);
    for (int32_t k = 0; k < 5; ++k) {
        // With 3 tiles a table takes 96 bytes, so the first starts at 28 and the second at 124.
        // Resolutions that are not there get offset 0.
        const int32_t table = k < resolutions ? 28 + k * file.tiles * 32 : 0;
        SetI32(out, 8 + 4 * static_cast<size_t>(k), file.tableOffsets ? (*file.tableOffsets)[static_cast<size_t>(k)] : table);
    }
    for (const std::vector<TextureLink>& table : file.links) {
        for (int32_t t = 0; t < file.tiles; ++t) {
            // Each table is written with exactly file.tiles records, as the offsets above assume:
            // a short list is filled with empty links, and entries beyond the count are left out.
            const TextureLink link = t < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(t)] : TextureLink{};
            const size_t at = out.size();
            out.resize(at + 32, 0);
            // Names are cut at 16 bytes; shorter ones keep the zeros that resize put there.
            std::memcpy(out.data() + at, link.name.data(), std::min<size_t>(link.name.size(), 16));
            SetI32(out, at + 16, link.x);
            SetI32(out, at + 20, link.y);
            SetI32(out, at + 24, link.width);
            SetI32(out, at + 28, link.height);
        }
    }
    return out;
}

} // namespace terrainwriter
