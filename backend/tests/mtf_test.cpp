// Meta-records: routes, marker groups and tracks written from their pages
// and read back into emptied pages, and the checks of every reader.
#include "backend/mtf.h"

#include "backend/tests/rtm_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a 32-bit little-endian value at a byte offset, so the bytes 09 00 01 00 give 9 | (1 <<
// 16). The top byte is cast first because it would otherwise be shifted as a signed int, where a
// value of 0x80 or more does not fit. The caller must leave four bytes after the offset.
uint32_t word(const std::vector<uint8_t>& b, size_t off)
{
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

// A route or marker item: header and point records (and the group record
// for markers).
std::vector<uint8_t> writeRM(void* page, const MtfMarkerExtras* extras, int32_t extrasCount)
{
    int16_t count = 0;
    EXPECT_EQ(rtm_GetCountOfLine(page, &count), KTX_SUCCESS);
    // A header of 36 bytes, 48 for each point and 84 for the group record; 99 markers make 36 +
    // 4752 + 84 = 4872. The 0xCC filling makes a byte that no writer sets stand out from a zero.
    std::vector<uint8_t> item(static_cast<size_t>(36 + 48 * count + 84), 0xCC);
    int32_t words = 0;
    EXPECT_EQ(SetRecordHeaderRM(item.data(), page, 0, 1, &words), KTX_SUCCESS);
    // The header reports the item's length in words of four bytes, here 9 for itself and 12 for
    // each point. The group record is not counted.
    EXPECT_EQ(words, 9 + 12 * count);
    int32_t type = 0;
    rtm_GetTypeOfLine(page, &type);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t handle = 0;
        EXPECT_EQ(rtm_SHSI_GetPointHandle(page, i, &handle), KTX_SUCCESS);
        if (type == RTM_LINE_MARKERS) {
            // The point writers take the start of the whole item and find the place by the index
            // i, whereas SetMarkerNewest() below takes the address of its own record.
            EXPECT_EQ(SetRecordChildM(item.data(), page, handle, i, extras, extrasCount), KTX_SUCCESS);
        } else {
            EXPECT_EQ(SetRecordChildR(item.data(), page, handle, i), KTX_SUCCESS);
        }
    }
    if (type == RTM_LINE_MARKERS) {
        MtfGroupInfo group{};
        group.editPhase = 1;
        group.colour = 13;
        group.third = 13;
        group.shape = 7;
        group.shape2 = 7;
        // Both dates and times are marked as not set explicitly, since the zeros of an empty
        // structure are not that mark.
        group.date[0] = group.date[1] = group.time[0] = group.time[1] = MTF_NOT_SET_WORD;
        EXPECT_EQ(SetMarkerNewest(item.data() + 36 + 48 * count, page, &group), KTX_SUCCESS);
    } else {
        // A route has no group record, so the space reserved for it is cut off again.
        item.resize(item.size() - 84);
    }
    return item;
}

// Walks an item as a loader would: the header gives the record lengths and the point count, then
// each point is appended to the page. It steps by the lengths stored in the item, not by fixed
// sizes, and returns the first status that is not success. The points read before a failure stay
// in the page, so tests use a fresh page where that matters.
KtxStatus readRM(const std::vector<uint8_t>& item, void* page, uint8_t type, int32_t capacity,
                 MtfMarkerExtras* extras, int32_t extrasCount)
{
    uint16_t lengths[2] = {};
    int32_t count = 0;
    KtxStatus status = GetRecordHeaderRM(item.data(), page, lengths, type, capacity, &count);
    // Lengths are stored in words of four bytes, so 9 becomes byte offset 36.
    size_t at = lengths[0] * 4u;
    for (int32_t i = 0; status == KTX_SUCCESS && i < count; ++i) {
        // The readers get a bare pointer and cannot know where the bytes end, so the walk checks
        // that a whole record is left before it passes the address on.
        if (at + lengths[1] * 4u > item.size()) {
            return MTF_ERR_LENGTH;
        }
        status = GetRecordChildRM(item.data() + at, page, type, lengths[1], extras, extrasCount);
        at += lengths[1] * 4u;
    }
    return status;
}

