// Result codes of the port-services directory.
//
// The codes from 0x10008 to 0x10027 lie below 0x10000000, where the error
// check counts codes as fatal. They are chart-content results: a damaged or
// incomplete directory on the card gives them. No caller passes them to
// Handle_Error; callers compare them by value and treat them as "no
// directory" or "no data".
#pragma once

#include "platform/ktx_status.h"

// ---- Non-fatal statuses ----
constexpr KtxStatus BP_NOT_BOUND = 0x10010001u;           // not bound, or headers, coordinates or names absent
constexpr KtxStatus BP_IS_MAIN_PORT = 0x10010002u;
constexpr KtxStatus BP_NO_SITE = 0x10010003u;
constexpr KtxStatus BP_NO_SERVICES = 0x10010004u;
constexpr KtxStatus BP_LIST_TOO_SMALL = 0x10010005u;     // more results than room in the list
constexpr KtxStatus BP_EMPTY_TREE = 0x10010006u;         // empty tree, or the node has no children
constexpr KtxStatus BP_NO_STANDARD_ICON = 0x10010007u;
constexpr KtxStatus BP_NO_LANGUAGE = 0x10010008u;
constexpr KtxStatus BP_NO_GRAPHIC_MODE = 0x10010009u;
constexpr KtxStatus BP_BAD_LEVEL = 0x1001000Au;          // sub-services below a non-zero level
constexpr KtxStatus BP_NO_SUB_SERVICES = 0x1001000Bu;
constexpr KtxStatus BP_NUMBER_RANGE = 0x1001000Cu;       // group or item number out of range
constexpr KtxStatus BP_NO_NAME = 0x1001000Du;            // no site by name, or key above 50 characters
constexpr KtxStatus BP_NO_LONGITUDE = 0x1001000Eu;       // no coordinate in the longitude range
constexpr KtxStatus BP_NO_SITE_IN_AREA = 0x1001000Fu;
constexpr KtxStatus BP_MORE = 0x10010010u;               // list full, more follow: call again
constexpr KtxStatus BP_BAD_HEADER = 0x10010011u;         // format-1 header invalid
constexpr KtxStatus BP_FILTERED = 0x10010012u;           // the site does not pass the site filter
constexpr KtxStatus BP_NO_SIGNATURE = 0x10010013u;       // no directory
constexpr KtxStatus BP_NO_DATA = 0x10010014u;            // no data or no (more) objects
constexpr KtxStatus BP_NO_ITEM_DATA_MAP = 0x10010015u;
constexpr KtxStatus BP_NOT_AVAILABLE = 0x10010017u;      // service without data, or no value given
constexpr KtxStatus BP_NO_DATA_ID = 0x10010020u;         // data id not in the item-to-data map
constexpr KtxStatus BP_END_OF_LIST = 0x10010022u;
constexpr KtxStatus BP_NOT_APPLICABLE = 0x10010023u;
constexpr KtxStatus BP_NOT_IN_SECOND_CHART = 0x10010024u;
constexpr KtxStatus BP_NOT_IN_FIRST_CHART = 0x10010025u;

// ---- Chart-content results (below 0x10000000; never passed to Handle_Error) ----
constexpr KtxStatus BP_NO_SECTION = 0x00010008u;         // a needed section is absent, or none of the type
constexpr KtxStatus BP_BAD_OFFSET = 0x00010009u;         // record offset outside its table, or enumeration index
constexpr KtxStatus BP_BAD_SITE_TYPE = 0x0001000Au;      // site type outside the table
constexpr KtxStatus BP_OVERRUN = 0x0001000Cu;            // a list overruns its section, or an icon its record
constexpr KtxStatus BP_BAD_TABLE = 0x0001000Du;          // fewer than 9 entries, or a type 2-10 missing
constexpr KtxStatus BP_NOT_MAPPED = 0x00010011u;         // item not in the map, or common-data id not found
constexpr KtxStatus BP_BAD_ATTRIBUTE = 0x00010025u;      // attribute type or kind outside the table
constexpr KtxStatus BP_NAME_TOO_LONG = 0x00010027u;      // external file name above 127 characters
constexpr KtxStatus BP_NO_LINEAR_DISTANCE = 0x00010001u; // a position missing for the distance

// Passed on from the chart engine's object lookup.
constexpr KtxStatus BP_OBJECTS_MISSING = 0x10008131u;    // fewer objects found than listed
constexpr KtxStatus BP_OBJECTS_FULL = 0x10008103u;       // the output list of 10 is full
