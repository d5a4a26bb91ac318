// The network files' bytes, little-endian, and their damaged forms.
#include "tools/roadnet/roadnet.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace roadnet {

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void set32(Bytes& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint32_t get32(const Bytes& in, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return v;
}

// A block: the unpacked size, the packed size, then the zlib stream.
void putBlock(Bytes& out, const Bytes& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
    packed.resize(size);
    put32(out, static_cast<uint32_t>(plain.size()));
    put32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

// Breaks the stream of the block at `at`: its zlib header no longer checks.
void breakBlock(Bytes& file, size_t at)
{
    file[at + 8] = 0xFF;
    file[at + 9] = 0xFF;
}

// Where the parts of the files begin, for the damage.
struct Marks {
    size_t maskBlock = 0;   // in ".sxt"
    size_t pointData = 0;   // in ".pts"
    std::vector<size_t> codeBlocks;  // in ".slc"
};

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
        mask[static_cast<size_t>(link) / 8] |= static_cast<uint8_t>(1u << (link % 8));
    }
    marks->maskBlock = out.size();
    putBlock(out, mask);
    return out;
}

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
    uint32_t offset = static_cast<uint32_t>(4 * (n + 2));
    put32(out, offset);
    for (size_t k = 0; k < n; ++k) {
        put32(out, offset);
        offset += static_cast<uint32_t>(8 * network.links[static_cast<size_t>(layout.linksByNumber[k])].shape.size());
    }
    put32(out, offset);
    marks->pointData = out.size();
    for (size_t k = 0; k < n; ++k) {
        for (const Point& p : network.links[static_cast<size_t>(layout.linksByNumber[k])].shape) {
            put32(out, static_cast<uint32_t>(p.x));
            put32(out, static_cast<uint32_t>(p.y));
        }
    }
    return out;
}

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
    const size_t offsets = out.size();
    out.resize(offsets + 4 * layout.tiles.size());
    size_t k = 0;
    for (size_t t = 0; t < layout.tiles.size(); ++t) {
        Bytes codes;
        while (k < layout.linksByNumber.size() &&
               layout.tileOfLink[static_cast<size_t>(layout.linksByNumber[k])] == static_cast<int32_t>(t)) {
            put32(codes, static_cast<uint32_t>(layout.cellCodes[static_cast<size_t>(layout.linksByNumber[k])]));
            ++k;
        }
        set32(out, offsets + 4 * t, static_cast<uint32_t>(out.size()));
        marks->codeBlocks.push_back(out.size());
        putBlock(out, codes);
    }
    return out;
}

void damageGrid(Bytes& sxt, size_t at, int32_t value) { set32(sxt, at, static_cast<uint32_t>(value)); }

void applyDamage(Damage damage, Files* f, const Marks& marks)
{
    const size_t rowsAt = 20;
    const size_t columnsAt = 24;
    const size_t tileSizeAt = 28;
    switch (damage) {
    case Damage::None:
        break;
    case Damage::SxtTruncated:
        f->sxt.resize(20);
        break;
    case Damage::SxtMaskTruncated:
        f->sxt.resize(marks.maskBlock + 8 + get32(f->sxt, marks.maskBlock + 4) / 2);
        break;
    case Damage::StiTruncated:
        f->sti.resize(12 + get32(f->sti, 8) / 2);
        break;
    case Damage::SlcTruncated:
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
        for (size_t at : marks.codeBlocks) {
            breakBlock(f->slc, at);
        }
        break;
    case Damage::StiUnpackedHuge:
        set32(f->sti, 4, 0xFFFFFFF0u);
        break;
    case Damage::StiPackedBeyondEnd:
        set32(f->sti, 8, get32(f->sti, 8) + 1000000);
        break;
    case Damage::SlcShortHeader:
        f->slc.resize(100);
        break;
    case Damage::SlcLevels9:
        set32(f->slc, 0, 9);
        break;
    case Damage::SlcBaseZero:
        set32(f->slc, 4, 0);
        break;
    }
}

}  // namespace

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
    };
    return all;
}

std::string Build(const Network& network, Files* files, Layout* layout, Damage damage)
{
    Layout plan;
    if (std::string error = Plan(network, &plan); !error.empty()) {
        return error;
    }
    // The links as the plan numbered them.
    Network numbered = network;
    for (size_t i = 0; i < numbered.links.size(); ++i) {
        numbered.links[i].id = plan.linkNumbers[i];
    }
    Marks marks;
    Files out;
    out.sxt = sxtFile(numbered, plan, &marks);
    out.sti = stiFile(numbered, plan);
    out.pts = ptsFile(numbered, plan, &marks);
    out.slc = slcFile(plan, &marks);
    applyDamage(damage, &out, marks);
    *files = std::move(out);
    if (layout != nullptr) {
        *layout = std::move(plan);
    }
    return "";
}

std::string Write(const Network& network, const std::string& basePath, Layout* layout, Damage damage)
{
    Files files;
    if (std::string error = Build(network, &files, layout, damage); !error.empty()) {
        return error;
    }
    const std::filesystem::path base(basePath);
    std::error_code ignored;
    if (base.has_parent_path()) {
        std::filesystem::create_directories(base.parent_path(), ignored);
    }
    const std::pair<const char*, const Bytes*> parts[] = {
        {".net", &files.net}, {".sxt", &files.sxt}, {".sti", &files.sti}, {".pts", &files.pts}, {".slc", &files.slc}};
    for (const auto& [extension, bytes] : parts) {
        const std::string path = basePath + extension;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            return "cannot write " + path;
        }
    }
    return "";
}

}  // namespace roadnet
