// RTM pages, lines, and the points of routes and marker groups.
#include "backend/rtm.h"
#include "backend/tests/rtm_fixture.h"
#include "chart/chart_neighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

// The chart library declares the call it makes with the very types the
// point store defines (an overload would make this ill-formed).
static_assert(std::is_same_v<decltype(&rtm_GetCountOfLine), KtxStatus (*)(void*, int16_t*)>);

namespace {

// y is stored as -x, so one number identifies a point in the lists below. The append is expected
// to succeed, so this helper suits places where room is certain; a test of a refusal calls
// rtm_SHPH_AppendPoint itself.
uint32_t Append(RtmTestPage& page, int32_t x, const char* name = nullptr)
{
    uint32_t handle = 0;
    // The four null pointers are the date, the time, the kind and the attributes, in that order.
    EXPECT_EQ(rtm_SHPH_AppendPoint(page.data(), x, -x, nullptr, nullptr, nullptr, nullptr, name, &handle),
              KTX_SUCCESS);
    return handle;
}

// The x of every point, walked from the first by next links and checked
// against the previous links and the index operations.
std::vector<int32_t> Xs(RtmTestPage& page)
{
    std::vector<int32_t> xs;
    int16_t count = -1;
    EXPECT_EQ(rtm_GetCountOfLine(page.data(), &count), KTX_SUCCESS);
    uint32_t handle = 0;
    // The first point must have no predecessor, so the value its previous link is compared with
    // starts as RTM_NO_HANDLE.
    uint32_t previous = RTM_NO_HANDLE;
    KtxStatus result = rtm_GetFirstOfLine(page.data(), &handle);
    // An empty line must be empty from both ends and by its count; there is no handle to walk
    // from.
    if (result == RTM_EMPTY) {
        EXPECT_EQ(rtm_GetLastOfLine(page.data(), &handle), RTM_EMPTY);
        EXPECT_EQ(count, 0);
        return xs;
    }
    EXPECT_EQ(result, KTX_SUCCESS);
    // The bound on the size ends the walk even if the links form a ring. With a count of 3 it
    // stops after 4 points, and the comparison of size and count below then fails.
    while (handle != RTM_NO_HANDLE && static_cast<int>(xs.size()) <= count) {
        NvMeterPos position = {};
        EXPECT_EQ(rtm_SHPH_GetPosition(page.data(), handle, &position), KTX_SUCCESS);
        uint32_t back = 1;
        EXPECT_EQ(rtm_SHPH_GetPrev(page.data(), handle, &back), KTX_SUCCESS);
        EXPECT_EQ(back, previous);
        // The position in the walk, the index computed from the handle and the handle computed
        // from the index must be one and the same. This ties the SHPH operations to the SHSI ones.
        int16_t index = -1;
        EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page.data(), handle, &index), KTX_SUCCESS);
        EXPECT_EQ(index, static_cast<int16_t>(xs.size()));
        uint32_t byIndex = 0;
        EXPECT_EQ(rtm_SHSI_GetPointHandle(page.data(), index, &byIndex), KTX_SUCCESS);
        EXPECT_EQ(byIndex, handle);
        xs.push_back(position.x);
        // The handle is kept before rtm_SHPH_GetNext overwrites it, since the next round compares
        // its back link with it.
        previous = handle;
        EXPECT_EQ(rtm_SHPH_GetNext(page.data(), handle, &handle), KTX_SUCCESS);
    }
    // The last link of the header must name the point where the next links ran out.
    uint32_t last = 0;
    EXPECT_EQ(rtm_GetLastOfLine(page.data(), &last), KTX_SUCCESS);
    EXPECT_EQ(last, previous);
    EXPECT_EQ(static_cast<int>(xs.size()), count);
    return xs;
}

// Counts the unused records by following freeLink from the header's freePointer. The bound of 1000
// ends a chain that loops; the pages counted here have at most 99 records.
int FreeRecords(const RtmTestPage& page)
{
    int records = 0;
    for (uint32_t at = page.header().freePointer; at != RTM_NO_HANDLE && records < 1000; ++records) {
        at = page.at<RtmPoint>(at).freeLink;
    }
    return records;
}

