// Searches of the aerial-photo index: the photos that meet a view, those
// meant for a range, those whose file is on the card, or all of them.
#include "chart/gp_ap.h"

#include "chart/ap_read_layer.h"
#include "chart/cfa.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_reader.h"
#include "chart/cha.h"
#include "chart/chart_status.h"

#include <cmath>
#include <cstring>

namespace {

// Walks the index record by record from a saved offset and fills a list of photos that pass the
// tests. The public searches only build an ApSearch and hand it to search, which opens the index,
// jumps over groups whose box misses the view, reads photo records and ends at a link record. The
// caller keeps the TopdownSearchState: the first call passes restart 1, and after AP_LIST_FULL a
// call with another value goes on from there. Read errors collect in cursor.status, which is
// checked after a run of reads, before their values are relied on.
constexpr int kSkippedBlockBytes = 16;
constexpr int kUninterpretedBytes = 8;  // between the range levels and the name
constexpr double kLevelOffset = 3.5;

int32_t readSigned(RecordContext* cursor) { return static_cast<int32_t>(ap_ReadLong(cursor)); }

// Testing the offset first keeps the unsigned subtraction from wrapping when the cursor is already
// past the end. Zero bytes at the very end are accepted.
bool withinRecord(const RecordContext* cursor, uint64_t n)
{
    return cursor->offset <= cursor->dataEnd && n <= cursor->dataEnd - cursor->offset;
}

// Rounds the base-2 logarithm to the nearest whole number and adds 3: range 8 gives 3 + 3.5,
// floored to 6, and range 12 gives about 7.08, floored to 7. The range must be above zero for the
// logarithm to be finite.
int32_t levelOf(double range) { return ch2_Floor(std::log(range) / CH2_LN2 + kLevelOffset); }

// Reads the rest of a photo record after its rectangle and appends it when
// it passes the range and file tests.
KtxStatus takePhoto(RecordContext* cursor, const ApSearch* search, TopdownPhotoInfo* photo,
                    TopdownSearchState* state, TopdownPhotoList* list)
{
    // Expects the cursor just behind the rectangle and a free place in the list. A photo that
    // fails a test also returns KTX_SUCCESS, so only the counts show whether it was taken.
    ap_MoveRecordPointer(cursor, 4);
    photo->width = ap_ReadLong(cursor);
    photo->height = ap_ReadLong(cursor);
    ap_MoveRecordPointer(cursor, 4);
    // The record gives the highest level before the lowest.
    photo->highestLevel = ap_ReadLong(cursor);
    photo->lowestLevel = ap_ReadLong(cursor);
    // One check covers all the reads above; the values mean nothing if it fails.
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    // Both ends are included: levels 4 to 7 admit 4 and 7 but not 8. The comparison is widened to
    // 64 bits because the wanted level can be negative for very small ranges, and as an unsigned
    // 32-bit number -1 would become 4294967295.
    if (search->rangeTest && (int64_t{photo->lowestLevel} > search->level ||
                              int64_t{photo->highestLevel} < search->level)) {
        return KTX_SUCCESS;
    }
    ap_MoveRecordPointer(cursor, kUninterpretedBytes);
    if (!ap_ReadFilename(cursor, photo->name)) {
        // A name that does not fit its record, with no read error, means a bad layout.
        return cursor->status != KTX_SUCCESS ? cursor->status : AP_BAD_LAYOUT;
    }
    // A name that could lead out of the aerial-photo directory is never
    // listed.
    if (!ap_IsPlainFileName(photo->name)) {
        return KTX_SUCCESS;
    }
    // Comes after the name check, so ap_CheckFile is given only plain file names.
    if (search->fileTest && ap_CheckFile(0, photo->name) == 0) {
        return KTX_SUCCESS;
    }
    list->photos[list->count] = *photo;
    ++list->count;
    ++state->found;
    return KTX_SUCCESS;
}

// Leaves the check of cursor->status to the caller.
void readRectangle(RecordContext* cursor, TopdownPhotoInfo* photo)
{
    ap_MoveRecordPointer(cursor, 4);
    photo->xMin = readSigned(cursor);
    photo->yMin = readSigned(cursor);
    photo->xMax = readSigned(cursor);
    photo->yMax = readSigned(cursor);
}

// Opens the index: the directory record after the chart info gives the
// first photo record.
KtxStatus openIndex(RecordContext* cursor, int32_t slot, uint32_t* first)
{
    // The presence value is tested before any record is interpreted.
    const KtxStatus presence = ap_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    ap_SetRecordContext(cursor, slot, 0);
    if (ap_FindRecord(cursor, CH2_REC_CHART_INFO) != CH2_REC_CHART_INFO) {
        return cursor->status != KTX_SUCCESS ? cursor->status : AP_BAD_LAYOUT;
    }
    const int type = ap_GetNextRecordTypeAndLength(cursor);
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    // The directory must directly follow the chart info and hold at least the 4 bytes of the
    // offset read next.
    if (type != AP_REC_DIRECTORY || cursor->length < 4) {
        return AP_BAD_LAYOUT;
    }
    *first = ap_ReadLong(cursor);
    return cursor->status;
}

// The search loop shared by every search. limit < 0: no limit.
KtxStatus search(int32_t slot, int32_t restart, const ApSearch* what, int32_t limit, TopdownSearchState* state,
                 TopdownPhotoList* list)
{
    // Emptied on every call, so the caller has to use the photos of one call before asking for
    // more.
    list->count = 0;
    RecordContext cursor;
    uint32_t first = 0;
    KtxStatus result = openIndex(&cursor, slot, &first);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // Any value other than 1 continues from state->offset as it stands, so the state must come
    // from an earlier call on the same index.
    if (restart == 1) {
        state->offset = first;
        state->found = 0;
    }
    // A limit of 0 or more also changes the rules: photos are taken without the view test and
    // unknown record types are skipped instead of refused.
    const bool all = limit >= 0;
    ap_SetRecordPointer(&cursor, state->offset);
    KtxStatus handled = KTX_SUCCESS;
    for (;;) {
        // The limit is a total over the continued calls, since found is kept between them. A limit
        // of 25 with enough photos gives 10 and 10 with AP_LIST_FULL, then 5 with KTX_SUCCESS. A
        // limit of 10 fills the list first, so a further call returns success with an empty list.
        if (all && state->found >= limit) {
            state->offset = cursor.offset;
            return state->found == limit ? KTX_SUCCESS : handled;
        }
        // Kept because reading the type and length moves the cursor.
        const uint32_t at = cursor.offset;
        const int type = ap_GetRecordTypeAndLength(&cursor);
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
        if (type == CH2_REC_LINK) {
            // Back onto the link record, so that the saved offset makes a continued call meet the
            // end again at once.
            ap_SetRecordPointer(&cursor, at);
            break;
        }
        if (type == AP_REC_GROUP) {
            uint32_t after = 0;
            const int meets = ap_ProcessBoundingBoxRecord(&cursor, what, &after);
            if (cursor.status != KTX_SUCCESS) {
                return cursor.status;
            }
            if (meets == CH2_OUTSIDE) {
                // The jump has to lead forward; an offset at or before this group would make the
                // loop go round without end.
                if (after <= at) {
                    return AP_BAD_LAYOUT;
                }
                ap_SetRecordPointer(&cursor, after);
            } else {
                // Steps past the group record alone, so the records behind it are examined one by
                // one.
                ap_NextRecord(&cursor);
            }
            continue;
        }
        if (type == AP_REC_PHOTO) {
            handled = all ? ap_ReadMapHeaderRecord(&cursor, what, state, list)
                          : ap_ProcessMapHeaderRecord(&cursor, what, state, list);
            if (handled != KTX_SUCCESS) {
                return handled;
            }
            // The photo's record has already been passed, so the next call starts on the one after
            // it. This is returned even if the tenth photo was the last; the next call then finds
            // the link and adds nothing.
            if (list->count > AP_LIST_PHOTOS - 1) {
                state->offset = cursor.offset;
                return AP_LIST_FULL;
            }
            continue;
        }
        if (!all) {
            return AP_BAD_LAYOUT;
        }
        ap_NextRecord(&cursor);
    }
    state->offset = cursor.offset;
    // Counts the whole search, so a continued call that adds no photo still succeeds if earlier
    // ones did.
    return state->found != 0 ? KTX_SUCCESS : AP_NONE_FOUND;
}

ApSearch inView(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, bool fileTest)
{
    return ApSearch{true, xMin, yMin, xMax, yMax, false, 0, fileTest};
}

ApSearch forRange(double range, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, bool fileTest)
{
    return ApSearch{true, xMin, yMin, xMax, yMax, true, levelOf(range), fileTest};
}

} // namespace

