// Point store: routes, marker groups and tracks, each the one line of an RTM
// page (pages 6 and 8 routes, 9 the marker group, 10 the track, and pages
// built from files and backups). Routes and marker groups are doubly linked
// lists of 44-byte points taken from a free list inside the page; a track is
// packed as pen-down segments of 4-byte displacements in 5-metre units, with
// a smoothing filter in front of it. The layouts are in backend/rtm_records.h.
//
// Every function takes the page first, as the void* data that KtxPage holds
// (other libraries declare the calls they make with these very types), and
// returns a result code from backend/be_status.h: KTX_SUCCESS, a status
// (RTM_EMPTY, the track and filter statuses) or a failure. A failing call
// changes nothing in the page, except that the stored and discarded pairs
// of the track calls are filled with none before a later check fails. The
// functions keep no state and lock nothing: the caller holds the page's lock.
//
// Conventions:
// - A handle names a point of a route or marker group: its offset from the
//   page start, 0 for none. A handle that is not a point of the line is
//   refused (RTM_ERR_INDEX), one given on an empty line too
//   (RTM_ERR_EMPTY_LINE). Indexes count from 0 (the first point).
// - Positions are Mercator metres; RTM_NONE in x and y marks none.
// - Times and dates of points are three bytes each: hours, minutes, seconds
//   and day, month, year of the century. The setters that take them as one
//   word take byte 0 as the low byte (hours | minutes << 8 | seconds << 16).
// - Writers take optional arguments as pointers: a null kind, attributes or
//   name stores 0, 0 and an empty name; a null time or date leaves those
//   bytes as they are. Names are cut to 11 (points) and 19 (lines)
//   characters and always end with a zero. Readers skip null destinations.
// - Track calls report what they stored and discarded in pairs of a count
//   and RTM_REPORTED_POSITIONS positions: both given or both null
//   (RTM_ERR_HALF_PAIR), and filled with 0 and none at entry.
#pragma once

#include "backend/be_status.h"
#include "platform/nv.h"

#include <cstdint>

// ---- Sizes and values ----

constexpr int32_t RTM_HEADER_BYTES = 60;
constexpr int32_t RTM_POINT_BYTES = 44;
constexpr int32_t RTM_TRACK_HEADER_BYTES = 120;
constexpr int32_t RTM_SEGMENT_BYTES = 36;
constexpr int32_t RTM_DISPLACEMENT_BYTES = 4;
constexpr int32_t RTM_DISPLACEMENT_METRES = 5;

// Line types.
constexpr int32_t RTM_LINE_NONE = 0;
constexpr int32_t RTM_LINE_ROUTE = 1;
constexpr int32_t RTM_LINE_MARKERS = 2;
constexpr int32_t RTM_LINE_TRACK = 4;
constexpr int32_t RTM_LINE_FIFO_TRACK = 5;  // discards its oldest points when full

constexpr int RTM_LINE_NAME_CHARS = 19;   // a line name buffer holds 20 bytes
constexpr int RTM_POINT_NAME_CHARS = 11;  // a point name buffer holds 12 bytes

constexpr int32_t RTM_NONE = 40076600;  // a missing position, in x and y
constexpr uint32_t RTM_NO_HANDLE = 0;
constexpr int RTM_REPORTED_POSITIONS = 8;

// The shared pages: 6 and 8 hold 21 route points, 9 holds 99 markers, 10 one
// segment of 3998 track points; page 11 is a plain array of one word per
// track point (its height in metres, RTM_NO_HEIGHT when not valid).
constexpr int32_t RTM_ROUTE_PAGE_BYTES = 984;
constexpr int32_t RTM_MARKER_PAGE_BYTES = 4416;
constexpr int32_t RTM_TRACK_PAGE_BYTES = 16204;
constexpr int32_t RTM_TRACK_INFO_WORDS = 4000;
constexpr uint32_t RTM_NO_HEIGHT = 0xFFFF;

// ---- Pages and lines ----

