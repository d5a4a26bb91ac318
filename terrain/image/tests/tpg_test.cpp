// The TPG reader on files of the TPG writer: regions at 1/s against the
// JPEG tiles decoded alone, prefixes, empty tiles, damaged headers and
// tiles, and metadata.
#include "terrain/image/image_status.h"
#include "terrain/image/tpg_metadata.h"
#include "terrain/image/tpginterface.h"
#include "terrain/image/tpgjpgsupport.h"
#include "terrain/image/tests/photo_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace imagewriter;

namespace {

// Runs the TPG reader over files made by WriteTpg. A test writes the bytes to a file, opens it
// into the single global reader gTpgDecomp, decodes a region or a tile and compares the pixels
// with the same crop encoded and decoded alone by tileAlone. The damage tests change single words
// of a good file and expect a given status from the header, tile or metadata call. Because the
// reader is global, a file has to be closed before the next one is opened.
class TpgTest : public ToolkitTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own TpgClose, and the global reader would carry
        // the open file into the next test. Tests that have already closed it pass here a second
        // time, so closing twice must do no harm. The reader is closed before the toolkit is shut
        // down.
        TpgClose();
        ToolkitTest::TearDown();
    }

    std::string write(const Bytes& bytes) { return folder_.Write("photo.tpg", bytes); }

    // The region at 1/s into a fresh RGB image filled with 0xEE.
    Bytes region(const itlRect& r, int32_t s, int* ok, int32_t* hasData)
    {
        // Sized by whole division: a 100 x 40 region at 1/2 gives 50 x 20 pixels, 3000 bytes. The
        // fill value lets a test tell bytes that were never written.
        Bytes out(static_cast<size_t>(r.width / s) * (r.height / s) * 3, 0xEE);
        itlImage image = {out.data(), r.width / s, r.height / s, 3, static_cast<int32_t>(out.size())};
        *ok = TpgDecompress(&image, &r, s, hasData);
        return out;
    }

    // 200 x 150 in 64-pixel tiles: the right and bottom tiles are 8 and 22
    // pixels, neither a multiple of 8.
    Picture picture_ = Aerial(200, 150, 11);
};

// The tile decoded alone at 1/s by libjpeg with the tiles' settings.
Bytes tileAlone(const Picture& p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s, int32_t* dw, int32_t* dh)
{
    struct Decoded {
        Bytes pixels;
        int32_t width;
        int32_t height;
    };
    // Kept for the whole run, since the region test asks for the same few tiles once per sampled
    // pixel.
    static std::map<std::tuple<const Picture*, int32_t, int32_t, int32_t>, Decoded> decoded;
    // The key holds the picture's address, not its content, and leaves out w and h. One address,
    // corner and scale must therefore always mean the same tile.
    const auto key = std::make_tuple(&p, x, y, s);
    if (auto it = decoded.find(key); it != decoded.end()) {
        *dw = it->second.width;
        *dh = it->second.height;
        return it->second.pixels;
    }
    // The 85 has to agree with what WriteTpg uses for its tiles, or the pixels would differ
    // although the reader is right.
    const Bytes jpeg = EncodeJpeg(Crop(p, x, y, w, h), 85);
    // Sized for the unscaled tile. At 1/2 or less only the front is filled and the rest stays
    // zero, so callers must step through rows by dw and not by the size of the buffer.
    Bytes out(static_cast<size_t>(w) * h * 3);
    JpegDecodeRecord record = {0, 0, 3, jpeg.data(), static_cast<int32_t>(jpeg.size()), out.data(),
                               static_cast<int32_t>(out.size())};
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(TJpegDecompressScale(&record, 1, s), 1);
    *dw = record.width;
    *dh = record.height;
    decoded[key] = {out, record.width, record.height};
    return out;
}

