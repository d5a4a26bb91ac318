// The image transforms: clipping, conversion, the copy variants against a
// double-precision resampler, bilinear edges, rotation and transforms.
#include "terrain/image/itl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// An image over a vector the test owns.
struct Picture {
    std::vector<uint8_t> bytes;
    // The descriptor points into bytes, so bytes must stay declared first: members initialise in
    // declaration order. A move keeps the heap buffer and the pointer stays good, but a copied
    // Picture would still point at the pixels of the one it was copied from.
    itlImage image;

    // Rows are packed with no padding, so a pixel's byte offset is (y * width + x) * bpp, and the
    // accessors below rely on that.
    Picture(int32_t width, int32_t height, int32_t bpp, uint8_t fill = 0)
        : bytes(static_cast<size_t>(width) * height * bpp, fill),
          image{bytes.data(), width, height, bpp, width * height * bpp}
    {
    }
    uint16_t at16(int32_t x, int32_t y) const
    {
        // The bytes go through memcpy because a byte buffer must not be read through a uint16_t
        // pointer; the value is in the host's byte order.
        uint16_t v;
        std::memcpy(&v, &bytes[(static_cast<size_t>(y) * image.width + x) * 2], 2);
        return v;
    }
    void set16(int32_t x, int32_t y, uint16_t v)
    {
        std::memcpy(&bytes[(static_cast<size_t>(y) * image.width + x) * 2], &v, 2);
    }
    const uint8_t* at24(int32_t x, int32_t y) const { return &bytes[(static_cast<size_t>(y) * image.width + x) * 3]; }
};

// A 16-bit picture whose pixel is a function of its position, unique enough
// to tell where a value came from.
Picture gradient16(int32_t width, int32_t height)
{
    Picture p(width, height, 2);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The column goes in the low byte and the row in the high byte, so x = 3, y = 2 gives
            // 0x0203. Positions repeat once a side passes 256 pixels.
            p.set16(x, y, static_cast<uint16_t>((x & 0xFF) | ((y & 0xFF) << 8)));
        }
    }
    return p;
}

// A 24-bit picture with a different slope in each channel, so swapped channels or shifted rows
// show up. Pixel (10, 4) holds 30, 20, 14; values wrap at 256, so a pixel does not identify its
// position in a wide picture.
Picture gradient24(int32_t width, int32_t height)
{
    Picture p(width, height, 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* px = &p.bytes[(static_cast<size_t>(y) * width + x) * 3];
            px[0] = static_cast<uint8_t>(x * 3);
            px[1] = static_cast<uint8_t>(y * 5);
            px[2] = static_cast<uint8_t>(x + y);
        }
    }
    return p;
}

class ItlTest : public ::testing::Test {
protected:
    // Runs before each test, so no test relies on another having initialised the library.
    void SetUp() override { itlInit(); }
};

TEST_F(ItlTest, WeightTablesSumTo32AndPackInByteOrder)
{
    for (int i = 0; i < 64; ++i) {
        // The four weights are 32nds of a pixel and must add up to exactly 32, or a flat area
        // would change brightness when blended.
        EXPECT_EQ(gLT[i] + gRT[i] + gLB[i] + gRB[i], 32) << i;
        uint8_t bytes[4];
        // Copying the packed word out in memory order checks the layout a byte-wise reader sees:
        // left top first, right bottom last.
        std::memcpy(bytes, &gBiLin[i], 4);
        EXPECT_EQ(bytes[0], gLT[i]);
        EXPECT_EQ(bytes[1], gRT[i]);
        EXPECT_EQ(bytes[2], gLB[i]);
        EXPECT_EQ(bytes[3], gRB[i]);
    }
    EXPECT_EQ(gLT[0], 32);
    // Entry 63 is the 7/8, 7/8 position: 7 * 7 = 49 parts of 64, halved to 32nds and rounded up to
    // 25.
    EXPECT_EQ(gRB[63], (49 + 1) / 2);
}

TEST_F(ItlTest, ConvertsRgbTo565)
{
    EXPECT_EQ(itlRgb565(255, 255, 255), 0xFFFF);
    // The smallest values that survive the loss of low bits: 8 >> 3, 4 >> 2 and 8 >> 3 are each 1,
    // giving 0x0800 + 0x0020 + 0x0001.
    EXPECT_EQ(itlRgb565(8, 4, 8), 0x0821);
    EXPECT_EQ(itlRgb565(0, 0, 0), 0);
}

