// Compressed map records inflated into the shared buffer: good records,
// damaged ones (null, the length untouched), the 3 MiB bound.
#include "road/mapreader/MapData.h"
#include "road/mapreader/MapRecord.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

// The records inflate into the work buffer of an open map.
class MapRecord : public themetest::ThemeTest {};

// Repeatable filler that deflates well but not to almost nothing: every seventh byte, from index
// 0, is the top byte of a generator with a fixed start value, the others step up once per 64 bytes
// and wrap after 255. Index 130 gives 130 / 64 = 2.
std::vector<uint8_t> record(size_t size)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? state >> 24 : i / 64);
    }
    return bytes;
}

// compressBound gives the worst case, so compress2 has room enough; it then stores the real size
// in size, and the vector is cut to that.
std::vector<uint8_t> compressed(const std::vector<uint8_t>& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

TEST_F(MapRecord, InflatesIntoTheSharedBuffer)
{
    // The last size fills the work buffer to its final byte.
    for (size_t size : {size_t{1}, size_t{5000}, size_t{200000}, size_t{MapWorkBuffer2Size}}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> plain = record(size);
        const std::vector<uint8_t> packed = compressed(plain);
        // Goes in as the capacity and comes back as the number of bytes produced.
        uint32_t length = static_cast<uint32_t>(size);
        uint8_t* out = decompress_record(static_cast<uint32_t>(packed.size()), packed.data(), &length);
        ASSERT_EQ(out, MapWorkBuffer2);
        ASSERT_EQ(length, size);
        EXPECT_EQ(std::memcmp(out, plain.data(), size), 0);
    }
}

TEST_F(MapRecord, ProducedLengthBelowTheCapacity)
{
    const std::vector<uint8_t> plain = record(3000);
    const std::vector<uint8_t> packed = compressed(plain);
    uint32_t length = MapWorkBuffer2Size;
    ASSERT_EQ(decompress_record(static_cast<uint32_t>(packed.size()), packed.data(), &length), MapWorkBuffer2);
    EXPECT_EQ(length, 3000u);
}

TEST_F(MapRecord, DamagedRecordsGiveNull)
{
    const std::vector<uint8_t> plain = record(20000);
    const std::vector<uint8_t> packed = compressed(plain);
    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));  // truncated
    damaged.emplace_back(packed.begin(), packed.end() - 1);  // its check value cut
    // Bytes 0 and 1 are the zlib header, the next two positions lie in the deflated data and the
    // last but one byte belongs to the four-byte Adler-32 check value, so one flipped bit is tried
    // in each part of the stream.
    for (size_t at : {size_t{0}, size_t{1}, packed.size() / 3, packed.size() / 2, packed.size() - 2}) {
        std::vector<uint8_t> flipped = packed;
        flipped[at] ^= 0x10;
        damaged.push_back(flipped);
    }
    // The low four bits of 0x5A are 10, where a zlib header needs 8 for deflate.
    damaged.push_back(std::vector<uint8_t>(64, 0x5A));  // no zlib stream at all
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        uint32_t length = 20000;
        EXPECT_EQ(decompress_record(static_cast<uint32_t>(damaged[i].size()), damaged[i].data(), &length), nullptr);
        EXPECT_EQ(length, 20000u);
    }
    // Larger than the capacity the caller gives.
    uint32_t length = 19999;
    // The capacity is one byte short of the 20000 that the record inflates to.
    EXPECT_EQ(decompress_record(static_cast<uint32_t>(packed.size()), packed.data(), &length), nullptr);
    EXPECT_EQ(length, 19999u);
    // A record larger than the buffer, the buffer's size as capacity.
    const std::vector<uint8_t> large = compressed(record(MapWorkBuffer2Size + 1));
    length = MapWorkBuffer2Size;
    EXPECT_EQ(decompress_record(static_cast<uint32_t>(large.size()), large.data(), &length), nullptr);
}

TEST_F(MapRecord, NullDataOrClosedMapData)
{
    uint32_t length = 10;
    EXPECT_EQ(decompress_record(10, nullptr, &length), nullptr);
    EXPECT_EQ(length, 10u);
    const std::vector<uint8_t> packed = compressed(record(10));
    EXPECT_EQ(decompress_record(static_cast<uint32_t>(packed.size()), packed.data(), nullptr), nullptr);
    // Closing the map takes the work buffer away, so even a good record with a valid length has
    // nowhere to go.
    Map().Close();
    ASSERT_EQ(MapWorkBuffer2, nullptr);
    EXPECT_EQ(decompress_record(static_cast<uint32_t>(packed.size()), packed.data(), &length), nullptr);
    EXPECT_EQ(length, 10u);
}

}  // namespace
