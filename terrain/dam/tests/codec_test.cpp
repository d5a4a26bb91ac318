// The tile codecs in memory: JPEG through JpegSupport (scaled in eighths to
// the destination's width), JPEG 2000 through the kit (whole images at a
// reduction, within the destination), and zlib.
#include "terrain/dam/jp2_codec.h"
#include "terrain/dam/jpeg_support.h"
#include "terrain/dam/zipper.h"
#include "tools/imagewriter/imagewriter.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <vector>

using imagewriter::Bytes;
using imagewriter::Picture;

namespace {

// Returns the mean absolute byte difference: {10, 20} against {13, 16} gives (3 + 4) / 2 = 3.5. n
// must not be 0, or the result is 0 / 0, a NaN that fails each EXPECT_LT.
double MeanDifference(const uint8_t* a, const uint8_t* b, size_t n)
{
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += std::abs(int{a[i]} - int{b[i]});
    }
    return sum / static_cast<double>(n);
}

// Builds a decode request that borrows both buffers, so stream and out must outlive it and out
// must not be resized before the call. Capacity is taken from out.size(); a test with guard bytes
// in out has to lower it afterwards.
JpegSupport::JpegRequest Request(const Bytes& stream, int32_t width, int32_t height, int32_t components,
                                 std::vector<uint8_t>& out)
{
    return {width, height, components, 0, stream.data(), static_cast<int32_t>(stream.size()),
            out.data(), static_cast<int32_t>(out.size()), 0};
}

TEST(JpegSupportTest, CompressedTexturesDecodeBack)
{
    for (int32_t components : {3, 1}) {
        SCOPED_TRACE(components);
        Picture picture = imagewriter::Aerial(64, 48, 4);
        if (components == 1) {
            Bytes grey;
            // The grey picture is the second component of each three-byte pixel, so it has 64 * 48
            // = 3072 bytes.
            for (size_t i = 0; i < picture.pixels.size(); i += 3) {
                grey.push_back(picture.pixels[i + 1]);
            }
            picture = {64, 48, 1, grey};
        }
        std::vector<uint8_t> stream(64 * 48 * 3 + 2048);
        // Here the roles are swapped against Request(): the pixels are the source and stream, with
        // its size as capacity, is the destination.
        JpegSupport::JpegRequest c = {64, 48, components, 92, picture.pixels.data(), 0, stream.data(),
                                      static_cast<int32_t>(stream.size()), 0};
        ASSERT_EQ(JpegSupport::JpegCompress(&c), 1);
        ASSERT_GT(c.produced, 100);
        // Only the first c.produced bytes are the JPEG; the rest of the buffer is slack and must
        // not reach the decoder.
        const Bytes jpeg(stream.begin(), stream.begin() + c.produced);
        std::vector<uint8_t> none;
        // Zero dimensions and an empty output go in, so the values checked below can only come
        // from the stream's header.
        JpegSupport::JpegRequest info = Request(jpeg, 0, 0, 0, none);
        ASSERT_EQ(JpegSupport::JpegGetInfo(&info), 1);
        EXPECT_EQ(info.width, 64);
        EXPECT_EQ(info.height, 48);
        EXPECT_EQ(info.components, components);
        std::vector<uint8_t> out(picture.pixels.size());
        JpegSupport::JpegRequest d = Request(jpeg, 64, 48, components, out);
        ASSERT_EQ(JpegSupport::JpegDecompress(&d), 1);
        // JPEG is lossy, so the round trip is held to a mean error below 6 levels instead of
        // equality.
        EXPECT_LT(MeanDifference(out.data(), picture.pixels.data(), out.size()), 6.0);
    }
}

