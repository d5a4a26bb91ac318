// Meta-record writers: one record from a point-store page.
#include "backend/mtf.h"
#include "backend/rtm.h"

#include "platform/ut_date.h"

#include <cstring>

namespace {

// Records are counted in 4-byte words. A line's buffer is one header of kHeaderBytes followed by
// its points, kPointBytes each, which is how the SetRecordChild functions find a slot.
constexpr int32_t kHeaderBytes = MTF_RM_HEADER_WORDS * 4;
constexpr int32_t kPointBytes = MTF_RM_POINT_WORDS * 4;

// The point store keeps dates as day, month, year and times as hours,
// minutes, seconds; a record's words hold them the other way round. A date
// or time the store never had becomes the not-set form.
uint32_t dateWord(const uint8_t* date)
{
    // Day 25, month 3, year 98 packs to 0x190362. The year has to fit two digits. The 'N' bytes
    // that storeDate leaves for a missing date fail the month test, as 'N' is 78, so such a date
    // goes out as not set again.
    if (date[1] < 1 || date[1] > 12 || date[0] < 1 || date[0] > 31 || date[2] > 99) {
        return MTF_NOT_SET_WORD;
    }
    return static_cast<uint32_t>(date[2]) | (static_cast<uint32_t>(date[1]) << 8) |
           (static_cast<uint32_t>(date[0]) << 16);
}

uint32_t timeWord(const uint8_t* time)
{
    // Midnight, three zeros, is a valid time and packs to 0; 13:45:07 packs to 0x0D2D07.
    if (time[0] > 23 || time[1] > 59 || time[2] > 59) {
        return MTF_NOT_SET_WORD;
    }
    return static_cast<uint32_t>(time[2]) | (static_cast<uint32_t>(time[1]) << 8) |
           (static_cast<uint32_t>(time[0]) << 16);
}

KtxStatus lineType(void* page, int32_t* type)
{
    return rtm_GetTypeOfLine(page, type);
}

// The page is asked for segment 0, 1, 2 and so on until a call fails, and that number is the
// count. Every failure reads as the end of the track, so the result is KTX_SUCCESS in all cases.
KtxStatus segmentCount(void* page, int32_t* segments)
{
    int32_t n = 0;
    int16_t count = 0;
    while (rtm_TKSD_GetPenDownCount(page, n, &count) == KTX_SUCCESS) {
        ++n;
    }
    *segments = n;
    return KTX_SUCCESS;
}

// A segment's points: its pen-down and its displacements.
KtxStatus segmentPoints(void* page, int32_t segment, int32_t* points)
{
    // The page counts only the displacements, so a segment with 4 of them has 5 points and one
    // with none still has 1.
    int16_t count = 0;
    const KtxStatus status = rtm_TKSD_GetPenDownCount(page, segment, &count);
    if (status != KTX_SUCCESS) {
        return status;
    }
    *points = count + 1;
    return KTX_SUCCESS;
}

// Takes the start from the pen-down of segment 0, whichever segment is being written. The result
// is also 0 when the page's date or time is out of range or ut_date2time refuses it; only a failed
// page read is an error.
KtxStatus startSeconds(void* page, uint32_t* seconds)
{
    uint8_t time[3] = {};
    uint8_t date[3] = {};
    const KtxStatus status = rtm_TKSD_GetPenDownTimeDate(page, 0, time, date);
    if (status != KTX_SUCCESS) {
        return status;
    }
    *seconds = 0;
    if (dateWord(date) == MTF_NOT_SET_WORD || timeWord(time) == MTF_NOT_SET_WORD) {
        return KTX_SUCCESS;  // no start date: written as 0
    }
    // Inverse of the split in GetRecordHeaderS: 25, 3, 98 becomes 250000 + 300 + 98 = 250398.
    const auto packedDate = static_cast<PackedDate>(date[0] * 10000u + date[1] * 100u + date[2]);
    const auto packedTime = static_cast<PackedTime>(time[0] * 10000u + time[1] * 100u + time[2]);
    uint32_t value = 0;
    if (ut_date2time(0, packedDate, packedTime, &value) == 0) {
        *seconds = value;
    }
    return KTX_SUCCESS;
}

// mtf_InitBuffer has to run first, so that the length and type set after it stay. Writers that
// take the type from the page pass 0 here and set the real one once the page has been read and its
// type accepted.
void initHead(uint8_t* record, uint16_t words, uint8_t type)
{
    mtf_InitBuffer(record, words);
    mtf_SetLength(record, 3, words);
    mtf_SetType(record, type);
}

}  // namespace

