// The JPEG 2000 kit and its wrapper against OpenJPEG called directly, the
// properties, the callbacks and damaged files.
#include "terrain/image/lw_interface.h"
#include "terrain/image/tests/direct_decoders.h"
#include "terrain/image/tests/photo_fixture.h"

#include <gtest/gtest.h>

using namespace imagewriter;

namespace {

// The region is given in full-size pixels with exclusive right and bottom edges, while the
// returned width and height are those of the reduced image.
Bytes reference(const Bytes& file, int reduce, int x0, int y0, int x1, int y1, int32_t* width, int32_t* height)
{
    DirectImage image = direct_OpenJpeg(file, reduce, x0, y0, x1, y1);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_GT(image.width, 0);
    *width = image.width;
    *height = image.height;
    return image.pixels;
}

// An input must be open before decode is called. Its region is measured in pixels of the reduced
// image, not of the file.
class Jp2Test : public ToolkitTest {
protected:
    // Decodes the region at the factor through the wrapper into a fresh image.
    Bytes decode(const itlRect& region, int32_t factor, bool* ok)
    {
        // Filled with 0xEE so that pixels the decoder leaves alone differ from most expected data.
        // The buffer is returned on failure too, so callers must look at ok.
        Bytes out(static_cast<size_t>(region.width) * region.height * 3, 0xEE);
        itlImage image = {out.data(), region.width, region.height, 3, static_cast<int32_t>(out.size())};
        *ok = LwDecompress(&image, &region, factor) == 1;
        return out;
    }
};

TEST_F(Jp2Test, RegionsAtEachFactorMatchOpenJpeg)
{
    // 300 x 200 with 64-pixel tiles and 4 levels: factors 1 to 8 reduce in
    // the code stream.
    Jp2Options options;
    options.tileSize = 64;
    options.levels = 4;
    const std::string path = folder_.Write("aerial.jp2", EncodeJp2(Aerial(300, 200, 3), options));
    const Bytes file = ReadFile(path);
    for (int reduce = 0; reduce < 4; ++reduce) {
        const int32_t f = 1 << reduce;
        // Each factor opens the file afresh, so no pass depends on the state an earlier decode
        // left behind.
        ASSERT_EQ(LwMemOpen(path.c_str()), 1);
        // A region of the reduced image away from the origin.
        const itlRect region = {12 / f, 20 / f, 160 / f, 100 / f};
        bool ok = false;
        const Bytes got = decode(region, f, &ok);
        ASSERT_TRUE(ok) << f;
        int32_t w = 0, h = 0;
        // The region is multiplied back instead of using the original numbers, because the
        // division truncates. At factor 8 it is {1, 2, 20, 12}, which is 8, 16 to 168, 112 at full
        // size.
        const Bytes expected = reference(file, reduce, region.x * f, region.y * f, (region.x + region.width) * f,
                                         (region.y + region.height) * f, &w, &h);
        EXPECT_EQ(w, region.width);
        EXPECT_EQ(h, region.height);
        EXPECT_EQ(got, expected) << "factor " << f;
        LwMemClose();
    }
}

TEST_F(Jp2Test, FactorsBeyondTheLevelsSampleToTheAskedSize)
{
    Jp2Options options;
    options.levels = 2;  // the code stream reduces by 2 at most
    const std::string path = folder_.Write("coarse.jp2", EncodeJp2(Aerial(256, 128, 4), options));
    const Bytes file = ReadFile(path);
    ASSERT_EQ(LwMemOpen(path.c_str()), 1);
    const itlRect region = {0, 0, 32, 16};  // the whole image at 1/8
    bool ok = false;
    const Bytes got = decode(region, 8, &ok);
    ASSERT_TRUE(ok);
    int32_t w = 0, h = 0;
    const Bytes half = reference(file, 1, 0, 0, 256, 128, &w, &h);
    ASSERT_EQ(w, 128);
    // Every fourth sample of the half-size decode.
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The factor of 8 is made of 2 in the code stream and 4 by skipping samples, so
                // output pixel (5, 3) must equal pixel (20, 12) of the half-size decode.
                ASSERT_EQ(got[(static_cast<size_t>(y) * 32 + x) * 3 + c], half[(static_cast<size_t>(y) * 4 * 128 + x * 4) * 3 + c]);
            }
        }
    }
    LwMemClose();
}