// The output is scaled in eighths of the stream's size: the destination's
// width must be one of them, and the scaled height must fit.
TEST(JpegSupportTest, DecodesOnlyIntoDestinationsThatHoldTheScaledImage)
{
    const Picture picture = imagewriter::Aerial(64, 48, 2);
    const Bytes jpeg = imagewriter::EncodeJpeg(picture, 90);
    // Of the 64 pixel source, widths 8, 16, 24 and so on are valid: 40 is 5/8 and gives 48 * 5 / 8
    // = 30 rows, while 33 falls between 4/8 and 5/8. The explicit capacity, 9215, is one byte
    // short of the 9216 a full-size decode needs.
    const struct {
        int32_t width, height, components;
        int32_t capacity;  // 0: width x height x components
        int result;
    } cases[] = {
        {64, 48, 3, 0, 1},
        {32, 24, 3, 0, 1},            // 1/2
        {8, 6, 3, 0, 1},              // 1/8
        {40, 30, 3, 0, 1},            // 5/8
        {32, 30, 3, 0, 1},            // higher than the 24 rows it gets
        {33, 25, 3, 0, 0},            // no eighth is 33 wide
        {32, 20, 3, 0, 0},            // 24 rows into 20
        {64, 48, 1, 0, 0},            // components differ
        {64, 48, 3, 64 * 48 * 3 - 1, 0},
        {0, 48, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.components);
        const int32_t capacity = c.capacity != 0 ? c.capacity : c.width * c.height * c.components;
        // 64 guard bytes follow the stated capacity, so an overrun shows up as a changed 0xA5 and
        // still lands in memory the test owns. For width 0 the capacity is 0 and the buffer is
        // guard bytes alone.
        std::vector<uint8_t> out(static_cast<size_t>(capacity) + 64, 0xA5);
        JpegSupport::JpegRequest d = Request(jpeg, c.width, c.height, c.components, out);
        // Request() counted the guard bytes as capacity; without this line the decoder would be
        // allowed to write into them.
        d.capacity = capacity;
        EXPECT_EQ(JpegSupport::JpegDecompress(&d), c.result);
        // Nothing past the capacity, nothing at all on refusal.
        for (size_t i = static_cast<size_t>(capacity); i < out.size(); ++i) {
            ASSERT_EQ(out[i], 0xA5) << i;
        }
        // A refusal has to come before the first output byte, so the destination keeps its filling
        // from start to end.
        if (c.result == 0) {
            for (size_t i = 0; i < static_cast<size_t>(capacity); ++i) {
                ASSERT_EQ(out[i], 0xA5) << i;
            }
        }
    }
    // Half size: each pixel near the mean of its 2 x 2 block.
    std::vector<uint8_t> half(32 * 24 * 3);
    JpegSupport::JpegRequest d = Request(jpeg, 32, 24, 3, half);
    ASSERT_EQ(JpegSupport::JpegDecompress(&d), 1);
    std::vector<uint8_t> mean(half.size());
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            for (int32_t k = 0; k < 3; ++k) {
                int sum = 0;
                for (int32_t dy = 0; dy < 2; ++dy) {
                    for (int32_t dx = 0; dx < 2; ++dx) {
                        // Source rows are 64 pixels of 3 bytes: for x = 1, y = 1, k = 0 the
                        // block's first sample is at (2 * 64 + 2) * 3 = 390.
                        sum += picture.pixels[static_cast<size_t>(((2 * y + dy) * 64 + 2 * x + dx) * 3 + k)];
                    }
                }
                // Four samples sum to at most 1020, and the division truncates, so the mean may be
                // up to 0.75 low, well inside the tolerance of 8 below.
                mean[static_cast<size_t>((y * 32 + x) * 3 + k)] = static_cast<uint8_t>(sum / 4);
            }
        }
    }
    EXPECT_LT(MeanDifference(half.data(), mean.data(), half.size()), 8.0);
}