// Builds a track item piece by piece: 24 bytes of header, then for each segment 60 bytes followed
// directly by its points of 28 bytes each. The loops follow the counts that the header and segment
// writers return.
std::vector<uint8_t> writeTrack(void* page, const MtfTrackExtras* extras)
{
    std::vector<uint8_t> item(24);
    int32_t segments = 0;
    EXPECT_EQ(SetRecordHeaderT(item.data(), page, &segments), KTX_SUCCESS);
    for (int32_t s = 0; s < segments; ++s) {
        // The offset is kept instead of a pointer because resize() may move the bytes; item.data()
        // is asked for again after it.
        const size_t at = item.size();
        item.resize(at + 60);
        int32_t count = 0;
        EXPECT_EQ(SetRecordSeg(item.data() + at, page, s, &count, nullptr), KTX_SUCCESS);
        for (int32_t k = 0; k < count; ++k) {
            const size_t p = item.size();
            item.resize(p + 28);
            EXPECT_EQ(SetRecordTpoint(item.data() + p, page, s, k, extras), KTX_SUCCESS);
        }
    }
    return item;
}

// The counterpart of writeTrack(). The header delivers three lengths, which are not in the order
// of the bytes: index 0 is the header, 1 a track point and 2 a segment. A segment's own count
// decides how many point records follow before the next segment.
KtxStatus readTrack(const std::vector<uint8_t>& item, void* page, MtfTrackExtras* extras)
{
    uint16_t lengths[3] = {};
    int32_t segments = 0;
    int32_t total = 0;
    KtxStatus status = GetRecordHeaderT(item.data(), page, lengths, &segments, &total);
    size_t at = lengths[0] * 4u;
    for (int32_t s = 0; status == KTX_SUCCESS && s < segments; ++s) {
        // Without this check a cut item would be read past its end; the same holds for each point
        // below.
        if (at + lengths[2] * 4u > item.size()) {
            return MTF_ERR_LENGTH;
        }
        int32_t count = 0;
        status = GetRecordHeaderS(item.data() + at, page, s, lengths[2], &count, nullptr);
        at += lengths[2] * 4u;
        for (int32_t k = 0; status == KTX_SUCCESS && k < count; ++k) {
            if (at + lengths[1] * 4u > item.size()) {
                return MTF_ERR_LENGTH;
            }
            status = GetRecordHeaderTP(item.data() + at, page, s, k, lengths[1], extras);
            at += lengths[1] * 4u;
        }
    }
    return status;
}

// Holds a point's values outside its page, so that points of two pages can be compared although
// their handles may differ.
struct PointFields {
    NvMeterPos position;
    uint8_t kind;
    uint16_t attributes;
    uint8_t time[3];
    uint8_t date[3];
    std::string name;
};

// A point is reached in two steps: its index gives a handle, and the handle gives the fields. The
// name buffer has one byte more than the longest name and starts as zeros, so it is terminated.
PointFields pointAt(void* page, int32_t index)
{
    PointFields f{};
    uint32_t h = 0;
    EXPECT_EQ(rtm_SHSI_GetPointHandle(page, index, &h), KTX_SUCCESS);
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    rtm_SHPH_GetPosition(page, h, &f.position);
    rtm_SHPH_GetProperties(page, h, &f.kind, &f.attributes);
    rtm_SHPH_GetTimeDate(page, h, f.time, f.date);
    rtm_SHPH_GetComment(page, h, name);
    f.name = name;
    return f;
}

// Fills a page with points whose fields depend on the index, so a mixed-up order would show. Days
// stay within 1 to 28 and so exist in each month.
void fillRM(void* page, int32_t points)
{
    for (int32_t i = 0; i < points; ++i) {
        const uint8_t date[3] = {static_cast<uint8_t>(1 + i % 28), static_cast<uint8_t>(1 + i % 12), 26};
        const uint8_t time[3] = {static_cast<uint8_t>(i % 24), static_cast<uint8_t>(i % 60), 30};
        const uint8_t kind = static_cast<uint8_t>(i % 13);
        const uint16_t attributes = static_cast<uint16_t>(0x100 + i);
        // Ten characters or more, longer than the 8 bytes a record has for it, so the cut is
        // tested too: Point10long comes back as Point10l.
        const std::string name = "Point" + std::to_string(i) + "long";
        uint32_t h = 0;
        // The first point lies on the outermost position that the readers accept. For the largest
        // group, i = 98 gives x = 19259700 and y = -13966802, still inside the bounds.
        ASSERT_EQ(rtm_SHPH_AppendPoint(page, -20038300 + 401000 * i, 15433198 - 300000 * i, date, time, &kind,
                                       &attributes, name.c_str(), &h),
                  KTX_SUCCESS);
    }
}

