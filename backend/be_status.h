// Result codes of the back end.
#pragma once

#include "platform/ktx_status.h"

// Card and file statuses (non-fatal).
constexpr KtxStatus DC_NO_CARD = 0x18000102u;        // no memory card inserted
constexpr KtxStatus DC_FILE_NOT_OPENED = 0x18000105u;  // the file cannot be opened

// dc_Delete_File's answer when the removal fails (fatal-looking; callers
// that ignore the result rely on nothing else).
constexpr KtxStatus DC_DELETE_FAILED = 0x00000000u;

// ---- Point store ----

// Failures (fatal at the error check).
constexpr KtxStatus RTM_ERR_INDEX = 0x00004001u;          // index out of range, or the handle is not in the line
constexpr KtxStatus RTM_ERR_LINE_TYPE = 0x00004002u;      // line type not allowed here, or unknown
constexpr KtxStatus RTM_ERR_NO_ROOM = 0x00004003u;        // page too small, or too few free bytes
constexpr KtxStatus RTM_ERR_NOT_FORMATTED = 0x00004004u;  // page state 0
constexpr KtxStatus RTM_ERR_LINE_EXISTS = 0x00004005u;    // a line set up on a page not in state 1
constexpr KtxStatus RTM_ERR_NO_LINE = 0x00004006u;        // magic not "RT00", or no line set up
constexpr KtxStatus RTM_ERR_HALF_PAIR = 0x00004008u;      // a count given without its positions, or back
constexpr KtxStatus RTM_ERR_NO_TRACK_HEADER = 0x00004009u;
constexpr KtxStatus RTM_ERR_FILTER_DISTANCE = 0x0000400Au;  // a distance threshold above 20038300
constexpr KtxStatus RTM_ERR_FILTER_ANGLE = 0x0000400Bu;     // an angle above 180 degrees
constexpr KtxStatus RTM_ERR_FILTER_TIME = 0x0000400Cu;      // a negative time threshold
constexpr KtxStatus RTM_ERR_EMPTY_LINE = 0x0000400Du;       // a handle given on an empty line
constexpr KtxStatus RTM_ERR_LINKS = 0x00004010u;            // first and last links disagree

// Statuses, tested by value.
constexpr KtxStatus RTM_EMPTY = 0x10004001u;               // nothing to get, cut, remove or reverse
constexpr KtxStatus RTM_TRACK_HOLDS_POINTS = 0x10004002u;  // track header set up again on a recorded track
constexpr KtxStatus RTM_SEGMENT_FROZEN = 0x10004003u;      // append refused: the newest segment is frozen
constexpr KtxStatus RTM_SEGMENT_OPEN = 0x10004004u;        // pen-down refused: the newest segment is open
constexpr KtxStatus RTM_POINTS_DISCARDED = 0x10004005u;    // stored; the oldest points made room
constexpr KtxStatus RTM_SEGMENT_DISCARDED = 0x10004006u;   // stored; the oldest segment made room
constexpr KtxStatus RTM_TOO_FAR = 0x10004007u;             // point refused: beyond one displacement
constexpr KtxStatus RTM_SCAN_END = 0x10004008u;            // the segment scan is past its last point
constexpr KtxStatus RTM_NOT_PEN_DOWN = 0x10004009u;        // the point is not its segment's pen-down
constexpr KtxStatus RTM_NOT_STORED = 0x1000400Au;          // filter: dropped, or it replaced the pending point
constexpr KtxStatus RTM_PENDING = 0x1000400Bu;             // filter: the point is now pending
constexpr KtxStatus RTM_TOO_CLOSE = 0x1000400Cu;           // filter: dropped, too close to the pending point

// ---- NMEA library ----

// Item status words (also returned by the getters).
constexpr KtxStatus NM_VALID = 0x80000000u;           // taken from the last sentence carrying the item
constexpr KtxStatus NM_NO_DATA = 0x10000830u;         // field empty or missing
constexpr KtxStatus NM_INVALID = 0x10000831u;         // field present but failed its check
constexpr KtxStatus NM_NEVER_RECEIVED = 0x10000832u;  // not received since initialised or reset

// Sentence checks.
constexpr KtxStatus NM_FIELD_ERROR = 0x10000801u;      // no usable field; a field an encoder cannot write
constexpr KtxStatus NM_GSV_NOT_IN_GROUP = 0x10000803u;  // GSV sentence does not continue the current group
constexpr KtxStatus NM_NOT_A_SENTENCE = 0x10000804u;
constexpr KtxStatus NM_BAD_CHECKSUM = 0x10000805u;     // checksum wrong or not hexadecimal
constexpr KtxStatus NM_NO_CHECKSUM = 0x10000806u;      // well-formed without checksum
constexpr KtxStatus NM_BAD_ESCAPE = 0x10000807u;       // '^' without two hexadecimal digits
constexpr KtxStatus NM_TEXT_TOO_LONG = 0x10000833u;    // escaped text would reach 50 characters

