// The aerial-photo index (".ap" companion of a chart, family 4): the
// top-down photos of the chart's area with their rectangles in Mercator
// metres, image sizes, range levels and file names in the card's
// aerial-photo directory. Searches fill lists of at most 10 photos a call
// and go on where they stopped.
#pragma once

#include "chart/ch2_record.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr uint32_t AP_PRESENCE_VALUE = 0x1103EF70u;
constexpr int AP_REC_DIRECTORY = 4;
constexpr int AP_REC_PHOTO = 17;
constexpr int AP_REC_GROUP = 19;
constexpr int AP_LIST_PHOTOS = 10;
constexpr int AP_NAME_CHARS = 255;

struct TopdownPhotoInfo {
    char name[AP_NAME_CHARS + 1];
    int32_t xMin;
    int32_t yMin;
    int32_t xMax;
    int32_t yMax;
    uint32_t width;          // image pixels
    uint32_t height;
    uint32_t lowestLevel;    // range levels at which the photo is shown
    uint32_t highestLevel;
};

struct TopdownPhotoList {
    TopdownPhotoInfo photos[AP_LIST_PHOTOS];
    uint16_t count;
};

// The caller's, kept across calls.
struct TopdownSearchState {
    uint32_t offset;         // where the next call goes on
    uint16_t found;          // photos found since the search started
};

KtxStatus ap_GetTopdownPhotosInfoInView(int32_t slot, int32_t restart, int32_t xMin, int32_t yMin, int32_t xMax,
                                        int32_t yMax, TopdownSearchState* state, TopdownPhotoList* list);
KtxStatus ap_GetTopdownPhotosInfoInViewInDevice(int32_t slot, int32_t restart, int32_t xMin, int32_t yMin,
                                                int32_t xMax, int32_t yMax, TopdownSearchState* state,
                                                TopdownPhotoList* list);
KtxStatus ap_GetBestTopdownPhotosInfoInView(int32_t slot, int32_t restart, double range, int32_t xMin, int32_t yMin,
                                            int32_t xMax, int32_t yMax, TopdownSearchState* state,
                                            TopdownPhotoList* list);
KtxStatus ap_GetBestTopdownPhotosInfoInViewInDevice(int32_t slot, int32_t restart, double range, int32_t xMin,
                                                    int32_t yMin, int32_t xMax, int32_t yMax,
                                                    TopdownSearchState* state, TopdownPhotoList* list);
KtxStatus ap_GetAllTopDownHandles(int32_t slot, int32_t limit, int32_t restart, TopdownSearchState* state,
                                  TopdownPhotoList* list);
KtxStatus ap_GetTopDownHandlesInDevice(int32_t slot, int32_t limit, int32_t restart, TopdownSearchState* state,
                                       TopdownPhotoList* list);
KtxStatus ap_ChartInfo(int32_t slot, ChartInfo* info);
KtxStatus ap_ChartPresence(int32_t slot);

// ---- The record cursor over the aerial-photo readers ----

void ap_SetRecordContext(RecordContext* cursor, int32_t slot, uint32_t offset);
void ap_SetRecordPointer(RecordContext* cursor, uint32_t offset);
void ap_SetRecordReadingType(RecordContext* cursor, int32_t kind);
void ap_MoveRecordPointer(RecordContext* cursor, int32_t n);
void ap_NextRecord(RecordContext* cursor);
int ap_GetRecordTypeAndLength(RecordContext* cursor);
int ap_GetNextRecordTypeAndLength(RecordContext* cursor);
int ap_FindRecord(RecordContext* cursor, int type);
bool ap_IsEndOfRecord(const RecordContext* cursor);
bool ap_IsRecordDeleted(const RecordContext* cursor);

// Items 8 and 9 of a photo record: the skipped blocks, then the name
// (NUL-terminated; empty when it holds a NUL). False when they run past the
// record.
bool ap_ReadFilename(RecordContext* cursor, char* name);
// A name the index may give: a plain file name, without separators or a
// parent step, whose path in the aerial-photo directory fits a path buffer.
bool ap_IsPlainFileName(const char* name);

int32_t ap_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
int ap_CheckBoundingBoxesInMeters(int32_t boxXMin, int32_t boxYMin, int32_t boxXMax, int32_t boxYMax, int32_t xMin,
                                  int32_t yMin, int32_t xMax, int32_t yMax);

// What a search takes into account.
struct ApSearch {
    bool viewTest;
    int32_t xMin;
    int32_t yMin;
    int32_t xMax;
    int32_t yMax;
    bool rangeTest;
    int32_t level;           // range level of the wanted range
    bool fileTest;
};
// A group box at the cursor's data: 0 outside the view, 1 or 2 enter; the
// offset after the group.
int ap_ProcessBoundingBoxRecord(RecordContext* cursor, const ApSearch* search, uint32_t* after);
// A photo record at the cursor's data: appended when it passes the tests.
KtxStatus ap_ProcessMapHeaderRecord(RecordContext* cursor, const ApSearch* search, TopdownSearchState* state,
                                    TopdownPhotoList* list);
// A photo record taken without view or range test.
KtxStatus ap_ReadMapHeaderRecord(RecordContext* cursor, const ApSearch* search, TopdownSearchState* state,
                                 TopdownPhotoList* list);
