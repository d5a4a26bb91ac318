// Result codes of the information windows.
#pragma once

#include "platform/ktx_status.h"

// The front-end database pointer is null.
constexpr KtxStatus FE_INFO_NO_DATABASE = 0x04000010u;
// A trip-data update flag other than 0 and 1.
constexpr KtxStatus FE_INFO_BAD_FLAG = 0x0400000Fu;
// The select key left to the front end while a redraw is pending.
constexpr KtxStatus FE_EVENT_NOT_CONSUMED = 0x14000092u;

// The activity log's files: the card has 220 bytes free or less, or a write
// was short.
constexpr KtxStatus AL_CARD_FULL = 0x18000104u;
// A log file cannot be opened, positioned, read whole or closed.
constexpr KtxStatus AL_FILE_FAILED = 0x18000105u;

// A depth unit of the settings page other than 1-3 (metres, feet, fathoms),
// or a distance unit other than 1-4.
constexpr KtxStatus FE_INFO_BAD_UNIT = 0x04000012u;
// The depth graph's close: it was open for a minute or more.
constexpr KtxStatus FE_ES_OPEN_A_MINUTE = 0x14000001u;