struct ClipCase {
    const char* name;
    itlRect source;
    itlRect destination;
    int result;
    // The two clipped rectangles are compared only when the expected result is 1, so refused cases
    // leave them empty.
    itlRect clippedSource;
    itlRect clippedDestination;
};

// Source image 100 x 100, destination image 240 x 320.
const ClipCase kClipCases[] = {
    {"inside", {10, 10, 50, 50}, {0, 0, 50, 50}, 1, {10, 10, 50, 50}, {0, 0, 50, 50}},
    {"left of the source at 2:1", {-10, 0, 50, 50}, {0, 0, 100, 100}, 1, {0, 0, 40, 50}, {20, 0, 80, 100}},
    {"above the destination at 1:1", {0, 0, 50, 50}, {0, -8, 50, 50}, 1, {0, 8, 50, 42}, {0, 0, 50, 42}},
    {"past the source's right at 1:2", {80, 0, 40, 40}, {0, 0, 20, 20}, 1, {80, 0, 20, 40}, {0, 0, 10, 20}},
    {"past the destination's bottom", {0, 0, 100, 100}, {0, 300, 100, 100}, 1, {0, 0, 100, 20}, {0, 300, 100, 20}},
    {"outside the source", {200, 0, 50, 50}, {0, 0, 50, 50}, 0, {}, {}},
    {"wholly left of the source", {-60, 0, 50, 50}, {0, 0, 50, 50}, 0, {}, {}},
    {"outside the destination", {0, 0, 50, 50}, {240, 0, 50, 50}, 0, {}, {}},
    {"empty source", {0, 0, 0, 10}, {0, 0, 10, 10}, 0, {}, {}},
    {"empty destination", {0, 0, 10, 10}, {0, 0, 10, -1}, 0, {}, {}},
};

TEST_F(ItlTest, ClipsRectanglesAgainstBothImages)
{
    Picture source(100, 100, 2), destination(240, 320, 2);
    for (const ClipCase& c : kClipCases) {
        // The call clips in place, so it gets copies of the table's rectangles. In the 2:1 case,
        // the 10 source columns left of the image cost 20 destination columns: the source becomes
        // 0, 40 wide, and the destination 20, 80 wide.
        itlRect s = c.source, d = c.destination;
        ASSERT_EQ(itlCheckRects(&source.image, &destination.image, &s, &d), c.result) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(std::memcmp(&s, &c.clippedSource, sizeof s), 0)
                << c.name << ": " << s.x << " " << s.y << " " << s.width << " " << s.height;
            EXPECT_EQ(std::memcmp(&d, &c.clippedDestination, sizeof d), 0)
                << c.name << ": " << d.x << " " << d.y << " " << d.width << " " << d.height;
        }
    }
}

TEST_F(ItlTest, ClipsImagesPast8192PixelsWithoutOverflow)
{
    // 16384 wide sources drawn at 1:64 and 64:1: the 2^18 ratios and
    // products pass 32 bits.
    Picture source(16384, 1, 2), destination(256, 1, 2);
    // Each destination pixel covers 64 source pixels, so cutting the 64 columns left of the source
    // removes one destination column. That leaves 16384 - 64 = 16320 source and 255 destination
    // columns.
    itlRect s = {-64, 0, 16384, 1}, d = {0, 0, 256, 1};
    ASSERT_EQ(itlCheckRects(&source.image, &destination.image, &s, &d), 1);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.width, 16320);
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.width, 255);

    Picture big(16384, 1, 2);
    Picture small(300, 1, 2);
    // The opposite direction: 256 destination columns lie left of the image, worth 256 / 64 = 4
    // source columns, so 252 source and 16128 destination columns remain.
    s = {0, 0, 256, 1};
    d = {-256, 0, 16384, 1};
    ASSERT_EQ(itlCheckRects(&small.image, &big.image, &s, &d), 1);
    EXPECT_EQ(s.x, 4);
    EXPECT_EQ(s.width, 252);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.width, 16128);
}

TEST_F(ItlTest, IntersectsRectangles)
{
    itlRect out;
    // Rectangle c starts at x = 10, just where a ends. The right edge is exclusive, so touching
    // rectangles do not intersect.
    itlRect a = {0, 0, 10, 10}, b = {5, 6, 10, 10}, c = {10, 0, 5, 5};
    EXPECT_EQ(itlRectIntersect(&a, &b, &out), 1);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 6);
    EXPECT_EQ(out.width, 5);
    EXPECT_EQ(out.height, 4);
    EXPECT_EQ(itlRectIntersect(&a, &c, &out), 0);
}