// Each case formats one page and sets up one line on it. It then checks the header fields, the
// bytes left and, for points, the chain of free records.
TEST(RtmPage, FormatsPagesAndLinesOfEveryKind)
{
    // A page takes 60 bytes for its header, and a point record 44. 984 bytes therefore leave 924,
    // which is 21 records. A track line needs 156 free bytes, the 120 of its track header and 36
    // for one segment, so 216 is enough and 215 is not.
    struct Case {
        int32_t size;
        int32_t type;
        KtxStatus page;
        KtxStatus line;
        uint32_t freeBytes;  // after the line
    } cases[] = {
        {60, RTM_LINE_ROUTE, RTM_ERR_NO_ROOM, RTM_ERR_NO_LINE, 0},
        {61, RTM_LINE_ROUTE, KTX_SUCCESS, RTM_ERR_NO_ROOM, 1},
        {104, RTM_LINE_MARKERS, KTX_SUCCESS, KTX_SUCCESS, 44},
        {984, RTM_LINE_ROUTE, KTX_SUCCESS, KTX_SUCCESS, 924},
        {4416, RTM_LINE_MARKERS, KTX_SUCCESS, KTX_SUCCESS, 4356},
        {215, RTM_LINE_TRACK, KTX_SUCCESS, RTM_ERR_NO_ROOM, 155},
        {216, RTM_LINE_FIFO_TRACK, KTX_SUCCESS, KTX_SUCCESS, 156},
        {984, 3, KTX_SUCCESS, RTM_ERR_LINE_TYPE, 924},
        {984, RTM_LINE_NONE, KTX_SUCCESS, RTM_ERR_LINE_TYPE, 924},
    };
    for (const Case& c : cases) {
        // The buffer has at least 64 bytes, so that looking for a header on the 60-byte case stays
        // inside it. rtm_InitPage is still told the case's own size.
        RtmTestPage page(c.size < 64 ? 64 : c.size);
        EXPECT_EQ(rtm_InitPage(page.data(), c.size), c.page) << c.size;
        EXPECT_EQ(rtm_InitLine(page.data(), c.type), c.line) << c.size << " " << c.type;
        // A page that could not be formatted still holds the fill pattern, so it has no header to
        // check.
        if (c.page != KTX_SUCCESS) {
            continue;
        }
        const RtmPageHeader h = page.header();
        EXPECT_EQ(h.size, static_cast<uint32_t>(c.size));
        EXPECT_EQ(h.freeBytes, c.freeBytes);
        // The length is given because the four characters are compared without relying on a
        // terminator.
        EXPECT_EQ(std::string(h.magic, 4), "RT00");
        // A refused line leaves the page formatted, with its free bytes as they were, and its type
        // cannot be read.
        EXPECT_EQ(h.state, c.line == KTX_SUCCESS ? RTM_STATE_LINE : RTM_STATE_FORMATTED);
        int32_t type = -1;
        EXPECT_EQ(rtm_GetTypeOfLine(page.data(), &type), c.line == KTX_SUCCESS ? KTX_SUCCESS : RTM_ERR_NO_LINE);
        if (c.line == KTX_SUCCESS) {
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(h.count, 0);
            EXPECT_EQ(h.first, RTM_NO_HANDLE);
            EXPECT_EQ(h.last, RTM_NO_HANDLE);
            // A second set-up is refused, so it cannot wipe the points of a line in use.
            EXPECT_EQ(rtm_InitLine(page.data(), c.type), RTM_ERR_LINE_EXISTS);
            if (c.type == RTM_LINE_ROUTE || c.type == RTM_LINE_MARKERS) {
                // The free bytes divided into whole records: 4356 / 44 gives 99 for the 4416-byte
                // page, and 44 / 44 gives one for the 104-byte page. Track lines are left out,
                // because they are not made of point records.
                EXPECT_EQ(FreeRecords(page), (c.size - 60) / 44);
            }
        }
    }
    EXPECT_EQ(rtm_InitPage(nullptr, 984), RTM_ERR_NO_LINE);
    RtmTestPage page(984);
    // The refused size leaves the page unformatted, which is why the line set-up after it finds
    // nothing to work on.
    EXPECT_EQ(rtm_InitPage(page.data(), -1), RTM_ERR_NO_ROOM);
    EXPECT_EQ(rtm_InitLine(page.data(), RTM_LINE_ROUTE), RTM_ERR_NO_LINE);
}