// Encoder fields that could not be written.
constexpr KtxStatus NM_ENC_TIME = 0x10000815u;
constexpr KtxStatus NM_ENC_POSITION = 0x10000818u;
constexpr KtxStatus NM_ENC_GLL_STATUS = 0x10000819u;
constexpr KtxStatus NM_ENC_RMC_STATUS = 0x1000081Cu;
constexpr KtxStatus NM_ENC_SPEED_KNOTS = 0x1000081Du;
constexpr KtxStatus NM_ENC_SPEED_KMH = 0x1000081Eu;
constexpr KtxStatus NM_ENC_TRUE_COURSE = 0x1000081Fu;
constexpr KtxStatus NM_ENC_MAG_COURSE = 0x10000820u;
constexpr KtxStatus NM_ENC_DATE = 0x10000821u;
constexpr KtxStatus NM_ENC_VARIATION = 0x10000822u;
constexpr KtxStatus NM_ENC_MODE = 0x1000083Fu;

// A route pool without its buffer or count (fatal).
constexpr KtxStatus NM_ERR_POOL = 0x00000802u;

// ---- Sensor-board library ----

constexpr KtxStatus SB_NOTHING_USABLE = 0x11000001u;  // a sentence without a usable field
constexpr KtxStatus SB_NOT_RECOGNISED = 0x11000004u;
constexpr KtxStatus SB_BAD_CHECKSUM = 0x11000005u;
constexpr KtxStatus SB_NO_CHECKSUM = 0x11000006u;
constexpr KtxStatus SB_MISSING = 0x11000007u;         // item status: field missing or not a number
constexpr KtxStatus SB_NEVER_RECEIVED = 0x11000009u;  // item status: not received since initialised
// The sensor board's port cannot be opened (no board fitted): the sentence
// is dropped.
constexpr KtxStatus SB_PORT_ABSENT = 0x11000010u;
// A data-log request mode other than 0 and 1 (fatal).
constexpr KtxStatus SB_ERR_MODE = 0x01000001u;

// ---- Meta-records (routes, marker groups and tracks in backups and files) ----

constexpr KtxStatus MTF_ERR_DATE_TIME_ZERO = 0x18001101u;  // a packed start date and time of 0
constexpr KtxStatus MTF_ERR_TYPE = 0x18001102u;            // record type unknown, or not the one expected
constexpr KtxStatus MTF_ERR_LENGTH = 0x18001104u;          // a length field of 0, or too short for the walk
constexpr KtxStatus MTF_ERR_POSITION = 0x18001105u;        // a position beyond the Mercator bounds
constexpr KtxStatus MTF_ERR_WATER = 0x18001108u;           // a second water value above 30000
constexpr KtxStatus MTF_ERR_DIRECTION = 0x18001109u;       // a direction from 361 to 65534
constexpr KtxStatus MTF_ERR_DATE_TIME = 0x1800110Eu;       // a date or time word out of range
constexpr KtxStatus MTF_ERR_SEGMENT_POINTS = 0x1800110Fu;  // a segment of more than 5000 points
constexpr KtxStatus MTF_ERR_SEGMENTS = 0x18001110u;        // more than 2500 segments
constexpr KtxStatus MTF_ERR_TRACK_INFO = 0x18001111u;      // a track information flag of 2 or more
constexpr KtxStatus MTF_ERR_TOO_MANY_POINTS = 0x18001114u;  // more points than the page holds
constexpr KtxStatus MTF_ERR_NO_POINTS = 0x1800111Du;       // a route or marker group without points

// ---- Backup blocks and user files ----

// A block that cannot be erased or read, or an item that does not fit its
// place in the block (fatal).
constexpr KtxStatus BKM_ERR_FLASH = 0x04000091u;
constexpr KtxStatus BKM_NO_BACKUP = 0x14000091u;       // neither block holds the newest backup
constexpr KtxStatus BKM_FILE_SHORT = 0x18000104u;      // a user file holds fewer bytes than its header gives
constexpr KtxStatus BKM_FILE_ERROR = DC_FILE_NOT_OPENED;  // a user file that cannot be opened, read or written
constexpr KtxStatus BKM_FILE_REFUSED = 0x1800011Du;    // a user file too large for its page, or of two segments
constexpr KtxStatus BKM_CARD_FULL = 0x18001117u;       // less free room on the card than the file needs