TEST(MetaRecordRoundTrip, RouteOf21PointsKeepsEveryField)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    rtm_SetCommentOfLine(page.data(), "Morning walk");
    rtm_SetPropertiesOfLine(page.data(), 0x1234);
    fillRM(page.data(), 21);
    const std::vector<uint8_t> item = writeRM(page.data(), nullptr, 0);
    ASSERT_EQ(item.size(), 36u + 48u * 21);
    // The low half is the header's length in words, 9 x 4 = 36 bytes, and the high half is the
    // record type, 1 for a route.
    EXPECT_EQ(word(item, 0), 9u | (1u << 16));
    // The low half, 12, is the length of each point record: 12 x 4 = 48 bytes.
    EXPECT_EQ(word(item, 4), 12u | (10u << 16));
    EXPECT_EQ(word(item, 8), 21u);
    EXPECT_EQ(word(item, 12), 1u << 16);  // active point 0, flag 1
    // The name field has 8 bytes, so "Morning walk" keeps its first 8 characters, the space
    // included.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.data() + 28), 8), "Morning ");
    // The second point: index 1, date 26-02-02 as year, month, day.
    EXPECT_EQ(word(item, 36 + 48 + 8), 1u);
    EXPECT_EQ(word(item, 36 + 48 + 16), 26u | (2u << 8) | (2u << 16));
    // fillRM() gave this point the time 01:01:30. It is stored with the seconds in the lowest
    // byte, then minutes, then hours.
    EXPECT_EQ(word(item, 36 + 48 + 20), 30u | (1u << 8) | (1u << 16));

    RtmTestPage back = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    ASSERT_EQ(readRM(item, back.data(), MTF_TYPE_ROUTE, 21, nullptr, 0), KTX_SUCCESS);
    int16_t count = 0;
    rtm_GetCountOfLine(back.data(), &count);
    ASSERT_EQ(count, 21);
    char comment[RTM_LINE_NAME_CHARS + 1] = {};
    rtm_GetCommentOfLine(back.data(), comment);
    EXPECT_STREQ(comment, "Morning ");
    uint16_t properties = 0;
    rtm_GetPropertiesOfLine(back.data(), &properties);
    EXPECT_EQ(properties, 0x1234);
    for (int32_t i = 0; i < 21; ++i) {
        const PointFields a = pointAt(page.data(), i);
        const PointFields b = pointAt(back.data(), i);
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.attributes, b.attributes);
        EXPECT_EQ(0, std::memcmp(a.time, b.time, 3));
        EXPECT_EQ(0, std::memcmp(a.date, b.date, 3));
        // The name is the one field that is not kept whole, so it is compared with the first 8
        // characters of the original.
        EXPECT_EQ(b.name, a.name.substr(0, 8));
    }
    // One more point than the capacity is refused.
    RtmTestPage small = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    // The item is valid and holds 21 points, so the refusal comes from the capacity of 20 that the
    // caller passes.
    EXPECT_EQ(readRM(item, small.data(), MTF_TYPE_ROUTE, 20, nullptr, 0), MTF_ERR_TOO_MANY_POINTS);
    // A route item is not accepted where markers are expected, even though both kinds use the same
    // record sizes.
    EXPECT_EQ(readRM(item, small.data(), MTF_TYPE_MARKERS, 21, nullptr, 0), MTF_ERR_TYPE);
}

