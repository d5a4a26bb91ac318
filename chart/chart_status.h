// Result codes of the chart engine's card access and chart reader.
//
// Codes of 0x10000000 and above are non-fatal statuses that callers test by
// value; the small 0x81xx codes are fatal at the error check. Whether a fatal
// reader code reaches Handle_Error is the caller's decision: a code caused by
// a card file or a GPS position must not halt the device.
#pragma once

#include "platform/ktx_status.h"

// ---- Card, directories and user files ----
constexpr KtxStatus CFA_NO_CARD = 0x18000102u;
constexpr KtxStatus CFA_SHORT_WRITE = 0x18000104u;       // card full or a short write
constexpr KtxStatus CFA_NOT_OPENED = 0x18000105u;        // card file system failed, or a file does not open
constexpr KtxStatus CFA_CODE_107 = 0x18000107u;          // card codes of other modules shown as alarm 42
constexpr KtxStatus CFA_CHART_NOT_OPENED = 0x18000108u;
constexpr KtxStatus CFA_CODE_118 = 0x18000118u;
constexpr KtxStatus CFA_CODE_119 = 0x18000119u;
constexpr KtxStatus CFA_CODE_11A = 0x1800011Au;          // shown as alarm 45
constexpr KtxStatus CFA_BAD_KIND = 0x1800011Bu;          // user-file kind outside 1-5
constexpr KtxStatus CFA_TOO_MANY_FILES = 0x1800011Cu;    // 1024 files, or no free default name
constexpr KtxStatus CFA_CHART_REFUSED = 0x1800011Eu;     // chart missing or of a kind not accepted
constexpr KtxStatus CFA_NO_CHART = 0x1800011Fu;
constexpr KtxStatus CFA_NO_FILE = 0x18000120u;
constexpr KtxStatus CFA_EMPTY_NAME = 0x18000121u;
constexpr KtxStatus CFA_CARD_INSERTED = 0x18000122u;
constexpr KtxStatus CFA_CARD_REMOVED = 0x18000123u;
constexpr KtxStatus CFA_LIST_FULL = 0x1400009Du;         // list or page full, too many charts
constexpr KtxStatus CFA_BASE_CHART_NOT_OPENED = 0x08000104u;  // fatal
constexpr KtxStatus CHA_BAD_SLOT = 0x00008104u;          // slot outside 0-249 (fatal)

// ---- Records and chart info ----
constexpr KtxStatus CH2_NO_CHART_KIND_RECORD = 0x00008101u;  // type-16 record missing when the kind is asked
constexpr KtxStatus CH2_SHORT_CHART_INFO = 0x00008109u;      // chart info shorter than 130 bytes
constexpr KtxStatus CH2_UNKNOWN_CHART_KIND = 0x00008116u;
constexpr KtxStatus CH2_NO_CHART_INFO = 0x1000810Cu;         // chart info missing, or product standard above 2
constexpr KtxStatus CH2_NOT_PRESENT = 0x1000810Du;           // presence value wrong
constexpr KtxStatus CH2_NO_PRODSPEC_INFO = 0x10008120u;
// A byte could not be read: the slot is closed or out of range, the offset
// lies past the end of the file, or the file read failed.
constexpr KtxStatus CH2_READ_FAILED = 0x10008140u;
// A record chain runs in a circle, or a record's length runs past 4 GiB.
constexpr KtxStatus CH2_BAD_CHAIN = 0x10008141u;

// ---- Maps, zoom and views ----
constexpr KtxStatus CH2_NO_MAP_DIRECTORY = 0x00008101u;
constexpr KtxStatus CH2_NOT_MAP_HEADER = 0x00008118u;    // a directory entry not at a type-17 record
constexpr KtxStatus CH2_LATITUDE_RANGE = 0x00008105u;    // y outside -15433198..15433198
constexpr KtxStatus CH2_LONGITUDE_RANGE = 0x00008106u;   // x outside -20038300..20038300
constexpr KtxStatus CH2_NO_SIZE = 0x0000810Bu;           // map without size, or a division by zero
constexpr KtxStatus CH2_BAD_STEP = 0x0000810Eu;          // step of 0 or less
constexpr KtxStatus CH2_NO_MAP = 0x0000810Fu;            // range asked with no map chosen
constexpr KtxStatus CH2_ZOOM_BEYOND = 0x10008101u;       // zoom beyond the map's limit
constexpr KtxStatus CH2_ZOOM_NEGATIVE = 0x10008102u;
constexpr KtxStatus CH2_OUTSIDE_MAP = 0x10008104u;       // point outside the map (values still set)
constexpr KtxStatus CH2_MAPS_FULL = 0x10008105u;         // 3000 maps reached
constexpr KtxStatus CH2_NO_EXTENT = 0x1000810Eu;         // rectangle without extent
constexpr KtxStatus CH2_PIXEL_CLAMPED = 0x1000810Fu;     // pixel value beyond the 32-bit range

// ---- Layers, features and coordinate streams ----
constexpr KtxStatus CH2_MORE = 0x10008103u;              // buffer or list full: call again
constexpr KtxStatus CH2_NO_MORE_LAYERS = 0x10008110u;
constexpr KtxStatus CH2_NO_MORE_FEATURES = 0x10008111u;  // also: next batch of an empty nearest list
constexpr KtxStatus CH2_RING_CONTINUES = 0x10008112u;    // the next segment continues the ring
constexpr KtxStatus CH2_NO_LAYER = 0x00008119u;          // features asked with no layer read
constexpr KtxStatus CH2_NOT_RELATION = 0x0000811Au;      // relation pairs of a feature not of type 54
constexpr KtxStatus CH2_NO_POSITIONS = 0x0000810Cu;      // fewer than one position

