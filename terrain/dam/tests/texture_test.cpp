// The images and validity map stored with a tile, written by the terrain
// writer beside the tile's data: texture info by kind, the three images
// decoded from JPEG and JPEG 2000 at their size and reduced, the composite
// through the colour map, the validity map's cells and its expansion, and
// the damaged forms (lengths and offsets out of range, streams that do not
// fit the destination, maps too long or not inflating). Two pictures are
// compared with reference PNGs (K5_UPDATE_REFERENCES=1 rewrites them).
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/jp2_codec.h"
#include "terrain/dam/tests/dam_fixture.h"
#include "tools/imagewriter/imagewriter.h"
#include "ui/tests/reference_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace terrainwriter;
using imagewriter::Picture;

namespace {

// Bytes given to InitLoadBuffer before each test. Tests that probe the limit release this buffer
// and set up one of an exact size instead.
constexpr int32_t kLoadBuffer = 786432;

// Grey ramps: value (x * a + y * b + c) & 255.
Picture Grey(int32_t size, int32_t a, int32_t b, int32_t c)
{
    Picture p{size, size, 1, {}};
    p.pixels.resize(static_cast<size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            p.pixels[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>((x * a + y * b + c) & 255);
        }
    }
    return p;
}

// Rate 0 makes the encoding reversible, which the tests comparing decoded pixels for equality
// depend on.
imagewriter::Jp2Options Lossless()
{
    imagewriter::Jp2Options o;
    o.rate = 0;
    return o;
}

// Stores the stream as format 1. Only the picture's width is recorded, so a 128 x 64 picture is
// stored as 128 and its height is known from the stream alone.
TileImage Jp2(const Picture& p, imagewriter::Jp2Options o = Lossless())
{
    return {imagewriter::EncodeJp2(p, o), static_cast<uint16_t>(p.width), 1};
}

// Stores the stream as format 2. JPEG is lossy, so what is decoded from it is compared by mean
// difference and not for equality.
TileImage Jpeg(const Picture& p, int quality = 95)
{
    return {imagewriter::EncodeJpeg(p, quality), static_cast<uint16_t>(p.width), 2};
}

// Mean absolute difference per byte. The length comes from a, so b must be at least as long, and a
// must not be empty or the division is 0 / 0.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(int{a[i]} - int{b[i]});
    }
    return sum / static_cast<double>(a.size());
}

// A destination of width x width with a guard band after it.
struct Destination {
    static constexpr size_t kGuard = 64;
    std::vector<uint8_t> bytes;
    DamImage image{};

    // Pixels and guard start as 0xA5, so an untouched byte can be told from a written one. The
    // image points into this object's own vector, so a copied Destination would still aim at the
    // original's bytes. The tag 7 is arbitrary and lets a test check that a read leaves it alone.
    Destination(int32_t width, int32_t bytesPerPixel)
        : bytes(static_cast<size_t>(width) * width * bytesPerPixel + kGuard, 0xA5)
    {
        image = {7, width, width, bytes.data(), static_cast<uint8_t>(bytesPerPixel)};
    }
    // Copies the pixels without the guard, so the result can be compared directly with a picture
    // of the same size.
    std::vector<uint8_t> Pixels() const { return {bytes.begin(), bytes.end() - kGuard}; }
    // Detects a write past the last pixel, within the 64 bytes that follow it.
    bool GuardKept() const
    {
        for (size_t i = bytes.size() - kGuard; i < bytes.size(); ++i) {
            if (bytes[i] != 0xA5) {
                return false;
            }
        }
        return true;
    }
};

class TextureTest : public DamTest {
protected:
    // The base fixture is set up first. The image reads need the load buffer, and a failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        DamTest::SetUp();
        ASSERT_EQ(InitLoadBuffer(kLoadBuffer, nullptr), 1);
    }

    // A flat tile of the grid size with the images; the tile object.
    DamTile* Load(const TileImages& images, int32_t gridSize = 17)
    {
        const TileContent tile = BuildTile(Plane(gridSize, 0, 0, 0), TileOptions{});
        Bytes bytes = WriteTile(tile);
        // The images are added to the finished tile bytes, so this has to come after WriteTile and
        // before the file is written.
        AddTileImages(bytes, images);
        folder_.Write("tile.dam", bytes);
        const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(tile, 1, 1)));
        // Either failure gives nullptr, which callers assert on before using the tile. A test that
        // loads a second time closes the dataset first and takes the new pointer.
        if (DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()) != 1 || DatasetMgr_LoadTile(&gDatasetMgr, 0) != 1) {
            return nullptr;
        }
        return gDatasetMgr.tileObjects[0];
    }
};