TEST_F(ItlTest, EqualSizesCopyPlainly)
{
    // Bilinear asked, but 100 x 100 to 100 x 100 copies the pixels unchanged.
    Picture source = gradient16(120, 120), destination(100, 100, 2);
    // The source rectangle starts away from the origin, so a copy that ignored its offset would
    // fail the comparison.
    itlRect s = {10, 20, 100, 100}, d = {0, 0, 100, 100};
    itlCopyImage(&source.image, &destination.image, &s, &d, ITL_BILINEAR);
    for (int32_t y = 0; y < 100; y += 7) {
        for (int32_t x = 0; x < 100; x += 3) {
            ASSERT_EQ(destination.at16(x, y), source.at16(x + 10, y + 20));
        }
    }
}

TEST_F(ItlTest, PlainCopyConverts24To16)
{
    Picture source = gradient24(40, 30), destination(40, 30, 2);
    // Null rectangles stand for the whole of each image; with equal sizes this is a straight
    // conversion without scaling.
    itlCopyImage(&source.image, &destination.image, nullptr, nullptr, ITL_NEAREST);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const uint8_t* p = source.at24(x, y);
            ASSERT_EQ(destination.at16(x, y), itlRgb565(p[0], p[1], p[2]));
        }
    }
}

TEST_F(ItlTest, VariantsWithoutAKeyCopyNothing)
{
    // Each target has its own fill value, so a single byte written by an unsupported pair of
    // depths is noticed. The 16-bit picture is the target of the first and third calls and the
    // source of the second.
    Picture grey(10, 10, 1, 0x55), destination(10, 10, 2, 0xAA), deep(10, 10, 3, 0x11);
    itlCopyImage(&grey.image, &destination.image, nullptr, nullptr, ITL_NEAREST);  // key 0x10200
    itlCopyImage(&destination.image, &deep.image, nullptr, nullptr, ITL_NEAREST);  // 16 to 24
    itlRotateImage(&grey.image, &destination.image, 5, 5, 5, 5, 0.0f, ITL_NEAREST);
    for (uint8_t b : destination.bytes) {
        ASSERT_EQ(b, 0xAA);
    }
    for (uint8_t b : deep.bytes) {
        ASSERT_EQ(b, 0x11);
    }
}

// Nearest scaling against the position a double-precision resampler gives:
// destination pixel j takes source pixel floor(j * sw / dw), within one pixel
// (the 2^18 steps truncate).
TEST_F(ItlTest, NearestScalingSamplesTheRightPixels)
{
    // The cases cover enlarging on both axes, shrinking across while enlarging down with offsets
    // in both images, and an exact 15:1 reduction.
    const struct {
        itlRect source;
        itlRect destination;
    } cases[] = {
        {{0, 0, 200, 150}, {0, 0, 240, 320}},
        {{13, 7, 97, 61}, {5, 9, 31, 200}},
        {{0, 0, 255, 255}, {0, 0, 17, 17}},
    };
    // At 256 x 256 each coordinate still fits its byte, so a sampled value can be decoded back to
    // one source position.
    Picture source = gradient16(256, 256);
    for (const auto& c : cases) {
        Picture destination(240, 320, 2);
        itlCopyImage(&source.image, &destination.image, &c.source, &c.destination, ITL_NEAREST);
        for (int32_t i = 0; i < c.destination.height; ++i) {
            for (int32_t j = 0; j < c.destination.width; ++j) {
                // In the second case, j = 10 gives 13 + floor(10 * 97 / 31) = 13 + 31 = 44.
                const double sx = c.source.x + std::floor(static_cast<double>(j) * c.source.width / c.destination.width);
                const double sy = c.source.y + std::floor(static_cast<double>(i) * c.source.height / c.destination.height);
                const uint16_t v = destination.at16(c.destination.x + j, c.destination.y + i);
                ASSERT_LE(std::abs((v & 0xFF) - sx), 1.0) << j << "," << i;
                ASSERT_LE(std::abs((v >> 8) - sy), 1.0) << j << "," << i;
            }
        }
    }
}