TEST(JpegSupportTest, DamagedStreamsAndRefusedEncodesReturnZero)
{
    const Bytes jpeg = imagewriter::EncodeJpeg(imagewriter::Aerial(48, 32, 1), 80);
    std::vector<uint8_t> out(48 * 32 * 3);
    const Bytes garbage(300, 0x5A);
    JpegSupport::JpegRequest d = Request(garbage, 48, 32, 3, out);
    EXPECT_EQ(JpegSupport::JpegDecompress(&d), 0);
    EXPECT_EQ(JpegSupport::JpegGetInfo(&d), 0);
    // Cut short, the stream ends in the source's end-of-image marker.
    const Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
    d = Request(cut, 48, 32, 3, out);
    // The result is left unchecked because a truncated stream may either decode or be refused; the
    // call only has to return.
    JpegSupport::JpegDecompress(&d);
    d = Request(Bytes{}, 48, 32, 3, out);
    EXPECT_EQ(JpegSupport::JpegDecompress(&d), 0);

    const Picture picture = imagewriter::Aerial(16, 16, 1);
    std::vector<uint8_t> small(40);
    // Each entry breaks one condition: no width, no height, no components, an unsupported count of
    // 2, and 40 bytes of room for the output.
    const struct {
        int32_t width, height, components, capacity;
    } refused[] = {{0, 16, 3, 4096}, {16, 0, 3, 4096}, {16, 16, 0, 4096}, {16, 16, 2, 4096}, {16, 16, 3, 40}};
    for (const auto& r : refused) {
        std::vector<uint8_t> dest(static_cast<size_t>(r.capacity));
        // produced starts at -1, so the 0 expected below proves that the refusal itself reset it.
        JpegSupport::JpegRequest c = {r.width, r.height, r.components, 90, picture.pixels.data(), 0, dest.data(),
                                      r.capacity, -1};
        EXPECT_EQ(JpegSupport::JpegCompress(&c), 0) << r.width << " " << r.height << " " << r.components;
        EXPECT_EQ(c.produced, 0);
    }
}

// Jp2_DecodeImage leaves its decoder open in the global gJp2Handle and Jp2_GetImage ends it, on
// failure too. Checking the handle after each test keeps a decoder left open from carrying over
// into the next one.
class Jp2CodecTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(gJp2Handle, nullptr); }
};

TEST_F(Jp2CodecTest, WholeImagesDecodeAtEachReduction)
{
    const Picture picture = imagewriter::Aerial(65, 49, 3);
    imagewriter::Jp2Options options;
    options.rate = 0;  // lossless
    options.levels = 4;
    const Bytes stream = imagewriter::EncodeJp2(picture, options);
    for (int32_t reduction : {1, 2, 4}) {
        SCOPED_TRACE(reduction);
        // Reduced sizes round up, which the odd 65 x 49 exposes: reduction 2 gives 33 x 25 and
        // reduction 4 gives 17 x 13.
        const int32_t w = (65 + reduction - 1) / reduction, h = (49 + reduction - 1) / reduction;
        const size_t size = static_cast<size_t>(w) * h * 3;
        // Two decodes over different fillings: every byte written, none past.
        std::vector<uint8_t> outputs[2];
        // A byte the decoder skipped would stay 0x00 in one output and 0xFF in the other, and the
        // comparison after the loop would fail. The stream is opened anew in each round because
        // Jp2_GetImage closes it.
        for (int fill = 0; fill < 2; ++fill) {
            int32_t width = 0, height = 0;
            ASSERT_EQ(Jp2_DecodeImage(stream.data(), static_cast<int32_t>(stream.size()), &width, &height), 1);
            // The size reported is that of the full image; the reduction is not known until
            // Jp2_GetImage.
            EXPECT_EQ(width, 65);
            EXPECT_EQ(height, 49);
            EXPECT_EQ(gJp2Output.bytesPerPixel, 3);
            std::vector<uint8_t>& out = outputs[fill];
            out.assign(size + 32, fill == 0 ? 0x00 : 0xFF);
            ASSERT_EQ(Jp2_GetImage(out.data(), reduction, static_cast<int32_t>(size)), 1);
            EXPECT_EQ(gJp2Handle, nullptr);
            for (size_t i = size; i < out.size(); ++i) {
                ASSERT_EQ(out[i], fill == 0 ? 0x00 : 0xFF);
            }
            // The guard bytes differ between the two fillings, so they are cut off before the
            // outputs are compared.
            out.resize(size);
        }
        EXPECT_EQ(outputs[0], outputs[1]);
        // Only the unreduced lossless decode can equal the source byte for byte.
        if (reduction == 1) {
            EXPECT_EQ(outputs[0], picture.pixels);
        }
    }
}