TEST_F(TextureTest, InfoByKind)
{
    TileImages images;
    images.rgb = Jpeg(imagewriter::Aerial(64, 64));
    images.heightMap = Jp2(Grey(128, 1, 0, 0));
    DamTile* tile = Load(images);
    ASSERT_NE(tile, nullptr);
    struct Case {
        int32_t kind;
        int result;
        DamTextureInfo info;
    };
    // No shading image: kinds 2 and 3 are reported cleared.
    const Case cases[] = {
        {0, 1, {64, 64, 3, 1}}, {1, 1, {128, 128, 1, 1}}, {2, 1, {0, 0, 0, 0}},
        {3, 1, {0, 0, 0, 0}},   {4, 0, {0, 0, 0, 0}},     {-1, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The nines show that the call clears the structure itself, even for kinds 4 and -1 where
        // it returns 0.
        DamTextureInfo info = {9, 9, 9, 9};
        EXPECT_EQ(DamTile_GetTextureInfo(tile, c.kind, &info), c.result);
        EXPECT_EQ(info.width, c.info.width);
        EXPECT_EQ(info.height, c.info.height);
        EXPECT_EQ(info.bytesPerPixel, c.info.bytesPerPixel);
        EXPECT_EQ(info.count, c.info.count);
    }
    // The composite takes the height map's size once the shading exists.
    DatasetMgr_CloseDataset(&gDatasetMgr);
    // The shading is 32 wide and the height map 128, so the width reported for the composite tells
    // which of the two it was taken from.
    images.shading = Jpeg(Grey(32, 0, 1, 0));
    tile = Load(images);
    ASSERT_NE(tile, nullptr);
    DamTextureInfo info{};
    EXPECT_EQ(DamTile_GetTextureInfo(tile, 3, &info), 1);
    EXPECT_EQ(info.width, 128);
    EXPECT_EQ(info.bytesPerPixel, 3);
    EXPECT_EQ(info.count, 1);
}

TEST_F(TextureTest, ImagesDecodeAtTheirSizeAndReduced)
{
    // The three pictures have different sizes, 256, 128 and 64, so reading the wrong image of the
    // tile could not pass unnoticed.
    const Picture rgb = imagewriter::Aerial(256, 256, 3);
    const Picture height = Grey(128, 1, 1, 0);
    const Picture shade = Grey(64, 3, 0, 20);
    TileImages images;
    images.rgb = Jpeg(rgb);
    images.heightMap = Jp2(height);
    images.shading = Jpeg(shade, 100);
    DamTile* tile = Load(images);
    ASSERT_NE(tile, nullptr);

    Destination full(256, 3);
    ASSERT_EQ(DamTile_ReadRGBTexture(tile, &full.image), 1);
    // The picture went through JPEG at quality 95, so a small mean error is allowed where the
    // lossless height map below must match exactly.
    EXPECT_LT(MeanDifference(full.Pixels(), rgb.pixels), 4.0);
    EXPECT_TRUE(full.GuardKept());
    EXPECT_EQ(full.image.tag, 7);

    // Lossless JPEG 2000 at its size is exact; reduced by 4 it matches the
    // decoder asked directly.
    Destination exact(128, 1);
    ASSERT_EQ(DamTile_ReadTexture(tile, DAM_TEXTURE_HEIGHTMAP, &exact.image), 1);
    EXPECT_EQ(exact.Pixels(), height.pixels);
    // 128 / 32 = 4, the same factor passed to Jp2_GetImage below.
    Destination reduced(32, 1);
    ASSERT_EQ(DamTile_ReadHeightMap(tile, &reduced.image), 1);
    EXPECT_TRUE(reduced.GuardKept());
    int32_t w = 0, h = 0;
    // Jp2_GetImage takes no stream, so it works on the image that this call has decoded. The two
    // must stay in this order, with no other decode between them.
    ASSERT_EQ(Jp2_DecodeImage(images.heightMap.stream.data(), static_cast<int32_t>(images.heightMap.stream.size()),
                              &w, &h),
              1);
    std::vector<uint8_t> direct(32 * 32);
    ASSERT_EQ(Jp2_GetImage(direct.data(), 4, 32 * 32), 1);
    EXPECT_EQ(reduced.Pixels(), direct);

    Destination shading(64, 1);
    ASSERT_EQ(DamTile_ReadShading(tile, &shading.image), 1);
    EXPECT_LT(MeanDifference(shading.Pixels(), shade.pixels), 2.0);
    // A JPEG reduced by 8, from 256 to 32. Only success and the guard are checked here, not the
    // pixel values.
    Destination half(32, 3);
    EXPECT_EQ(DamTile_ReadRGBTexture(tile, &half.image), 1);
    EXPECT_TRUE(half.GuardKept());

    // Bytes per pixel must be the image's.
    Destination grey(256, 1);
    EXPECT_EQ(DamTile_ReadRGBTexture(tile, &grey.image), 0);
    Destination colour(64, 3);
    EXPECT_EQ(DamTile_ReadShading(tile, &colour.image), 0);
    EXPECT_EQ(DamTile_ReadTexture(tile, 4, &colour.image), 0);
}

// Every refused stream leaves the destination as it was.
TEST_F(TextureTest, StreamsThatDoNotFitAreRefused)
{
    // One 96-wide stream serves the rows that differ only in the destination's width.
    const Bytes stream = imagewriter::EncodeJp2(Grey(96, 2, 1, 0), Lossless());
    struct Case {
        const char* name;
        TileImage image;
        int32_t width;
        int32_t length;  // stored length when not 0
        int32_t offset;  // stored offset when not 0
    };
    // Widths 32, 64 and 192 ask a 96-wide image for factors of 3, 1.5 and an enlargement, and none
    // is accepted. Offset 0x7FFFFF00 lies 256 below 2^31, so adding a stream length of 256 or more
    // leaves the range of int32_t.
    const Case cases[] = {
        {"three times the width", Jp2(Grey(96, 2, 1, 0)), 32, 0, 0},
        {"one and a half times", {stream, 96, 1}, 64, 0, 0},
        {"wider destination", {stream, 96, 1}, 192, 0, 0},
        {"not square", Jp2(Picture{128, 64, 1, Bytes(128 * 64, 9)}), 64, 0, 0},
        {"three components", Jp2(imagewriter::Aerial(64, 64)), 64, 0, 0},
        {"negative length", Jp2(Grey(64, 1, 0, 0)), 64, -5, 0},
        {"zero length", Jp2(Grey(64, 1, 0, 0)), 64, 0x7FFFFFFF, 0},
        {"negative offset", Jp2(Grey(64, 1, 0, 0)), 64, 0, -192},
        {"offset past the file", Jp2(Grey(64, 1, 0, 0)), 64, 0, 0x7FFFFF00},
        {"garbled stream", {Bytes(300, 0x55), 64, 1}, 64, 0, 0},
        {"garbled JPEG", {Bytes(300, 0x55), 64, 2}, 64, 0, 0},
        {"unknown format", Jp2(Grey(64, 1, 0, 0)), 64, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileImages images;
        images.shading = c.image;
        // The row is picked out by its name, because Jp2 writes format 1. If the name were changed
        // in one place only, the stream would be an ordinary one that decodes, and the expected 0
        // would fail.
        if (std::string(c.name) == "unknown format") {
            images.shading.format = 3;
        }
        // Each row writes the same file names again, so the dataset of the previous row is closed
        // before its files are replaced.
        DatasetMgr_CloseDataset(&gDatasetMgr);
        const TileContent tile = BuildTile(Plane(17, 0, 0, 0), TileOptions{});
        // The steps of Load are repeated here because the stored offset and length have to be
        // altered between AddTileImages and writing the file.
        Bytes bytes = WriteTile(tile);
        AddTileImages(bytes, images);
        if (c.length != 0) {
            // A 0 in the table means keep the real length, so 0x7FFFFFFF is used there to ask for
            // a stored length of zero. The name before :: is looked up among namespaces and types
            // only, so the local variable tile does not hide the namespace.
            SetI32(bytes, tile::kShading + 4, c.length == 0x7FFFFFFF ? 0 : c.length);
        }
        if (c.offset != 0) {
            SetI32(bytes, tile::kShading, c.offset);
        }
        folder_.Write("tile.dam", bytes);
        const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(tile, 1, 1)));
        // Opening and loading must succeed even with a damaged image entry. The damage is only
        // reported when the image is read.
        ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
        ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
        Destination d(c.width, 1);
        EXPECT_EQ(DamTile_ReadShading(gDatasetMgr.tileObjects[0], &d.image), 0);
        EXPECT_TRUE(d.GuardKept());
    }
}

