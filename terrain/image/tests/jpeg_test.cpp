// The JPEG decoders against libjpeg called directly, their refusals, damaged
// streams and the TPG tile encoder's full buffer.
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tpgjpgsupport.h"
#include "terrain/image/tests/direct_decoders.h"
#include "terrain/image/tests/photo_fixture.h"

#include <gtest/gtest.h>

using namespace imagewriter;

namespace {

// Checks the JPEG decoders and the tile encoder on one 301 x 203 aerial picture that is encoded
// afresh for each test. The expected pixels come from libjpeg run directly through reference,
// whose flag chooses the photo settings or the tile settings, and they must match byte for byte.
// The same stream then goes in as a file, as a block in memory and as a tile. Later tests change
// the record, cut the stream or damage single bytes of it, and expect 0 from the call. After a
// file call, failed or not, the shared gJpgFileStream must be null again.
DirectImage reference(const Bytes& jpeg, unsigned denominator, bool photo)
{
    return direct_Jpeg(jpeg.data(), jpeg.size(), denominator, photo);
}

class JpegTest : public ::testing::Test {
protected:
    PhotoFolder folder_;
    // 301 x 203: neither a multiple of 8 nor of 2.
    Picture picture_ = Aerial(301, 203, 7);
    // Built from picture_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    Bytes jpeg_ = EncodeJpeg(picture_, 85);
};

TEST_F(JpegTest, DecodesLikeLibjpegAtEveryScale)
{
    const std::string path = folder_.Write("photo.jpg", jpeg_);
    for (int denominator : {1, 2, 4, 8}) {
        const DirectImage expected = reference(jpeg_, static_cast<unsigned>(denominator), true);
        // libjpeg rounds the scaled size up.
        EXPECT_EQ(expected.width, (301 + denominator - 1) / denominator);
        // The 16 extra bytes are counted in the capacity given to the decoder, so the check of the
        // first one below shows that it writes the image and no more, even where it has room.
        Bytes out(expected.pixels.size() + 16, 0xEE);
        // The record goes in with the unscaled size and comes back with the scaled one, 76 x 51 at
        // 1/4, so each pass needs a new one.
        JpegDecodeRecord file = {301, 203, 3, nullptr, 0, out.data(), static_cast<int32_t>(out.size())};
        const int decoded = denominator == 1 ? JpegFileDecompress(path.c_str(), &file)
                                             : JpegFileDecompressScale(path.c_str(), &file, 1, denominator);
        ASSERT_EQ(decoded, 1) << denominator;
        EXPECT_EQ(file.width, expected.width);
        EXPECT_EQ(file.height, expected.height);
        EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), out.begin())) << denominator;
        EXPECT_EQ(out[expected.pixels.size()], 0xEE);
        EXPECT_EQ(gJpgFileStream, nullptr);

        Bytes memory(expected.pixels.size());
        JpegDecodeRecord inMemory = {301, 203, 3, jpeg_.data(), static_cast<int32_t>(jpeg_.size()), memory.data(),
                                     static_cast<int32_t>(memory.size())};
        ASSERT_EQ(JpegMemDecompressScale(&inMemory, 1, denominator), 1);
        EXPECT_EQ(memory, expected.pixels);

        // The TPG tiles' settings: no block smoothing.
        const DirectImage tile = reference(jpeg_, static_cast<unsigned>(denominator), false);
        // Width and height go in as 0 because the tile form takes them from the stream. The memory
        // block is used again, so the decode has to replace all that the photo decode left there.
        JpegDecodeRecord tileRecord = {0, 0, 3, jpeg_.data(), static_cast<int32_t>(jpeg_.size()), memory.data(),
                                       static_cast<int32_t>(memory.size())};
        ASSERT_EQ(TJpegDecompressScale(&tileRecord, 1, denominator), 1);
        EXPECT_EQ(memory, tile.pixels);
    }
}

