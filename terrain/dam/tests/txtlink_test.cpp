// Texture link files: made by the library and by the terrain writer (which
// must agree byte for byte), entries read and updated, tables added, the
// library's links with their sub-tile rectangles, and damaged files (a
// resolution count outside 1..5, tables at negative offsets, entries past
// the tiles or the file).
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dam_txtlink.h"
#include "terrain/dam/tests/dam_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace terrainwriter;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// result, not an error.
Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TearDown runs after a failed ASSERT too, so a manager or library left open by one test doesn't
// reach the next. Because mgr_ starts zeroed, closing it also works for the tests that never open
// it.
class TxtLinkTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DamTxl_CloseTxlMgr(&mgr_);
        ShutDownDamLib();
    }
    DamTxlMgr mgr_{};
    DamFolder folder_;
};

// One file goes through the whole sequence, each stage building on the bytes the last one left.
// The manager is closed before the file is read back or resized.
TEST_F(TxtLinkTest, MadeReadUpdatedAndResized)
{
    const std::string path = folder_.Path("links.d2t");
    ASSERT_EQ(DamTxl_CreateIndexFile(path.c_str(), 2, 3), 1);
    TextureLinks empty;
    empty.tiles = 3;
    empty.links.resize(2);
    EXPECT_EQ(ReadAll(path), WriteTextureLinks(empty));

    ASSERT_EQ(DamTxl_OpenTxlMgr(&mgr_, path.c_str(), 1), 1);
    EXPECT_EQ(mgr_.header.resolutions, 2);
    // The second table starts after the 28-byte header and the first table's three 32-byte
    // entries, at 124.
    EXPECT_EQ(mgr_.header.tables[1], 28 + 3 * 32);
    DamTxlEntry e = {{}, 10, 20, 256, 128};
    // The sixteen letters fill the name completely, leaving no room for a terminating zero, so it
    // has to be handled by length.
    std::memcpy(e.name, "ABCDEFGHIJKLMNOP", 16);
    ASSERT_EQ(DamTxl_UpdateEntry(&mgr_, 2, 1, &e), 1);
    DamTxlEntry back{};
    ASSERT_EQ(DamTxl_GetEntry(&mgr_, 2, 1, &back), 1);
    EXPECT_EQ(std::memcmp(&back, &e, sizeof e), 0);
    // Resolutions count from 1 and tiles from 0, so with 2 resolutions and 3 tiles these pairs lie
    // outside the valid range. The file comparison below also shows that the refused updates wrote
    // nothing.
    for (const auto& [resolution, tile] : {std::pair{0, 0}, {3, 0}, {1, 3}, {1, -1}, {-2, 0}}) {
        EXPECT_EQ(DamTxl_GetEntry(&mgr_, resolution, tile, &back), 0) << resolution << " " << tile;
        EXPECT_EQ(DamTxl_UpdateEntry(&mgr_, resolution, tile, &e), 0);
    }
    DamTxl_CloseTxlMgr(&mgr_);
    TextureLinks written = empty;
    written.links[1] = {{}, {"ABCDEFGHIJKLMNOP", 10, 20, 256, 128}};
    EXPECT_EQ(ReadAll(path), WriteTextureLinks(written));

    // Not larger: unchanged. Larger: the header only, the new tables not
    // readable until written.
    EXPECT_EQ(DamTxl_ResizeResolutionCount(path.c_str(), 2), 1);
    EXPECT_EQ(ReadAll(path), WriteTextureLinks(written));
    ASSERT_EQ(DamTxl_ResizeResolutionCount(path.c_str(), 4), 1);
    const Bytes resized = ReadAll(path);
    // The count is at byte 0 and the table offsets start at byte 8, four bytes each, so 16 and 20
    // hold the offsets of tables 3 and 4.
    EXPECT_EQ(I32(resized, 0), 4);
    EXPECT_EQ(I32(resized, 16), 28 + 2 * 3 * 32);
    EXPECT_EQ(I32(resized, 20), 28 + 3 * 3 * 32);
    EXPECT_EQ(resized.size(), WriteTextureLinks(written).size());
    ASSERT_EQ(DamTxl_OpenTxlMgr(&mgr_, path.c_str(), 1), 1);
    EXPECT_EQ(DamTxl_GetEntry(&mgr_, 3, 0, &back), 0);
    ASSERT_EQ(DamTxl_UpdateEntry(&mgr_, 4, 2, &e), 1);
    EXPECT_EQ(DamTxl_GetEntry(&mgr_, 4, 2, &back), 1);
    // Table 4 starts at 316, so writing its tile 2 fills bytes 380 to 411. The file now reaches
    // past table 3's first entry at 220, which becomes readable though nobody wrote it.
    EXPECT_EQ(DamTxl_GetEntry(&mgr_, 3, 0, &back), 1);  // now inside the file
    DamTxl_CloseTxlMgr(&mgr_);
    // The header has room for five table offsets, so a sixth resolution is refused.
    EXPECT_EQ(DamTxl_ResizeResolutionCount(path.c_str(), 6), 0);
    EXPECT_EQ(DamTxl_ResizeResolutionCount(folder_.Path("none.d2t").c_str(), 3), 0);
    EXPECT_EQ(DamTxl_OpenTxlMgr(&mgr_, path.c_str(), 2), 0);
    EXPECT_EQ(mgr_.file, nullptr);
}