// Reads everything from the page before filling in the header, so after an error only the bare
// head from initHead stands, with type 0. *words is the size of the whole line, header and points.
// An empty line succeeds too, though GetRecordHeaderRM answers such a record with
// MTF_ERR_NO_POINTS.
KtxStatus SetRecordHeaderRM(uint8_t* record, void* page, int16_t active, uint8_t activeFlag, int32_t* words)
{
    initHead(record, MTF_RM_HEADER_WORDS, 0);
    int32_t type = 0;
    int16_t count = 0;
    uint16_t properties = 0;
    char name[RTM_LINE_NAME_CHARS + 1] = {};
    KtxStatus status = lineType(page, &type);
    if (status == KTX_SUCCESS && type != RTM_LINE_ROUTE && type != RTM_LINE_MARKERS) {
        status = RTM_ERR_LINE_TYPE;
    }
    if (status == KTX_SUCCESS) {
        status = rtm_GetCountOfLine(page, &count);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_GetPropertiesOfLine(page, &properties);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_GetCommentOfLine(page, name);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The page's line type is stored as the record type without a mapping, so the RTM_LINE_ and
    // MTF_TYPE_ values for routes and markers must stay equal.
    mtf_SetType(record, static_cast<uint8_t>(type));
    mtf_SetLength(record, 1, MTF_RM_POINT_WORDS);
    mtf_SetPrecision(record, MTF_PRECISION);
    mtf_SetPntNum(record, count);
    if (type == RTM_LINE_ROUTE && count > 0) {
        mtf_SetRouteInfo(record, active, activeFlag);
    }
    mtf_SetRMProp(record, properties);
    mtf_SetName(record, MTF_KIND_HEADER, name);
    *words = MTF_RM_HEADER_WORDS + MTF_RM_POINT_WORDS * count;
    return KTX_SUCCESS;
}

// point is the page's handle, not a position in the line; the record gets the sequential index the
// page reports for it. If a page read fails, the record is left as initialised.
static KtxStatus writePoint(uint8_t* record, void* page, uint32_t point, MtfKind kind)
{
    mtf_InitBuffer(record, MTF_RM_POINT_WORDS);
    NvMeterPos position{};
    int16_t index = 0;
    uint8_t symbol = 0;
    uint16_t attributes = 0;
    uint8_t time[3] = {};
    uint8_t date[3] = {};
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    KtxStatus status = rtm_SHPH_GetPosition(page, point, &position);
    if (status == KTX_SUCCESS) {
        status = rtm_SHPH_GetSequentialIndex(page, point, &index);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_SHPH_GetProperties(page, point, &symbol, &attributes);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_SHPH_GetTimeDate(page, point, time, date);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_SHPH_GetComment(page, point, name);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    mtf_SetLatLong(record, position.x, position.y);
    mtf_SetIndex(record, index);
    mtf_SetProp(record, attributes, symbol);
    mtf_SetDataTime(record, kind, dateWord(date), timeWord(time));
    mtf_SetName(record, kind, name);
    return KTX_SUCCESS;
}

// Slot 0 starts right behind the header and slot 2 at kHeaderBytes + 2 * kPointBytes. buffer is
// the start of the whole line, not of the point.
KtxStatus SetRecordChildR(uint8_t* buffer, void* page, uint32_t point, int32_t slot)
{
    return writePoint(buffer + kHeaderBytes + kPointBytes * slot, page, point, MTF_KIND_ROUTE_POINT);
}

KtxStatus SetRecordChildM(uint8_t* buffer, void* page, uint32_t point, int32_t slot, const MtfMarkerExtras* extras,
                          int32_t extrasCount)
{
    uint8_t* record = buffer + kHeaderBytes + kPointBytes * slot;
    const KtxStatus status = writePoint(record, page, point, MTF_KIND_MARKER);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // writePoint has just stored the marker's index, so it is read back from the record instead of
    // asking the page again. The extras are keyed by that index and not by slot, matching
    // GetRecordChildRM.
    int32_t index = 0;
    mtf_GetIndex(record, &index);
    int32_t water1 = -1;
    int16_t water2 = MTF_NO_WATER;
    if (extras != nullptr && index >= 0 && index < extrasCount) {
        water1 = extras[index].water1;
        water2 = extras[index].water2;
    }
    mtf_SetWaterData(record, MTF_KIND_MARKER, water1, water2);
    return KTX_SUCCESS;
}

// A marker handle as its sequential index, MTF_NO_INDEX when it is none or
// not a marker of the page.
static int16_t markerIndex(void* page, uint32_t handle)
{
    int16_t index = 0;
    if (handle == RTM_NO_HANDLE || rtm_SHPH_GetSequentialIndex(page, handle, &index) != KTX_SUCCESS) {
        return MTF_NO_INDEX;
    }
    return index;
}

KtxStatus SetMarkerNewest(uint8_t* record, void* page, const MtfGroupInfo* group)
{
    initHead(record, MTF_MARKER_GROUP_WORDS, MTF_TYPE_MARKER_GROUP);
    SetNewest_MarkerName(record, group->name);
    SetNewest_EditPh(record, group->editPhase);
    SetNewest_ColProp(record, MTF_TYPE_MARKER_GROUP, group->colour, group->property, group->third);
    SetNewest_Shape(record, group->shape, group->shape2);
    SetNewest_Home(record, markerIndex(page, group->home));
    int16_t list[MTF_GOTO_ENTRIES];
    int16_t count = 0;
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        // A listed marker that is gone from the page keeps its place as MTF_NO_INDEX and still
        // counts: with gotoCount 3 and the second one gone, the list starts index, MTF_NO_INDEX,
        // index and count is 3. count cannot pass MTF_GOTO_ENTRIES, whatever gotoCount says.
        list[i] = i < group->gotoCount ? markerIndex(page, group->gotoList[i]) : MTF_NO_INDEX;
        if (i < group->gotoCount) {
            ++count;
        }
    }
    SetNewest_GotoList(record, list);
    SetNewest_NrGotoList(record, MTF_TYPE_MARKER_GROUP, count);
    SetNewest_DataTime(record, 1, group->date[1], group->time[1]);
    SetNewest_DataTime(record, 0, group->date[0], group->time[0]);
    return KTX_SUCCESS;
}

// Needs a record already initialised, since it writes the total into it. Segments with 4 and 2
// displacements give 5 + 3 = 8 points. If one segment fails, neither the record nor *total is
// changed.
KtxStatus CalculateTpoint(uint8_t* record, void* page, int32_t segments, int32_t* total)
{
    int32_t sum = 0;
    for (int32_t s = 0; s < segments; ++s) {
        int32_t points = 0;
        const KtxStatus status = segmentPoints(page, s, &points);
        if (status != KTX_SUCCESS) {
            return status;
        }
        sum += points;
    }
    mtf_SetTotPoint(record, static_cast<uint16_t>(sum));
    *total = sum;
    return KTX_SUCCESS;
}

KtxStatus SetRecordHeaderT(uint8_t* record, void* page, int32_t* segments)
{
    initHead(record, MTF_TRACK_HEADER_WORDS, 0);
    int32_t type = 0;
    char name[RTM_LINE_NAME_CHARS + 1] = {};
    KtxStatus status = lineType(page, &type);
    if (status == KTX_SUCCESS && type != RTM_LINE_TRACK && type != RTM_LINE_FIFO_TRACK) {
        status = RTM_ERR_LINE_TYPE;
    }
    if (status == KTX_SUCCESS) {
        status = rtm_GetCommentOfLine(page, name);
    }
    int32_t n = 0;
    int32_t total = 0;
    if (status == KTX_SUCCESS) {
        segmentCount(page, &n);
        status = CalculateTpoint(record, page, n, &total);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    mtf_SetType(record, static_cast<uint8_t>(type));
    mtf_SetLength(record, 1, MTF_TRACK_POINT_WORDS);
    mtf_SetPrecision(record, MTF_PRECISION);
    mtf_SetLength(record, 2, MTF_SEGMENT_WORDS);
    mtf_SetNTrack(record, static_cast<uint16_t>(n));
    mtf_SetTrkInfo(record, 0);
    mtf_SetName(record, MTF_KIND_TRACK_HEADER, name);
    *segments = n;
    return KTX_SUCCESS;
}

// seconds is the track's start and goes into each segment's record alike; the reader uses it from
// segment 0 only. A table, if given, must have an entry for segment.
KtxStatus SetRecordSeg(uint8_t* record, void* page, int32_t segment, int32_t* count, const MtfSegmentEntry* table)
{
    mtf_InitBuffer(record, MTF_SEGMENT_WORDS);
    NvMeterPos position{};
    int32_t points = 0;
    int32_t frozen = 0;
    int16_t properties = 0;
    uint32_t seconds = 0;
    KtxStatus status = rtm_TKSD_GetPenDownPos(page, segment, &position);
    if (status == KTX_SUCCESS) {
        status = segmentPoints(page, segment, &points);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_TKSD_IsSegmentFrozen(page, segment, &frozen);
    }
    if (status == KTX_SUCCESS) {
        status = rtm_TKSD_GetPenDownProps(page, segment, &properties);
    }
    if (status == KTX_SUCCESS) {
        status = startSeconds(page, &seconds);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    mtf_SetLatLong(record, position.x, position.y);
    mtf_SetSegCount(record, static_cast<uint16_t>(points), frozen != 0 ? 1 : 0);
    if (table != nullptr) {
        mtf_SetRateInfo(record, table[segment].rate);
        mtf_SetSegPoint(record, table[segment].points);
        mtf_SetSegInfo(record, table[segment].info);
        mtf_SetName(record, MTF_KIND_SEGMENT, table[segment].name);
    } else {
        const int32_t info[2] = {static_cast<int32_t>(MTF_NOT_SET_WORD), 0};
        mtf_SetSegInfo(record, info);
        mtf_SetName(record, MTF_KIND_SEGMENT, "Trackseg");
    }
    mtf_SetSegProp(record, static_cast<uint16_t>(properties));
    mtf_SetTrkDateTime(record, seconds);
    *count = points;
    return KTX_SUCCESS;
}

KtxStatus SetRecordTpoint(uint8_t* record, void* page, int32_t segment, int32_t point, const MtfTrackExtras* extras)
{
    mtf_InitBuffer(record, MTF_TRACK_POINT_WORDS);
    NvMeterPos position{};
    int16_t index = 0;
    KtxStatus status = rtm_TKSD_GetTrkPointPos(page, segment, point, &position);
    if (status == KTX_SUCCESS) {
        status = rtm_TK_GetSequentialIndex(page, segment, point, &index);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    const bool inTable = extras != nullptr && index >= 0 && index < extras->capacity;
    // An array that is missing, or an index outside the tables, gives the fallback; the fallbacks
    // are the same values GetRecordHeaderTP starts from, so an absent value survives a write and a
    // read. The extras test is repeated in each call below because the arguments are evaluated
    // before pick runs, and extras may be null.
    auto pick = [&](auto* array, auto fallback) { return inTable && array != nullptr ? array[index] : fallback; };
    mtf_SetLatLong(record, position.x, position.y);
    mtf_SetDataTime(record, MTF_KIND_TRACK_POINT, pick(extras ? extras->dateTime : nullptr, MTF_NOT_SET_WORD), 0);
    mtf_SetTrkPointInfo(record, pick(extras ? extras->info : nullptr, static_cast<uint32_t>(RTM_NO_HEIGHT)));
    mtf_SetWaterData(record, MTF_KIND_TRACK_POINT, 0, pick(extras ? extras->water : nullptr, MTF_NO_WATER));
    mtf_SetWindData(record, MTF_KIND_TRACK_POINT, pick(extras ? extras->wind : nullptr, static_cast<int16_t>(-1)),
                    pick(extras ? extras->windDirection : nullptr, MTF_NO_DIRECTION));
    mtf_SetCurrData(record, MTF_KIND_TRACK_POINT, 0, 0);
    return KTX_SUCCESS;
}

KtxStatus SetTrackNewest(uint8_t* record, const MtfGroupInfo* group)
{
    initHead(record, MTF_TRACK_GROUP_WORDS, MTF_TYPE_TRACK_GROUP);
    SetNewest_TrackName(record, group->name);
    SetNewest_ColProp(record, MTF_TYPE_TRACK_GROUP, group->colour, group->property, group->third);
    int16_t list[MTF_GOTO_ENTRIES];
    // Limited to 0 to 8, so 11 becomes 8 and -1 becomes 0. The indexes are copied as they are,
    // with no handles to look up, which is why no page is needed here.
    const int16_t count = group->gotoCount < 0 ? 0 : (group->gotoCount > 8 ? 8 : group->gotoCount);
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        list[i] = i < count ? group->gotoIndex[i] : MTF_NO_INDEX;
    }
    SetNewest_GList(record, list);
    SetNewest_NrGotoList(record, MTF_TYPE_TRACK_GROUP, count);
    return KTX_SUCCESS;
}
