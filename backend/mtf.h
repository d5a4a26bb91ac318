// Meta-records: routes, marker groups and tracks as sequences of fixed-size
// records of little-endian 32-bit words, the form they take in the backup
// blocks and in the .rut, .mrk and .trk files. Writers fill a record from a
// point-store page; readers check a record and add it to a page the caller
// emptied. Every record is read and written byte by byte at its offsets, so
// the image is the same on every target.
//
// An item is: header, point records, and for marker groups and tracks the
// group record last; in a track each segment record is followed by its own
// point records, the pen-down point included (its first).
#pragma once

#include "backend/be_status.h"
#include "platform/nv.h"

#include <cstdint>

// Record types (byte 2 of a header or group record).
constexpr uint8_t MTF_TYPE_ROUTE = 1;
constexpr uint8_t MTF_TYPE_MARKERS = 2;
constexpr uint8_t MTF_TYPE_TRACK = 4;
constexpr uint8_t MTF_TYPE_FIFO_TRACK = 5;
constexpr uint8_t MTF_TYPE_LIST = 10;
constexpr uint8_t MTF_TYPE_TRACK_GROUP = 12;
constexpr uint8_t MTF_TYPE_MARKER_GROUP = 13;
constexpr uint8_t MTF_TYPE_GOTO_PORTS = 14;
constexpr uint8_t MTF_TYPE_WIND_HISTORY = 15;
constexpr uint8_t MTF_TYPE_NONE = 255;

// Record lengths in words.
constexpr uint16_t MTF_RM_HEADER_WORDS = 9;
constexpr uint16_t MTF_RM_POINT_WORDS = 12;
constexpr uint16_t MTF_MARKER_GROUP_WORDS = 20;
constexpr uint16_t MTF_TRACK_HEADER_WORDS = 6;
constexpr uint16_t MTF_TRACK_POINT_WORDS = 7;
constexpr uint16_t MTF_SEGMENT_WORDS = 15;
constexpr uint16_t MTF_TRACK_GROUP_WORDS = 9;
constexpr uint16_t MTF_PRECISION = 10;

constexpr int32_t MTF_MAX_SEGMENTS = 2500;
constexpr int32_t MTF_MAX_SEGMENT_POINTS = 5000;
constexpr int32_t MTF_GOTO_ENTRIES = 8;
constexpr int16_t MTF_NO_INDEX = 0x7FFF;
constexpr int16_t MTF_NO_WATER = 30000;
constexpr uint16_t MTF_NO_DIRECTION = 0xFFFF;
constexpr uint8_t MTF_NOT_SET = 0x4E;  // 'N' in bytes 0-2 of a date or time word
constexpr uint32_t MTF_NOT_SET_WORD = 0x004E4E4Eu;
constexpr int MTF_NAME_BYTES = 8;
constexpr int32_t MTF_MAX_Y = 15433198;  // the bounds of the navigation maths
constexpr int32_t MTF_MAX_X = 20038300;

// The record kind an accessor works on: the date, time, name, position,
// water, wind and current fields sit at different offsets in each.
enum MtfKind : int32_t {
    MTF_KIND_HEADER = 0,       // route or marker-group header
    MTF_KIND_ROUTE_POINT = 1,
    MTF_KIND_MARKER = 2,
    MTF_KIND_TRACK_POINT = 3,
    MTF_KIND_SEGMENT = 4,
    MTF_KIND_TRACK_HEADER = 5,
};

// Water values of the markers, indexed by sequential index.
struct MtfMarkerExtras {
    int32_t water1;
    int16_t water2;
};

// The per-point values of a track kept beside its page: each array indexed
// by sequential index and `capacity` long; a null array is skipped (the
// writer then writes the not-set date, no height, no water and no wind).
struct MtfTrackExtras {
    uint32_t* info;  // the track-information page: one word per point
    uint32_t* dateTime;
    int16_t* water;
    int16_t* wind;
    uint16_t* windDirection;
    int32_t capacity;
};

// One segment's table entry.
struct MtfSegmentEntry {
    int32_t rate[2];
    int32_t points[4];
    int32_t info[2];
    char name[MTF_NAME_BYTES + 1];
};

// What the marker and track group records hold.
struct MtfGroupInfo {
    char name[11];  // 9 bytes stored for markers, 10 for tracks
    uint8_t editPhase;
    uint8_t colour;
    uint8_t property;
    uint8_t third;
    uint8_t shape;
    uint8_t shape2;
    uint32_t home;                            // marker handle, RTM_NO_HANDLE none
    uint32_t gotoList[MTF_GOTO_ENTRIES];      // marker handles (writer), none past the count
    int16_t gotoIndex[MTF_GOTO_ENTRIES];      // sequential indexes (reader), MTF_NO_INDEX none
    int16_t homeIndex;                        // reader
    int16_t gotoCount;
    uint32_t time[2];
    uint32_t date[2];
};