bool ap_IsPlainFileName(const char* name)
{
    const size_t n = std::strlen(name);
    if (n == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        return false;
    }
    if (std::strchr(name, '/') != nullptr || std::strchr(name, '\\') != nullptr) {
        return false;
    }
    // The strict comparison leaves room for the terminating NUL.
    return ap_PhotoPathPrefixLength() + n < CFA_PATH_CHARS;
}

// Reads a block count, skips that many 16-byte blocks, then reads a length byte and the
// characters. A count of 2 skips 32 bytes. Both sizes are checked against the record before the
// cursor moves, and the buffer needs 256 characters, as the length can be 255.
bool ap_ReadFilename(RecordContext* cursor, char* name)
{
    name[0] = '\0';
    const uint8_t blocks = ap_ReadByte(cursor);
    if (cursor->status != KTX_SUCCESS || !withinRecord(cursor, uint64_t{blocks} * kSkippedBlockBytes)) {
        return false;
    }
    ap_MoveRecordPointer(cursor, blocks * kSkippedBlockBytes);
    const uint8_t n = ap_ReadByte(cursor);
    if (cursor->status != KTX_SUCCESS || !withinRecord(cursor, n)) {
        return false;
    }
    for (uint8_t i = 0; i < n; ++i) {
        name[i] = static_cast<char>(ap_ReadByte(cursor));
    }
    name[n] = '\0';
    // A name with a NUL inside is not the name the index gives: none.
    if (std::strlen(name) != n) {
        // The empty name is then refused by ap_IsPlainFileName, so the photo is passed over and
        // the search goes on.
        name[0] = '\0';
    }
    return cursor->status == KTX_SUCCESS;
}