TEST_F(TextureTest, AStreamLongerThanTheLoadBufferIsNotRead)
{
    TileImages images;
    images.heightMap = Jp2(Grey(64, 1, 2, 3));
    DamTile* tile = Load(images);
    ASSERT_NE(tile, nullptr);
    const int32_t length = static_cast<int32_t>(images.heightMap.stream.size());
    // The tile was loaded with the full buffer, so only the image read meets the smaller one. A
    // buffer of exactly the stream's length is enough, and one byte less is refused.
    for (int32_t room : {length - 1, length}) {
        ReleaseLoadBuffer();
        ASSERT_EQ(InitLoadBuffer(room, nullptr), 1);
        Destination d(64, 1);
        EXPECT_EQ(DamTile_ReadHeightMap(tile, &d.image), room == length ? 1 : 0) << room;
    }
}

TEST_F(TextureTest, CompositeColoursTheHeightsThroughTheMapAndShades)
{
    // Heights run 0..255 along x, shading 0..255 along y; the colour map's
    // entry e is (e, 255 - e, 128 + e / 2).
    uint8_t map[DAM_HEIGHT_MAP_BYTES];
    // Red rises and green falls with e, while blue stays at 128 or above, so a wrong entry or
    // swapped channels change the result.
    for (int e = 0; e < 256; ++e) {
        map[3 * e] = static_cast<uint8_t>(e);
        map[3 * e + 1] = static_cast<uint8_t>(255 - e);
        map[3 * e + 2] = static_cast<uint8_t>(128 + e / 2);
    }
    // The map has to be set before the composite is read, since the heights are coloured through
    // it.
    ASSERT_EQ(SetHeightMapBits(map), 1);
    TileImages images;
    // Both images are lossless, so every expected byte can be computed exactly. At 256 wide, each
    // height meets each shading value once.
    images.heightMap = Jp2(Grey(256, 1, 0, 0));
    images.shading = Jp2(Grey(256, 0, 1, 0));
    DamTile* tile = Load(images);
    ASSERT_NE(tile, nullptr);
    Destination d(256, 3);
    ASSERT_EQ(DamTile_ReadCompositeTexture(tile, &d.image), 1);
    EXPECT_TRUE(d.GuardKept());
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The map is indexed backwards: height x uses entry 255 - x, so height 0 takes the
            // last entry.
            const uint8_t* colour = map + 3 * (255 - x);
            for (int c = 0; c < 3; ++c) {
                // This is colour * (shading + 1) / 256, rounded to nearest. For x = 100 the entry
                // is 155 and its red is 155; at y = 127 that gives 155 * 128 >> 7 = 155, then 156
                // >> 1 = 78, which is 77.5 rounded up.
                const int want = (((colour[c] * (y + 1)) >> 7) + 1) >> 1;
                // Mismatches are counted and checked once, so a wrong formula gives one failure
                // instead of up to 196608.
                wrong += d.bytes[3 * static_cast<size_t>(y * 256 + x) + c] != want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Full shading reproduces the colour; none leaves 1 from 128 up.
    const uint8_t* top = d.bytes.data();                      // shading 0
    const uint8_t* bottom = d.bytes.data() + 3 * 255 * 256;   // shading 255
    // At shading 255 the product is colour * 256, which shifts to 2 * colour and then back to
    // colour. At shading 0 it is colour >> 7, so 128 and above end as 1 and the rest as 0.
    for (int x : {0, 100, 255}) {
        for (int c = 0; c < 3; ++c) {
            const uint8_t colour = map[3 * (255 - x) + c];
            EXPECT_EQ(bottom[3 * x + c], colour);
            EXPECT_EQ(top[3 * x + c], colour >= 128 ? 1 : 0);
        }
    }

    // The two streams and the two images must fit the load buffer.
    const int64_t need = static_cast<int64_t>(images.heightMap.stream.size() + images.shading.stream.size()) +
                         2 * 256 * 256;
    // The decoded height map and shading take one byte per pixel, 131072 bytes together, on top of
    // both streams. The three-byte output goes to the caller's destination and is not counted.
    for (int64_t room : {need - 1, need}) {
        ReleaseLoadBuffer();
        ASSERT_EQ(InitLoadBuffer(static_cast<int32_t>(room), nullptr), 1);
        Destination again(256, 3);
        EXPECT_EQ(DamTile_ReadCompositeTexture(tile, &again.image), room == need ? 1 : 0);
    }
    Destination grey(256, 1);
    EXPECT_EQ(DamTile_ReadCompositeTexture(tile, &grey.image), 0);
}

// Cell k valid when k % 3 != 0 or k % 7 == 0.
std::vector<bool> Pattern(int32_t gridSize)
{
    std::vector<bool> cells(static_cast<size_t>(gridSize - 1) * (gridSize - 1));
    for (size_t k = 0; k < cells.size(); ++k) {
        // Cells 0 and 21 are valid through the second condition, while 3 and 6 are not. The
        // pattern repeats every 21 cells, which matches neither 8 bits nor a row of 16, so a wrong
        // bit order or a swapped row and column is noticed.
        cells[k] = k % 3 != 0 || k % 7 == 0;
    }
    return cells;
}

TEST_F(TextureTest, ValidityCellsAndTheirExpansion)
{
    TileImages images;
    images.validity = ValidityStream(17, Pattern(17));
    DamTile* tile = Load(images);
    ASSERT_NE(tile, nullptr);
    const std::vector<bool> cells = Pattern(17);
    for (int32_t row = 0; row < 16; ++row) {
        for (int32_t column = 0; column < 16; ++column) {
            // The call takes the column first, while the cells are stored row by row.
            ASSERT_EQ(DamTile_IsValidPoint(tile, column, row), cells[static_cast<size_t>(row * 16 + column)] ? 1 : 0)
                << column << "," << row;
        }
    }
    // Nothing here loads the map explicitly, so the queries above must have loaded it on demand.
    ASSERT_NE(tile->validityMap, nullptr);
    // Outside the cells.
    for (const auto& [c, r] : {std::pair{-1, 0}, {0, -1}, {16, 0}, {0, 16}, {1 << 30, 1 << 30}}) {
        // The coordinates have to be checked before an index is formed. Column 16 of row 0 would
        // otherwise read cell 16, which is valid, and row 1 << 30 times 16 does not fit in 32
        // bits.
        EXPECT_EQ(DamTile_IsValidPoint(tile, c, r), 0) << c << "," << r;
    }
    for (int32_t bpp : {1, 2, 3}) {
        SCOPED_TRACE(bpp);
        Destination d(16, bpp);
        ASSERT_EQ(DamTile_GetValidityMap(tile, &d.image), 1);
        EXPECT_TRUE(d.GuardKept());
        for (size_t k = 0; k < cells.size(); ++k) {
            for (int32_t c = 0; c < bpp; ++c) {
                // Every byte of a pixel gets the same value, 255 for a valid cell and 0 for an
                // invalid one.
                ASSERT_EQ(d.bytes[k * bpp + c], cells[k] ? 255 : 0) << k;
            }
        }
    }
    // Four bytes per pixel is reported as success but writes nothing: the whole buffer, guard
    // included, keeps its fill.
    Destination four(16, 4);
    EXPECT_EQ(DamTile_GetValidityMap(tile, &four.image), 1);
    EXPECT_EQ(four.bytes, std::vector<uint8_t>(four.bytes.size(), 0xA5));
    // A grid of 17 has 16 x 16 cells, so a destination as wide as the grid itself is refused.
    Destination whole(17, 1);
    EXPECT_EQ(DamTile_GetValidityMap(tile, &whole.image), 0);
}

TEST_F(TextureTest, WithoutAMapEveryCellIsValid)
{
    DamTile* tile = Load(TileImages{});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(DamTile_IsValidPoint(tile, 3, 5), 1);
    // Having no map is not an error for the load, which returns 0, yet there is nothing to expand
    // and DamTile_GetValidityMap returns 0 as failure.
    EXPECT_EQ(DamTile_LoadValidityMap(tile), 0);
    Destination d(16, 1);
    EXPECT_EQ(DamTile_GetValidityMap(tile, &d.image), 0);
}

TEST_F(TextureTest, CellsWithoutABitAreNotValid)
{
    // A grid of 3: 4 cells, no whole byte.
    TileImages images;
    // All four cells are set to valid, so the zeros expected below come from the missing byte (4 /
    // 8 = 0) and not from the pattern.
    images.validity = ValidityStream(3, {true, true, true, true});
    DamTile* tile = Load(images, 3);
    ASSERT_NE(tile, nullptr);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(DamTile_IsValidPoint(tile, k % 2, k / 2), 0) << k;
    }
    Destination d(2, 1);
    // The expansion succeeds here too, but cells without a stored bit are left as they were in the
    // destination, not cleared.
    EXPECT_EQ(DamTile_GetValidityMap(tile, &d.image), 1);
    EXPECT_TRUE(d.GuardKept());
    EXPECT_EQ(d.Pixels(), std::vector<uint8_t>(4, 0xA5));
}