TEST_F(ItlTest, BilinearBlendsInEighths)
{
    // Two columns, black and white (24-bit); doubling the width puts the odd
    // destination pixels half way: fx = 4, weights 16/16.
    Picture source(2, 1, 3);
    // The second pixel becomes 0xF8 in all three channels; the half-way blend is then (0 * 16 +
    // 0xF8 * 16) / 32 = 0x7C.
    std::memset(&source.bytes[3], 0xF8, 3);
    Picture destination(4, 1, 3);
    itlRect s = {0, 0, 2, 1}, d = {0, 0, 4, 1};
    itlCopyImage(&source.image, &destination.image, &s, &d, ITL_BILINEAR);
    EXPECT_EQ(destination.at24(0, 0)[0], 0);
    EXPECT_EQ(destination.at24(1, 0)[0], 0x7C);
    // The last column samples with fx = 0 and does not read past the row.
    EXPECT_EQ(destination.at24(2, 0)[0], 0xF8);
    EXPECT_EQ(destination.at24(3, 0)[0], 0xF8);
}

TEST_F(ItlTest, BilinearAtTheLastColumnStaysInsideTheImage)
{
    // A one-row, one-column-wide source scaled up: every sample sits on the
    // last row and column (AddressSanitizer watches the reads).
    std::vector<uint8_t> exact(2);
    const uint16_t white = 0xFFFF;
    std::memcpy(exact.data(), &white, 2);
    itlImage source = {exact.data(), 1, 1, 2, 2};
    Picture destination(8, 8, 2);
    itlCopyImage(&source, &destination.image, nullptr, nullptr, ITL_BILINEAR);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            ASSERT_EQ(destination.at16(x, y), 0xFFFF);
        }
    }
}

TEST_F(ItlTest, BilinearOf16BitPixelsKeepsChannelsApart)
{
    // Pure red beside pure blue, half way: half red and half blue, no green.
    Picture source(2, 1, 2);
    source.set16(0, 0, 0xF800);
    source.set16(1, 0, 0x001F);
    Picture destination(4, 1, 2);
    itlCopyImage(&source.image, &destination.image, nullptr, nullptr, ITL_BILINEAR);
    // Full red and full blue are 31; half of that is 15.5, cut to 15. Blending the packed words
    // without separating the channels would let bits spill into green.
    EXPECT_EQ(destination.at16(1, 0), (15 << 11) | 15);
}

TEST_F(ItlTest, RotationByZeroCopiesWhereTheImagesOverlap)
{
    Picture source = gradient16(20, 10), destination(30, 30, 2, 0x33);
    // The same pivot in both images and no angle put source pixel (x, y) on destination pixel (x,
    // y). Nearest sampling covers the source's last row and column too.
    itlRotateImage(&source.image, &destination.image, 10, 5, 10, 5, 0.0f, ITL_NEAREST);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            if (x < 20 && y < 10) {
                ASSERT_EQ(destination.at16(x, y), source.at16(x, y));
            } else {
                ASSERT_EQ(destination.at16(x, y), 0x3333);
            }
        }
    }
}