// The offset behind the group is read even without a view test, so *after is set on both paths.
// The status is left for search to check before it uses either result.
int ap_ProcessBoundingBoxRecord(RecordContext* cursor, const ApSearch* search, uint32_t* after)
{
    const int32_t xMin = readSigned(cursor);
    const int32_t yMin = readSigned(cursor);
    const int32_t xMax = readSigned(cursor);
    const int32_t yMax = readSigned(cursor);
    *after = ap_ReadLong(cursor);
    if (!search->viewTest) {
        // Makes the search enter every group when there is no view to compare with.
        return CH2_PARTLY_INSIDE;
    }
    return ap_CheckBoundingBoxesInMeters(search->xMin, search->yMin, search->xMax, search->yMax, xMin, yMin, xMax,
                                         yMax);
}

KtxStatus ap_ProcessMapHeaderRecord(RecordContext* cursor, const ApSearch* search, TopdownSearchState* state,
                                    TopdownPhotoList* list)
{
    TopdownPhotoInfo photo = {};
    readRectangle(cursor, &photo);
    KtxStatus result = cursor->status;
    if (result == KTX_SUCCESS) {
        int meets = ap_CheckBoundingBoxesInMeters(search->xMin, search->yMin, search->xMax, search->yMax, photo.xMin,
                                                  photo.yMin, photo.xMax, photo.yMax);
        // A photo is dropped only when the check says outside in both orders, view against photo
        // and photo against view.
        if (meets == CH2_OUTSIDE) {
            meets = ap_CheckBoundingBoxesInMeters(photo.xMin, photo.yMin, photo.xMax, photo.yMax, search->xMin,
                                                  search->yMin, search->xMax, search->yMax);
        }
        if (meets != CH2_OUTSIDE) {
            result = takePhoto(cursor, search, &photo, state, list);
        }
    }
    // Done whatever the outcome, because a rejected photo leaves the cursor somewhere inside its
    // record and the search must go on at the next one.
    ap_NextRecord(cursor);
    return result;
}