// Formats the page: size (> 60 bytes, else RTM_ERR_NO_ROOM), free bytes
// size - 60, magic, state 1, no line.
KtxStatus rtm_InitPage(void* page, int32_t size);
// Sets up the page's line: 1 or 2 (needs one point's 44 bytes: the free
// list takes every whole record), 4 or 5 (needs 156 bytes for the track
// header and one segment). RTM_ERR_NO_LINE without the magic,
// RTM_ERR_LINE_EXISTS unless the page is in state 1.
KtxStatus rtm_InitLine(void* page, int32_t type);
// Writes all ones over the magic: every call but rtm_InitPage refuses the
// page from then on. Always succeeds.
KtxStatus rtm_ScratchPage(void* page);
// *scratched = 1 when the magic is all zeros or all ones (erased or
// scratched), else 0.
KtxStatus rtm_IsPageScratched(void* page, int32_t* scratched);

KtxStatus rtm_GetTypeOfLine(void* page, int32_t* type);
KtxStatus rtm_GetCountOfLine(void* page, int16_t* count);
KtxStatus rtm_GetPropertiesOfLine(void* page, uint16_t* properties);
KtxStatus rtm_SetPropertiesOfLine(void* page, uint16_t properties);
// The line's name (text: 20 bytes).
KtxStatus rtm_GetCommentOfLine(void* page, char* text);
KtxStatus rtm_SetCommentOfLine(void* page, const char* text);
// The first and last points of a route or marker group; RTM_EMPTY when the
// line has none. rtm_GetLastOfLine reads the last link of any page with the
// magic without checking its line (a track's newest segment).
KtxStatus rtm_GetFirstOfLine(void* page, uint32_t* handle);
KtxStatus rtm_GetLastOfLine(void* page, uint32_t* handle);

// ---- Points of routes and marker groups (line types 1 and 2) ----

// The handle of the point at an index; RTM_ERR_INDEX unless 0 <= index < count.
KtxStatus rtm_SHSI_GetPointHandle(void* page, int32_t index, uint32_t* handle);
KtxStatus rtm_SHPH_GetSequentialIndex(void* page, uint32_t handle, int16_t* index);
// The neighbours of a point: RTM_NO_HANDLE past either end.
KtxStatus rtm_SHPH_GetNext(void* page, uint32_t handle, uint32_t* next);
KtxStatus rtm_SHPH_GetPrev(void* page, uint32_t handle, uint32_t* previous);

KtxStatus rtm_SHPH_GetPosition(void* page, uint32_t handle, NvMeterPos* position);
KtxStatus rtm_SHPH_SetPosition(void* page, uint32_t handle, int32_t x, int32_t y);
KtxStatus rtm_SHSI_GetPosition(void* page, int32_t index, NvMeterPos* position);
KtxStatus rtm_SHSI_SetPosition(void* page, int32_t index, int32_t x, int32_t y);
// time and date: 3 bytes each.
KtxStatus rtm_SHPH_GetTimeDate(void* page, uint32_t handle, uint8_t* time, uint8_t* date);
KtxStatus rtm_SHPH_SetTimeDate(void* page, uint32_t handle, uint32_t time, uint32_t date);
// The point's kind (a small code of the caller's; markers use 13) and
// attribute bits.
KtxStatus rtm_SHPH_GetProperties(void* page, uint32_t handle, uint8_t* kind, uint16_t* attributes);
KtxStatus rtm_SHPH_SetProperties(void* page, uint32_t handle, uint8_t kind, uint16_t attributes);
KtxStatus rtm_SHSI_GetProperties(void* page, int32_t index, uint8_t* kind, uint16_t* attributes);
KtxStatus rtm_SHSI_SetProperties(void* page, int32_t index, uint8_t kind, uint16_t attributes);
// The point's name (name: 12 bytes).
KtxStatus rtm_SHPH_GetComment(void* page, uint32_t handle, char* name);
KtxStatus rtm_SHPH_SetComment(void* page, uint32_t handle, const char* name);
KtxStatus rtm_SHSI_GetComment(void* page, int32_t index, char* name);
KtxStatus rtm_SHSI_SetComment(void* page, int32_t index, const char* name);

// Adds a point after the last (RTM_ERR_NO_ROOM when the page is full) and
// hands back its handle.
KtxStatus rtm_SHPH_AppendPoint(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                               const uint8_t* kind, const uint16_t* attributes, const char* name, uint32_t* handle);
// Adds a point at an index from 0 to count (count appends); a full page
// gives RTM_ERR_NO_ROOM before the index is looked at.
KtxStatus rtm_SHPH_InsertPoint(void* page, int32_t index, int32_t x, int32_t y, const uint8_t* date,
                               const uint8_t* time, const uint8_t* kind, const uint16_t* attributes,
                               const char* name, uint32_t* handle);
