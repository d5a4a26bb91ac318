// Compressed map records from the card: the capacity the caller expects
// (within the shared buffer, as the readers bound it), a point and the zlib
// stream. The record inflates into the shared buffer or fails with the
// length untouched; an inflated record that holds a whole shape blob or
// long shape blob is decoded in place and measured with the geometry
// functions, whatever its coordinates.
#include "fuzz/fuzz_road_map.h"
#include "fuzz/fuzz_support.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/MapRecord.h"
#include "road/mapreader/ShapeBlob.h"

#include <cstring>

namespace {

int32_t read32(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

tagVERTEX pointAt(const uint8_t* p)
{
    tagVERTEX v = {};
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The points that n counts starting at `counts` announce, when they are
// all non-negative and the points fit in the `room` bytes that follow.
bool pointsFit(const uint8_t* counts, int64_t n, size_t room, int64_t* total)
{
    *total = 0;
    for (int64_t i = 0; i < n; ++i) {
        const int32_t count = read32(counts + 4 * i);
        if (count < 0) {
            return false;
        }
        *total += count;
    }
    return *total <= static_cast<int64_t>(room / sizeof(tagVERTEX));
}

// Every segment of the points through the segment and point functions.
void measurePoints(const uint8_t* points, int64_t total, const tagVERTEX& p)
{
    for (int64_t i = 1; i < total && i < 4096; ++i) {
        const tagVERTEX a = pointAt(points + 8 * (i - 1));
        const tagVERTEX b = pointAt(points + 8 * i);
        const float d = segment_distance(&p, &a, &b);
        fuzz_Require(!(d < 0.0f), "a negative segment distance");
        point_on_segment(a.x, a.y, b.x, b.y, p.x, p.y);
        line_crosses_segment(a.x, a.y, b.x, b.y, p.x, p.y, a.x, b.y);
        line_angle(a.x, a.y, b.x, b.y, static_cast<uint8_t>(i & 1));
        tagVERTEX turned = {};
        rotate_point(&turned, b.x, b.y, a.x, p.x, p.y);
        tagMAPRECT box = {};
        if (rect_around_point(a.x, a.y, b.x, &box)) {
            fuzz_Require(box.left <= box.right && box.bottom <= box.top, "a rectangle turned inside out");
        }
    }
}

void measureShape(const uint8_t* record, uint32_t length, const tagVERTEX& p)
{
    if (length < 4) {
        return;
    }
    const int64_t parts = record[0];
    const size_t header = 4 + 4 * static_cast<size_t>(parts);
    int64_t total = 0;
    if (header <= length && pointsFit(record + 4, parts, length - header, &total)) {
        uint8_t partCount = 0;
        int32_t decodedTotal = -1;
        const int32_t* counts = nullptr;
        const tagVERTEX* points = nullptr;
        decode_shape(record, &partCount, &decodedTotal, &counts, &points);
        fuzz_Require(partCount == parts && decodedTotal == total, "the shape's counts");
        const int32_t nearest = distance_to_shape(&p, record);
        fuzz_Require(nearest >= 0 && nearest <= NO_DISTANCE, "the shape distance");
        measurePoints(record + header, total, p);
        if (total > 0) {
            tagMAPRECT extent = {};
            get_points_extent(points, static_cast<int32_t>(total), &extent);
            fuzz_Require(point_in_rect(&extent, &p) == (clip_outcode(extent.left, extent.bottom, extent.right,
                                                                    extent.top, p.x, p.y) == 0),
                         "the outcode and the rectangle test disagree");
        }
    }

    if (length < 8) {
        return;
    }
    const int64_t longParts = read32(record + 4);
    if (longParts < 0 || longParts > (static_cast<int64_t>(length) - 24) / 4) {
        return;
    }
    const size_t longHeader = 8 + 4 * static_cast<size_t>(longParts) + 16;
    if (pointsFit(record + 8, longParts, length - longHeader, &total)) {
        uint8_t flag = 0;
        int32_t partCount = 0;
        int32_t decodedTotal = 0;
        const int32_t* counts = nullptr;
        const int32_t* box = nullptr;
        decode_long_shape(record, &flag, &partCount, &decodedTotal, &counts, &box);
        fuzz_Require(flag == record[0] && partCount == longParts && decodedTotal == total,
                     "the long shape's counts");
        fuzz_Require(reinterpret_cast<const uint8_t*>(box) == record + longHeader - 16, "the long shape's box");
        measurePoints(record + longHeader, total, p);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_RoadMap();
    FuzzBytes bytes(data, size);
    const uint32_t capacity = bytes.u32() % (MapWorkBuffer2Size + 1);
    tagVERTEX p = {};
    p.x = static_cast<int32_t>(bytes.u32());
    p.y = static_cast<int32_t>(bytes.u32());
    const std::vector<uint8_t> stream = bytes.take(bytes.remaining());

    uint32_t length = capacity;
    const uint8_t* record = decompress_record(static_cast<uint32_t>(stream.size()), stream.data(), &length);
    if (record == nullptr) {
        fuzz_Require(length == capacity, "a failed record changed the length");
        return 0;
    }
    fuzz_Require(record == MapWorkBuffer2, "a record outside the shared buffer");
    fuzz_Require(length <= capacity, "a record longer than its capacity");
    measureShape(record, length, p);
    return 0;
}