KtxStatus ap_ReadMapHeaderRecord(RecordContext* cursor, const ApSearch* search, TopdownSearchState* state,
                                 TopdownPhotoList* list)
{
    TopdownPhotoInfo photo = {};
    // The rectangle is not tested here, but it is reported in the list, and reading it brings the
    // cursor to where takePhoto starts.
    readRectangle(cursor, &photo);
    KtxStatus result = cursor->status;
    if (result == KTX_SUCCESS) {
        result = takePhoto(cursor, search, &photo, state, list);
    }
    ap_NextRecord(cursor);
    return result;
}

KtxStatus ap_GetTopdownPhotosInfoInView(int32_t slot, int32_t restart, int32_t xMin, int32_t yMin, int32_t xMax,
                                        int32_t yMax, TopdownSearchState* state, TopdownPhotoList* list)
{
    const ApSearch what = inView(xMin, yMin, xMax, yMax, false);
    // The -1 selects the view search, without a limit on the number found.
    return search(slot, restart, &what, -1, state, list);
}

KtxStatus ap_GetTopdownPhotosInfoInViewInDevice(int32_t slot, int32_t restart, int32_t xMin, int32_t yMin,
                                                int32_t xMax, int32_t yMax, TopdownSearchState* state,
                                                TopdownPhotoList* list)
{
    const ApSearch what = inView(xMin, yMin, xMax, yMax, true);
    return search(slot, restart, &what, -1, state, list);
}

KtxStatus ap_GetBestTopdownPhotosInfoInView(int32_t slot, int32_t restart, double range, int32_t xMin, int32_t yMin,
                                            int32_t xMax, int32_t yMax, TopdownSearchState* state,
                                            TopdownPhotoList* list)
{
    const ApSearch what = forRange(range, xMin, yMin, xMax, yMax, false);
    return search(slot, restart, &what, -1, state, list);
}

KtxStatus ap_GetBestTopdownPhotosInfoInViewInDevice(int32_t slot, int32_t restart, double range, int32_t xMin,
                                                    int32_t yMin, int32_t xMax, int32_t yMax,
                                                    TopdownSearchState* state, TopdownPhotoList* list)
{
    const ApSearch what = forRange(range, xMin, yMin, xMax, yMax, true);
    return search(slot, restart, &what, -1, state, list);
}

KtxStatus ap_GetAllTopDownHandles(int32_t slot, int32_t limit, int32_t restart, TopdownSearchState* state,
                                  TopdownPhotoList* list)
{
    const ApSearch what = {false, 0, 0, 0, 0, false, 0, false};
    // A negative limit is raised to 0, since search would take it for a view search. The result is
    // then success with an empty list.
    return search(slot, restart, &what, limit < 0 ? 0 : limit, state, list);
}

KtxStatus ap_GetTopDownHandlesInDevice(int32_t slot, int32_t limit, int32_t restart, TopdownSearchState* state,
                                       TopdownPhotoList* list)
{
    const ApSearch what = {false, 0, 0, 0, 0, false, 0, true};
    return search(slot, restart, &what, limit < 0 ? 0 : limit, state, list);
}

KtxStatus ap_ChartInfo(int32_t slot, ChartInfo* info)
{
    const KtxStatus presence = ap_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    return ch2_reader::ReadChartInfo<ch2_reader::AerialBytes>(slot, {AP_NO_CHART_INFO, AP_SHORT_CHART_INFO}, info);
}

KtxStatus ap_ChartPresence(int32_t slot)
{
    RecordContext cursor;
    ap_SetRecordContext(&cursor, slot, CH2_PRESENCE_OFFSET);
    const uint32_t presence = ap_ReadLong(&cursor);
    // A failed read and a wrong value both give AP_NOT_PRESENT; the reader's own code is not
    // passed on.
    return cursor.status == KTX_SUCCESS && presence == AP_PRESENCE_VALUE ? KTX_SUCCESS : AP_NOT_PRESENT;
}