// Takes the last point out of the line (RTM_EMPTY when it has none), or the
// point at an index, and hands back its fields; its record returns to the
// free list.
KtxStatus rtm_SHPH_CutPoint(void* page, NvMeterPos* position, uint8_t* date, uint8_t* time, uint8_t* kind,
                            uint16_t* attributes, char* name);
KtxStatus rtm_SHPH_RemovePoint(void* page, int32_t index, NvMeterPos* position, uint8_t* date, uint8_t* time,
                               uint8_t* kind, uint16_t* attributes, char* name);
// Reverses the order of the points; RTM_EMPTY on an empty line.
KtxStatus rtm_SHPH_ReverseLine(void* page);

// ---- Tracks (line types 4 and 5) ----
//
// The track header follows the page header; each pen-down starts a segment
// (segment 0 the oldest) whose further points are displacements of 5 m
// units from the point before, x wrapped at the 180th meridian. The point
// count counts every point of every segment; a sequential index counts the
// points from the oldest, a segment's place k from its pen-down (0).

// Places the track header: RTM_ERR_NO_ROOM without its 120 bytes,
// RTM_TRACK_HOLDS_POINTS on a track with points; a header without points is
// cleared in place.
KtxStatus rtm_TRAK_InitTrack(void* page);
// Starts a segment at the position: time, date (3 bytes each) and the
// segment's properties are optional. RTM_SEGMENT_OPEN when the newest
// segment is open. A full FIFO track discards its oldest segment, or the
// oldest 9 points of a segment of 10 or more, and answers
// RTM_SEGMENT_DISCARDED or RTM_POINTS_DISCARDED; a full type-4 track fails
// with RTM_ERR_NO_ROOM. *index is the pen-down's sequential index.
KtxStatus rtm_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                 const int16_t* properties, int16_t* index, int32_t* storedCount,
                                 NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// Stores a point in the newest segment (RTM_EMPTY before a pen-down). The
// stored pair gets the point as readers will see it (within 4 m of the given
// one); the segment length grows by the leg between the stored points. A step too long for one displacement is refused with RTM_TOO_FAR,
// a step into a frozen segment with RTM_SEGMENT_FROZEN. A full FIFO track
// discards its oldest point (RTM_POINTS_DISCARDED), or its oldest segment
// when that is a lone pen-down (RTM_SEGMENT_DISCARDED); a full type-4 track
// fails with RTM_ERR_NO_ROOM.
KtxStatus rtm_TRAK_AppendPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                               NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// The newest point counts as given where the track stores it: the given
// position becomes the rebuilt one and nothing is carried. A track read
// back point by point settles after each point, so that it is the same
// track each time it is read, whatever grid its points were written on.
KtxStatus rtm_TRAK_SettleOnStoredPoint(void* page);
// *room = 1 when a pen-down (36 bytes) or a point (4 bytes) fits.
KtxStatus rtm_TRAK_CheckRoomForPenDown(void* page, int32_t* room);
KtxStatus rtm_TRAK_CheckRoomForTrackPoint(void* page, int32_t* room);
// The share of the page past the header and one segment that is in use,
// in whole percent (0 for an empty track).
KtxStatus rtm_TRAK_GetPercentUsed(void* page, int32_t* percent);
// Walks the points of a segment. Begin with *cursor = RTM_NO_HANDLE and
// *step = 0: the call gives the pen-down position and the segment's
// displacement count, and answers RTM_SCAN_END at once for a lone pen-down.
// Each further call moves the position to the next point; past the last it
// clears the cursor and answers RTM_SCAN_END.
KtxStatus rtm_TRAK_ScanTrackSegment(void* page, int32_t segment, uint32_t* cursor, int16_t* step,
                                    int16_t* count, NvMeterPos* position);