TEST(MetaRecordRoundTrip, MarkerGroupOf99WithWaterValuesAndGroupRecord)
{
    RtmTestPage page = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
    fillRM(page.data(), 99);
    std::vector<MtfMarkerExtras> extras(99);
    for (int i = 0; i < 99; ++i) {
        // The largest second value is 98 x 300 = 29400, which stays below the limit of 30000 that
        // the reader enforces.
        extras[i] = {1000 + i, static_cast<int16_t>(i * 300)};
    }
    const std::vector<uint8_t> item = writeRM(page.data(), extras.data(), 99);
    ASSERT_EQ(item.size(), 36u + 48u * 99 + 84u);
    EXPECT_EQ(word(item, 12), 0u);  // no route information in marker groups
    const size_t group = 36 + 48 * 99;
    // The group record's length leaves out its first word: 84 bytes are 21 words and 20 is stored.
    // The item header's 9, by contrast, counts the whole header.
    EXPECT_EQ(word(item, group), 20u | (13u << 16));
    EXPECT_EQ(item[group + 16], 1);
    EXPECT_EQ(item[group + 20], 13);
    EXPECT_EQ(item[group + 22], 13);
    EXPECT_EQ(item[group + 24], 7);
    EXPECT_EQ(item[group + 26], 7);
    EXPECT_EQ(word(item, group + 28) & 0xFFFF, 0x7FFFu);
    EXPECT_EQ(word(item, group + 80), MTF_NOT_SET_WORD);

    RtmTestPage back = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
    std::vector<MtfMarkerExtras> got(99, MtfMarkerExtras{0, 0});
    ASSERT_EQ(readRM(item, back.data(), MTF_TYPE_MARKERS, 99, got.data(), 99), KTX_SUCCESS);
    for (int i = 0; i < 99; ++i) {
        EXPECT_EQ(pointAt(back.data(), i).position, pointAt(page.data(), i).position);
        EXPECT_EQ(got[i].water1, extras[i].water1);
        EXPECT_EQ(got[i].water2, extras[i].water2);
    }
    MtfGroupInfo info{};
    ASSERT_EQ(GetMarkerNewest(item.data() + group, &info), KTX_SUCCESS);
    EXPECT_EQ(info.editPhase, 1);
    EXPECT_EQ(info.colour, 13);
    EXPECT_EQ(info.homeIndex, MTF_NO_INDEX);
    EXPECT_EQ(info.gotoCount, 0);
    // The two group readers are not interchangeable: a marker group record is refused by its type
    // when it is read as a track's.
    EXPECT_EQ(GetTrackNewest(item.data() + group, &info), MTF_ERR_TYPE);
}

// Handles belong to one page in memory, so the record stores the position of each marker in the
// group instead. The writer needs the page to look the handles up.
TEST(MetaRecordRoundTrip, MarkerGroupRecordTurnsHandlesIntoIndexes)
{
    RtmTestPage page = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
    fillRM(page.data(), 5);
    MtfGroupInfo group{};
    std::strcpy(group.name, "Lakes");
    rtm_SHSI_GetPointHandle(page.data(), 3, &group.home);
    rtm_SHSI_GetPointHandle(page.data(), 4, &group.gotoList[0]);
    // An entry whose marker cannot be found keeps its place in the list and is stored as
    // MTF_NO_INDEX, so the count stays 2.
    group.gotoList[1] = 7;  // not a marker of the page
    group.gotoCount = 2;
    // Packed with the year in the lowest byte, then month and day: 17 December 26. The time below
    // is 07:06:05, seconds first.
    group.date[0] = 26u | (12u << 8) | (17u << 16);
    group.time[0] = 5u | (6u << 8) | (7u << 16);
    group.date[1] = group.time[1] = MTF_NOT_SET_WORD;
    std::vector<uint8_t> record(84);
    ASSERT_EQ(SetMarkerNewest(record.data(), page.data(), &group), KTX_SUCCESS);
    MtfGroupInfo back{};
    ASSERT_EQ(GetMarkerNewest(record.data(), &back), KTX_SUCCESS);
    EXPECT_STREQ(back.name, "Lakes");
    EXPECT_EQ(back.homeIndex, 3);
    EXPECT_EQ(back.gotoCount, 2);
    EXPECT_EQ(back.gotoIndex[0], 4);
    EXPECT_EQ(back.gotoIndex[1], MTF_NO_INDEX);
    EXPECT_EQ(back.date[0], group.date[0]);
    EXPECT_EQ(back.time[0], group.time[0]);

    MtfGroupInfo track{};
    std::strcpy(track.name, "TenLetters");
    track.gotoCount = 1;
    // The track record takes indexes as they are, which is why SetTrackNewest() needs no page.
    track.gotoIndex[0] = 2;
    std::vector<uint8_t> trackRecord(40);
    ASSERT_EQ(SetTrackNewest(trackRecord.data(), &track), KTX_SUCCESS);
    // Again without the first word: 40 bytes are 10 words and 9 is stored.
    EXPECT_EQ(word(trackRecord, 0), 9u | (12u << 16));
    ASSERT_EQ(GetTrackNewest(trackRecord.data(), &back), KTX_SUCCESS);
    // All ten characters come back, so this record's name field is not bound to the 8 characters
    // of a point name.
    EXPECT_STREQ(back.name, "TenLetters");
    EXPECT_EQ(back.gotoCount, 1);
    EXPECT_EQ(back.gotoIndex[0], 2);
    EXPECT_EQ(back.gotoIndex[1], MTF_NO_INDEX);
}