// A page of zeros, a page of ones and a page scratched on purpose must look alike to the store:
// each counts as scratched, and reads and appends give RTM_ERR_NO_LINE.
TEST(RtmPage, ScratchedErasedAndUnformattedPagesAreRefused)
{
    RtmTestPage zeros(984, 0x00);
    RtmTestPage ones(984, 0xFF);
    RtmTestPage line = linePage(984, RTM_LINE_ROUTE);
    int32_t flag = -1;
    EXPECT_EQ(rtm_IsPageScratched(zeros.data(), &flag), KTX_SUCCESS);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(rtm_IsPageScratched(ones.data(), &flag), KTX_SUCCESS);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(rtm_IsPageScratched(line.data(), &flag), KTX_SUCCESS);
    EXPECT_EQ(flag, 0);

    // The line holds a point before it is scratched, so the refusals below cannot come from the
    // line being empty.
    Append(line, 7);
    EXPECT_EQ(rtm_ScratchPage(line.data()), KTX_SUCCESS);
    EXPECT_EQ(rtm_IsPageScratched(line.data(), &flag), KTX_SUCCESS);
    EXPECT_EQ(flag, 1);
    int16_t count = -1;
    uint32_t handle = 0;
    for (RtmTestPage* page : {&zeros, &ones, &line}) {
        EXPECT_EQ(rtm_GetCountOfLine(page->data(), &count), RTM_ERR_NO_LINE);
        EXPECT_EQ(rtm_GetFirstOfLine(page->data(), &handle), RTM_ERR_NO_LINE);
        EXPECT_EQ(rtm_SHPH_AppendPoint(page->data(), 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  RTM_ERR_NO_LINE);
        EXPECT_EQ(rtm_TRAK_AppendPoint(page->data(), 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr),
                  RTM_ERR_NO_LINE);
    }
    // The refused calls left the caller's variable alone.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(rtm_GetCountOfLine(nullptr, &count), RTM_ERR_NO_LINE);

    // The magic kept, the state word gone, or no line set up yet.
    RtmTestPage formatted(984);
    // Formatted but without a line: the count is refused in the same way as on a scratched page.
    rtm_InitPage(formatted.data(), 984);
    EXPECT_EQ(rtm_GetCountOfLine(formatted.data(), &count), RTM_ERR_NO_LINE);
    // The state word is changed directly in the header. With the magic still there the answer is
    // RTM_ERR_NOT_FORMATTED, which tells a damaged header from a page that was scratched.
    RtmPageHeader h = formatted.header();
    h.state = RTM_STATE_UNFORMATTED;
    formatted.put(0, h);
    EXPECT_EQ(rtm_GetCountOfLine(formatted.data(), &count), RTM_ERR_NOT_FORMATTED);

    // Formatting again brings the scratched page back, empty.
    EXPECT_EQ(rtm_InitPage(line.data(), 984), KTX_SUCCESS);
    // Asked before the line is set up, this gives RTM_EMPTY, while rtm_GetCountOfLine gives
    // RTM_ERR_NO_LINE on a page in the same state. Callers cannot use the two interchangeably to
    // find out whether a line exists.
    EXPECT_EQ(rtm_GetLastOfLine(line.data(), &handle), RTM_EMPTY);
    EXPECT_EQ(rtm_InitLine(line.data(), RTM_LINE_ROUTE), KTX_SUCCESS);
    EXPECT_EQ(rtm_GetCountOfLine(line.data(), &count), KTX_SUCCESS);
    EXPECT_EQ(count, 0);
}

// The fields of the line as a whole: its name, its properties and its two end links.
TEST(RtmPage, LineFields)
{
    RtmTestPage page = linePage(984, RTM_LINE_MARKERS);
    char name[RTM_LINE_NAME_CHARS + 1];
    // A name is cut to 19 characters, so the 20th letter T is dropped. A null name clears the one
    // stored before.
    const struct {
        const char* given;
        const char* kept;
    } names[] = {
        {"MRKGRP01", "MRKGRP01"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRS"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRS"},
        {nullptr, ""},
    };
    for (const auto& n : names) {
        // Filling the buffer first makes a missing terminator or an untouched buffer show up in
        // the comparison.
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(rtm_SetCommentOfLine(page.data(), n.given), KTX_SUCCESS);
        EXPECT_EQ(rtm_GetCommentOfLine(page.data(), name), KTX_SUCCESS);
        EXPECT_STREQ(name, n.kept);
        // This byte of the stored name stays zero even when 26 characters were given.
        EXPECT_EQ(page.header().name[21], '\0');
    }
    uint16_t properties = 0;
    // The value has its top bit set, so a signed or narrower copy on the way would change it.
    EXPECT_EQ(rtm_SetPropertiesOfLine(page.data(), 0xBEEF), KTX_SUCCESS);
    EXPECT_EQ(rtm_GetPropertiesOfLine(page.data(), &properties), KTX_SUCCESS);
    EXPECT_EQ(properties, 0xBEEF);
    // A null output is accepted and the call still succeeds.
    EXPECT_EQ(rtm_GetPropertiesOfLine(page.data(), nullptr), KTX_SUCCESS);

    // First and last: points only, but the last link of any line.
    RtmTestPage track = linePage(trackPageBytes(4), RTM_LINE_FIFO_TRACK);
    uint32_t handle = 0;
    // The first link of a track names its track header, not a point, so asking for the first point
    // is a type error. The last link stays empty until a pen-down, although the track header is
    // already there.
    EXPECT_EQ(rtm_GetFirstOfLine(track.data(), &handle), RTM_ERR_LINE_TYPE);
    EXPECT_EQ(rtm_GetLastOfLine(track.data(), &handle), RTM_EMPTY);
    rtm_TRAK_StartTracking(track.data(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
    EXPECT_EQ(rtm_GetLastOfLine(track.data(), &handle), KTX_SUCCESS);
    // The first segment lies straight after both headers, at 60 + 120 = 180.
    EXPECT_EQ(handle, static_cast<uint32_t>(RTM_HEADER_BYTES + RTM_TRACK_HEADER_BYTES));
}

// A refusal for lack of room must leave both the page and the caller's handle as they were.
TEST(RtmPoints, AppendsUntilFullAndRefusesWithoutChange)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    for (int i = 0; i < 21; ++i) {
        Append(page, i);
        // Each append takes 44 bytes: 880 are left after the first and 0 after the 21st.
        EXPECT_EQ(page.header().freeBytes, static_cast<uint32_t>(44 * (20 - i)));
    }
    // A copy of the whole page, so that a change in any byte shows, be it in a link, a count or a
    // free record.
    const std::vector<uint8_t> full = page.bytes;
    uint32_t handle = 77;
    EXPECT_EQ(rtm_SHPH_AppendPoint(page.data(), 1, 1, nullptr, nullptr, nullptr, nullptr, "X", &handle),
              RTM_ERR_NO_ROOM);
    // A full page refuses an insert before looking at the index.
    EXPECT_EQ(rtm_SHPH_InsertPoint(page.data(), 99, 1, 1, nullptr, nullptr, nullptr, nullptr, "X", &handle),
              RTM_ERR_NO_ROOM);
    EXPECT_EQ(handle, 77u);
    EXPECT_EQ(page.bytes, full);
    std::vector<int32_t> expected;
    for (int i = 0; i < 21; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(Xs(page), expected);
}

// The cases run in order on one page, so each list is the state after all the inserts up to that
// row.
TEST(RtmPoints, InsertsAtEveryPlaceAndRefusesIndexesPastTheCount)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    struct Case {
        int32_t index;
        KtxStatus result;
        std::vector<int32_t> xs;
    } cases[] = {
        {1, RTM_ERR_INDEX, {}},
        {-1, RTM_ERR_INDEX, {}},
        {0, KTX_SUCCESS, {10}},              // into an empty line
        {0, KTX_SUCCESS, {20, 10}},          // new first
        {2, KTX_SUCCESS, {20, 10, 30}},      // at the count: appended
        {1, KTX_SUCCESS, {20, 40, 10, 30}},  // between two
        {5, RTM_ERR_INDEX, {20, 40, 10, 30}},
    };
    // x grows only when an insert succeeds, so the values in the lists tell the order of the
    // successful inserts: 10 went in first, 40 last.
    int32_t x = 10;
    for (const Case& c : cases) {
        uint32_t handle = 0;
        EXPECT_EQ(rtm_SHPH_InsertPoint(page.data(), c.index, x, -x, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       &handle),
                  c.result)
            << c.index;
        if (c.result == KTX_SUCCESS) {
            int16_t index = -1;
            // The handle given back must lead to the requested index, also when the point went in
            // before others.
            EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page.data(), handle, &index), KTX_SUCCESS);
            EXPECT_EQ(index, c.index);
            x += 10;
        }
        // Checked after refusals too, where the list must be that of the row before.
        EXPECT_EQ(Xs(page), c.xs);
    }
}