// ---- Attributes and chart texts ----
constexpr KtxStatus CH2_NO_LANGUAGE = 0x10008113u;
constexpr KtxStatus CH2_TEXT_NOT_FOUND = 0x10008114u;
constexpr KtxStatus CH2_SYSTEM_TEXT = 0x10008115u;
constexpr KtxStatus CH2_NO_ATTRIBUTES = 0x10008116u;
constexpr KtxStatus CH2_ATTRIBUTE_NOT_STORED = 0x10008117u;
constexpr KtxStatus CH2_NO_FURTHER_ATTRIBUTE = 0x10008118u;
constexpr KtxStatus CH2_VALUE_UNKNOWN = 0x10008119u;
constexpr KtxStatus CH2_NO_VALUE = 0x1000811Au;
constexpr KtxStatus CH2_NO_PORT_DIRECTORY = 0x10008126u;
constexpr KtxStatus CH2_NO_FURTHER_PORT_TABLE = 0x10008127u;
constexpr KtxStatus CH2_TOO_MANY_TEXT_BLOCKS = 0x10008128u;
// The fatal-class codes below come from chart content; no caller in the
// chart engine hands them to Handle_Error.
constexpr KtxStatus CH2_NO_LANGUAGE_DIRECTORY = 0x0000811Cu;
constexpr KtxStatus CH2_UNSUPPORTED_STORAGE = 0x0000811Du;  // storage types C, F, Q, R, or attribute code 0
constexpr KtxStatus CH2_ATTRIBUTE_UNKNOWN = 0x0000811Eu;    // code not in the encoding table
constexpr KtxStatus CH2_ATTRIBUTE_NOT_FOUND = 0x0000811Fu;
constexpr KtxStatus CH2_POSITION_WITHOUT_CODE = 0x00008120u;
constexpr KtxStatus CH2_LANGUAGE_INDEX = 0x00008126u;       // current language not below the count

// ---- Object descriptions ----
constexpr KtxStatus XP_ERR_STRING_TOO_LONG = 0x0400000Fu;  // a counted string does not fit its destination
constexpr KtxStatus XP_ENTRY_FULL = 0x10040002u;           // entry or box rows full: the rest is dropped
constexpr KtxStatus XP_NO_DETAIL_LINE = 0x10040003u;       // no detail line for this item

// ---- Choosing maps and views ----
constexpr KtxStatus CH2_PARTIAL_MAP = 0x10008106u;       // only a map that shows another range
constexpr KtxStatus CH2_MAGNIFIED_MAP = 0x10008107u;     // only a map that must be magnified
constexpr KtxStatus CH2_NO_MAP_HOLDS = 0x10008108u;      // no map holds the positions
constexpr KtxStatus CH2_VIEW_UNCHANGED = 0x10008109u;
constexpr KtxStatus CH2_OUTSIDE_NEW_VIEW = 0x1000810Au;  // a position falls outside the new view
constexpr KtxStatus CH2_OUTSIDE_CURRENT_MAP = 0x1000810Bu;
constexpr KtxStatus CH2_NEGATIVE_DISTANCE = 0x00008107u;
constexpr KtxStatus CH2_BAD_DIRECTION = 0x00008108u;
constexpr KtxStatus CH2_EMPTY_DIRECTORY = 0x0000810Au;
constexpr KtxStatus CH2_RANGE_TOO_SMALL = 0x0000810Eu;   // below 0.03125
constexpr KtxStatus CH2_NO_FREE_SIDE = 0x00008111u;

// ---- Object search ----
constexpr KtxStatus CH2_SEARCH_NOT_PREPARED = 0x00008104u;  // no "VALID" marker, no source slot, or id 0
constexpr KtxStatus CH2_NO_SOURCE_DATA = 0x1000811Bu;
constexpr KtxStatus CH2_NO_FURTHER_SOURCE = 0x1000811Cu;
constexpr KtxStatus CH2_ORDERED_ITEMS_FULL = 0x10008132u;
constexpr KtxStatus CH2_ORDERED_POOL_FULL = 0x10008133u;
constexpr KtxStatus CH2_NAME_NOT_TEXT = 0x10008134u;        // name attribute not of storage type T
constexpr KtxStatus CH2_FILTER_NOT_ENUM = 0x10008135u;      // filter attribute not of storage type E or L

// ---- Aerial-photo index ----
constexpr KtxStatus AP_NOT_PRESENT = 0x10040001u;
constexpr KtxStatus AP_NO_CHART_INFO = 0x10040005u;
constexpr KtxStatus AP_LIST_FULL = 0x1004000Du;
constexpr KtxStatus AP_NONE_FOUND = 0x1004000Eu;
// Fatal-class codes of a damaged index; the chart engine returns them and
// never hands them to Handle_Error.
constexpr KtxStatus AP_BAD_LAYOUT = 0x00040001u;
constexpr KtxStatus AP_SHORT_CHART_INFO = 0x00040008u;
// A count, length or offset inside a record runs past the record's end, or
// a group box jumps backward.
constexpr KtxStatus CH2_BAD_RECORD = 0x10008142u;

// ---- Plotting ----
// The polygon filler refused an area's outline (too many vertices or edges,
// crossings it cannot pair, a full point set): the fill of that feature was
// left out, its outline drawn, and the rest of the layer plotted. The draw
// task goes on as after a layer drawn.
constexpr KtxStatus PL_FILL_SKIPPED = 0x10008143u;
