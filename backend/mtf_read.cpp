// Meta-record readers: check one record and add it to a page the caller
// emptied. A field is taken only when the record's stated length covers it.
#include "backend/mtf.h"
#include "backend/rtm.h"

#include "platform/ut_date.h"

#include <cstring>

namespace {

// Words a record must state to hold a field ending at that word.
constexpr uint16_t kPositionWords = 3;

// A record word's date (year, month, day) and time (seconds, minutes,
// hours) in the point store's order (day, month, year; hours, minutes,
// seconds). The not-set form stays 'N' bytes.
void storeDate(uint32_t word, uint8_t* date)
{
    // Day in bits 16 to 23, month in 8 to 15, year in the low byte, as dateWord packs them:
    // 0x190362 gives 25, 3, 98.
    date[0] = static_cast<uint8_t>(word >> 16);
    date[1] = static_cast<uint8_t>(word >> 8);
    date[2] = static_cast<uint8_t>(word);
}

void storeTime(uint32_t word, uint8_t* time)
{
    time[0] = static_cast<uint8_t>(word >> 16);
    time[1] = static_cast<uint8_t>(word >> 8);
    time[2] = static_cast<uint8_t>(word);
}

void setName(char* to, const char* from)
{
    // The copy leaves out the terminator, so the clearing has to come first and cover the extra
    // byte. from may hold at most MTF_NAME_BYTES characters.
    std::memset(to, 0, MTF_NAME_BYTES + 1);
    std::memcpy(to, from, std::strlen(from));
}

}  // namespace

