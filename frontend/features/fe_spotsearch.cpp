// The full spot search after every cursor move and redraw: the searches in
// their order, then the spot window of what changed.
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_windows.h"

#include "chart/plot/pl_marks.h"
#include "chart/popup/chart_popups.h"
#include "chart/xp/xp_utils.h"
#include "ui/wn_api.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstring>

namespace {

constexpr int32_t kRoadNamesOn = 2;
constexpr int32_t kDataWindowsFirst = 15, kDataWindowsLast = 17;

// Runs a plotting-code search with semaphore 25 held, released right after.
template <class Search>
KtxStatus underPlotting(Search search)
{
    // Waits without a time limit. A fatal answer returns before the search runs, so the semaphore
    // is released only after it was obtained; the search hands back its results through its
    // captures.
    const KtxStatus result = Obtain_Semaphore(KTX_SEM_PLTK_SEM, -1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    search();
    return Release_Semaphore(KTX_SEM_PLTK_SEM);
}

KtxStatus abbreviation(FrontEndDBase* db)
{
    int32_t found = 0;
    char text[PL_ABBREVIATION_CHARS + 1] = {};
    KtxStatus result = underPlotting([&] {
        pl_SearchNavaidAbbrvString(db->cursor.pixelX, db->cursor.pixelY, &found, text, presentDrawingIndex);
    });
    if (ktx_IsFatal(result)) {
        return result;
    }
    XpPoint at{db->cursor.pixelX, db->cursor.pixelY};
    if (found) {
        return AbbrvStingWin_Open(&at, text);
    }
    // With no abbreviation under the cursor, a window left from an earlier position is closed.
    return IsAbbrWinOpen ? AbbrvStingWin_Close() : KTX_SUCCESS;
}

KtxStatus photo(FrontEndDBase* db, int32_t* found)
{
    int32_t record = 0;
    const KtxStatus result = underPlotting(
        [&] { *found = pl_SearchForPhoto(db->cursor.pixelX, db->cursor.pixelY, &record, presentDrawingIndex); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Written on a miss too, which is sound only because the caller gets here with nothing found.
    // selectedPhoto, by contrast, keeps the last photo hit.
    db->spotSearchKind = *found ? FE_SPOT_PHOTO : FE_SPOT_NONE;
    db->selectedItem = *found ? static_cast<uint32_t>(record) : 0;
    if (*found) {
        db->selectedPhoto = record;
    }
    return KTX_SUCCESS;
}

// Steps 2-5: what lies under the cursor, in order.
KtxStatus search(FrontEndDBase* db)
{
    // The first search that finds something ends the sequence, so the order is the priority of
    // overlapping items. A waypoint under hold also counts as found and keeps the leg, port and
    // later searches from running.
    int32_t found = 0;
    KtxStatus result = fe_SearchingForMarker(db, &found);
    if (!ktx_IsFatal(result) && !found) {
        result = fe_SearchingForWaypoint(db, &found);
    }
    if (!ktx_IsFatal(result) && !found) {
        result = fe_SearchingForRouteLeg(db, &found);
    }
    if (!ktx_IsFatal(result) && !found) {
        result = fe_SUB_SearchPortStep(db, &found);
    }
    // The program mode of the searches is the chart mode: roads on land,
    // navigation aids at sea.
    if (!ktx_IsFatal(result) && !found && db->chartMode == FE_CHART_MODE_LAND &&
        pc_GetInt(db->settings, PC_ROAD_NAMES) == kRoadNamesOn) {
        result = fe_SearchingForRoads(db, &found);
    }
    if (!ktx_IsFatal(result) && !found && db->chartMode == FE_CHART_MODE_SEA) {
        result = fe_SearchingForNavaid(db, &found);
        // Does not depend on the navaid search: the abbreviation is refreshed whether or not a
        // navaid was hit. The photo search after it runs only when none was.
        if (!ktx_IsFatal(result) && fe_SUB_SpotMode(db)) {
            result = abbreviation(db);
        }
        if (!ktx_IsFatal(result) && !found && fe_SUB_SpotMode(db)) {
            result = photo(db, &found);
        }
    }
    return result;
}

bool liveKind(int32_t kind) { return kind == FE_SPOT_TIDE || kind == FE_SPOT_CURRENT; }

// Step 6: the windows of the old and the new item.
KtxStatus update(FrontEndDBase* db, int32_t oldKind, uint32_t oldValue)
{
    const int32_t kind = db->spotSearchKind;
    const uint32_t value = db->selectedItem;
    // Closing a leg's window reads selectedItem to take down the highlight, and by now that field
    // holds the new item. The old value is put in for the call and the new one restored after it,
    // even when closing fails.
    auto closeOld = [db, oldKind, oldValue] {
        const uint32_t now = db->selectedItem;
        db->selectedItem = oldValue;
        const KtxStatus result = fe_SUB_CloseSpotWindowOf(db, oldKind);
        db->selectedItem = now;
        return result;
    };
    if (oldKind == FE_SPOT_NONE) {
        return kind == FE_SPOT_NONE ? KTX_SUCCESS : fe_SUB_OpenSpotWindow(db);
    }
    if (kind == FE_SPOT_NONE) {
        return closeOld();
    }
    if (kind != oldKind) {
        // Port, tide and current share the port-services help window, so going from one to another
        // leaves it open for the new text. An open live window still forces the close.
        const bool stations = oldKind >= FE_SPOT_PORT && oldKind <= FE_SPOT_CURRENT && kind >= FE_SPOT_PORT &&
                              kind <= FE_SPOT_CURRENT;
        KtxStatus result = fe_DynamicTCSpotOpen || !stations ? closeOld() : KTX_SUCCESS;
        // The status of the close enters the chain as its first step, ahead of the opening.
        return fe_Chain([result] { return result; }, [db] { return fe_SUB_OpenSpotWindow(db); });
    }
    switch (kind) {
    case FE_SPOT_LEG:
    case FE_SPOT_WAYPOINT:
    case FE_SPOT_MARKER: {
        // These three windows follow the cursor: they are moved on each search, even when the item
        // is still the same.
        WD* window = kind == FE_SPOT_LEG ? &HelpInsertWpWD : kind == FE_SPOT_WAYPOINT ? &HelpDelMoveWpWD : &MarkSpotWD;
        WinPosition at{};
        KtxStatus result = fe_GetSpotWindowPosition(db, window, 0, FE_ST_PLAN, &at);
        if (!ktx_IsFatal(result)) {
            result = WN_WinSetPos(window, at.x, at.y, &scrfull);
        }
        if (!ktx_IsFatal(result) && kind == FE_SPOT_LEG && value != oldValue) {
            // The old leg loses its highlight here because no window is closed when one leg
            // follows another.
            result = fe_Chain([&] { return fe_ChangeSegmentThickness(db, oldValue, 0); },
                              [&] { return fe_ChangeSegmentThickness(db, value, 1); });
        }
        if (!ktx_IsFatal(result) && kind == FE_SPOT_MARKER && value != oldValue) {
            result = fe_SUB_PrintMarkSpot(value);
        }
        return result;
    }
    case FE_SPOT_NAVAID:
    case FE_SPOT_ROAD:
        // Another object goes through the full opening, which prints its name and moves the
        // window; over the same object the window stays where it is.
        return value != oldValue ? fe_SUB_OpenSpotWindow(db) : KTX_SUCCESS;
    default:
        // Another station of the same kind: its live reading.
        return liveKind(kind) && value != oldValue && fe_DynamicTCSpotOpen ? fe_DrawSpotTCIcons(db, kind)
                                                                           : KTX_SUCCESS;
    }
}

} // namespace

KtxStatus fe_SUB_SearchPortsPopup(FrontEndDBase* db, int32_t* found)
{
    char name[PORTS_NAME_CHARS + 1] = {};
    // Overwrites found, so a miss here cancels an earlier icon hit and lets the station search
    // run. The recorded spot is not touched.
    Ports_PopUPWin_Search(db->cursor.pixelX, db->cursor.pixelY, found, name);
    XpPoint at{db->cursor.pixelX, db->cursor.pixelY};
    if (!*found) {
        return IsPortWinOpen ? Ports_PopUPWin_Close() : KTX_SUCCESS;
    }
    char padded[PORTS_PADDED_BYTES] = {};
    // Copies at most one byte less than the buffer, whose zeroes then end the name before it is
    // padded.
    std::memcpy(padded, name, strnlen(name, PORTS_PADDED_BYTES - 1));
    Ports_PaddSpacesToName(padded);
    return fe_Chain([] { return IsAbbrWinOpen ? AbbrvStingWin_Close() : KTX_SUCCESS; },
                    [&] { return Ports_PopUPWin_Open(&at, padded); });
}

KtxStatus fe_SearchingForItems(FrontEndDBase* db)
{
    // While one of these windows is current, neither the spot nor its window changes.
    if (db->currentWindowId >= kDataWindowsFirst && db->currentWindowId <= kDataWindowsLast) {
        return KTX_SUCCESS;
    }
    // Must be read before the search, which overwrites both fields; update compares them with the
    // new ones.
    const int32_t oldKind = db->spotSearchKind;
    const uint32_t oldValue = db->selectedItem;
    const KtxStatus result = search(db);
    // Outside spot mode the searches still run and may set the selected icon or station, but no
    // spot window is opened, moved or closed.
    if (ktx_IsFatal(result) || !fe_SUB_SpotMode(db)) {
        return result;
    }
    return update(db, oldKind, oldValue);
}