TEST_F(TxtLinkTest, DamagedFiles)
{
    TextureLinks good;
    good.tiles = 2;
    good.links = {{{"A", 1, 2, 3, 4}, {"B", 5, 6, 7, 8}}};
    // The opens column separates damage refused on opening from damage that shows only when an
    // entry is read. The entry read must fail in both, even on a manager whose open was refused.
    struct Case {
        const char* name;
        Bytes bytes;
        int opens;
    };
    TextureLinks six = good, zero = good, negative = good, past = good;
    six.resolutionCount = 6;
    zero.resolutionCount = 0;
    // With the table at -32, tile 1's entry would fall at -32 + 32 = 0, inside the file and on top
    // of the header. Checking the entry's position alone would accept it, so the table offset
    // itself must be checked.
    negative.tableOffsets = std::array<int32_t, 5>{-32, 0, 0, 0, 0};
    past.tableOffsets = std::array<int32_t, 5>{1 << 30, 0, 0, 0, 0};
    Bytes cut = WriteTextureLinks(good);
    // Leaves the header, the whole first entry and 10 of the second entry's 32 bytes.
    cut.resize(28 + 32 + 10);
    const Case cases[] = {
        {"six resolutions", WriteTextureLinks(six), 0},
        {"no resolution", WriteTextureLinks(zero), 0},
        {"short header", Bytes(20, 1), 0},
        {"negative table", WriteTextureLinks(negative), 1},
        {"table past the file", WriteTextureLinks(past), 1},
        {"second entry cut", cut, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write("bad.d2t", c.bytes);
        EXPECT_EQ(DamTxl_OpenTxlMgr(&mgr_, path.c_str(), 0), c.opens);
        DamTxlEntry e{};
        EXPECT_EQ(DamTxl_GetEntry(&mgr_, 1, 1, &e), 0);
        DamTxl_CloseTxlMgr(&mgr_);
    }
}

// Tables added to a file whose tile count puts their beginnings past a
// 32-bit offset are refused, the file left as it was.
TEST_F(TxtLinkTest, TablesPastTheOffsetsReachAreNotAdded)
{
    // The last table starts at 28 + (count - 1) * tiles * 32, and only that start has to fit. For
    // 1 << 24 tiles, four resolutions give 28 + 3 * 2^29, which fits, while five give 28 + 2^31,
    // which doesn't. (INT32_MAX - 28) / 32 is 67108863 tiles, whose second table starts at
    // 2147483644; one more tile goes over.
    const struct {
        int32_t tiles;
        int32_t count;
        int resized;
        int32_t lastTable;
    } cases[] = {
        {1 << 24, 4, 1, 28 + 3 * (1 << 29)},
        {1 << 24, 5, 0, 0},
        {1 << 26, 2, 0, 0},
        {INT32_MAX, 2, 0, 0},
        {(INT32_MAX - 28) / 32, 2, 1, 28 + (INT32_MAX - 28) / 32 * 32},
        {(INT32_MAX - 28) / 32 + 1, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles, " << c.count << " resolutions");
        // A bare header claims millions of tiles without their entries, which keeps the file at 28
        // bytes. Resizing must not lengthen it.
        Bytes header(DAM_TXL_HEADER_BYTES, 0);
        SetI32(header, 0, 1);
        SetI32(header, 4, c.tiles);
        SetI32(header, 8, DAM_TXL_HEADER_BYTES);
        const std::string path = folder_.Write("large.d2t", header);
        EXPECT_EQ(DamTxl_ResizeResolutionCount(path.c_str(), c.count), c.resized);
        const Bytes after = ReadAll(path);
        ASSERT_EQ(after.size(), header.size());
        EXPECT_EQ(I32(after, 0), c.resized == 1 ? c.count : 1);
        EXPECT_EQ(I32(after, 8 + 4 * (c.count - 1)), c.lastTable);
    }
}

TEST_F(TxtLinkTest, TheLibrarysLinks)
{
    ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1);
    // One tile of 32 m (grid 33, 1 m).
    const TileContent tile = BuildTile(Plane(33, 0, 0, 0), TileOptions{});
    folder_.Write("tile.dam", WriteTile(tile));
    DatasetContent d;
    d.world = {0, 0, 32, 32};
    DatasetTile t;
    t.name = "tile";
    t.rect = {0, 0, 32, 32};
    t.gridSize = 33;
    d.tiles = {t};
    ASSERT_EQ(OpenDataset(folder_.Write("one.dds", WriteDataset(d)).c_str()), 1);
    TextureLinks links;
    links.tiles = 1;
    links.links = {{{"SIXTEEN_LETTERS_", 512, 256, 256, 128}}};
    ASSERT_EQ(OpenTextureLinkFile(folder_.Write("one.d2t", WriteTextureLinks(links)).c_str()), 1);
    char name[17];
    // Filling all 17 bytes with x means the string comparison passes only if the library writes
    // the terminating zero itself.
    std::memset(name, 'x', sizeof name);
    int32_t x = 0, y = 0, w = 0, h = 0;
    // The tile comes first here and the resolution second, the reverse of DamTxl_GetEntry. The two
    // failing calls below ask for a missing resolution and a missing tile.
    ASSERT_EQ(GetTextureLink(0, 1, name, &x, &y, &w, &h), 1);
    EXPECT_STREQ(name, "SIXTEEN_LETTERS_");
    EXPECT_EQ(x, 512);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(GetTextureLink(0, 2, name, &x, &y, &w, &h), 0);
    EXPECT_EQ(GetTextureLink(1, 1, name, &x, &y, &w, &h), 0);
    // Sub-rectangles (fixed) of the loaded tile: the whole tile, a quarter
    // (level 1, column 1, row 0) and an eighth.
    const int32_t whole[4] = {0, 0, 256, 256};
    // The plain link above needs no loaded tile, but the sub-tile link does.
    EXPECT_EQ(GetSubTileTextureLink(0, 1, name, whole, &x, &y, &w, &h), 0);  // not loaded
    ASSERT_EQ(LoadTile(0), 1);
    struct Case {
        int32_t rect[4];
        int32_t x, y, w, h;
    };
    // The rectangles are in eighths of a metre, so the 32 m tile spans 256 units. The link's 256
    // by 128 area gives one texel per unit across and half a texel down: {64, 192, 96, 224} starts
    // at 512 + 64 and 256 + 96 and measures 32 by 16.
    const Case cases[] = {
        {{0, 0, 256, 256}, 512, 256, 256, 128},
        {{128, 0, 256, 128}, 640, 256, 128, 64},
        {{64, 192, 96, 224}, 512 + 2 * 32, 256 + 6 * 16, 32, 16},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(GetSubTileTextureLink(0, 1, name, c.rect, &x, &y, &w, &h), 1);
        EXPECT_EQ(x, c.x) << c.rect[0];
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    // Closing the link file alone ends the lookups, though the dataset and its tile are still
    // loaded.
    CloseTextureLinkFile();
    EXPECT_EQ(GetTextureLink(0, 1, name, &x, &y, &w, &h), 0);
}

} // namespace