TEST_F(TpgTest, RegionsMatchTheTilesDecodedAlone)
{
    // The prefix changes only how the tiles are stored, so all three kinds must give the same
    // pixels.
    for (Prefix prefix : {Prefix::Shared, Prefix::BuiltIn, Prefix::None}) {
        TpgOptions options;
        options.tileSize = 64;
        options.prefix = prefix;
        ASSERT_EQ(TpgOpen(write(WriteTpg(picture_, options)).c_str()), 1);
        iitImageInfo info;
        ASSERT_EQ(TpgGetInfo(&info), 1);
        EXPECT_EQ(info.width, 200);
        EXPECT_EQ(info.height, 150);
        EXPECT_EQ(info.bytesPerPixel, 3);
        EXPECT_EQ(info.tileSize, 64);
        // Part tiles count as whole ones: 200 / 64 gives 3 full tiles and one of 8 pixels, 150 /
        // 64 gives 2 and one of 22.
        EXPECT_EQ(info.tilesAcross, 4);
        EXPECT_EQ(info.tilesDown, 3);
        for (int32_t s : {1, 2, 4}) {
            // Across the corner of four tiles, the last ones at the edges.
            const itlRect r = {128 - 32, 64 + 16, 104, 72 - 2};
            // Region sides must be multiples of s. The region is 104 x 70 and ends exactly at the
            // image's corner (200, 150); at 1/4 its height is cut to 68, giving 17 output rows.
            const itlRect rs = {r.x, r.y, r.width / s * s, r.height / s * s};
            int ok = 0;
            int32_t hasData = 0;
            const Bytes got = region(rs, s, &ok, &hasData);
            ASSERT_EQ(ok, 1) << s;
            EXPECT_EQ(hasData, 1);
            // Pixel (i, j) of the output lies in tile (tx, ty) at
            // ((x - tile x) / s, (y - tile y) / s) of its decode.
            const int32_t w = rs.width / s;
            // Every third row and column is enough to reach all four tiles.
            for (int32_t j = 0; j < rs.height / s; j += 3) {
                for (int32_t i = 0; i < w; i += 3) {
                    const int32_t x = rs.x + i * s, y = rs.y + j * s;
                    // Whole division finds the tile's corner. At 1/2, output column 18 is x = 96 +
                    // 36 = 132, which lies in the tile at 128, in column (132 - 128) / 2 = 2 of
                    // its decode.
                    const int32_t tx = x / 64 * 64, ty = y / 64 * 64;
                    int32_t dw = 0, dh = 0;
                    // Tiles at the right and bottom are cropped to what is left of the image, such
                    // as 200 - 192 = 8 columns.
                    const Bytes tile =
                        tileAlone(picture_, tx, ty, std::min(64, 200 - tx), std::min(64, 150 - ty), s, &dw, &dh);
                    const int32_t lx = (x - tx) / s, ly = (y - ty) / s;
                    // The division of each term may put a pixel one off at a
                    // tile seam: compare against the decode's row layout.
                    if (lx >= dw || ly >= dh || (x - tx) % s != 0 || (y - ty) % s != 0) {
                        continue;
                    }
                    for (int c = 0; c < 3; ++c) {
                        // The two buffers have different row lengths, w for the region and dw for
                        // the tile.
                        ASSERT_EQ(got[(static_cast<size_t>(j) * w + i) * 3 + c],
                                  tile[(static_cast<size_t>(ly) * dw + lx) * 3 + c])
                            << "s " << s << " at " << x << "," << y;
                    }
                }
            }
        }
        // Closes this prefix's file before the next pass writes and opens another under the same
        // name.
        TpgClose();
    }
}

TEST_F(TpgTest, OneWholeTileDecodesStraightIntoTheOutput)
{
    TpgOptions options;
    options.tileSize = 64;
    ASSERT_EQ(TpgOpen(write(WriteTpg(picture_, options)).c_str()), 1);
    for (int32_t s : {1, 2, 8}) {
        int ok = 0;
        int32_t hasData = 0;
        // The region is exactly tile (1, 1), so no other tile has a part in the output.
        const Bytes got = region({64, 64, 64, 64}, s, &ok, &hasData);
        ASSERT_EQ(ok, 1);
        int32_t dw = 0, dh = 0;
        const Bytes tile = tileAlone(picture_, 64, 64, 64, 64, s, &dw, &dh);
        EXPECT_EQ(dw, 64 / s);
        // The range is that of got, because the tile's buffer is longer at reduced scales: at 1/2
        // the output has 3072 bytes and the buffer 12288.
        EXPECT_TRUE(std::equal(got.begin(), got.end(), tile.begin())) << s;
    }
}