TEST_F(JpegTest, ReadsHeaders)
{
    const std::string path = folder_.Write("photo.jpeg", jpeg_);
    int32_t w = 0, h = 0, c = 0;
    ASSERT_EQ(JpegGetFileInfo(path.c_str(), &w, &h, &c), 1);
    EXPECT_EQ(w, 301);
    EXPECT_EQ(h, 203);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(gJpgFileStream, nullptr);
    EXPECT_EQ(JpegGetFileInfo((folder_.path() + "/missing.jpg").c_str(), &w, &h, &c), 0);

    // Reading a header needs no output, hence the null buffer with capacity 0.
    JpegDecodeRecord record = {0, 0, 0, jpeg_.data(), static_cast<int32_t>(jpeg_.size()), nullptr, 0};
    // Cleared so that the values left by the file form can't satisfy the checks of the memory
    // form.
    w = h = c = 0;
    ASSERT_EQ(JpegMemGetInfo(&record, &w, &h, &c), 1);
    EXPECT_EQ(w, 301);
    // This form answers in the record itself instead of through pointers.
    ASSERT_EQ(TJpegGetInfo(&record), 1);
    EXPECT_EQ(record.width, 301);
    EXPECT_EQ(record.height, 203);
    EXPECT_EQ(record.components, 3);
}

TEST_F(JpegTest, RefusesRecordsThatDoNotFit)
{
    const std::string path = folder_.Write("photo.jpg", jpeg_);
    Bytes out(301 * 203 * 3);
    const int32_t full = static_cast<int32_t>(out.size());
    // Each case changes one field of a record that would be accepted, so a refusal can only come
    // from that field.
    const struct {
        const char* what;
        JpegDecodeRecord record;
    } cases[] = {
        {"one component asked of three", {301, 203, 1, nullptr, 0, out.data(), full}},
        {"another width", {300, 203, 3, nullptr, 0, out.data(), full}},
        {"another height", {301, 204, 3, nullptr, 0, out.data(), full}},
        {"capacity a byte short", {301, 203, 3, nullptr, 0, out.data(), full - 1}},
    };
    for (const auto& c : cases) {
        JpegDecodeRecord record = c.record;
        EXPECT_EQ(JpegFileDecompress(path.c_str(), &record), 0) << c.what;
        EXPECT_EQ(gJpgFileStream, nullptr) << c.what;
    }
    // The scaled form refuses a scaled image that passes the capacity and
    // gives back nothing of it.
    JpegDecodeRecord small = {301, 203, 3, nullptr, 0, out.data(), 76 * 51 * 3 - 1};
    EXPECT_EQ(JpegFileDecompressScale(path.c_str(), &small, 1, 4), 0);
    // One byte more is enough. The record is the one just refused, so a refusal must leave it fit
    // for another call.
    small.capacity = 76 * 51 * 3;
    ASSERT_EQ(JpegFileDecompressScale(path.c_str(), &small, 1, 4), 1);
    EXPECT_EQ(small.width, 76);
    EXPECT_EQ(small.height, 51);
    JpegDecodeRecord grey = {0, 0, 1, jpeg_.data(), static_cast<int32_t>(jpeg_.size()), out.data(), full};
    EXPECT_EQ(JpegMemDecompressScale(&grey, 1, 2), 0);
}

TEST_F(JpegTest, TruncatedStreamEndsAtTheInsertedMarker)
{
    // Half the stream, in a block of exactly that size: the decoder gets the
    // end-of-image marker instead of reading past it, and the rows it has
    // are those of the whole stream.
    const size_t half = jpeg_.size() / 2;
    std::unique_ptr<uint8_t[]> data(new uint8_t[half]);
    std::memcpy(data.get(), jpeg_.data(), half);
    Bytes out(301 * 203 * 3);
    JpegDecodeRecord record = {301, 203, 3, data.get(), static_cast<int32_t>(half), out.data(),
                               static_cast<int32_t>(out.size())};
    ASSERT_EQ(JpegMemDecompress(&record), 1);
    const DirectImage whole = reference(jpeg_, 1, true);
    // Only the first 8 rows, 301 * 3 * 8 = 7224 bytes, are compared: they come well before the
    // cut, while the rows after it have no data to be decoded from.
    EXPECT_TRUE(std::equal(whole.pixels.begin(), whole.pixels.begin() + 301 * 3 * 8, out.begin()));
}

