// Result codes of the back end.
#pragma once

#include "platform/ktx_status.h"

// Card and file statuses (non-fatal).
constexpr KtxStatus DC_NO_CARD = 0x18000102u;        // no memory card inserted
constexpr KtxStatus DC_FILE_NOT_OPENED = 0x18000105u;  // the file cannot be opened

// dc_Delete_File's answer when the removal fails (fatal-looking; callers
// that ignore the result rely on nothing else).
constexpr KtxStatus DC_DELETE_FAILED = 0x00000000u;