TEST_F(TpgTest, ReductionsBeyondEightSampleTheEighth)
{
    // 16 and 32: libjpeg decodes at 1/8 and the rest is sampling; the
    // output has the region's size at 1/s and nothing is written past it.
    TpgOptions options;
    options.tileSize = 256;
    const Picture big = Aerial(512, 512, 12);
    ASSERT_EQ(TpgOpen(write(WriteTpg(big, options)).c_str()), 1);
    for (int32_t s : {16, 32}) {
        // One rectangle is a single whole tile, the other needs all four.
        for (const itlRect& r : {itlRect{0, 0, 256, 256}, itlRect{0, 0, 512, 512}}) {
            int ok = 0;
            int32_t hasData = 0;
            Bytes out(static_cast<size_t>(r.width / s) * (r.height / s) * 3 + 3, 0xEE);
            // The three spare bytes are left out of the capacity, so any write to them is an
            // overrun.
            itlImage image = {out.data(), r.width / s, r.height / s, 3, static_cast<int32_t>(out.size() - 3)};
            ok = TpgDecompress(&image, &r, s, &hasData);
            ASSERT_EQ(ok, 1) << s;
            EXPECT_EQ(out[out.size() - 1], 0xEE);
            int32_t dw = 0, dh = 0;
            const Bytes eighth = tileAlone(big, 0, 0, 256, 256, 8, &dw, &dh);
            // The step between samples in the 1/8 decode, 2 or 4 pixels. At 1/16 the second output
            // pixel is the third of the decode, and the second output row starts at its row 2,
            // byte 2 * 32 * 3 = 192.
            const int32_t k = s / 8;
            EXPECT_EQ(out[0], eighth[0]);
            EXPECT_EQ(out[3 * 1], eighth[3 * k]);
            EXPECT_EQ(out[static_cast<size_t>(image.width) * 3], eighth[static_cast<size_t>(k) * dw * 3]);
        }
    }
}

TEST_F(TpgTest, EmptyTilesLeaveTheOutputUnwritten)
{
    TpgOptions options;
    options.tileSize = 64;
    // The whole top row and the last column have no data.
    options.empty = [](int32_t tx, int32_t ty) { return ty == 0 || tx == 3; };
    ASSERT_EQ(TpgOpen(write(WriteTpg(picture_, options)).c_str()), 1);
    int ok = 0;
    // Starts at 1, so the reader has to clear it itself.
    int32_t hasData = 1;
    Bytes got = region({10, 10, 100, 40}, 2, &ok, &hasData);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(hasData, 0);
    for (uint8_t b : got) {
        // An untouched output lets the caller keep whatever background it had drawn. The region's
        // rows 10 to 49 all lie in the empty top row of tiles.
        ASSERT_EQ(b, 0xEE);
    }
    EXPECT_EQ(Tpg_TileContainsData(&gTpgDecomp, 0, 0), 0);
    // Column first, then row: the other way round this would be a tile of the empty top row.
    EXPECT_EQ(Tpg_TileContainsData(&gTpgDecomp, 0, 1), 1);
    // Column 9 is outside the grid of 4 and counts as holding no data.
    EXPECT_EQ(Tpg_TileContainsData(&gTpgDecomp, 9, 1), 0);
    itlRect rect;
    // Tile (3, 2) is one of the empty ones but still has a rectangle, cut to the image: 200 - 192
    // = 8 wide and 150 - 128 = 22 high.
    EXPECT_EQ(Tpg_GetTileRect(&gTpgDecomp, 3, 2, &rect), TPG_OK);
    EXPECT_EQ(rect.x, 192);
    EXPECT_EQ(rect.width, 8);
    EXPECT_EQ(rect.height, 22);
    EXPECT_EQ(Tpg_GetTileRect(&gTpgDecomp, 4, 0, &rect), TPG_BAD_ARGUMENT);
    // A region half over data: the data flag is set.
    got = region({0, 32, 64, 64}, 1, &ok, &hasData);
    // Rows 32 to 63 fall in an empty tile and rows 64 to 95 in one with data; a single tile with
    // data is enough to set the flag.
    EXPECT_EQ(hasData, 1);
}