TEST_F(TextureTest, DamagedValidityMapsFailAndLeaveNoMap)
{
    const Bytes good = ValidityStream(17, Pattern(17));
    Bytes padded = good;
    padded.resize(32768, 0);  // the stream and what follows, within the limit
    Bytes tooLong = good;
    tooLong.resize(32769, 0);
    Bytes garbled = good;
    // One changed byte inside the stream, with the length kept, so it is the inflating that fails
    // and not a length check.
    garbled[2] ^= 0xFF;
    struct Case {
        const char* name;
        Bytes stream;
        int32_t code;
    };
    const Case cases[] = {
        {"32768 bytes", padded, 0},
        {"32769 bytes", tooLong, DAM_MAP_TOO_LARGE},
        {"garbled", garbled, DAM_INFLATE_FAILED},
        {"cut short", Bytes(good.begin(), good.begin() + 6), DAM_INFLATE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatasetMgr_CloseDataset(&gDatasetMgr);
        TileImages images;
        images.validity = c.stream;
        DamTile* tile = Load(images);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(DamTile_LoadValidityMap(tile), c.code);
        EXPECT_EQ(tile->validityMap != nullptr, c.code == 0);
        // Cell 1 is valid in the pattern, so a 0 here can only come from the failed load. A
        // damaged map makes the cell invalid, unlike a tile that has no map at all.
        EXPECT_EQ(DamTile_IsValidPoint(tile, 1, 0), c.code == 0 ? 1 : 0);
    }
    // A negative stored length is no map to read.
    DatasetMgr_CloseDataset(&gDatasetMgr);
    const TileContent tile = BuildTile(Plane(17, 0, 0, 0), TileOptions{});
    Bytes bytes = WriteTile(tile);
    TileImages images;
    images.validity = good;
    AddTileImages(bytes, images);
    // The length follows the four-byte offset in the validity entry, as it does for the shading.
    // The tile still loads, and the map read gives the same code as a stream that does not
    // inflate.
    SetI32(bytes, tile::kValidity + 4, -1);
    folder_.Write("tile.dam", bytes);
    const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(tile, 1, 1)));
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
    ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
    EXPECT_EQ(DamTile_LoadValidityMap(gDatasetMgr.tileObjects[0]), DAM_INFLATE_FAILED);
    // The tile file gone: -2, and a later call tries again.
    DatasetMgr_CloseDataset(&gDatasetMgr);
    DamTile* t = Load(images);
    ASSERT_NE(t, nullptr);
    const std::string dam = folder_.Path("tile.dam");
    const std::string away = folder_.Path("tile.away");
    // The file is moved after the tile was loaded, which shows that the map is read from the file
    // at the time of the call and not along with the tile.
    std::filesystem::rename(dam, away);
    EXPECT_EQ(DamTile_LoadValidityMap(t), DAM_FILE_NOT_FOUND);
    EXPECT_EQ(t->validityMap, nullptr);
    std::filesystem::rename(away, dam);
    // The same tile object succeeds once the file is back, so the earlier failure must not be
    // remembered in it.
    EXPECT_EQ(DamTile_LoadValidityMap(t), 0);
    EXPECT_NE(t->validityMap, nullptr);
}