// ---- Field accessors ----
KtxStatus mtf_InitBuffer(uint8_t* record, int32_t words);
KtxStatus mtf_GetType(const uint8_t* record, uint8_t* type);
KtxStatus mtf_SetType(uint8_t* record, uint8_t type);
// index 1 and 2: the lengths at bytes 4 and 8; 3: the head's own (byte 0).
KtxStatus mtf_GetLength(const uint8_t* record, int32_t index, uint16_t* words);
KtxStatus mtf_SetLength(uint8_t* record, int32_t index, uint16_t words);
KtxStatus mtf_GetPrecision(const uint8_t* record, uint16_t* precision);
KtxStatus mtf_SetPrecision(uint8_t* record, uint16_t precision);
KtxStatus mtf_GetProtect(const uint8_t* record, uint8_t* protect);
// Date and time words (for a track point one word at 8: `date` only).
KtxStatus mtf_GetDataTime(const uint8_t* record, MtfKind kind, uint32_t* date, uint32_t* time);
KtxStatus mtf_SetDataTime(uint8_t* record, MtfKind kind, uint32_t date, uint32_t time);
// name: 9 bytes, terminated by the reader.
KtxStatus mtf_GetName(const uint8_t* record, MtfKind kind, char* name);
KtxStatus mtf_SetName(uint8_t* record, MtfKind kind, const char* name);
KtxStatus mtf_GetLatLong(const uint8_t* record, NvMeterPos* position);
KtxStatus mtf_SetLatLong(uint8_t* record, int32_t x, int32_t y);
KtxStatus mtf_GetWaterData(const uint8_t* record, MtfKind kind, int32_t* water1, int16_t* water2);
KtxStatus mtf_SetWaterData(uint8_t* record, MtfKind kind, int32_t water1, int16_t water2);
KtxStatus mtf_GetWindData(const uint8_t* record, MtfKind kind, int16_t* value, uint16_t* direction);
KtxStatus mtf_SetWindData(uint8_t* record, MtfKind kind, int16_t value, uint16_t direction);
KtxStatus mtf_GetCurrData(const uint8_t* record, MtfKind kind, int32_t* value, uint16_t* direction);
KtxStatus mtf_SetCurrData(uint8_t* record, MtfKind kind, int32_t value, uint16_t direction);
KtxStatus mtf_GetPntNum(const uint8_t* record, int32_t* count);
KtxStatus mtf_SetPntNum(uint8_t* record, int32_t count);
KtxStatus mtf_GetRouteInfo(const uint8_t* record, int16_t* active, uint8_t* flag);
KtxStatus mtf_SetRouteInfo(uint8_t* record, int16_t active, uint8_t flag);
KtxStatus mtf_GetRMProp(const uint8_t* record, uint16_t* properties);
KtxStatus mtf_SetRMProp(uint8_t* record, uint16_t properties);
KtxStatus mtf_GetIndex(const uint8_t* record, int32_t* index);
KtxStatus mtf_SetIndex(uint8_t* record, int32_t index);
KtxStatus mtf_GetProp(const uint8_t* record, uint16_t* properties, uint8_t* symbol);
KtxStatus mtf_SetProp(uint8_t* record, uint16_t properties, uint8_t symbol);
KtxStatus mtf_GetTotPoint(const uint8_t* record, uint16_t* total);
KtxStatus mtf_SetTotPoint(uint8_t* record, uint16_t total);
KtxStatus mtf_GetTrkInfo(const uint8_t* record, uint8_t* flag);
KtxStatus mtf_SetTrkInfo(uint8_t* record, uint8_t flag);
KtxStatus mtf_GetNTrack(const uint8_t* record, uint16_t* segments);
KtxStatus mtf_SetNTrack(uint8_t* record, uint16_t segments);
// Segment records.
KtxStatus mtf_GetSegCount(const uint8_t* record, uint16_t* count, uint16_t* frozen);
KtxStatus mtf_SetSegCount(uint8_t* record, uint16_t count, uint16_t frozen);
KtxStatus mtf_GetRateInfo(const uint8_t* record, int32_t* rate);
KtxStatus mtf_SetRateInfo(uint8_t* record, const int32_t* rate);
KtxStatus mtf_GetSegPoint(const uint8_t* record, int32_t* points);
KtxStatus mtf_SetSegPoint(uint8_t* record, const int32_t* points);
KtxStatus mtf_GetSegInfo(const uint8_t* record, int32_t* info);
KtxStatus mtf_SetSegInfo(uint8_t* record, const int32_t* info);
KtxStatus mtf_GetSegProp(const uint8_t* record, uint16_t* properties);
KtxStatus mtf_SetSegProp(uint8_t* record, uint16_t properties);
KtxStatus mtf_GetTrkDateTime(const uint8_t* record, uint32_t* seconds);
KtxStatus mtf_SetTrkDateTime(uint8_t* record, uint32_t seconds);
// Track information words of a track point (the track-information page).
KtxStatus mtf_GetTrkPointInfo(const uint8_t* record, uint32_t* info);
KtxStatus mtf_SetTrkPointInfo(uint8_t* record, uint32_t info);