TEST_F(Jp2Test, ReportsPropertiesAndCompatibility)
{
    const struct {
        const char* what;
        // The cases fill these options by position, so reordering the fields of Jp2Options would
        // change what the rows mean.
        Jp2Options options;
        int32_t components;
        int32_t tiled;
        int32_t tileWidth;
        int compatible;
    } cases[] = {
        {"untiled: one tile of the image", {}, 3, 1, 120, 1},
        {"tiled", {false, 32}, 3, 1, 32, 1},
        {"code stream", {true, 32}, 3, 1, 32, 1},
        {"16 bits", {false, 0, 6, 16}, 3, 1, 120, 0},
        {"signed", {false, 0, 6, 8, true}, 3, 1, 120, 0},
        {"subsampled colour", {false, 0, 6, 8, false, 2}, 3, 1, 120, 0},
        {"tile grid off the origin", {false, 32, 6, 8, false, 1, 20.0f, 10, 10, 5, 5}, 3, 1, 120, 1},
    };
    for (const auto& c : cases) {
        const std::string path = folder_.Write("props.jp2", EncodeJp2(Aerial(120, 90, 5), c.options));
        ASSERT_EQ(LwMemOpen(path.c_str()), 1) << c.what;
        LwImageInfo info;
        ASSERT_EQ(LwGetInfo(&info), 1) << c.what;
        EXPECT_EQ(info.width, 120) << c.what;
        EXPECT_EQ(info.height, 90) << c.what;
        EXPECT_EQ(info.components, c.components) << c.what;
        EXPECT_EQ(info.tiled, c.tiled) << c.what;
        EXPECT_EQ(info.tileWidth, c.tileWidth) << c.what;
        // Reading the properties succeeds for each case; whether the wrapper can decode the image
        // is a separate answer. Depth, sign and subsampling rule an image out, while tiling and a
        // shifted tile grid do not.
        EXPECT_EQ(LwCompatible(&info), c.compatible) << c.what;
        LwMemClose();
    }
    // One byte per pixel: 50 * 40 = 2000. A single component must be reported as grey and still
    // count as compatible.
    Picture grey{50, 40, 1, Bytes(2000, 0x80)};
    const std::string path = folder_.Write("grey.jp2", EncodeJp2(grey));
    ASSERT_EQ(LwMemOpen(path.c_str()), 1);
    LwImageInfo info;
    ASSERT_EQ(LwGetInfo(&info), 1);
    EXPECT_EQ(info.colourSpace, JP2_COLOUR_GREY);
    EXPECT_EQ(LwCompatible(&info), 1);
    LwMemClose();
}

TEST_F(Jp2Test, FileFormReadsThroughTheFileCallback)
{
    const std::string path = folder_.Write("file.jp2", EncodeJp2(Aerial(100, 80, 6)));
    ASSERT_EQ(LwFileOpen(path.c_str()), 1);
    LwImageInfo info;
    ASSERT_EQ(LwGetInfo(&info), 1);
    EXPECT_EQ(info.width, 100);
    bool ok = false;
    // The whole 100 x 80 image at half size. The pixels are dropped, since only success through
    // the file callback matters here.
    decode({0, 0, 50, 40}, 2, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LwFileClose(), 0);
    EXPECT_EQ(gDecompInput, nullptr);
    // A second close finds nothing open and must still return 0.
    EXPECT_EQ(LwFileClose(), 0);
}

TEST_F(Jp2Test, KitRefusesBadFactorsAndRegions)
{
    const std::string path = folder_.Write("refuse.jp2", EncodeJp2(Aerial(64, 64, 2)));
    ASSERT_EQ(LwMemOpen(path.c_str()), 1);
    // Neither 3, which is not a power of two, nor 0 is accepted as a reduction factor.
    EXPECT_NE(JP2_Decompress_SetProp(gLwHandle, JP2_PROP_REDUCTION_FACTOR, 3), JP2_ERROR_NONE);
    EXPECT_NE(JP2_Decompress_SetProp(gLwHandle, JP2_PROP_REDUCTION_FACTOR, 0), JP2_ERROR_NONE);
    bool ok = true;
    decode({0, 0, 40, 40}, 2, &ok);  // the image is 32 wide at 1/2
    EXPECT_FALSE(ok);
    EXPECT_EQ(gLwHandle, nullptr);  // the failure ended the decoder
    LwImageInfo info;
    // With the decoder gone, the properties can no longer be read, although the file was opened
    // successfully.
    EXPECT_EQ(LwGetInfo(&info), 0);
    LwMemClose();
}

TEST_F(Jp2Test, RefusesTilesTooLargeToLayOut)
{
    // A code stream whose one tile claims 81664 x 104857600 pixels: refused
    // at the start, before OpenJPEG lays out its code blocks.
    Jp2Options options;
    // A bare code stream puts the SIZ marker straight after the two-byte start marker, which fixes
    // the offsets patched below. Inside the JP2 boxes they would lie further on.
    options.codeStream = true;
    Bytes stream = EncodeJp2(Aerial(64, 64, 1), options);
    ASSERT_EQ(stream[2], 0xFF);
    ASSERT_EQ(stream[3], 0x51);  // SIZ: Xsiz at 8, Ysiz at 12, XTsiz at 24, YTsiz at 28
    // Writes a 32-bit value with its highest byte first, as the code stream stores it: 104857600
    // becomes 06 40 00 00.
    const auto big = [&stream](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            stream[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        }
    };
    big(8, 81664);
    big(12, 104857600);
    // The tile is made as large as the image, so the header describes one huge tile rather than a
    // great many small ones.
    big(24, 81664);
    big(28, 104857600);
    const std::string path = folder_.Write("huge.jp2", stream);
    EXPECT_EQ(LwMemOpen(path.c_str()), 0);
    EXPECT_EQ(gLwHandle, nullptr);
}