TEST_F(TpgTest, RefusesRegionsThatDoNotFit)
{
    TpgOptions options;
    options.tileSize = 64;
    ASSERT_EQ(TpgOpen(write(WriteTpg(picture_, options)).c_str()), 1);
    // Holds the whole image, so the capacity is never the reason for a refusal.
    Bytes out(200 * 150 * 3);
    const struct {
        const char* what;
        itlRect region;
        int32_t width;
        int32_t height;
        // For factor 3 the output does match, 33 * 3 = 99, so there it is the factor itself that
        // is refused.
        int32_t s;
    } cases[] = {
        {"width not s times the output", {0, 0, 100, 100}, 49, 50, 2},
        {"left of the image", {-2, 0, 100, 100}, 50, 50, 2},
        {"past the right", {120, 0, 100, 100}, 50, 50, 2},
        {"past the bottom", {0, 100, 100, 100}, 50, 50, 2},
        {"factor 3", {0, 0, 99, 99}, 33, 33, 3},
        {"factor 0", {0, 0, 99, 99}, 33, 33, 0},
    };
    for (const auto& c : cases) {
        itlImage image = {out.data(), c.width, c.height, 3, static_cast<int32_t>(out.size())};
        int32_t flag = 0;
        EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &c.region, &image, c.s, &flag), TPG_BAD_ARGUMENT) << c.what;
    }
    TpgClose();
    itlImage image = {out.data(), 10, 10, 3, static_cast<int32_t>(out.size())};
    const itlRect r = {0, 0, 10, 10};
    int32_t flag = 0;
    // This request would be valid with a file open, so the status shows that the closed reader is
    // noticed.
    EXPECT_EQ(Tpg_DecodeRegion(&gTpgDecomp, &r, &image, 1, &flag), TPG_NOT_OPEN);
}

// One way to spoil a good file and the status it must lead to. The tile and metadata tests use it
// too, and there start is the result of Tpg_DecodeTile or TpgMetadata_Read.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    int32_t start;  // Tpg_Decompress_Start's result
};

TEST_F(TpgTest, DamagedHeadersAreRefusedWithTheirCodes)
{
    TpgOptions options;
    options.tileSize = 64;
    const Bytes good = WriteTpg(picture_, options);
    // Read from the good file and captured by value, so the cases can aim at index entries
    // wherever the writer put them.
    const uint32_t index = Word(good, kTpgIndex);
    const Damage damages[] = {
        {"version 099z9", [](Bytes& b) { std::memcpy(b.data(), "TPG099z9", 8); }, TPG_BAD_MAGIC},
        {"not TPG", [](Bytes& b) { std::memcpy(b.data(), "TPF100a0", 8); }, TPG_BAD_MAGIC},
        {"version 200a0", [](Bytes& b) { std::memcpy(b.data(), "TPG200a0", 8); }, TPG_OK},
        {"tile size 0", [](Bytes& b) { SetWord(b, kTpgTileSize, 0); }, TPG_BAD_MAGIC},
        {"tile size huge", [](Bytes& b) { SetWord(b, kTpgTileSize, 0x10000); }, TPG_BAD_MAGIC},
        {"tiles across short", [](Bytes& b) { SetWord(b, kTpgAcross, 3); }, TPG_BAD_MAGIC},
        {"grid overflowing", [](Bytes& b) {
             // The grid agrees with itself, one tile per pixel each way, so the check of the
             // counts passes. Only the number of tiles, about 2^62, is impossible.
             SetWord(b, kTpgWidth, 0x7FFFFFFF);
             SetWord(b, kTpgHeight, 0x7FFFFFFF);
             SetWord(b, kTpgTileSize, 1);
             SetWord(b, kTpgAcross, 0x7FFFFFFF);
             SetWord(b, kTpgDown, 0x7FFFFFFF);
         }, TPG_BAD_MAGIC},
        {"negative width", [](Bytes& b) { SetWord(b, kTpgWidth, 0xFFFFFF00); }, TPG_BAD_MAGIC},
        {"prefix longer than a tile buffer", [](Bytes& b) { SetWord(b, kTpgPrefixLength, 64 * 64 * 3 + 1); }, TPG_BAD_MAGIC},
        {"prefix past the end", [](Bytes& b) { SetWord(b, kTpgPrefixOffset, 0x7FFFFF00); }, TPG_READ_FAILED},
        {"index past the end", [](Bytes& b) { SetWord(b, kTpgIndex, static_cast<uint32_t>(b.size())); }, TPG_READ_FAILED},
        {"index entry moved", [index](Bytes& b) { SetWord(b, index + 24, 5); }, TPG_BAD_MAGIC},
        {"header cut", [](Bytes& b) { b.resize(40); }, TPG_READ_FAILED},
        {"index cut", [index](Bytes& b) { b.resize(index + 30); }, TPG_READ_FAILED},
    };
    for (const Damage& d : damages) {
        Bytes bytes = good;
        d.apply(bytes);
        const std::string path = write(bytes);
        // Opened by hand because TpgOpen only tells 1 from 0, while Tpg_Decompress_Start returns
        // the exact status.
        gTpgDecomp.file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(gTpgDecomp.file, nullptr);
        EXPECT_EQ(Tpg_Decompress_Start(&gTpgDecomp), d.start) << d.what;
        if (d.start != TPG_OK) {
            // A failed start must leave no index or prefix behind, whichever of them it had
            // already loaded.
            EXPECT_EQ(gTpgDecomp.index, nullptr) << d.what;
            EXPECT_EQ(gTpgDecomp.prefix, nullptr) << d.what;
        }
        // Also closes the file opened by hand above, which the reader holds, before TpgOpen tries
        // the same path.
        TpgClose();
        EXPECT_EQ(TpgOpen(path.c_str()), d.start == TPG_OK ? 1 : 0) << d.what;
        // A refused file must not stay open in the global reader; an accepted one must.
        EXPECT_EQ(gTpgDecomp.file == nullptr, d.start != TPG_OK) << d.what;
        TpgClose();
    }
}