// Group records (13 markers, 12 tracks).
KtxStatus SetNewest_TrackName(uint8_t* record, const char* name);
KtxStatus GetNewest_TrackName(const uint8_t* record, char* name);
KtxStatus SetNewest_GList(uint8_t* record, const int16_t* list);
KtxStatus GetNewest_GList(const uint8_t* record, int16_t* list);
KtxStatus SetNewest_NrGotoList(uint8_t* record, uint8_t type, int16_t count);
KtxStatus GetNewest_NrGotoList(const uint8_t* record, uint8_t type, int16_t* count);
KtxStatus SetNewest_MarkerName(uint8_t* record, const char* name);
KtxStatus GetNewest_MarkerName(const uint8_t* record, char* name);
KtxStatus SetNewest_EditPh(uint8_t* record, uint8_t phase);
KtxStatus GetNewest_EditPh(const uint8_t* record, uint8_t* phase);
KtxStatus SetNewest_ColProp(uint8_t* record, uint8_t type, uint8_t colour, uint8_t property, uint8_t third);
KtxStatus GetNewest_ColProp(const uint8_t* record, uint8_t type, uint8_t* colour, uint8_t* property, uint8_t* third);
KtxStatus SetNewest_Shape(uint8_t* record, uint8_t shape, uint8_t shape2);
KtxStatus GetNewest_Shape(const uint8_t* record, uint8_t* shape, uint8_t* shape2);
KtxStatus SetNewest_Home(uint8_t* record, int16_t index);
KtxStatus GetNewest_Home(const uint8_t* record, int16_t* index);
KtxStatus SetNewest_GotoList(uint8_t* record, const int16_t* list);
KtxStatus GetNewest_GotoList(const uint8_t* record, int16_t* list);
KtxStatus SetNewest_DataTime(uint8_t* record, int32_t which, uint32_t date, uint32_t time);
KtxStatus GetNewest_DataTime(const uint8_t* record, int32_t which, uint32_t* date, uint32_t* time);

// ---- Writers ----
// Each clears its record first. Returns 9 + 12 x points in *words.
KtxStatus SetRecordHeaderRM(uint8_t* record, void* page, int16_t active, uint8_t activeFlag, int32_t* words);
KtxStatus SetRecordChildR(uint8_t* buffer, void* page, uint32_t point, int32_t slot);
KtxStatus SetRecordChildM(uint8_t* buffer, void* page, uint32_t point, int32_t slot, const MtfMarkerExtras* extras,
                          int32_t extrasCount);
KtxStatus SetMarkerNewest(uint8_t* record, void* page, const MtfGroupInfo* group);
KtxStatus SetRecordHeaderT(uint8_t* record, void* page, int32_t* segments);
KtxStatus CalculateTpoint(uint8_t* record, void* page, int32_t segments, int32_t* total);
KtxStatus SetRecordSeg(uint8_t* record, void* page, int32_t segment, int32_t* count, const MtfSegmentEntry* table);
KtxStatus SetRecordTpoint(uint8_t* record, void* page, int32_t segment, int32_t point, const MtfTrackExtras* extras);
KtxStatus SetTrackNewest(uint8_t* record, const MtfGroupInfo* group);

// ---- Readers ----
// lengths: [0] the header's words, [1] each point record's.
KtxStatus GetRecordHeaderRM(const uint8_t* record, void* page, uint16_t* lengths, uint8_t type, int32_t capacity,
                            int32_t* count);
KtxStatus GetRecordChildRM(const uint8_t* record, void* page, uint8_t type, uint16_t words, MtfMarkerExtras* extras,
                           int32_t extrasCount);
// lengths: [0] header, [1] track point, [2] segment record words.
KtxStatus GetRecordHeaderT(const uint8_t* record, void* page, uint16_t* lengths, int32_t* segments,
                           int32_t* total);
KtxStatus GetRecordHeaderS(const uint8_t* record, void* page, int32_t segment, uint16_t words, int32_t* count,
                           MtfSegmentEntry* table);
// point: the place in its segment; place 0 (the pen-down) is already in the
// page from its segment record and only its values are kept.
KtxStatus GetRecordHeaderTP(const uint8_t* record, void* page, int32_t segment, int32_t point, uint16_t words,
                            MtfTrackExtras* extras);
KtxStatus GetMarkerNewest(const uint8_t* record, MtfGroupInfo* group);
KtxStatus GetTrackNewest(const uint8_t* record, MtfGroupInfo* group);