TEST_F(Jp2CodecTest, ADestinationTooSmallTakesTheRowsItHolds)
{
    const Picture picture = imagewriter::Aerial(40, 30, 5);
    imagewriter::Jp2Options options;
    options.rate = 0;
    options.levels = 3;
    const Bytes stream = imagewriter::EncodeJp2(picture, options);
    int32_t width = 0, height = 0;
    ASSERT_EQ(Jp2_DecodeImage(stream.data(), static_cast<int32_t>(stream.size()), &width, &height), 1);
    // Ten rows and a half.
    const size_t capacity = 40 * 3 * 10 + 60;
    // The buffer holds the full image, so a decoder that ignored the smaller capacity would be
    // caught by the filling rather than write out of bounds.
    std::vector<uint8_t> out(40 * 30 * 3, 0xEE);
    ASSERT_EQ(Jp2_GetImage(out.data(), 1, static_cast<int32_t>(capacity)), 1);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 40 * 3 * 10, picture.pixels.begin()));
    // A row is 120 bytes and the capacity 1260, so ten rows fit. The check starts at byte 1200,
    // not 1260: the half row that would still fit must not be written either.
    for (size_t i = 40 * 3 * 10; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0xEE) << i;
    }
}

TEST_F(Jp2CodecTest, FailuresLeaveNoDecoderOpen)
{
    const Bytes garbage(200, 0x33);
    int32_t width = -1, height = -1;
    EXPECT_EQ(Jp2_DecodeImage(garbage.data(), static_cast<int32_t>(garbage.size()), &width, &height), 0);
    EXPECT_EQ(gJp2Handle, nullptr);
    std::vector<uint8_t> out(64);
    // With no decoder open after the failed start, there is no image to fetch.
    EXPECT_EQ(Jp2_GetImage(out.data(), 1, 64), 0);
    imagewriter::Jp2Options options;
    options.levels = 2;
    const Bytes stream = imagewriter::EncodeJp2(imagewriter::Aerial(16, 16, 1), options);
    ASSERT_EQ(Jp2_DecodeImage(stream.data(), static_cast<int32_t>(stream.size()), &width, &height), 1);
    EXPECT_EQ(Jp2_GetImage(out.data(), 3, 64), 0);  // not a power of two
    // The refused call above also closed the decoder, so the stream has to be opened again for the
    // null destination.
    ASSERT_EQ(Jp2_DecodeImage(stream.data(), static_cast<int32_t>(stream.size()), &width, &height), 1);
    EXPECT_EQ(Jp2_GetImage(nullptr, 1, 64), 0);
    // Cut short: refused at the start or in the decode, ended either way.
    const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    // Either result is accepted; what counts is the fixture's check that no handle remains. If the
    // start succeeds, Jp2_GetImage must be called, since it is what closes the decoder.
    if (Jp2_DecodeImage(cut.data(), static_cast<int32_t>(cut.size()), &width, &height) == 1) {
        std::vector<uint8_t> all(16 * 16 * 3);
        Jp2_GetImage(all.data(), 1, static_cast<int32_t>(all.size()));
    }
}