// Rotation against a double-precision rotation of the destination offsets:
// within one pixel, and never written where the true source lies two pixels
// outside.
TEST_F(ItlTest, NearestRotationFollowsTheExactRotation)
{
    for (float angle : {30.0f, 90.0f, -135.0f, 200.0f}) {
        Picture source = gradient16(64, 48), destination(80, 80, 2, 0x00);
        // 0xFFFF marks untouched pixels. The 64 x 48 gradient cannot produce it, as its largest
        // value is 0x2F3F.
        for (uint8_t& b : destination.bytes) {
            b = 0xFF;
        }
        itlRotateImage(&source.image, &destination.image, 32, 24, 40, 40, angle, ITL_NEAREST);
        const double a = angle * 3.14159265358979 / 180.0;
        for (int32_t y = 0; y < 80; ++y) {
            for (int32_t x = 0; x < 80; ++x) {
                const double j = x - 40, i = y - 40;
                // The mapping runs from destination to source: the offset from the destination
                // pivot (40, 40) is rotated and added to the source pivot (32, 24). At 90 degrees,
                // pixel (40, 50) has j = 0, i = 10 and samples (22, 24).
                const double sx = 32 + std::cos(a) * j - std::sin(a) * i;
                const double sy = 24 + std::sin(a) * j + std::cos(a) * i;
                const uint16_t v = destination.at16(x, y);
                // Positions near the border fall in neither group and go unchecked, since rounding
                // may put them on either side of the edge.
                const bool inside = sx > 1 && sx < 62 && sy > 1 && sy < 46;
                const bool outside = sx < -1.5 || sx > 64.5 || sy < -1.5 || sy > 48.5;
                if (inside) {
                    ASSERT_LE(std::abs((v & 0xFF) - sx), 1.0) << angle << " " << x << "," << y;
                    ASSERT_LE(std::abs((v >> 8) - sy), 1.0) << angle << " " << x << "," << y;
                } else if (outside) {
                    ASSERT_EQ(v, 0xFFFF) << angle << " " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ItlTest, BilinearRotationBlendsAndSkipsTheLastRowAndColumn)
{
    Picture source(4, 4, 3, 0x80), destination(4, 4, 3, 0x01);
    itlRotateImage(&source.image, &destination.image, 0, 0, 0, 0, 0.0f, ITL_BILINEAR);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // A blend needs the neighbours to the right and below, which column 3 and row 3 lack,
            // so 3 x 3 pixels are written. Four equal samples of 0x80 blend to 0x80 again.
            ASSERT_EQ(destination.at24(x, y)[0], x < 3 && y < 3 ? 0x80 : 0x01) << x << "," << y;
        }
    }
}

TEST_F(ItlTest, TransformScalesAndNeverSamplesTheLastColumn)
{
    // The identity matrix halved maps destination offsets to half the source
    // offsets: a 2x enlargement about the centres.
    Picture source = gradient16(16, 16), destination(32, 32, 2);
    for (uint8_t& b : destination.bytes) {
        b = 0xFF;
    }
    // The matrix takes destination offsets to source offsets, so entries of 0.5 enlarge.
    const float half[4] = {0.5f, 0.0f, 0.0f, 0.5f};
    itlTransformImage(&source.image, &destination.image, 0, 0, 0, 0, half, ITL_NEAREST);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            // Column 28 maps to 14 and is drawn; column 29 maps to 14.5, rounds to 15, the last
            // source column, and stays untouched even with nearest sampling.
            const int32_t sx = (x + 1) / 2, sy = (y + 1) / 2;  // rounded half up
            if (sx < 15 && sy < 15) {
                ASSERT_EQ(destination.at16(x, y), source.at16(sx, sy)) << x << "," << y;
            } else {
                ASSERT_EQ(destination.at16(x, y), 0xFFFF) << x << "," << y;
            }
        }
    }
}

TEST_F(ItlTest, ScaleRotateEqualsTheTransformOfItsMatrix)
{
    Picture source = gradient24(50, 40), a(60, 60, 2), b(60, 60, 2);
    itlScaleRotateImage(&source.image, &a.image, 25, 20, 30, 30, 2.0f, 0.5f, 45.0f, ITL_BILINEAR);
    const float r = 45.0f * 3.1415925f / 180.0f;
    // This is the inverse mapping, so the scales divide: the first row by 2.0, the second by 0.5.
    // The images must match byte for byte, so the float arithmetic and the value of pi matter
    // here; a small change may move a sample.
    const float m[4] = {std::cos(r) / 2.0f, -std::sin(r) / 2.0f, std::sin(r) / 0.5f, std::cos(r) / 0.5f};
    itlTransformImage(&source.image, &b.image, 25, 20, 30, 30, m, ITL_BILINEAR);
    EXPECT_EQ(a.bytes, b.bytes);
    // Two blank images would also be equal, so the test requires that a fair number of bytes were
    // drawn.
    int written = 0;
    for (uint8_t v : a.bytes) {
        written += v != 0;
    }
    EXPECT_GT(written, 100);
}

TEST_F(ItlTest, AllocatesClearedImages)
{
    itlImage image;
    ASSERT_EQ(itlAllocateImage(&image, 30, 20, 3, 1), 1);
    EXPECT_EQ(image.size, 1800);
    // 30 * 20 * 3 = 1800 bytes, so index 1799 checks that clearing reaches the last one.
    EXPECT_EQ(static_cast<uint8_t*>(image.pixels)[1799], 0);
    itlDeallocateImage(&image);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.size, 0);
    // 65536 * 65536 * 2 is 2^33 bytes, too much for a 32-bit size, so the request must be refused
    // rather than wrap round.
    EXPECT_EQ(itlAllocateImage(&image, 65536, 65536, 2, 0), 0);
}

} // namespace