TEST_F(JpegTest, DamagedStreamsAreRefusedWithoutEndingTheProcess)
{
    Bytes badMarker = jpeg_;
    badMarker[1] = 0x01;  // no start-of-image marker
    Bytes badTable = jpeg_;
    for (size_t i = 0; i + 1 < badTable.size(); ++i) {
        if (badTable[i] == 0xFF && badTable[i + 1] == 0xC4) {
            // The marker's two bytes are followed by two bytes of segment length, so the table's
            // class and id stand at i + 4.
            badTable[i + 4] = 0x7F;  // a Huffman table class and id that do not exist
            break;
        }
    }
    Bytes wrongFrame = jpeg_;
    for (size_t i = 0; i + 1 < wrongFrame.size(); ++i) {
        if (wrongFrame[i] == 0xFF && wrongFrame[i + 1] == 0xC0) {
            // In a frame header too the length takes two bytes after the marker, which puts the
            // sample precision at i + 4.
            wrongFrame[i + 4] = 12;  // 12-bit samples
            break;
        }
    }
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"start of image only", {0xFF, 0xD8}},
        {"garbage", Bytes(500, 0x5A)},
        {"header cut", Bytes(jpeg_.begin(), jpeg_.begin() + 100)},
        {"bad marker", badMarker},
        {"bad Huffman table", badTable},
        {"12-bit frame", wrongFrame},
    };
    // Large enough for the whole picture, so no refusal below can be blamed on the capacity.
    Bytes out(301 * 203 * 3);
    for (const auto& c : cases) {
        const std::string path = folder_.Write("damaged.jpg", c.bytes);
        const JpegDecodeRecord record = {301, 203, 3, c.bytes.data(), static_cast<int32_t>(c.bytes.size()),
                                         out.data(), static_cast<int32_t>(out.size())};
        // Every call gets its own copy, as a decoder may change the record before it gives up.
        JpegDecodeRecord r = record;
        // libjpeg's standard error handler exits the process. Getting 0 back here shows that the
        // error was turned into a return value.
        EXPECT_EQ(JpegMemDecompress(&r), 0) << c.what;
        r = record;
        EXPECT_EQ(TJpegDecompressScale(&r, 1, 2), 0) << c.what;
        r = record;
        EXPECT_EQ(JpegFileDecompress(path.c_str(), &r), 0) << c.what;
        EXPECT_EQ(gJpgFileStream, nullptr) << c.what;
    }
}

TEST_F(JpegTest, EncoderRefusesAFullBufferAndRoundTrips)
{
    Bytes out(64);
    // The length starts at -1, so finding 0 afterwards proves that the encoder set it on refusal.
    JpegEncodeRecord small = {301, 203, 3, 90, picture_.pixels.data(), out.data(), 64, -1};
    EXPECT_EQ(TJpegCompress(&small), 0);
    EXPECT_EQ(small.length, 0);

    JpegEncodeRecord empty = {0, 203, 3, 90, picture_.pixels.data(), out.data(), 64, -1};
    EXPECT_EQ(TJpegCompress(&empty), 0);

    Bytes big(301 * 203 * 3);
    JpegEncodeRecord record = {301, 203, 3, 90, picture_.pixels.data(), big.data(), static_cast<int32_t>(big.size()), 0};
    ASSERT_EQ(TJpegCompress(&record), 1);
    ASSERT_GT(record.length, 100);
    Bytes pixels(301 * 203 * 3);
    // The encoder's length, not the buffer's size, is what bounds the stream for the decoder.
    JpegDecodeRecord decode = {301, 203, 3, big.data(), record.length, pixels.data(), static_cast<int32_t>(pixels.size())};
    ASSERT_EQ(TJpegDecompress(&decode), 1);
    double difference = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        difference += std::abs(pixels[i] - picture_.pixels[i]);
    }
    // JPEG loses detail, so the round trip is judged by the mean difference per sample, which must
    // stay below 6 of 255.
    EXPECT_LT(difference / static_cast<double>(pixels.size()), 6.0);
}

} // namespace