TEST_F(TpgTest, DamagedTilesAreRefusedWithTheirCodes)
{
    TpgOptions options;
    options.tileSize = 64;
    const Bytes good = WriteTpg(picture_, options);
    // Entries run row by row, so tile (1, 1) in a grid 4 across is number 1 * 4 + 1 = 5.
    const uint32_t entry = Word(good, kTpgIndex) + kTpgEntryBytes * 5;  // tile (1, 1)
    const Damage damages[] = {
        {"stored data longer than the tile buffer", [entry](Bytes& b) { SetWord(b, entry + 20, 64 * 64 * 3); }, TPG_TILE_REFUSED},
        {"stored data past the end", [entry](Bytes& b) { SetWord(b, entry + 16, static_cast<uint32_t>(b.size() - 10)); }, TPG_READ_FAILED},
        {"garbage data", [entry](Bytes& b) {
             // The entry's word at 16 is the offset of the stored tile, and its first 40 bytes are
             // overwritten there.
             const uint32_t at = Word(b, entry + 16);
             for (uint32_t i = 0; i < 40; ++i) {
                 b[at + i] = 0xFF;
             }
         }, TPG_TILE_REFUSED},
        {"offset far away", [entry](Bytes& b) { SetWord(b, entry + 16, 0xFFFFFFF0); }, TPG_READ_FAILED},
    };
    for (const Damage& d : damages) {
        Bytes bytes = good;
        d.apply(bytes);
        // Opening still succeeds: damage to a tile's data, offset or length comes to light only
        // when that tile is decoded.
        ASSERT_EQ(TpgOpen(write(bytes).c_str()), 1) << d.what;
        Bytes out(64 * 64 * 3);
        int32_t flag = 0, w = 0, h = 0;
        const int32_t result = Tpg_DecodeTile(&gTpgDecomp, 1, 1, out.data(), static_cast<int32_t>(out.size()), 1, &flag, &w, &h);
        if (d.start == TPG_TILE_REFUSED && result == TPG_OK) {
            // libjpeg may make something of garbage; it stays in the buffer.
            EXPECT_LE(int64_t{w} * h * 3, static_cast<int64_t>(out.size())) << d.what;
        } else {
            EXPECT_EQ(result, d.start) << d.what;
        }
        TpgClose();
    }
}