TEST_F(Jp2Test, MemoryReadZeroFillsPastTheEnd)
{
    Bytes file(1000);
    for (size_t i = 0; i < file.size(); ++i) {
        // Setting the low bit keeps each byte non-zero, so zeros in the target can only come from
        // the fill.
        file[i] = static_cast<uint8_t>(i | 1);
    }
    LwMemInput input = {1000, file.data()};
    Bytes to(100, 0xEE);
    // Only 20 of the 100 bytes exist from offset 980. The return value counts those, and the other
    // 80 are cleared.
    EXPECT_EQ(Lw_Decomp_MemRead(to.data(), 980, 100, &input), 20);
    EXPECT_EQ(to[19], file[999]);
    EXPECT_EQ(to[20], 0);
    EXPECT_EQ(to[99], 0);
    EXPECT_EQ(Lw_Decomp_MemRead(to.data(), 1000, 10, &input), 0);
    EXPECT_EQ(Lw_Decomp_MemRead(to.data(), 0, 100, nullptr), 0);
    // A read that ends exactly at the end of the file is a full one.
    EXPECT_EQ(Lw_Decomp_MemRead(to.data(), 900, 100, &input), 100);
}

TEST_F(Jp2Test, WriteCallbackNeedsADescriptor)
{
    const uint8_t samples[4] = {1, 2, 3, 4};
    EXPECT_EQ(Lw_Decomp_Write(samples, 0, 0, 0, 4, nullptr), -3);
    uint8_t pixels[4 * 2 * 3] = {};
    LwOutput out = {4, 2, 3, pixels};
    // Component 1 of row 1, starting at column 0. Rows are 4 * 3 = 12 bytes, so the samples land
    // at 12 + 1, 12 + 4, 12 + 7 and 12 + 10.
    EXPECT_EQ(Lw_Decomp_Write(samples, 1, 1, 0, 4, &out), 0);
    EXPECT_EQ(pixels[12 + 1], 1);
    EXPECT_EQ(pixels[12 + 10], 4);
    // Past the row: only what fits.
    EXPECT_EQ(Lw_Decomp_Write(samples, 2, 0, 2, 4, &out), 0);
    // Starting at column 2 of 4, only two of the four samples fit. They go to columns 2 and 3, and
    // the call still returns 0.
    EXPECT_EQ(pixels[2 * 3 + 2], 1);
    EXPECT_EQ(pixels[3 * 3 + 2], 2);
}

TEST_F(Jp2Test, DamagedFilesAreRefused)
{
    const Bytes good = EncodeJp2(Aerial(96, 96, 8), {false, 32});
    Bytes badBox = good;
    // Byte 4 is the first letter of the signature box's type, after its four-byte length.
    badBox[4] = 'x';
    Bytes noCodeStream = good;
    for (size_t i = 0; i + 1 < noCodeStream.size(); ++i) {
        // Breaks the first FF 4F pair, the marker that starts a code stream, and leaves the boxes
        // around it alone.
        if (noCodeStream[i] == 0xFF && noCodeStream[i + 1] == 0x4F) {
            noCodeStream[i + 1] = 0x00;
            break;
        }
    }
    Bytes corruptData = good;
    // Overwrites the second half but keeps the last two bytes, where the end marker sits. The
    // fixed pattern makes a failure repeatable.
    for (size_t i = good.size() / 2; i < good.size() - 2; ++i) {
        corruptData[i] = static_cast<uint8_t>(i * 37);
    }
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", Bytes(300, 0xA5)},
        {"signature only", Bytes(good.begin(), good.begin() + 12)},
        {"header cut", Bytes(good.begin(), good.begin() + 90)},
        {"bad signature box", badBox},
        {"no code stream", noCodeStream},
        {"half the data", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"corrupt data", corruptData},
    };
    for (const auto& c : cases) {
        const std::string path = folder_.Write("damaged.jp2", c.bytes);
        // Damage may be noticed on opening, on reading the properties or while decoding, so no
        // step is required to fail. The close runs whichever way it went.
        if (LwMemOpen(path.c_str()) == 1) {
            LwImageInfo info;
            if (LwGetInfo(&info) == 1) {
                bool ok = false;
                decode({0, 0, 48, 48}, 2, &ok);
            }
        }
        LwMemClose();
        Screen565 screen(96, 96);
        const itlRect whole = {0, 0, 96, 96};
        // The same file then goes through the complete reader, which opens it by path. Any of
        // three results passes, as the cases do not pin down a code of their own.
        const int32_t result = iitReadImage(path.c_str(), &screen.image, &whole, &whole);
        EXPECT_TRUE(result == 0 || result == -3 || result == -11) << c.what << " " << result;
    }
}

} // namespace