// Points leave the line in two ways, from the end by a cut and from any index by a remove. Both
// hand out the fields and put the record back among the free ones.
TEST(RtmPoints, CutAndRemoveGiveBackFieldsAndRecords)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    NvMeterPos position = {};
    EXPECT_EQ(rtm_SHPH_CutPoint(page.data(), &position, nullptr, nullptr, nullptr, nullptr, nullptr), RTM_EMPTY);
    // On an empty line even index 0 gives RTM_EMPTY, not an index error.
    EXPECT_EQ(rtm_SHPH_RemovePoint(page.data(), 0, &position, nullptr, nullptr, nullptr, nullptr, nullptr),
              RTM_EMPTY);
    EXPECT_EQ(rtm_SHPH_ReverseLine(page.data()), RTM_EMPTY);

    // The only point removed: the line is empty and the record comes back.
    const uint8_t date[3] = {24, 12, 9};
    const uint8_t time[3] = {18, 5, 59};
    const uint8_t kind = 13;
    const uint16_t attributes = 0xD000;
    uint32_t only = 0;
    // The date comes before the time here, while rtm_SHPH_GetTimeDate takes the time first. Both
    // are byte pointers, so the compiler does not notice a swap.
    EXPECT_EQ(rtm_SHPH_AppendPoint(page.data(), 500, -600, date, time, &kind, &attributes, "SUMMIT", &only),
              KTX_SUCCESS);
    uint8_t outDate[3] = {};
    uint8_t outTime[3] = {};
    uint8_t outKind = 0;
    uint16_t outAttributes = 0;
    char name[RTM_POINT_NAME_CHARS + 1] = "x";
    // With one point the index 1 is past the end. The point must survive this, as the next call
    // takes it out.
    EXPECT_EQ(rtm_SHPH_RemovePoint(page.data(), 1, &position, nullptr, nullptr, nullptr, nullptr, nullptr),
              RTM_ERR_INDEX);
    EXPECT_EQ(rtm_SHPH_RemovePoint(page.data(), 0, &position, outDate, outTime, &outKind, &outAttributes, name),
              KTX_SUCCESS);
    EXPECT_EQ(position.x, 500);
    EXPECT_EQ(position.y, -600);
    EXPECT_EQ(std::memcmp(outDate, date, 3), 0);
    EXPECT_EQ(std::memcmp(outTime, time, 3), 0);
    EXPECT_EQ(outKind, 13);
    EXPECT_EQ(outAttributes, 0xD000);
    EXPECT_STREQ(name, "SUMMIT");
    const RtmPageHeader h = page.header();
    EXPECT_EQ(h.first, RTM_NO_HANDLE);
    EXPECT_EQ(h.last, RTM_NO_HANDLE);
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.freeBytes, 924u);
    EXPECT_EQ(FreeRecords(page), 21);
    // Reused with a null time and date: those bytes stay as the record had them.
    EXPECT_EQ(Append(page, 1), only);
    EXPECT_EQ(rtm_SHPH_GetTimeDate(page.data(), only, outTime, outDate), KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(outDate, date, 3), 0);
    EXPECT_EQ(std::memcmp(outTime, time, 3), 0);
    // Unlike the time and date, a null kind and null attributes are stored as zero, so 13 and
    // 0xD000 are gone.
    EXPECT_EQ(rtm_SHPH_GetProperties(page.data(), only, &outKind, &outAttributes), KTX_SUCCESS);
    EXPECT_EQ(outKind, 0);
    EXPECT_EQ(outAttributes, 0);

    // Cut takes the last; remove takes the first, the middle and the last.
    for (int32_t x = 2; x <= 5; ++x) {
        Append(page, x);
    }
    EXPECT_EQ(rtm_SHPH_CutPoint(page.data(), &position, nullptr, nullptr, nullptr, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(position.x, 5);
    EXPECT_EQ(Xs(page), (std::vector<int32_t>{1, 2, 3, 4}));
    // Each index counts in the list left by the row before: from 1, 2, 3, 4 the middle goes, then
    // from 1, 3, 4 the last, then from 1, 3 the first.
    const struct {
        int32_t index;
        int32_t x;
        std::vector<int32_t> left;
    } removals[] = {{1, 2, {1, 3, 4}}, {2, 4, {1, 3}}, {0, 1, {3}}};
    for (const auto& r : removals) {
        EXPECT_EQ(rtm_SHPH_RemovePoint(page.data(), r.index, &position, nullptr, nullptr, nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
        EXPECT_EQ(position.x, r.x);
        EXPECT_EQ(Xs(page), r.left);
    }
    // One point is left, so 20 records are free, which makes 880 bytes.
    EXPECT_EQ(page.header().freeBytes, 44u * FreeRecords(page));
}

// Values written by handle are read back by index and the other way round, to show that both reach
// the same record.
TEST(RtmPoints, NamesAndFieldsByHandleAndIndex)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    // A point name is cut to 11 characters.
    const struct {
        const char* given;
        const char* kept;
    } names[] = {
        {"WP", "WP"},
        {"ABCDEFGHIJK", "ABCDEFGHIJK"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJK"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJK"},
        {nullptr, ""},
    };
    // Each round appends a point, so from the second round on the handle names the newest point
    // while index 0 still names the first. After the loop there are five points.
    for (const auto& n : names) {
        const uint32_t handle = Append(page, 1, n.given);
        char name[RTM_POINT_NAME_CHARS + 1];
        EXPECT_EQ(rtm_SHPH_GetComment(page.data(), handle, name), KTX_SUCCESS);
        EXPECT_STREQ(name, n.kept);
        EXPECT_EQ(page.at<RtmPoint>(handle).name[11], '\0');
        EXPECT_EQ(rtm_SHPH_SetComment(page.data(), handle, "SET"), KTX_SUCCESS);
        EXPECT_EQ(rtm_SHSI_SetComment(page.data(), 0, n.given), KTX_SUCCESS);
        EXPECT_EQ(rtm_SHSI_GetComment(page.data(), 0, name), KTX_SUCCESS);
        EXPECT_STREQ(name, n.kept);
    }

    // The sixth point, so its index is 5, and 6 is the first index past the end.
    const uint32_t second = Append(page, 2);
    EXPECT_EQ(rtm_SHSI_SetPosition(page.data(), 5, 11, 22), KTX_SUCCESS);
    NvMeterPos position = {};
    EXPECT_EQ(rtm_SHPH_GetPosition(page.data(), second, &position), KTX_SUCCESS);
    EXPECT_EQ(position.x, 11);
    EXPECT_EQ(position.y, 22);
    EXPECT_EQ(rtm_SHPH_SetPosition(page.data(), second, -3, -4), KTX_SUCCESS);
    EXPECT_EQ(rtm_SHSI_GetPosition(page.data(), 5, &position), KTX_SUCCESS);
    EXPECT_EQ(position.x, -3);
    EXPECT_EQ(rtm_SHSI_GetPosition(page.data(), 6, &position), RTM_ERR_INDEX);

    EXPECT_EQ(rtm_SHSI_SetProperties(page.data(), 5, 13, 0xD000), KTX_SUCCESS);
    uint8_t kind = 0;
    uint16_t attributes = 0;
    // Each output of the pair can be left out by passing null.
    EXPECT_EQ(rtm_SHPH_GetProperties(page.data(), second, &kind, nullptr), KTX_SUCCESS);
    EXPECT_EQ(kind, 13);
    EXPECT_EQ(rtm_SHSI_GetProperties(page.data(), 5, nullptr, &attributes), KTX_SUCCESS);
    EXPECT_EQ(attributes, 0xD000);
    EXPECT_EQ(rtm_SHPH_SetProperties(page.data(), second, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(rtm_SHSI_GetProperties(page.data(), 5, &kind, &attributes), KTX_SUCCESS);
    // Both values are unsigned, so the sum is zero only if both are.
    EXPECT_EQ(kind + attributes, 0);

    // Packed words: byte 0 the low byte.
    EXPECT_EQ(rtm_SHPH_SetTimeDate(page.data(), second, 23 | 59 << 8 | 58 << 16, 31 | 12 << 8 | 99 << 16),
              KTX_SUCCESS);
    uint8_t time[3] = {};
    uint8_t date[3] = {};
    EXPECT_EQ(rtm_SHPH_GetTimeDate(page.data(), second, time, nullptr), KTX_SUCCESS);
    EXPECT_EQ(rtm_SHPH_GetTimeDate(page.data(), second, nullptr, date), KTX_SUCCESS);
    EXPECT_EQ(std::vector<int>(time, time + 3), (std::vector<int>{23, 59, 58}));
    EXPECT_EQ(std::vector<int>(date, date + 3), (std::vector<int>{31, 12, 99}));
}

// A handle is a byte offset into the page that the caller may have kept too long, so the store has
// to check that it names a point now in the line.
TEST(RtmPoints, HandlesNotInTheLineAreRefused)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    uint32_t next = 5;
    NvMeterPos position = {};
    // On an empty line no handle can be right, and this has its own code. The index operation
    // below reports a plain index error instead.
    EXPECT_EQ(rtm_SHPH_GetNext(page.data(), 60, &next), RTM_ERR_EMPTY_LINE);
    EXPECT_EQ(rtm_SHPH_GetPrev(page.data(), 60, &next), RTM_ERR_EMPTY_LINE);
    EXPECT_EQ(rtm_SHPH_GetPosition(page.data(), 60, &position), RTM_ERR_EMPTY_LINE);
    int16_t index = 0;
    EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page.data(), 60, &index), RTM_ERR_EMPTY_LINE);
    EXPECT_EQ(rtm_SHSI_GetPointHandle(page.data(), 0, &next), RTM_ERR_INDEX);
    EXPECT_EQ(next, 5u);

    const uint32_t first = Append(page, 1);
    const uint32_t last = Append(page, 2);
    // The head of the free chain is a properly placed record, so only its not being in the line
    // tells it apart.
    const uint32_t free = page.header().freePointer;
    // No handle, a free record, the inside of a used record, an offset that wraps to 28 when 44 is
    // added in 32 bits, the end of the page, and a place in the header.
    for (uint32_t handle : {RTM_NO_HANDLE, free, first + 4, 0xFFFFFFF0u, 984u, 4u}) {
        EXPECT_EQ(rtm_SHPH_GetNext(page.data(), handle, &next), RTM_ERR_INDEX) << handle;
        EXPECT_EQ(rtm_SHPH_SetPosition(page.data(), handle, 1, 1), RTM_ERR_INDEX) << handle;
        EXPECT_EQ(rtm_SHPH_SetComment(page.data(), handle, "NO"), RTM_ERR_INDEX) << handle;
        EXPECT_EQ(rtm_SHPH_GetSequentialIndex(page.data(), handle, &index), RTM_ERR_INDEX) << handle;
    }
    // Stepping past either end succeeds and gives RTM_NO_HANDLE, so walking loops must test the
    // handle and not just the result.
    EXPECT_EQ(rtm_SHPH_GetNext(page.data(), last, &next), KTX_SUCCESS);
    EXPECT_EQ(next, RTM_NO_HANDLE);
    EXPECT_EQ(rtm_SHPH_GetPrev(page.data(), first, &next), KTX_SUCCESS);
    EXPECT_EQ(next, RTM_NO_HANDLE);
    EXPECT_EQ(rtm_SHPH_GetNext(page.data(), first, &next), KTX_SUCCESS);
    EXPECT_EQ(next, last);

    // Point operations are for routes and marker groups; links must agree.
    RtmTestPage track = linePage(trackPageBytes(1), RTM_LINE_TRACK);
    EXPECT_EQ(rtm_SHPH_AppendPoint(track.data(), 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              RTM_ERR_LINE_TYPE);
    EXPECT_EQ(rtm_SHSI_GetPointHandle(track.data(), 0, &next), RTM_ERR_LINE_TYPE);
    // The header now has a first point but no last. Reads and appends must both notice this before
    // they follow or change a link.
    RtmPageHeader h = page.header();
    h.last = RTM_NO_HANDLE;
    page.put(0, h);
    EXPECT_EQ(rtm_SHPH_GetNext(page.data(), first, &next), RTM_ERR_LINKS);
    EXPECT_EQ(rtm_SHPH_AppendPoint(page.data(), 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              RTM_ERR_LINKS);
}

// The points are appended after the first reverse, which works only if that reverse left the last
// link right.
TEST(RtmPoints, ReverseOnceAndTwice)
{
    RtmTestPage page = linePage(RTM_MARKER_PAGE_BYTES, RTM_LINE_MARKERS);
    Append(page, 1);
    EXPECT_EQ(rtm_SHPH_ReverseLine(page.data()), KTX_SUCCESS);
    EXPECT_EQ(Xs(page), std::vector<int32_t>{1});
    Append(page, 2);
    Append(page, 3);
    EXPECT_EQ(rtm_SHPH_ReverseLine(page.data()), KTX_SUCCESS);
    EXPECT_EQ(Xs(page), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(rtm_SHPH_ReverseLine(page.data()), KTX_SUCCESS);
    EXPECT_EQ(Xs(page), (std::vector<int32_t>{1, 2, 3}));
}

// Random appends, inserts, removes, cuts and reverses against a vector.
TEST(RtmPoints, FollowsAPlainListThroughRandomEdits)
{
    RtmTestPage page = linePage(RTM_ROUTE_PAGE_BYTES, RTM_LINE_ROUTE);
    std::vector<int32_t> model;
    // A fixed seed and the plain remainder of the generator's output give the same edits on each
    // run.
    std::mt19937 random(25);
    int32_t next = 1;
    for (int round = 0; round < 4000; ++round) {
        const int action = static_cast<int>(random() % 5);
        const int32_t size = static_cast<int32_t>(model.size());
        // The index runs from 0 to size + 1. With 3 points that is 0 to 4: an insert accepts 0 to
        // 3, a remove 0 to 2, so both get refusals too.
        const int32_t index = static_cast<int32_t>(random() % (size + 2));
        const bool room = size < 21;
        NvMeterPos position = {};
        KtxStatus result = 0;
        if (action == 0) {
            result = rtm_SHPH_AppendPoint(page.data(), next, -next, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
            EXPECT_EQ(result, room ? KTX_SUCCESS : RTM_ERR_NO_ROOM);
            if (room) {
                model.push_back(next);
            }
        } else if (action == 1) {
            result = rtm_SHPH_InsertPoint(page.data(), index, next, -next, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
            // The order of the tests matters: a full page reports its lack of room even when the
            // index is also wrong.
            EXPECT_EQ(result, !room ? RTM_ERR_NO_ROOM : index > size ? RTM_ERR_INDEX : KTX_SUCCESS);
            if (result == KTX_SUCCESS) {
                model.insert(model.begin() + index, next);
            }
        } else if (action == 2) {
            result = rtm_SHPH_RemovePoint(page.data(), index, &position, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
            EXPECT_EQ(result, size == 0 ? RTM_EMPTY : index >= size ? RTM_ERR_INDEX : KTX_SUCCESS);
            if (result == KTX_SUCCESS) {
                EXPECT_EQ(position.x, model[index]);
                model.erase(model.begin() + index);
            }
        } else if (action == 3) {
            result = rtm_SHPH_CutPoint(page.data(), &position, nullptr, nullptr, nullptr, nullptr, nullptr);
            EXPECT_EQ(result, size == 0 ? RTM_EMPTY : KTX_SUCCESS);
            if (result == KTX_SUCCESS) {
                EXPECT_EQ(position.x, model.back());
                model.pop_back();
            }
        } else {
            result = rtm_SHPH_ReverseLine(page.data());
            EXPECT_EQ(result, size == 0 ? RTM_EMPTY : KTX_SUCCESS);
            // Reversing an empty vector does nothing, which matches the refused call.
            std::reverse(model.begin(), model.end());
        }
        // Counted up even after a refusal, so no two points share a value and a mix-up of points
        // cannot pass unseen.
        ++next;
        // Stops at the first difference, since the page and the vector would no longer match in
        // later rounds.
        ASSERT_EQ(Xs(page), model) << "round " << round << " action " << action;
        ASSERT_EQ(page.header().freeBytes, 44u * FreeRecords(page));
        // Records are neither lost nor shared: the free and the used ones add up to 21 after each
        // edit.
        ASSERT_EQ(FreeRecords(page) + static_cast<int>(model.size()), 21);
    }
}

} // namespace