TEST_F(TpgTest, MetadataAppendsThenRewritesInPlace)
{
    const std::string path = write(WriteTpg(picture_, {}));
    // The length before any metadata is where the appended section must start, as the header's
    // word shows below.
    const size_t length = ReadFile(path).size();
    TpgMetadataSection section;
    TpgMetadata_InitMetadataSection(&section);
    const int16_t small = 0x1234;
    const double corners[4] = {1.5, 2.5, 3.5, 4.5};
    const char name[] = "Port Quillare";
    ASSERT_EQ(TpgMetadata_AddValue(&section, 7, 2, 1, &small), 0);
    ASSERT_EQ(TpgMetadata_AddValue(&section, 9, 8, 4, corners), 0);
    // sizeof counts the closing zero, so 14 elements of one byte are stored.
    ASSERT_EQ(TpgMetadata_AddValue(&section, 3, 1, sizeof name, name), 0);

    // Opened for reading and writing without being cut to nothing, since the photo must survive.
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_EQ(TpgMetadata_Write(file, &section), 0);
    std::fclose(file);
    const Bytes once = ReadFile(path);
    EXPECT_EQ(Word(once, kTpgMetadata), length);

    // Written again: in place, the file's size unchanged.
    file = std::fopen(path.c_str(), "r+b");
    ASSERT_EQ(TpgMetadata_Write(file, &section), 0);
    std::fclose(file);
    EXPECT_EQ(ReadFile(path), once);
    TpgMetadata_ReleaseMetadataSection(&section);
    // A released section is empty and can be used again, as the read below does without another
    // init.
    EXPECT_EQ(TpgMetadata_GetKeyCount(&section), 0);

    file = std::fopen(path.c_str(), "rb");
    ASSERT_EQ(TpgMetadata_Read(file, &section), 0);
    std::fclose(file);
    ASSERT_EQ(TpgMetadata_GetKeyCount(&section), 3);
    // The 2-byte value lives in the key record itself.
    EXPECT_EQ(section.keys[0]->data, nullptr);
    int16_t v = 0;
    ASSERT_EQ(TpgMetadata_GetValue(&section, 7, 0, 1, &v), 0);
    EXPECT_EQ(v, 0x1234);
    double two[2];
    // Two elements from index 2 on, which are the third and fourth corners.
    ASSERT_EQ(TpgMetadata_GetValue(&section, 9, 2, 2, two), 0);
    EXPECT_EQ(two[0], 3.5);
    EXPECT_EQ(two[1], 4.5);
    // Elements 3 and 4 are asked for, but the key has only 0 to 3, and the range gets the same
    // status as a missing key.
    EXPECT_EQ(TpgMetadata_GetValue(&section, 9, 3, 2, two), TPG_NO_KEY);
    int32_t size = 0, count = 0;
    ASSERT_EQ(TpgMetadata_GetKeyInfo(&section, 3, &size, &count), 0);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(count, static_cast<int32_t>(sizeof name));
    EXPECT_EQ(TpgMetadata_GetKeyInfo(&section, 4, &size, &count), TPG_NO_KEY);

    // The middle one removed: the others stay in order.
    ASSERT_EQ(TpgMetadata_RemoveValue(&section, 9), 0);
    EXPECT_EQ(TpgMetadata_RemoveValue(&section, 9), TPG_NO_KEY);
    ASSERT_EQ(TpgMetadata_GetKeyCount(&section), 2);
    EXPECT_EQ(section.keys[0]->id, 7);
    // The later key moves down into the gap, so the keys stay packed from 0.
    EXPECT_EQ(section.keys[1]->id, 3);
    TpgMetadata_RemoveAllValues(&section);

    // The reader still reads the photo.
    ASSERT_EQ(TpgOpen(path.c_str()), 1);
    TpgClose();
}

