// Shape blobs and long shape blobs decoded in place, from blobs written
// byte by byte; the long blob's part count may lie unaligned.
#include "road/mapreader/ShapeBlob.h"
#include "road/mapreader/tests/shape_blob_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using shapeblob::Part;

// Copied with memcpy since the long blob test reads at odd addresses, where dereferencing an
// int32_t pointer would be undefined.
int32_t read32(const void* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

TEST(ShapeBlob, PartsAndPoints)
{
    struct Case {
        std::vector<Part> parts;
        int32_t total;
    } cases[] = {
        {{}, 0},
        {{{{1, 2}, {3, 4}}}, 2},
        {{{{1, 1}, {2, 2}, {3, 3}}, {{4, 4}, {5, 5}}, {{-6, -7}}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts.size());
        const std::vector<uint8_t> blob = shapeblob::shape(c.parts);
        // No case expects 99 or -1, so an output left unwritten shows even for the empty shape,
        // whose expected values are both 0.
        uint8_t parts = 99;
        int32_t total = -1;
        const int32_t* counts = nullptr;
        const tagVERTEX* points = nullptr;
        decode_shape(blob.data(), &parts, &total, &counts, &points);
        EXPECT_EQ(parts, c.parts.size());
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(counts), blob.data() + 4);
        // The points start after the 4-byte header and one 4-byte count per part, so at byte 16
        // for three parts. With no parts both pointers equal the blob's end and are only compared,
        // not read.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(points), blob.data() + 4 + 4 * c.parts.size());
        // The points of all parts lie in one run without gaps, so a single pointer walks across
        // the part boundaries.
        const tagVERTEX* point = points;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(counts[i], static_cast<int32_t>(c.parts[i].size()));
            for (const shapeblob::Point& expected : c.parts[i]) {
                EXPECT_EQ(point->x, expected.x);
                EXPECT_EQ(point->y, expected.y);
                ++point;
            }
        }
    }
}

TEST(ShapeBlob, SecondPartFollowsTheFirst)
{
    const std::vector<Part> parts = {{{10, 11}, {12, 13}, {14, 15}}, {{20, 21}, {22, 23}}};
    const std::vector<uint8_t> blob = shapeblob::shape(parts);
    uint8_t n = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(blob.data(), &n, &total, &counts, &points);
    EXPECT_EQ(total, 5);
    // 4 header bytes and two 4-byte counts put the points at byte 12. The first part holds three
    // points, so points[3] begins the second.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(points), blob.data() + 12);
    EXPECT_EQ(points[3].x, 20);
    EXPECT_EQ(points[3].y, 21);
}

TEST(ShapeBlob, NullBlobWritesNothing)
{
    uint8_t n = 7;
    int32_t total = 7;
    // Pointing at a local gives counts a known non-null value, so a decoder that cleared the
    // pointer would be noticed as well as one that moved it.
    const int32_t* counts = &total;
    const tagVERTEX* points = nullptr;
    decode_shape(nullptr, &n, &total, &counts, &points);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(counts, &total);
    uint8_t flag = 7;
    int32_t partCount = 7;
    const int32_t* box = &partCount;
    decode_long_shape(nullptr, &flag, &partCount, &total, &counts, &box);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(partCount, 7);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(box, &partCount);
}

// The long blob placed at every offset of a word: its part count is read
// byte by byte, the point counts add to the caller's total, and the last
// pointer finds the bounding box with the points 16 bytes later.
TEST(ShapeBlob, LongShapeAtAnyAlignment)
{
    // x runs from -5 to 31 and y from -9 to 40, with each extreme in a different point, so swapped
    // or partly updated box fields would not match.
    const std::vector<Part> parts = {{{-5, 8}, {7, -9}, {1, 1}}, {{30, 2}, {31, 3}}, {{0, 40}}};
    const std::vector<uint8_t> blob = shapeblob::longShape(0xA5, parts);
    for (size_t shift = 0; shift < 4; ++shift) {
        SCOPED_TRACE(shift);
        // The filler bytes push the blob 0 to 3 bytes past the vector's aligned start, which
        // covers each remainder modulo 4.
        std::vector<uint8_t> memory(shift, 0xCC);
        memory.insert(memory.end(), blob.begin(), blob.end());
        const uint8_t* at = memory.data() + shift;
        uint8_t flag = 0;
        int32_t partCount = 0;
        // The total is an input too: 100 plus 3 + 2 + 1 points gives the 106 expected below.
        int32_t total = 100;
        const int32_t* counts = nullptr;
        const int32_t* box = nullptr;
        decode_long_shape(at, &flag, &partCount, &total, &counts, &box);
        EXPECT_EQ(flag, 0xA5);
        EXPECT_EQ(partCount, 3);
        EXPECT_EQ(total, 106) << "added to what the caller set";
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(counts), at + 8);
        // The box starts at byte 20, after 8 header bytes and three counts. This one is an ASSERT
        // because the reads below go through the pointer.
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(box), at + 8 + 12);
        EXPECT_EQ(read32(counts + 1), 2);
        EXPECT_EQ(read32(box + 0), -5);
        EXPECT_EQ(read32(box + 1), -9);
        EXPECT_EQ(read32(box + 2), 31);
        EXPECT_EQ(read32(box + 3), 40);
        EXPECT_EQ(read32(box + 4), -5) << "the first point follows the box";
        // Four box values and five earlier points of two values each come first, so index 15 is
        // the sixth point's y.
        EXPECT_EQ(read32(box + 4 + 2 * 5 + 1), 40) << "the last point's y";
    }
}

}  // namespace
