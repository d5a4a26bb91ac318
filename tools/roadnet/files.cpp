// The network files' bytes, little-endian, and their damaged forms.
#include "tools/roadnet/bytes.h"
#include "tools/roadnet/roadnet.h"
#include "tools/roadnet/tiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace roadnet {

namespace {

// Where the parts of the files begin, for the damage.
struct Marks {
    size_t maskBlock = 0;   // in ".sxt"
    size_t pointData = 0;   // in ".pts"
    // One entry per tile in tile order, tiles without links included.
    std::vector<size_t> codeBlocks;  // in ".slc"
    size_t sntBlocks = 0;   // in ".snt", after the offset table
    size_t snxData = 0;     // in ".snx"
    size_t snaData = 0;     // in ".sna", the data's block
};

// The header is eight words: the geographic flag at byte 0, the four bounds at 4 to 16, then rows
// at 20, columns at 24 and tile size at 28. applyDamage patches the last three at these fixed
// places, so the order here and the offsets there must change together.
Bytes sxtFile(const Network& network, const Layout& layout, Marks* marks)
{
    Bytes out;
    const Grid& g = layout.grid;
    put32(out, network.geographic ? 1 : 0);
    for (int32_t v : {g.xMin, g.yMin, g.xMax, g.yMax, g.rows, g.columns, g.tileSize}) {
        put32(out, static_cast<uint32_t>(v));
    }
    out.push_back(static_cast<uint8_t>(network.speeds.size()));
    for (const auto& [type, speed] : network.speeds) {
        out.push_back(type);
        out.push_back(speed);
    }
    // Bit k for link number k: link numbers 0..N.
    Bytes mask(layout.linkNumbers.size() / 8 + 1, 0);
    for (int32_t link : network.maskedLinks) {
        // Link 10 sets bit 2 of byte 1, which is the value 4.
        mask[static_cast<size_t>(link) / 8] |= static_cast<uint8_t>(1u << (link % 8));
    }
    // The block's place depends on the number of speeds: 32 header bytes, one count byte and two
    // bytes per speed, so three speeds put it at 39.
    marks->maskBlock = out.size();
    putBlock(out, mask);
    return out;
}

// Each record has one cumulative count per class and then the first and last directed numbers: 32
// bytes from data version 4, with six classes, and 20 before, with three. The block starts at byte
// 4, after the tile count, and applyDamage counts on that.
Bytes stiFile(const Network& network, const Layout& layout)
{
    Bytes table;
    const bool wide = network.dataVersion >= 4;
    for (const TileRecord& r : layout.tiles) {
        for (int c = 0; c < (wide ? 6 : 3); ++c) {
            put32(table, static_cast<uint32_t>(r.cumulative[c]));
        }
        put32(table, static_cast<uint32_t>(r.firstDirected));
        put32(table, static_cast<uint32_t>(r.lastDirected));
    }
    Bytes out;
    put32(out, static_cast<uint32_t>(layout.tiles.size()));
    putBlock(out, table);
    return out;
}

// Offsets 0..N + 1 (entry k starts link k, entry k + 1 ends it; entry 0
// repeats entry 1), then the points of links 1..N.
Bytes ptsFile(const Network& network, const Layout& layout, Marks* marks)
{
    const size_t n = layout.linksByNumber.size();
    Bytes out;
    // The points start right after the n + 2 offsets: with three links, at byte 20.
    uint32_t offset = static_cast<uint32_t>(4 * (n + 2));
    put32(out, offset);
    for (size_t k = 0; k < n; ++k) {
        put32(out, offset);
        // Each point takes two words. The start is written before the offset grows, so the value
        // left after the loop is the end of the last link.
        offset += static_cast<uint32_t>(8 * network.links[static_cast<size_t>(layout.linksByNumber[k])].shape.size());
    }
    put32(out, offset);
    marks->pointData = out.size();
    // The points must follow the same order as the offsets above, or a link would get the shape of
    // another.
    for (size_t k = 0; k < n; ++k) {
        for (const Point& p : network.links[static_cast<size_t>(layout.linksByNumber[k])].shape) {
            put32(out, static_cast<uint32_t>(p.x));
            put32(out, static_cast<uint32_t>(p.y));
        }
    }
    return out;
}

// The header is 34 words, or 136 bytes: levels, base size and four arrays of eight. The table of
// block offsets follows with one word per tile, then the blocks themselves.
Bytes slcFile(const Layout& layout, Marks* marks)
{
    Bytes out;
    const CellGrid& g = layout.cellGrid;
    put32(out, static_cast<uint32_t>(g.levels));
    put32(out, static_cast<uint32_t>(g.baseSize));
    for (const int32_t* array : {g.originX, g.originY, g.cells, g.sides}) {
        for (int j = 0; j < 8; ++j) {
            put32(out, static_cast<uint32_t>(array[j]));
        }
    }
    // Packed sizes are not known yet, so the table is only reserved here and filled in as each
    // block is placed. With four tiles the first block starts at 136 + 16 = 152.
    const size_t offsets = out.size();
    out.resize(offsets + 4 * layout.tiles.size());
    size_t k = 0;
    for (size_t t = 0; t < layout.tiles.size(); ++t) {
        Bytes codes;
        // `k` runs on from tile to tile and is not reset, so linksByNumber must be grouped by tile
        // in ascending order. A link out of turn would stop the loop there and leave the codes
        // after it unwritten. A tile without links still gets a block, with no codes in it.
        while (k < layout.linksByNumber.size() &&
               layout.tileOfLink[static_cast<size_t>(layout.linksByNumber[k])] == static_cast<int32_t>(t)) {
            put32(codes, static_cast<uint32_t>(layout.cellCodes[static_cast<size_t>(layout.linksByNumber[k])]));
            ++k;
        }
        // The position has to be taken before putBlock makes the file longer.
        set32(out, offsets + 4 * t, static_cast<uint32_t>(out.size()));
        marks->codeBlocks.push_back(out.size());
        putBlock(out, codes);
    }
    return out;
}

Bytes tableBytes(const std::vector<uint32_t>& table)
{
    Bytes out;
    for (uint32_t v : table) {
        put32(out, v);
    }
    return out;
}

// ".snx": the table's length (twice), the table, the data's length (twice)
// and the data.
Bytes snxFile(const TileFiles& tiles, Marks* marks)
{
    // The lengths stored below count bytes, so the table is turned into bytes first.
    const Bytes table = tableBytes(tiles.classZeroTable);
    Bytes out;
    put32(out, static_cast<uint32_t>(table.size()));
    put32(out, static_cast<uint32_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    put32(out, static_cast<uint32_t>(tiles.classZeroData.size()));
    put32(out, static_cast<uint32_t>(tiles.classZeroData.size()));
    marks->snxData = out.size();
    out.insert(out.end(), tiles.classZeroData.begin(), tiles.classZeroData.end());
    return out;
}

// ".sna": the table's block, then the data's.
Bytes snaFile(const TileFiles& tiles, Marks* marks)
{
    Bytes out;
    putBlock(out, tableBytes(tiles.classZeroTable));
    marks->snaData = out.size();
    putBlock(out, tiles.classZeroData);
    return out;
}

// The damage of the class-0 table, before it is stored.
void damageClassZeroTable(Damage damage, TileFiles* tiles)
{
    // Neighbouring entries are read as the start and end of a block, and equal ones mean an empty
    // block. The loop looks for the first block with content: in 0, 0, 0, 40, 40 it stops at index
    // 2, so reversing gives 40, 0 there and shortening gives 0, 4.
    std::vector<uint32_t>& table = tiles->classZeroTable;
    size_t first = 0;
    while (first + 1 < table.size() && table[first] == table[first + 1]) {
        ++first;
    }
    // Reached when all entries are equal or there are fewer than two; the table then stays as it
    // is.
    if (first + 1 >= table.size()) {
        return;  // no class-0 block
    }
    if (damage == Damage::ClassZeroReversed) {
        std::swap(table[first], table[first + 1]);
    } else if (damage == Damage::ClassZeroBeyondData) {
        table.back() = static_cast<uint32_t>(tiles->classZeroData.size() + 1000);
    } else if (damage == Damage::ClassZeroShort) {
        table[first + 1] = table[first] + 4;
    }
}

// The kinds that act on ".sna". Build writes that form for them even when the network does not ask
// for it.
bool snaDamage(Damage damage)
{
    return damage == Damage::SnaBadZlib || damage == Damage::SnaTableBadZlib || damage == Damage::SnaUnpackedHuge ||
           damage == Damage::SnaTruncated;
}

void damageGrid(Bytes& sxt, size_t at, int32_t value) { set32(sxt, at, static_cast<uint32_t>(value)); }

// Cuts or patches the finished bytes of a single file, finding the variable parts through the
// marks. Kinds that need the content before it is packed, or that belong to the way descriptions,
// do nothing here because other steps of Build receive them.
void applyDamage(Damage damage, Files* f, const Marks& marks)
{
    const size_t rowsAt = 20;
    const size_t columnsAt = 24;
    const size_t tileSizeAt = 28;
    switch (damage) {
    case Damage::None:
        break;
    // The way descriptions' files are damaged as they are written.
    case Damage::RvnTruncated:
    case Damage::RvnTableCut:
    case Damage::RvnReversed:
    case Damage::RvnBeyondEnd:
    case Damage::RvnUnterminated:
    case Damage::SpiTruncated:
    case Damage::SpiCountHuge:
    case Damage::SpiTableBadZlib:
    case Damage::SpiIndexBadZlib:
    case Damage::SpiDataBadZlib:
    case Damage::SpiIndexShort:
    case Damage::SpiOffsetsReversed:
    case Damage::SpiOffsetsBeyond:
    case Damage::SpiTextLengthHuge:
        break;
    case Damage::SxtTruncated:
        // Twenty bytes keep the flag and the four bounds and end just before the row count.
        f->sxt.resize(20);
        break;
    case Damage::SxtMaskTruncated:
        // A block holds its packed size in its second word and the stream from byte 8, so this
        // keeps both sizes and half of the stream: 15 bytes of a packed 30.
        f->sxt.resize(marks.maskBlock + 8 + get32(f->sxt, marks.maskBlock + 4) / 2);
        break;
    case Damage::StiTruncated:
        // The block starts at 4, so its packed size is at 8 and its stream at 12.
        f->sti.resize(12 + get32(f->sti, 8) / 2);
        break;
    case Damage::SlcTruncated:
        // The header and the offset table stay whole; half of all the block bytes together is
        // kept, so the later tiles lose theirs first.
        f->slc.resize(marks.codeBlocks.front() + (f->slc.size() - marks.codeBlocks.front()) / 2);
        break;
    case Damage::PtsTruncated:
        f->pts.resize(marks.pointData + (f->pts.size() - marks.pointData) / 2);
        break;
    case Damage::TileSizeZero:
        damageGrid(f->sxt, tileSizeAt, 0);
        break;
    case Damage::TileSizeNegative:
        damageGrid(f->sxt, tileSizeAt, -static_cast<int32_t>(get32(f->sxt, tileSizeAt)));
        break;
    case Damage::RowsZero:
        damageGrid(f->sxt, rowsAt, 0);
        break;
    case Damage::RowsNegative:
        damageGrid(f->sxt, rowsAt, -static_cast<int32_t>(get32(f->sxt, rowsAt)));
        break;
    case Damage::ColumnsZero:
        damageGrid(f->sxt, columnsAt, 0);
        break;
    case Damage::ColumnsNegative:
        damageGrid(f->sxt, columnsAt, -static_cast<int32_t>(get32(f->sxt, columnsAt)));
        break;
    case Damage::TileCountBeyondTable:
        // Only the count grows, while the packed table keeps its records.
        set32(f->sti, 0, get32(f->sti, 0) + 1000);
        break;
    case Damage::TileCountHuge:
        set32(f->sti, 0, 0xFFFFFFF0u);
        break;
    case Damage::StiBadZlib:
        breakBlock(f->sti, 4);
        break;
    case Damage::MaskBadZlib:
        breakBlock(f->sxt, marks.maskBlock);
        break;
    case Damage::SlcBadZlib:
        // Every tile's block is broken, so the damage shows whichever tile is read.
        for (size_t at : marks.codeBlocks) {
            breakBlock(f->slc, at);
        }
        break;
    case Damage::StiUnpackedHuge:
        set32(f->sti, 4, 0xFFFFFFF0u);
        break;
    case Damage::StiPackedBeyondEnd:
        // The block now claims a million bytes more than follow it.
        set32(f->sti, 8, get32(f->sti, 8) + 1000000);
        break;
    case Damage::SlcShortHeader:
        // The full header is 136 bytes, so the cut falls in the third array: `cells` keeps seven
        // of its eight entries and `sides` is gone.
        f->slc.resize(100);
        break;
    case Damage::SlcLevels9:
        // The arrays in the header have room for only eight levels.
        set32(f->slc, 0, 9);
        break;
    case Damage::SlcBaseZero:
        set32(f->slc, 4, 0);
        break;
    case Damage::SntTruncated:
        f->snt.resize(marks.sntBlocks + (f->snt.size() - marks.sntBlocks) / 2);
        break;
    case Damage::SntOffsetsBeyondEnd:
        // Zero entries are left alone; each other one is moved to 1000 bytes past the end of the
        // file.
        for (size_t at = 0; at < marks.sntBlocks; at += 4) {
            if (get32(f->snt, at) != 0) {
                set32(f->snt, at, static_cast<uint32_t>(f->snt.size() + 1000));
            }
        }
        break;
    case Damage::ClassZeroTruncated:
        // Build writes ".snx" for this kind even for a compressed network, so there are bytes here
        // to cut.
        f->snx.resize(marks.snxData + (f->snx.size() - marks.snxData) / 2);
        break;
    case Damage::SnaBadZlib:
        breakBlock(f->sna, marks.snaData);
        break;
    case Damage::SnaTableBadZlib:
        breakBlock(f->sna, 0);
        break;
    case Damage::SnaUnpackedHuge:
        set32(f->sna, marks.snaData, 0xFFFFFFF0u);
        break;
    case Damage::SnaTruncated:
        f->sna.resize(marks.snaData + 8 + get32(f->sna, marks.snaData + 4) / 2);
        break;
    // With three links the table has five entries and the points begin at 20: entries 1 and 4 are
    // swapped, then 2 and 3, and entry 0 is not touched.
    case Damage::PtsReversed:
        // Entries 1..N + 1 in reverse order: every link ends before it starts.
        for (size_t i = 4, j = marks.pointData - 4; i < j; i += 4, j -= 4) {
            const uint32_t a = get32(f->pts, i);
            set32(f->pts, i, get32(f->pts, j));
            set32(f->pts, j, a);
        }
        break;
    case Damage::PtsBeyondEnd:
        // Starts at entry 2, so link 1 keeps its proper start and gets an end past the file, and
        // the links after it lie wholly outside. Adding the file's size keeps the offsets in
        // ascending order.
        for (size_t at = 8; at < marks.pointData; at += 4) {
            set32(f->pts, at, get32(f->pts, at) + static_cast<uint32_t>(f->pts.size()));
        }
        break;
    case Damage::SntBadZlib:
    case Damage::SntUnpackedSmall:
    case Damage::SntUnpackedLarge:
    case Damage::SntUnpackedMismatch:
    case Damage::SntBlockOversized:
    case Damage::StreamOffsetsBeyond:
    case Damage::StreamOffsetsReversed:
    case Damage::ForwardCountsFull:
    case Damage::ClassZeroReversed:
    case Damage::ClassZeroBeyondData:
    case Damage::ClassZeroShort:
        break;  // made with the tile data
    }
}

}  // namespace

// The names that a description's "damage" statement accepts. Damage::None has no entry, so it
// cannot be asked for by name. The list is built on the first call and the reference stays valid
// until the program ends.
const std::vector<std::pair<Damage, std::string>>& Damages()
{
    static const std::vector<std::pair<Damage, std::string>> all = {
        {Damage::SxtTruncated, "sxt-truncated"},
        {Damage::SxtMaskTruncated, "sxt-mask-truncated"},
        {Damage::StiTruncated, "sti-truncated"},
        {Damage::SlcTruncated, "slc-truncated"},
        {Damage::PtsTruncated, "pts-truncated"},
        {Damage::TileSizeZero, "tile-size-zero"},
        {Damage::TileSizeNegative, "tile-size-negative"},
        {Damage::RowsZero, "rows-zero"},
        {Damage::RowsNegative, "rows-negative"},
        {Damage::ColumnsZero, "columns-zero"},
        {Damage::ColumnsNegative, "columns-negative"},
        {Damage::TileCountBeyondTable, "tile-count-beyond-table"},
        {Damage::TileCountHuge, "tile-count-huge"},
        {Damage::StiBadZlib, "sti-bad-zlib"},
        {Damage::MaskBadZlib, "mask-bad-zlib"},
        {Damage::SlcBadZlib, "slc-bad-zlib"},
        {Damage::StiUnpackedHuge, "sti-unpacked-huge"},
        {Damage::StiPackedBeyondEnd, "sti-packed-beyond-end"},
        {Damage::SlcShortHeader, "slc-short-header"},
        {Damage::SlcLevels9, "slc-levels-9"},
        {Damage::SlcBaseZero, "slc-base-zero"},
        {Damage::SntTruncated, "snt-truncated"},
        {Damage::SntBadZlib, "snt-bad-zlib"},
        {Damage::SntOffsetsBeyondEnd, "snt-offsets-beyond-end"},
        {Damage::SntUnpackedSmall, "snt-unpacked-small"},
        {Damage::SntUnpackedLarge, "snt-unpacked-large"},
        {Damage::SntUnpackedMismatch, "snt-unpacked-mismatch"},
        {Damage::SntBlockOversized, "snt-block-oversized"},
        {Damage::StreamOffsetsBeyond, "stream-offsets-beyond"},
        {Damage::StreamOffsetsReversed, "stream-offsets-reversed"},
        {Damage::ForwardCountsFull, "forward-counts-full"},
        {Damage::ClassZeroTruncated, "class0-truncated"},
        {Damage::ClassZeroReversed, "class0-reversed"},
        {Damage::ClassZeroBeyondData, "class0-beyond-data"},
        {Damage::ClassZeroShort, "class0-short"},
        {Damage::SnaBadZlib, "sna-bad-zlib"},
        {Damage::SnaTableBadZlib, "sna-table-bad-zlib"},
        {Damage::SnaUnpackedHuge, "sna-unpacked-huge"},
        {Damage::SnaTruncated, "sna-truncated"},
        {Damage::PtsReversed, "pts-reversed"},
        {Damage::PtsBeyondEnd, "pts-beyond-end"},
        {Damage::RvnTruncated, "rvn-truncated"},
        {Damage::RvnTableCut, "rvn-table-cut"},
        {Damage::RvnReversed, "rvn-reversed"},
        {Damage::RvnBeyondEnd, "rvn-beyond-end"},
        {Damage::RvnUnterminated, "rvn-unterminated"},
        {Damage::SpiTruncated, "spi-truncated"},
        {Damage::SpiCountHuge, "spi-count-huge"},
        {Damage::SpiTableBadZlib, "spi-table-bad-zlib"},
        {Damage::SpiIndexBadZlib, "spi-index-bad-zlib"},
        {Damage::SpiDataBadZlib, "spi-data-bad-zlib"},
        {Damage::SpiIndexShort, "spi-index-short"},
        {Damage::SpiOffsetsReversed, "spi-offsets-reversed"},
        {Damage::SpiOffsetsBeyond, "spi-offsets-beyond"},
        {Damage::SpiTextLengthHuge, "spi-text-length-huge"},
    };
    return all;
}

// Plans the layout first, since each file is laid out by it, then makes the files and damages them
// last. Results go to locals until the end, so after an error neither `files` nor `layout` has
// been changed.
std::string Build(const Network& network, Files* files, Layout* layout, Damage damage)
{
    Layout plan;
    if (std::string error = Plan(network, &plan); !error.empty()) {
        return error;
    }
    // The links as the plan numbered them.
    Network numbered = network;
    for (size_t i = 0; i < numbered.links.size(); ++i) {
        // The numbers go into a copy, so the caller's network keeps the ids it came with.
        numbered.links[i].id = plan.linkNumbers[i];
    }
    Marks marks;
    Files out;
    out.sxt = sxtFile(numbered, plan, &marks);
    out.sti = stiFile(numbered, plan);
    out.pts = ptsFile(numbered, plan, &marks);
    out.slc = slcFile(plan, &marks);
    TileFiles tiles;
    if (std::string error = EncodeTiles(numbered, plan, damage, &tiles); !error.empty()) {
        return error;
    }
    out.snt = std::move(tiles.snt);
    // The offset table has one word per tile and class, with the same rule for six or three
    // classes as stiFile: ten tiles take 240 bytes from version 4 and 120 before.
    marks.sntBlocks = 4 * plan.tiles.size() * (network.dataVersion >= 4 ? 6 : 3);
    // This must come before the class-0 file is made, because ".sna" packs the table and its
    // entries cannot be patched afterwards.
    damageClassZeroTable(damage, &tiles);
    // The kind of damage can override the network's own choice: damage to ".sna" needs the packed
    // form, and ClassZeroTruncated cuts the plain one.
    const bool compressed =
        (network.compressedClassZero || snaDamage(damage)) && damage != Damage::ClassZeroTruncated;
    if (compressed) {
        out.sna = snaFile(tiles, &marks);
    } else {
        out.snx = snxFile(tiles, &marks);
    }
    // Needs the class-0 file as well, since its marks are set only when it is written. The two
    // files made below are handed the damage directly.
    applyDamage(damage, &out, marks);
    const bool named = std::any_of(numbered.links.begin(), numbered.links.end(),
                                   [](const Link& l) { return !l.name.empty(); });
    if (named) {
        out.rvn = RoadNameFile(numbered, plan.linksByNumber, damage);
    }
    if (!numbered.signposts.empty()) {
        out.spi = SignpostFile(numbered, plan.linkNumbers, damage);
    }
    *files = std::move(out);
    // A caller that does not want the layout may pass null.
    if (layout != nullptr) {
        *layout = std::move(plan);
    }
    return "";
}

// Everything is built in memory before the disk is touched, so a network that cannot be built
// leaves earlier files in place. If writing fails halfway, the files already written stay.
std::string Write(const Network& network, const std::string& basePath, Layout* layout, Damage damage)
{
    Files files;
    if (std::string error = Build(network, &files, layout, damage); !error.empty()) {
        return error;
    }
    const std::filesystem::path base(basePath);
    // Errors from making folders or removing files are not reported. A folder that could not be
    // made shows up below, when the first file fails to open.
    std::error_code ignored;
    if (base.has_parent_path()) {
        std::filesystem::create_directories(base.parent_path(), ignored);
    }
    // Only the one class-0 file: a reader takes ".snx" before ".sna".
    std::filesystem::remove(basePath + (files.sna.empty() ? ".sna" : ".snx"), ignored);
    // The way descriptions' files only when they have content.
    for (const auto& [extension, bytes] : {std::pair{".rvn", &files.rvn}, std::pair{".spi", &files.spi}}) {
        // Left in place, such a file from an earlier run under the same name would go with a
        // network it does not describe.
        if (bytes->empty()) {
            std::filesystem::remove(basePath + extension, ignored);
        }
    }
    // Build gives ".net" and ".atr" no content of its own, so they are written with whatever a new
    // Files holds.
    std::vector<std::pair<const char*, const Bytes*>> parts = {
        {".net", &files.net}, {".sxt", &files.sxt}, {".sti", &files.sti},
        {".pts", &files.pts}, {".slc", &files.slc}, {".snt", &files.snt},
        {files.sna.empty() ? ".snx" : ".sna", files.sna.empty() ? &files.snx : &files.sna},
        {".atr", &files.atr}};
    if (!files.rvn.empty()) {
        parts.push_back({".rvn", &files.rvn});
    }
    if (!files.spi.empty()) {
        parts.push_back({".spi", &files.spi});
    }
    for (const auto& [extension, bytes] : parts) {
        const std::string path = basePath + extension;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // A stream that failed to open also fails its write, so this one test covers both.
        if (!out) {
            return "cannot write " + path;
        }
    }
    return "";
}

}  // namespace roadnet