TEST_F(TpgTest, MetadataHoldsSixtyFourKeys)
{
    TpgMetadataSection section;
    TpgMetadata_InitMetadataSection(&section);
    // Elements of no bytes: nothing to copy, into no buffer.
    ASSERT_EQ(TpgMetadata_AddValue(&section, 1, 0, 5, nullptr), 0);
    EXPECT_EQ(TpgMetadata_GetValue(&section, 1, 4, 1, nullptr), 0);
    // Empties the section again so that the loop can fill every place.
    TpgMetadata_RemoveAllValues(&section);
    for (int32_t i = 0; i < TPG_METADATA_KEYS; ++i) {
        ASSERT_EQ(TpgMetadata_AddValue(&section, i, 4, 1, &i), 0);
    }
    // All places are taken by ids 0 to 63, so even a new id is refused. The value passed is just
    // some readable memory.
    EXPECT_EQ(TpgMetadata_AddValue(&section, 99, 4, 1, &section.count), TPG_NO_KEY);
    TpgMetadata_ReleaseMetadataSection(&section);
}

TEST_F(TpgTest, DamagedMetadataIsRefused)
{
    TpgOptions options;
    // Key 1 has two elements of 4 bytes and key 2 three of one byte; the intact case must find
    // both.
    options.metadata = {{1, 4, 2, Bytes(8, 0x11)}, {2, 1, 3, Bytes{'a', 'b', 'c'}}};
    const Bytes good = WriteTpg(picture_, options);
    const uint32_t at = Word(good, kTpgMetadata);
    // The section starts with a 4-byte signature and the key count, and the first key record
    // follows at 8 with its element size at 4. The huge size of 0x40000000 for two elements makes
    // 2^31 bytes, one more than a signed 32-bit number can hold.
    const Damage damages[] = {
        {"intact", [](Bytes&) {}, TPG_OK},
        {"signature 0099", [at](Bytes& b) { std::memcpy(&b[at], "0099", 4); }, TPG_BAD_MAGIC},
        {"65 keys", [at](Bytes& b) { SetWord(b, at + 4, 65); }, TPG_NO_KEY},
        {"negative count", [at](Bytes& b) { SetWord(b, at + 4, 0xFFFFFFFF); }, TPG_BAD_MAGIC},
        {"value past the end", [at](Bytes& b) { SetWord(b, at + 8 + 12, 1000); }, TPG_READ_FAILED},
        {"huge element size", [at](Bytes& b) { SetWord(b, at + 8 + 4, 0x40000000); }, TPG_READ_FAILED},
        {"section past the end", [](Bytes& b) { SetWord(b, kTpgMetadata, 0x7FFFFFF0); }, TPG_READ_FAILED},
        {"directory cut", [at](Bytes& b) { b.resize(at + 12); }, TPG_READ_FAILED},
    };
    for (const Damage& d : damages) {
        Bytes bytes = good;
        d.apply(bytes);
        FILE* file = std::fopen(write(bytes).c_str(), "rb");
        // Not initialised on purpose of the check below: the read must set up the section itself,
        // even when it fails, or the key count would be read from stray memory.
        TpgMetadataSection section;
        EXPECT_EQ(TpgMetadata_Read(file, &section), d.start) << d.what;
        EXPECT_EQ(TpgMetadata_GetKeyCount(&section), d.start == TPG_OK ? 2 : 0) << d.what;
        // Releasing after a failed read has to work as well.
        TpgMetadata_ReleaseMetadataSection(&section);
        std::fclose(file);
    }
}

TEST_F(TpgTest, ReadsTheImageInformationOfTheHeader)
{
    const std::string path = write(WriteTpg(picture_, {}));
    int32_t w = 0, h = 0, t = 0;
    // Success is 0 here, unlike the 1 of TpgOpen.
    ASSERT_EQ(Tpg_GetImageInfo(path.c_str(), &w, &h, &t), 0);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    // The writer's tile size when none is set, larger than the picture, which therefore fits in
    // one tile.
    EXPECT_EQ(t, 256);
    EXPECT_EQ(Tpg_GetImageInfo((folder_.path() + "/none.tpg").c_str(), &w, &h, &t), TPG_NOT_OPENED);
    // Thirty bytes are too few for a header, and that is reported rather than the wrong signature.
    EXPECT_EQ(Tpg_GetImageInfo(write(Bytes(30, 'T')).c_str(), &w, &h, &t), TPG_READ_FAILED);
}

} // namespace