TEST(MetaRecordRoundTrip, TrackOf3998PointsKeepsCountsAndPageElevenWords)
{
    RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    rtm_SetCommentOfLine(page.data(), "Ridge");
    const uint8_t date[3] = {17, 12, 26};
    const uint8_t time[3] = {8, 15, 0};
    const int16_t props = 3;
    ASSERT_EQ(rtm_TRAK_StartTracking(page.data(), 1000, 2000, date, time, &props, nullptr, nullptr, nullptr,
                                     nullptr, nullptr),
              KTX_SUCCESS);
    // Starts at 1 because rtm_TRAK_StartTracking() has already stored point 0, the pen-down.
    for (int i = 1; i < 3998; ++i) {
        ASSERT_EQ(rtm_TRAK_AppendPoint(page.data(), 1000 + 10 * i, 2000 + 5 * (i % 7), nullptr, nullptr, nullptr,
                                       nullptr, nullptr),
                  KTX_SUCCESS);
    }
    // One word for each possible track point, with the unused ones set to no height. The size is
    // passed along in the extras as the limit of the arrays.
    std::vector<uint32_t> heights(RTM_TRACK_INFO_WORDS, RTM_NO_HEIGHT);
    for (int i = 0; i < 3998; ++i) {
        heights[i] = static_cast<uint32_t>(100 + i);
    }
    MtfTrackExtras extras{heights.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    const std::vector<uint8_t> item = writeTrack(page.data(), &extras);
    ASSERT_EQ(item.size(), 24u + 60u + 28u * 3998);  // 124 + 28 x points
    EXPECT_EQ(word(item, 0), 6u | (5u << 16));
    // 15 words are the 60 bytes of a segment record, and the high half is the total number of
    // points in the track.
    EXPECT_EQ(word(item, 8), 15u | (3998u << 16));
    // One segment in the low half, and an information flag of 0 in the high half.
    EXPECT_EQ(word(item, 12), 1u);
    EXPECT_EQ(word(item, 24 + 8), 3998u);  // the segment's count is a point count
    EXPECT_NE(word(item, 24 + 48), 0u);
    // The segment has a standard name of its own; the line's name, Ridge, does not appear here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.data() + 24 + 52), 8), "Trackseg");
    // Byte 84 is the first track point, after 24 bytes of header and 60 of segment. Points added
    // without a value get the not-set mark.
    EXPECT_EQ(word(item, 84 + 8), MTF_NOT_SET_WORD);
    EXPECT_EQ(word(item, 84 + 12), 100u);  // the pen-down's page-11 word
    EXPECT_EQ(word(item, 84 + 20), 0xFFFFFFFFu);  // wind -1, direction none

    RtmTestPage back = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
    std::vector<uint32_t> got(RTM_TRACK_INFO_WORDS, 0);
    MtfTrackExtras into{got.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    ASSERT_EQ(readTrack(item, back.data(), &into), KTX_SUCCESS);
    int16_t count = 0;
    rtm_GetCountOfLine(back.data(), &count);
    EXPECT_EQ(count, 3998);
    // Looks at every 37th position to keep the run short; the heights below are compared for all
    // 3998 points.
    for (int i = 0; i < 3998; i += 37) {
        NvMeterPos a{};
        NvMeterPos b{};
        rtm_TKSI_GetTrkPointPos(page.data(), i, &a);
        rtm_TKSI_GetTrkPointPos(back.data(), i, &b);
        EXPECT_EQ(a, b) << i;
    }
    EXPECT_EQ(0, std::memcmp(got.data(), heights.data(), 3998 * 4));
    uint8_t t[3] = {};
    uint8_t d[3] = {};
    int16_t p = 0;
    rtm_TKSD_GetPenDownTimeDate(back.data(), 0, t, d);
    rtm_TKSD_GetPenDownProps(back.data(), 0, &p);
    EXPECT_EQ(0, std::memcmp(t, time, 3));
    EXPECT_EQ(0, std::memcmp(d, date, 3));
    EXPECT_EQ(p, 3);
    // Written again, the restored track gives the same bytes.
    EXPECT_EQ(writeTrack(back.data(), &into), item);
}

// The store starts a segment only after the newest one is frozen, which no
// caller does in this edition: a lone pen-down reads back, a second segment
// is refused by the store.
TEST(MetaRecordRoundTrip, LonePenDownAndSecondSegment)
{
    RtmTestPage page = linePage(trackPageBytes(20), RTM_LINE_TRACK);
    ASSERT_EQ(rtm_TRAK_StartTracking(page.data(), -5000, 3000, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr),
              KTX_SUCCESS);
    std::vector<uint8_t> item = writeTrack(page.data(), nullptr);
    ASSERT_EQ(item.size(), 24u + 60u + 28u);
    EXPECT_EQ(word(item, 48), 0u);  // no start date: 0
    RtmTestPage back = linePage(trackPageBytes(20), RTM_LINE_TRACK);
    ASSERT_EQ(readTrack(item, back.data(), nullptr), KTX_SUCCESS);
    int16_t count = 0;
    rtm_GetCountOfLine(back.data(), &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(writeTrack(back.data(), nullptr), item);

    // The same segment twice.
    item[12] = 2;
    // Byte 10 is the low byte of the total point count, raised to 2 to agree with the two segments
    // of one point each. With consistent counts the header passes, and the refusal comes from the
    // store.
    item[10] = 2;
    item.insert(item.end(), item.begin() + 24, item.end());
    RtmTestPage two = linePage(trackPageBytes(20), RTM_LINE_TRACK);
    // The store's own status is handed through unchanged, so a caller can tell it from a damaged
    // record.
    EXPECT_EQ(readTrack(item, two.data(), nullptr), RTM_SEGMENT_OPEN);
}

TEST(MetaRecordFields, AccessorsAndRefusals)
{
    std::vector<uint8_t> r(84, 0);
    uint8_t type = 0;
    r[2] = 3;
    // The output is also set on failure, to MTF_TYPE_NONE, so a caller does not go on with an old
    // value.
    EXPECT_EQ(mtf_GetType(r.data(), &type), MTF_ERR_TYPE);
    EXPECT_EQ(type, MTF_TYPE_NONE);
    for (uint8_t t : {1, 2, 4, 5, 10, 12, 13, 14, 15}) {
        r[2] = t;
        EXPECT_EQ(mtf_GetType(r.data(), &type), KTX_SUCCESS);
        EXPECT_EQ(type, t);
    }
    uint16_t words = 0;
    // Index 3 is out of range, as a header holds lengths 0 to 2; the result is then 255 along with
    // the error.
    EXPECT_EQ(mtf_GetLength(r.data(), 3, &words), MTF_ERR_LENGTH);
    EXPECT_EQ(words, 255);
    mtf_SetLength(r.data(), 2, 15);
    EXPECT_EQ(mtf_GetLength(r.data(), 2, &words), KTX_SUCCESS);
    EXPECT_EQ(words, 15);

    // An 8-character name fills its field without terminator.
    mtf_SetName(r.data(), MTF_KIND_ROUTE_POINT, "ABCDEFGHIJ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 24), 8), "ABCDEFGH");
    // The byte right after the field must stay zero: a terminator or a ninth character written
    // there would damage the next field.
    EXPECT_EQ(r[32], 0);
    // One byte more than the field, because the getter adds the terminator that the record itself
    // lacks.
    char name[MTF_NAME_BYTES + 1];
    mtf_GetName(r.data(), MTF_KIND_ROUTE_POINT, name);
    EXPECT_STREQ(name, "ABCDEFGH");

    // Wind directions: up to 360 and none pass.
    int16_t value = 0;
    uint16_t direction = 0;
    for (uint16_t d : {0, 360, 0xFFFF}) {
        mtf_SetWindData(r.data(), MTF_KIND_MARKER, 5, d);
        EXPECT_EQ(mtf_GetWindData(r.data(), MTF_KIND_MARKER, &value, &direction), KTX_SUCCESS);
    }
    // The nearest values outside the accepted ones: 361 is just above a full circle and 0xFFFE
    // just below the mark for none.
    for (uint16_t d : {361, 0xFFFE}) {
        mtf_SetWindData(r.data(), MTF_KIND_MARKER, 5, d);
        EXPECT_EQ(mtf_GetWindData(r.data(), MTF_KIND_MARKER, &value, &direction), MTF_ERR_DIRECTION);
    }
    uint32_t seconds = 0;
    // Zero is what a segment without a start date holds, so it has a status of its own and is not
    // returned as a date.
    EXPECT_EQ(mtf_GetTrkDateTime(r.data(), &seconds), MTF_ERR_DATE_TIME_ZERO);
    // Dates and times, and their not-set form.
    struct DateCase {
        uint32_t date;
        uint32_t time;
        KtxStatus expected;
    };
    // Dates are packed as year, month, day and times as seconds, minutes, hours, from the lowest
    // byte up. The first two cases pass, the not-set pair and 31 December at 23:59:59. The others
    // each break one limit: month 13, month 0, day 32, second 60 and hour 24.
    const DateCase dates[] = {
        {MTF_NOT_SET_WORD, MTF_NOT_SET_WORD, KTX_SUCCESS}, {26u | 12u << 8 | 31u << 16, 59u | 59u << 8 | 23u << 16, KTX_SUCCESS},
        {26u | 13u << 8 | 1u << 16, 0, MTF_ERR_DATE_TIME}, {26u | 0u << 8 | 1u << 16, 0, MTF_ERR_DATE_TIME},
        {26u | 1u << 8 | 32u << 16, 0, MTF_ERR_DATE_TIME}, {26u | 1u << 8 | 1u << 16, 60, MTF_ERR_DATE_TIME},
        {26u | 1u << 8 | 1u << 16, 24u << 16, MTF_ERR_DATE_TIME},
    };
    for (const DateCase& c : dates) {
        // The setter stores such values all the same; it is the getter that checks them, so that
        // damaged bytes from a card are found as well.
        mtf_SetDataTime(r.data(), MTF_KIND_MARKER, c.date, c.time);
        uint32_t d = 0;
        uint32_t t = 0;
        EXPECT_EQ(mtf_GetDataTime(r.data(), MTF_KIND_MARKER, &d, &t), c.expected) << std::hex << c.date;
    }
}

// A one-point route item whose point record is changed by `damage`.
struct PointCase {
    const char* what;
    // Counted in bytes from the start of the point record; the test adds the 36 bytes of the item
    // header.
    size_t offset;
    uint32_t value;
    KtxStatus expected;
};

TEST(MetaRecordReaders, PointRecordChecks)
{
    // The limits are tested on both sides: a y of 15433198 passes and 15433199 does not, in either
    // direction. The current direction sits in the high half of its word, hence the shift by 16.
    const PointCase cases[] = {
        {"y at the bound", 4, 15433198u, KTX_SUCCESS},
        {"y beyond", 4, 15433199u, MTF_ERR_POSITION},
        {"y 15433200", 4, 15433200u, MTF_ERR_POSITION},
        {"-y beyond", 4, static_cast<uint32_t>(-15433199), MTF_ERR_POSITION},
        {"x at the bound", 0, 20038300u, KTX_SUCCESS},
        {"x beyond", 0, 20038301u, MTF_ERR_POSITION},
        {"second water above 30000", 36, 30001u, MTF_ERR_WATER},
        {"bad month", 16, 26u | 13u << 8 | 1u << 16, MTF_ERR_DATE_TIME},
        {"current direction 400", 44, 400u << 16, MTF_ERR_DIRECTION},
    };
    for (const PointCase& c : cases) {
        RtmTestPage page = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
        fillRM(page.data(), 1);
        std::vector<uint8_t> item = writeRM(page.data(), nullptr, 0);
        for (int i = 0; i < 4; ++i) {
            // Writes the value lowest byte first, the order in which word() reads it.
            item[36 + c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        }
        RtmTestPage back = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
        // No extras are passed, yet wrong water values and directions are still refused: the
        // reader checks fields even when the caller does not ask for them.
        EXPECT_EQ(readRM(item, back.data(), MTF_TYPE_MARKERS, 99, nullptr, 0), c.expected) << c.what;
    }
}

TEST(MetaRecordReaders, HeaderChecks)
{
    // An empty route: count 0, no route information, refused when read.
    RtmTestPage empty = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    std::vector<uint8_t> item = writeRM(empty.data(), nullptr, 0);
    ASSERT_EQ(item.size(), 36u);
    EXPECT_EQ(word(item, 8), 0u);
    EXPECT_EQ(word(item, 12), 0u);
    RtmTestPage back = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    EXPECT_EQ(readRM(item, back.data(), MTF_TYPE_ROUTE, 21, nullptr, 0), MTF_ERR_NO_POINTS);
    // A point length too short to hold a position stops the walk.
    item[4] = 2;
    // The item still has no points, so the changed status shows that the point length is checked
    // before the count.
    EXPECT_EQ(readRM(item, back.data(), MTF_TYPE_ROUTE, 21, nullptr, 0), MTF_ERR_LENGTH);

    // A track header's counts.
    RtmTestPage track = linePage(trackPageBytes(10), RTM_LINE_TRACK);
    rtm_TRAK_StartTracking(track.data(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
    // The smallest valid track, 24 + 60 + 28 = 112 bytes. Each case damages its own copy, so one
    // case cannot affect another.
    const std::vector<uint8_t> good = writeTrack(track.data(), nullptr);
    struct Case {
        const char* what;
        size_t offset;
        uint16_t value;
        KtxStatus expected;
    };
    // The position cases change the upper half of a coordinate whose lower half is 0, as the track
    // starts at 0, 0. For y, 0x00EC0000 is 15466496, above 15433198; for x, 0x01320000 is
    // 20054016, above 20038300.
    const Case cases[] = {
        {"2501 segments", 12, 2501, MTF_ERR_SEGMENTS},
        {"information flag 2", 14, 2, MTF_ERR_TRACK_INFO},
        {"type 3", 2, 3, MTF_ERR_TYPE},
        {"segment of 5001 points", 24 + 8, 5001, MTF_ERR_SEGMENT_POINTS},
        {"segment of no points", 24 + 8, 0, MTF_ERR_SEGMENT_POINTS},
        {"segment y beyond", 24 + 6, 0x00EC, MTF_ERR_POSITION},
        {"track point y beyond", 84 + 6, 0x00EC, MTF_ERR_POSITION},
        {"track point x beyond", 84 + 2, 0x0132, MTF_ERR_POSITION},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = good;
        // The flag and the type are single bytes, so their neighbours are left alone; the other
        // fields take both bytes, low byte first.
        if (c.offset == 14) {
            damaged[14] = static_cast<uint8_t>(c.value);
        } else if (c.offset == 2) {
            damaged[2] = static_cast<uint8_t>(c.value);
        } else {
            damaged[c.offset] = static_cast<uint8_t>(c.value);
            damaged[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
        }
        RtmTestPage into = linePage(trackPageBytes(10), RTM_LINE_TRACK);
        EXPECT_EQ(readTrack(damaged, into.data(), nullptr), c.expected) << c.what;
    }
    // Cut short anywhere, the walk stops at the end of the bytes.
    for (size_t size = 24; size < good.size(); size += 4) {
        // Sizes from 24 to 108 are tried. Up to 80 the segment record is incomplete, from 84 on it
        // is the point. The cut starts at 24 because readTrack() expects a complete header.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(size));
        RtmTestPage into = linePage(trackPageBytes(10), RTM_LINE_TRACK);
        EXPECT_EQ(readTrack(cut, into.data(), nullptr), MTF_ERR_LENGTH) << size;
    }
}

}  // namespace

// Start dates are unsigned seconds: from 19 January 2038 on they are still
// written and read back, and before it the bytes are those of signed ones.
TEST(MetaRecordRoundTrip, TrackStartDatesFrom2038To2050)
{
    struct Case {
        uint8_t date[3];  // day, month, year
        uint8_t time[3];  // hours, minutes, seconds
        // Seconds since 1 January 1970, with no time zone applied. 2147483647 is the largest
        // signed 32-bit value and the next case is one second later, where a signed count would
        // turn negative. 29 February 2040 adds a leap day.
        uint32_t seconds;
    } cases[] = {
        {{19, 1, 38}, {3, 14, 7}, 2147483647u},
        {{19, 1, 38}, {3, 14, 8}, 2147483648u},
        {{29, 2, 40}, {12, 0, 0}, 2214129600u},
        {{1, 1, 50}, {0, 0, 0}, 2524608000u},
        {{31, 12, 50}, {23, 59, 59}, 2556143999u},
        {{17, 12, 26}, {8, 15, 0}, 1797495300u},
    };
    for (const Case& c : cases) {
        RtmTestPage page = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
        ASSERT_EQ(rtm_TRAK_StartTracking(page.data(), 1000, 2000, c.date, c.time, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr),
                  KTX_SUCCESS);
        const std::vector<uint8_t> item = writeTrack(page.data(), nullptr);
        // The start time lies at byte 48 of the segment record, which follows the 24-byte header.
        EXPECT_EQ(word(item, 24 + 48), c.seconds) << int{c.date[2]};
        RtmTestPage back = linePage(RTM_TRACK_PAGE_BYTES, RTM_LINE_FIFO_TRACK);
        ASSERT_EQ(readTrack(item, back.data(), nullptr), KTX_SUCCESS);
        uint8_t t[3] = {};
        uint8_t d[3] = {};
        // The way back is checked too: the seconds must be split into the same day, month, year
        // and time that went in.
        rtm_TKSD_GetPenDownTimeDate(back.data(), 0, t, d);
        EXPECT_EQ(0, std::memcmp(d, c.date, 3)) << int{c.date[2]};
        EXPECT_EQ(0, std::memcmp(t, c.time, 3)) << int{c.date[2]};
    }
}
