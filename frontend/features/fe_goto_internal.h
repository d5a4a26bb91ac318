// The goto menu's dispatch table, shared by its three dispatchers.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

namespace fe_goto {

using MenuHandler = KtxStatus (*)(FrontEndDBase* db, FeOptEvent* option);

struct MenuEntry {
    int32_t id;
    MenuHandler move;    // null: nothing
    MenuHandler select;
    MenuHandler leave;
    bool firstLevel;     // a successful leave also leaves the menu
    bool forcedOnly;     // leaves only when forced
};

// The entry of a dialog id, null for an id the menu does not know.
const MenuEntry* entryOf(int32_t id);

} // namespace fe_goto