// Keeps the top 5, 6 and 5 bits of the channels: (255, 128, 64) becomes 0xFC08. With other than
// three bytes per pixel the first byte serves as all three channels, so a validity map comes out
// grey.
Rgb565Image ToRgb565(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel)
{
    Rgb565Image out{width, height, std::vector<uint16_t>(static_cast<size_t>(width) * height)};
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = pixels + i * bytesPerPixel;
        const uint8_t r = p[0], g = bytesPerPixel == 3 ? p[1] : p[0], b = bytesPerPixel == 3 ? p[2] : p[0];
        out.pixels[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
    return out;
}

std::string Reference(const std::string& name)
{
    // parent_path only drops a trailing separator if there is one, so K5_TEST_SOURCE_DIR must not
    // end in a slash or the path would stay one directory too deep.
    return (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "dam/tests/reference" / (name + ".png"))
        .string();
}

// A hill coloured through a green-to-white map and shaded from the west,
// and a validity map with a hole and a ragged edge.
TEST_F(TextureTest, ReferencePictures)
{
    uint8_t map[DAM_HEIGHT_MAP_BYTES];
    for (int e = 0; e < 256; ++e) {
        const int h = 255 - e;  // entry 255 - h for height value h
        // The two halves meet without a step: h = 127 gives (167, 183, 40) and h = 128 gives (168,
        // 184, 40). Height 0 is (40, 120, 40) and 255 reaches full white.
        map[3 * e] = static_cast<uint8_t>(h < 128 ? 40 + h : 168 + (h - 128) * 87 / 127);
        map[3 * e + 1] = static_cast<uint8_t>(h < 128 ? 120 + h / 2 : 184 + (h - 128) * 71 / 127);
        map[3 * e + 2] = static_cast<uint8_t>(h < 128 ? 40 : 40 + (h - 128) * 215 / 127);
    }
    ASSERT_EQ(SetHeightMapBits(map), 1);
    Picture height{128, 128, 1, Bytes(128 * 128)};
    Picture shade{128, 128, 1, Bytes(128 * 128)};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const double dx = x - 64, dy = y - 64;
            const double z = 255.0 * std::exp(-(dx * dx + dy * dy) / 1200.0);
            height.pixels[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>(z);
            const double slope = dx / 1200.0 * z;  // light from the west
            // West of the centre the slope is negative and brightens the pixel: on the middle row
            // dx = -24 gives about 263, clamped to 255, while dx = 24 gives about 137.
            shade.pixels[static_cast<size_t>(y * 128 + x)] =
                static_cast<uint8_t>(std::clamp(200.0 - slope * 20.0, 60.0, 255.0));
        }
    }
    TileImages images;
    // The height map is JPEG and the shading JPEG 2000, so the composite is also exercised with a
    // different decoder for each input.
    images.heightMap = Jpeg(height, 95);
    images.shading = Jp2(shade);
    std::vector<bool> cells(64 * 64);
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            const int dx = c - 40, dy = r - 24;
            // The hole is a disc of radius just under 9 cells around column 40, row 24. The right
            // edge moves through columns 56, 58, 60, 57 and 59 and repeats every five rows.
            cells[static_cast<size_t>(r * 64 + c)] = dx * dx + dy * dy > 80 && c < 56 + (r * 7) % 5;
        }
    }
    images.validity = ValidityStream(65, cells);
    // The grid size must agree with the 65 given to ValidityStream, which makes 64 x 64 cells.
    DamTile* tile = Load(images, 65);
    ASSERT_NE(tile, nullptr);
    Destination composite(128, 3);
    ASSERT_EQ(DamTile_ReadCompositeTexture(tile, &composite.image), 1);
    // The comparison sees RGB565 pixels, so differences confined to the dropped low bits do not
    // reach it.
    scr_CompareWithReference(ToRgb565(composite.bytes.data(), 128, 128, 3), Reference("composite_texture"),
                             "composite_texture");
    Destination validity(64, 1);
    ASSERT_EQ(DamTile_GetValidityMap(tile, &validity.image), 1);
    scr_CompareWithReference(ToRgb565(validity.bytes.data(), 64, 64, 1), Reference("validity_map"), "validity_map");
}

} // namespace