// lengths[0] receives the header's words and lengths[1] the words of one point, to be handed to
// GetRecordChildRM. *count is written only on success, but properties may already be on the page
// when setting the name fails, so a failed page has to be emptied again.
KtxStatus GetRecordHeaderRM(const uint8_t* record, void* page, uint16_t* lengths, uint8_t type, int32_t capacity,
                            int32_t* count)
{
    uint8_t recordType = 0;
    KtxStatus status = mtf_GetType(record, &recordType);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (recordType != type || (type != MTF_TYPE_ROUTE && type != MTF_TYPE_MARKERS)) {
        return MTF_ERR_TYPE;
    }
    status = mtf_GetLength(record, 3, &lengths[0]);
    if (status == KTX_SUCCESS) {
        status = mtf_GetLength(record, 1, &lengths[1]);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The walk needs the point count and, in each point, its position.
    if (lengths[0] < 3 || lengths[1] < kPositionWords) {
        return MTF_ERR_LENGTH;
    }
    int32_t points = 0;
    mtf_GetPntNum(record, &points);
    // Checked before the page is touched: with a capacity of 50, a count of 50 passes, while 51
    // and any negative count are refused.
    if (points < 0 || points > capacity) {
        return MTF_ERR_TOO_MANY_POINTS;
    }
    if (points == 0) {
        return MTF_ERR_NO_POINTS;
    }
    // A header of 5 to 8 words brings properties but no name, one of 3 or 4 neither; the page then
    // keeps what it had.
    if (lengths[0] >= 5) {
        uint16_t properties = 0;
        mtf_GetRMProp(record, &properties);
        status = rtm_SetPropertiesOfLine(page, properties);
    }
    if (status == KTX_SUCCESS && lengths[0] >= 9) {
        char name[MTF_NAME_BYTES + 1];
        mtf_GetName(record, MTF_KIND_HEADER, name);
        status = rtm_SetCommentOfLine(page, name);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    *count = points;
    return KTX_SUCCESS;
}

// Gathers all fields first and changes the page only through rtm_SHPH_AppendPoint, so a record
// refused before that leaves the page as it was. words is the point length from the header; 4
// words add the attributes and symbol, 6 the date and time, 8 the name, 10 a marker's water data.
KtxStatus GetRecordChildRM(const uint8_t* record, void* page, uint8_t type, uint16_t words, MtfMarkerExtras* extras,
                           int32_t extrasCount)
{
    const MtfKind kind = type == MTF_TYPE_MARKERS ? MTF_KIND_MARKER : MTF_KIND_ROUTE_POINT;
    if (words < kPositionWords) {
        return MTF_ERR_LENGTH;
    }
    NvMeterPos position{};
    KtxStatus status = mtf_GetLatLong(record, &position);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint16_t attributes = 0;
    uint8_t symbol = 0;
    if (words >= 4) {
        mtf_GetProp(record, &attributes, &symbol);
    }
    uint32_t dateWord = MTF_NOT_SET_WORD;
    uint32_t timeWord = MTF_NOT_SET_WORD;
    if (words >= 6) {
        status = mtf_GetDataTime(record, kind, &dateWord, &timeWord);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    char name[MTF_NAME_BYTES + 1] = {};
    if (words >= 8) {
        mtf_GetName(record, kind, name);
    }
    // The same defaults SetRecordChildM writes for a marker without extras, so such a marker reads
    // back with equal values.
    int32_t water1 = -1;
    int16_t water2 = MTF_NO_WATER;
    if (kind == MTF_KIND_MARKER && words >= 10) {
        status = mtf_GetWaterData(record, kind, &water1, &water2);
    }
    int16_t wind = 0;
    uint16_t direction = 0;
    if (status == KTX_SUCCESS && words >= 11) {
        status = mtf_GetWindData(record, kind, &wind, &direction);
    }
    int32_t current = 0;
    if (status == KTX_SUCCESS && words >= 12) {
        status = mtf_GetCurrData(record, kind, &current, &direction);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint8_t date[3];
    uint8_t time[3];
    storeDate(dateWord, date);
    storeTime(timeWord, time);
    uint32_t handle = RTM_NO_HANDLE;
    status = rtm_SHPH_AppendPoint(page, position.x, position.y, date, time, &symbol, &attributes, name, &handle);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Extras are found by the index the page gives the new point, known only after the append, and
    // not by the index in the record. With an extrasCount of 10, index 10 has no entry: its water
    // data is dropped and the call still succeeds.
    if (kind == MTF_KIND_MARKER && extras != nullptr) {
        int16_t index = 0;
        status = rtm_SHPH_GetSequentialIndex(page, handle, &index);
        if (status == KTX_SUCCESS && index >= 0 && index < extrasCount) {
            extras[index].water1 = water1;
            extras[index].water2 = water2;
        }
    }
    return status;
}

// The three lengths are the header's, a point's and a segment's; lengths[1] goes to
// GetRecordHeaderTP as words and lengths[2] to GetRecordHeaderS. *segments and *total are written
// only on success and as the record states them, so bounding them before the walk is the caller's
// part.
KtxStatus GetRecordHeaderT(const uint8_t* record, void* page, uint16_t* lengths, int32_t* segments, int32_t* total)
{
    uint8_t type = 0;
    KtxStatus status = mtf_GetType(record, &type);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (type != MTF_TYPE_TRACK && type != MTF_TYPE_FIFO_TRACK) {
        return MTF_ERR_TYPE;
    }
    status = mtf_GetLength(record, 3, &lengths[0]);
    if (status == KTX_SUCCESS) {
        status = mtf_GetLength(record, 1, &lengths[1]);
    }
    if (status == KTX_SUCCESS) {
        status = mtf_GetLength(record, 2, &lengths[2]);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The walk needs the counts, each point's position and each segment's
    // position and point count.
    if (lengths[0] < 4 || lengths[1] < kPositionWords || lengths[2] < 3) {
        return MTF_ERR_LENGTH;
    }
    uint16_t n = 0;
    uint8_t info = 0;
    uint16_t points = 0;
    status = mtf_GetNTrack(record, &n);
    if (status == KTX_SUCCESS) {
        status = mtf_GetTrkInfo(record, &info);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    mtf_GetTotPoint(record, &points);
    if (lengths[0] >= 6) {
        char name[MTF_NAME_BYTES + 1];
        mtf_GetName(record, MTF_KIND_TRACK_HEADER, name);
        status = rtm_SetCommentOfLine(page, name);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    *segments = n;
    *total = points;
    return KTX_SUCCESS;
}

// Opens a segment with its pen-down at the record's position; the segment's points must follow
// through GetRecordHeaderTP before the next segment is opened. table may be null, otherwise it
// needs an entry for segment, as the index is not tested here. *count includes the pen-down.
KtxStatus GetRecordHeaderS(const uint8_t* record, void* page, int32_t segment, uint16_t words, int32_t* count,
                           MtfSegmentEntry* table)
{
    if (words < 3) {
        return MTF_ERR_LENGTH;
    }
    NvMeterPos position{};
    KtxStatus status = mtf_GetLatLong(record, &position);
    uint16_t points = 0;
    uint16_t frozen = 0;
    if (status == KTX_SUCCESS) {
        status = mtf_GetSegCount(record, &points, &frozen);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (points == 0) {
        return MTF_ERR_SEGMENT_POINTS;  // every segment holds its pen-down
    }
    int16_t properties = 0;
    if (words >= 12) {
        uint16_t value = 0;
        mtf_GetSegProp(record, &value);
        properties = static_cast<int16_t>(value);
    }
    // The start date and time go on the track's first segment; 0 is a track
    // that never had one.
    uint8_t date[3];
    uint8_t time[3];
    bool dated = false;
    uint32_t seconds = 0;
    if (segment == 0 && words >= 13 && mtf_GetTrkDateTime(record, &seconds) == KTX_SUCCESS) {
        PackedDate d = 0;
        PackedTime t = 0;
        if (ut_time2date(seconds, &d, &t, 0) == 0) {
            // The packed values are decimal pairs, day first, as startSeconds packs them: 250398
            // gives 25, 2503 % 100 = 3 and 98, and the time 134507 gives 13, 45 and 7.
            date[0] = static_cast<uint8_t>(d / 10000);
            date[1] = static_cast<uint8_t>(d / 100 % 100);
            date[2] = static_cast<uint8_t>(d % 100);
            time[0] = static_cast<uint8_t>(t / 10000);
            time[1] = static_cast<uint8_t>(t / 100 % 100);
            time[2] = static_cast<uint8_t>(t % 100);
            dated = true;
        }
    }
    int16_t index = 0;
    // The arrays are filled only when dated is true; otherwise the page gets null pointers and
    // never sees them.
    status = rtm_TRAK_StartTracking(page, position.x, position.y, dated ? date : nullptr, dated ? time : nullptr,
                                    &properties, &index, nullptr, nullptr, nullptr, nullptr);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (table != nullptr) {
        // Cleared first, so that a record too short for a field leaves zeros and not the entry of
        // a track read earlier.
        MtfSegmentEntry& entry = table[segment];
        std::memset(&entry, 0, sizeof entry);
        if (words >= 5) {
            mtf_GetRateInfo(record, entry.rate);
        }
        if (words >= 9) {
            mtf_GetSegPoint(record, entry.points);
        }
        if (words >= 11) {
            mtf_GetSegInfo(record, entry.info);
        }
        if (words >= 15) {
            char name[MTF_NAME_BYTES + 1];
            mtf_GetName(record, MTF_KIND_SEGMENT, name);
            setName(entry.name, name);
        }
    }
    *count = points;
    return KTX_SUCCESS;
}

// The append names no segment, it extends the track at its end, so points have to arrive in order,
// from 0 upwards, right after their segment's record.
KtxStatus GetRecordHeaderTP(const uint8_t* record, void* page, int32_t segment, int32_t point, uint16_t words,
                            MtfTrackExtras* extras)
{
    if (words < kPositionWords) {
        return MTF_ERR_LENGTH;
    }
    NvMeterPos position{};
    KtxStatus status = mtf_GetLatLong(record, &position);
    uint32_t dateTime = MTF_NOT_SET_WORD;
    uint32_t info = RTM_NO_HEIGHT;
    int16_t water = MTF_NO_WATER;
    int16_t wind = -1;
    uint16_t direction = MTF_NO_DIRECTION;
    if (status == KTX_SUCCESS && words >= 3) {
        status = mtf_GetDataTime(record, MTF_KIND_TRACK_POINT, &dateTime, nullptr);
    }
    if (status == KTX_SUCCESS && words >= 4) {
        mtf_GetTrkPointInfo(record, &info);
    }
    if (status == KTX_SUCCESS && words >= 5) {
        status = mtf_GetWaterData(record, MTF_KIND_TRACK_POINT, nullptr, &water);
    }
    if (status == KTX_SUCCESS && words >= 6) {
        status = mtf_GetWindData(record, MTF_KIND_TRACK_POINT, &wind, &direction);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    int16_t index = 0;
    // Point 0 is the pen-down that GetRecordHeaderS has already placed, so its record adds no
    // point and only looks up the index its extra values belong under. A segment of 5 points thus
    // makes 4 appends.
    if (point == 0) {
        status = rtm_TK_GetSequentialIndex(page, segment, 0, &index);
    } else {
        status = rtm_TRAK_AppendPoint(page, position.x, position.y, &index, nullptr, nullptr, nullptr, nullptr);
        // The point is taken as the track stores it, so that the track reads
        // the same each time it is written out and read back.
        if (status == KTX_SUCCESS) {
            status = rtm_TRAK_SettleOnStoredPoint(page);
        }
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Each array may be missing on its own, and an index at or past capacity drops the values
    // without an error. A field the record was too short for overwrites its array entry with the
    // not-set value.
    if (extras != nullptr && index >= 0 && index < extras->capacity) {
        if (extras->info != nullptr) {
            extras->info[index] = info;
        }
        if (extras->dateTime != nullptr) {
            extras->dateTime[index] = dateTime;
        }
        if (extras->water != nullptr) {
            extras->water[index] = water;
        }
        if (extras->wind != nullptr) {
            extras->wind[index] = wind;
        }
        if (extras->windDirection != nullptr) {
            extras->windDirection[index] = direction;
        }
    }
    return KTX_SUCCESS;
}

// The start shared by both group readers. group is cleared only once the type fits, so a record of
// the wrong type leaves it alone. An error after that, in either caller, leaves it cleared or
// partly filled, so group counts only on KTX_SUCCESS.
static KtxStatus readGroup(const uint8_t* record, uint8_t type, MtfGroupInfo* group)
{
    uint8_t recordType = 0;
    const KtxStatus status = mtf_GetType(record, &recordType);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (recordType != type) {
        return MTF_ERR_TYPE;
    }
    std::memset(group, 0, sizeof *group);
    GetNewest_ColProp(record, type, &group->colour, &group->property, &group->third);
    GetNewest_NrGotoList(record, type, &group->gotoCount);
    return KTX_SUCCESS;
}

KtxStatus GetMarkerNewest(const uint8_t* record, MtfGroupInfo* group)
{
    KtxStatus status = readGroup(record, MTF_TYPE_MARKER_GROUP, group);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint16_t words = 0;
    status = mtf_GetLength(record, 3, &words);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (words < MTF_MARKER_GROUP_WORDS) {
        return MTF_ERR_LENGTH;
    }
    status = GetNewest_DataTime(record, 0, &group->date[0], &group->time[0]);
    if (status == KTX_SUCCESS) {
        status = GetNewest_DataTime(record, 1, &group->date[1], &group->time[1]);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    GetNewest_MarkerName(record, group->name);
    GetNewest_EditPh(record, &group->editPhase);
    GetNewest_Shape(record, &group->shape, &group->shape2);
    // The record names markers by sequential index, so homeIndex and gotoIndex are filled while
    // the handles in home and gotoList stay zero from readGroup. SetMarkerNewest writes from the
    // handles, so they have to be looked up before the group can be written again.
    GetNewest_Home(record, &group->homeIndex);
    GetNewest_GotoList(record, group->gotoIndex);
    return KTX_SUCCESS;
}

KtxStatus GetTrackNewest(const uint8_t* record, MtfGroupInfo* group)
{
    KtxStatus status = readGroup(record, MTF_TYPE_TRACK_GROUP, group);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint16_t words = 0;
    status = mtf_GetLength(record, 3, &words);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (words < MTF_TRACK_GROUP_WORDS) {
        return MTF_ERR_LENGTH;
    }
    GetNewest_TrackName(record, group->name);
    GetNewest_GList(record, group->gotoIndex);
    // No home is read for a track group, and the zero left by readGroup would mean the marker at
    // index 0.
    group->homeIndex = MTF_NO_INDEX;
    return KTX_SUCCESS;
}