// Segments by index (RTM_ERR_INDEX past the newest).
KtxStatus rtm_TKSD_GetPenDownCount(void* page, int32_t segment, int16_t* count);
KtxStatus rtm_TKSD_GetPenDownPos(void* page, int32_t segment, NvMeterPos* position);
KtxStatus rtm_TKSD_GetPenDownProps(void* page, int32_t segment, int16_t* properties);
KtxStatus rtm_TKSD_SetPenDownProps(void* page, int32_t segment, int16_t properties);
KtxStatus rtm_TKSD_GetPenDownTimeDate(void* page, int32_t segment, uint8_t* time, uint8_t* date);
KtxStatus rtm_TKSD_SetPenDownTimeDate(void* page, int32_t segment, uint32_t time, uint32_t date);
// Nautical miles, kept up to date by every store and discard.
KtxStatus rtm_TKSD_GetSegmentLength(void* page, int32_t segment, double* length);
KtxStatus rtm_TKSD_IsSegmentFrozen(void* page, int32_t segment, int32_t* frozen);
// The state word (0 open, 1 frozen) of a segment record the caller holds.
KtxStatus rtm_TKSD_GetSegmentStatus(const void* segment, int32_t* state);
// Point k (0 = the pen-down) of a segment, and its last point.
KtxStatus rtm_TKSD_GetTrkPointPos(void* page, int32_t segment, int32_t k, NvMeterPos* position);
KtxStatus rtm_TKSD_GetLastTrkPointPos(void* page, int32_t segment, NvMeterPos* position);

// Points by sequential index (RTM_ERR_INDEX unless 0 <= index < count).
KtxStatus rtm_TKSI_GetTrkPointPos(void* page, int32_t index, NvMeterPos* position);
// The pen-down of the point's segment; RTM_NOT_PEN_DOWN when the point is
// not that pen-down.
KtxStatus rtm_TKSI_GetPenDownPos(void* page, int32_t index, NvMeterPos* position);
// The displacement count of the point's segment; a negative index gives
// segment 0's with RTM_NOT_PEN_DOWN.
KtxStatus rtm_TKSI_GetPenDownCount(void* page, int32_t index, int16_t* count);
// Between (segment, k) and the sequential index.
KtxStatus rtm_TK_GetSequentialIndex(void* page, int32_t segment, int32_t k, int16_t* index);
KtxStatus rtm_TK_GetSegmentIndex(void* page, int32_t index, int16_t* segment, int16_t* k);

// ---- Track filters ----
//
// The distance-smoothing filter keeps one pending point in the track
// header. A fix is dropped while it is within the minimum step of the
// pending point; it replaces the pending point while that lies on a
// straight-enough stretch near the last stored point (closer than a
// threshold Ti while the turn at it is within the angle Ai); otherwise the
// pending point is stored and the fix becomes pending.

// rtm_TRAK_StartTracking, then the filter is set up (identifier "SMTH",
// "FTIM" or "FDIS", no pending point; a given date and time become the
// reference) whenever the segment was started.
KtxStatus rtm_SMDS_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
KtxStatus rtm_TFTM_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
KtxStatus rtm_TFDS_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                      const int16_t* properties, int16_t* index, int32_t* storedCount,
                                      NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// Passes a fix through the distance filter and stores what it releases,
// answering as rtm_TRAK_AppendPoint; when nothing is stored:
// RTM_PENDING (the fix is now pending), RTM_NOT_STORED (dropped, or it
// replaced the pending point) or RTM_TOO_CLOSE (dropped near the pending
// point). A released point that the store refuses (RTM_TOO_FAR) is
// dropped and the fix stays pending; a store that fails leaves the filter
// as it was.
KtxStatus rtm_SMDS_TRAK_AppendPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                                    NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// The filter's decision alone: *released = 1 and the position to store when
// the pending point is released (the fix then is pending), else 0 with the
// filter's status.
KtxStatus rtm_SMDS_TRAK_SmoothPoint(void* page, int32_t x, int32_t y, NvMeterPos* position, int32_t* released);
// Stores the fix unfiltered and drops the pending point (tracking stops).
KtxStatus rtm_SMDS_TRAK_FixPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                                 NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// The filter coefficients: scale word, minimum step (metres or seconds) and
// up to 5 pairs of a threshold and a turn angle in degrees. A distance
// above 20038300 fails with RTM_ERR_FILTER_DISTANCE, a negative time with
// RTM_ERR_FILTER_TIME, an angle above 180 with RTM_ERR_FILTER_ANGLE; the
// pairs before the failing one stay set. The pending point is dropped once
// every pair passed.
KtxStatus rtm_TOLK_SetDistFilterCoeff(void* page, int32_t scale, int32_t minimumStep, const int32_t* thresholds,
                                      const double* angles, int32_t count);
KtxStatus rtm_TOLK_SetTimeFilterCoeff(void* page, int32_t scale, int32_t minimumStep, const int32_t* thresholds,
                                      const double* angles, int32_t count);