TEST(Jp2Callbacks, ReadsStayInTheStreamAndWritesInTheRecord)
{
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    LwMemInput input = {6, data};
    uint8_t to[8];
    std::fill(std::begin(to), std::end(to), 0xCC);
    // Arguments are destination, offset, count and input: three bytes from offset 2 are 3, 4, 5,
    // and to[3] keeps its filling.
    EXPECT_EQ(Lura_Decomp_Read(to, 2, 3, &input), 3);
    EXPECT_EQ(to[0], 3);
    EXPECT_EQ(to[3], 0xCC);
    // Only two bytes remain at offset 4. The return value counts those, and the other six of the
    // eight requested are zeroed.
    EXPECT_EQ(Lura_Decomp_Read(to, 4, 8, &input), 2);
    EXPECT_EQ(to[0], 5);
    EXPECT_EQ(to[1], 6);
    EXPECT_EQ(to[2], 0);
    EXPECT_EQ(to[7], 0);
    EXPECT_EQ(Lura_Decomp_Read(to, 6, 2, &input), 0);
    EXPECT_EQ(Lura_Decomp_Read(to, 0, 2, nullptr), 0);

    uint8_t pixels[2 * 2 * 3];
    std::fill(std::begin(pixels), std::end(pixels), 0);
    LwOutput output = {2, 2, 3, pixels};
    const uint8_t samples[4] = {10, 20, 30, 40};
    // Arguments after the samples are component, row, first column and count; the byte written is
    // at (width * row + column) * 3 + component.
    EXPECT_EQ(Lura_Decomp_Write(samples, 1, 1, 0, 2, &output), 0);
    EXPECT_EQ(pixels[(2 * 1 + 0) * 3 + 1], 10);
    EXPECT_EQ(pixels[(2 * 1 + 1) * 3 + 1], 20);
    // Past the row, past the rows, past the components: dropped.
    EXPECT_EQ(Lura_Decomp_Write(samples, 0, 0, 1, 4, &output), 0);
    // From column 1 of a two-pixel row only the first of four samples fits. pixels[6] starts the
    // next row and would change if the write ran on.
    EXPECT_EQ(pixels[3], 10);
    EXPECT_EQ(pixels[6], 0);
    // Samples outside the image are dropped with a normal 0; only a missing record, below, gives
    // an error code.
    EXPECT_EQ(Lura_Decomp_Write(samples, 0, 2, 0, 1, &output), 0);
    EXPECT_EQ(Lura_Decomp_Write(samples, 3, 0, 0, 1, &output), 0);
    EXPECT_EQ(Lura_Decomp_Write(samples, 0, 0, 0, 1, nullptr), -3);
    int nonZero = 0;
    for (uint8_t p : pixels) {
        nonZero += p != 0 ? 1 : 0;
    }
    // Two samples from the first write and one from the second; more would mean that a dropped
    // sample landed somewhere.
    EXPECT_EQ(nonZero, 3);
    void* p = Lura_Malloc(16, nullptr);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(Lura_Free(p, nullptr), 0);
}

TEST(ZipperTest, BlocksCompressAndInflateWithinTheirCapacity)
{
    std::vector<uint8_t> block(4096);
    for (size_t i = 0; i < block.size(); ++i) {
        // The values repeat every 13 bytes, so the block is certain to shrink.
        block[i] = static_cast<uint8_t>((i * 7) % 13);
    }
    std::vector<uint8_t> packed(5000);
    // The size argument works both ways: capacity going in, bytes produced coming out. It
    // therefore has to be set before each call.
    uint32_t n = static_cast<uint32_t>(packed.size());
    ASSERT_EQ(Zipper_EncodeData(block.data(), 4096, packed.data(), &n, 9), Z_OK);
    EXPECT_LT(n, 4096u);
    std::vector<uint8_t> back(4096 + 16, 0x77);
    uint32_t m = 4096;
    ASSERT_EQ(Zipper_DecodeData(packed.data(), n, back.data(), &m), Z_OK);
    EXPECT_EQ(m, 4096u);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), back.begin()));
    EXPECT_EQ(back[4096], 0x77);
    uint32_t small = 1000;
    EXPECT_EQ(Zipper_DecodeData(packed.data(), n, back.data(), &small), Z_BUF_ERROR);
    // back still holds the block from the first decode, so only the guard byte can reveal an
    // overrun here.
    EXPECT_EQ(back[4096], 0x77);
    const std::vector<uint8_t> garbage(50, 0x42);
    m = 4096;
    // A zlib header read as a 16-bit number must be a multiple of 31; 0x4242 is 16962, which
    // leaves 5, so the data is rejected at once.
    EXPECT_EQ(Zipper_DecodeData(garbage.data(), 50, back.data(), &m), Z_DATA_ERROR);
    // Four bytes cannot hold even the 2-byte header and 4-byte checksum of a zlib stream.
    uint32_t tiny = 4;
    EXPECT_EQ(Zipper_EncodeData(block.data(), 4096, packed.data(), &tiny, 9), Z_BUF_ERROR);
}

} // namespace
