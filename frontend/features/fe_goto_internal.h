// The goto menu's dispatch table, shared by its three dispatchers.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstddef>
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

// The entry of a dialog id, null for an id the menu does not know: the
// running edition's table.
const MenuEntry* entryOf(int32_t id);

// The entry of id in an edition's table, null when it has none.
template <size_t N>
const MenuEntry* findEntry(const MenuEntry (&entries)[N], int32_t id)
{
    for (const MenuEntry& entry : entries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Handlers over a window's functions shared by the editions' tables.
KtxStatus closeMainMenu(FrontEndDBase* db, FeOptEvent* option);
KtxStatus menuMove(FrontEndDBase* db, FeOptEvent* option);
KtxStatus nearestSelect(FrontEndDBase* db, FeOptEvent* option);
KtxStatus nearestLeave(FrontEndDBase* db, FeOptEvent* option);
KtxStatus latLonMove(FrontEndDBase* db, FeOptEvent* option);
KtxStatus latLonSelect(FrontEndDBase* db, FeOptEvent* option);
KtxStatus latLonLeave(FrontEndDBase* db, FeOptEvent* option);
KtxStatus resultsMove(FrontEndDBase* db, FeOptEvent* option);
KtxStatus resultsSelect(FrontEndDBase* db, FeOptEvent* option);
KtxStatus resultsLeave(FrontEndDBase* db, FeOptEvent* option);
KtxStatus waypointMove(FrontEndDBase* db, FeOptEvent* option);
KtxStatus waypointSelect(FrontEndDBase* db, FeOptEvent* option);
KtxStatus waypointLeave(FrontEndDBase* db, FeOptEvent* option);
KtxStatus subWindowMove(FrontEndDBase* db, FeOptEvent* option);
KtxStatus subWindowClose(FrontEndDBase* db, FeOptEvent* option);

// Goto lat/lon: the window opened at x, y (its help strip at x, helpY; -1
// the descriptor's place) with the start position; the typed position
// read, the window left by leave, the latitude held to its limits and the
// view jumped there.
KtxStatus openLatLon(FrontEndDBase* db, int32_t* next, int32_t x, int32_t y, int32_t helpY);
KtxStatus confirmLatLon(FrontEndDBase* db, KtxStatus (*leave)(FrontEndDBase* db));

// Goto lat/lon: the focus on a field at a cursor position; the left key at
// the first position of the latitude field (the edition's choice).
KtxStatus latLonFocusOn(FrontEndDBase* db, int32_t field, int32_t position);
KtxStatus latLonLeftOfFirst(FrontEndDBase* db);

// An entry from a window's three key functions.
#define FE_GOTO_MENU(id, W, first)                                                                                \
    ::fe_goto::MenuEntry{id, fe_MoveOptOn##W##Win, fe_SelectOptOn##W##Win, fe_LeaveOptOn##W##Win, first, false}

} // namespace fe_goto
