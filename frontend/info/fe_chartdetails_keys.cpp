// The keys of the chart details window with light sectors: the preset
// row's moves (each preset sets the light-sector mode the chart draws
// with); under "User" the table, whose fixed rows are passed over and whose
// light-sector cell steps off, automatic, on; the leave back to the
// display setup.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

using namespace fe_display;

namespace {

// Routes each key either to the preset row or to the table, depending on
// bglChartDetailsHorzMoveFlag. Down under "User" enters the table and up from row 0 returns to the
// presets, while iglChartDetailsUpDownNdx holds the highlighted row. Changes go straight into the
// settings, and the affected cells are redrawn from there. The chart's boundary mode is updated on
// a cell change under "User" and settled again on leaving.
constexpr int32_t kPresetStd = 0, kPresetUser = 1, kPresetAll = 2;
constexpr int32_t kModeOff = 1, kModeOn = 2;
constexpr int32_t kStateOff = 1, kStateOn = 2, kStateAuto = 3;

int32_t lightState(const FrontEndDBase* db) { return pc_GetInt(db->settings, PC_LIGHT_SECTOR_DETAIL); }

// 1 -> 3 -> 2 -> 1; another state counts as off.
int32_t nextLightState(int32_t state)
{
    switch (state) {
    case kStateAuto: return kStateOn;
    case kStateOn: return kStateOff;
    default: return kStateAuto;
    }
}

KtxStatus drawCell(FrontEndDBase* db, int32_t row, bool highlighted)
{
    // The light-sector row has three states and its own drawing functions; the other rows are
    // plain ticks in column 1, the user column.
    if (row == kLightSectorRow) {
        return highlighted ? fe_HilightLightSectorsOnChartDetailsWin(lightState(db))
                           : fe_UnHilightLightSectorsOnChartDetailsWin(lightState(db));
    }
    return highlighted ? fe_HilightTickMarkOnChartDetailsWin(row, userTick(db, row))
                       : fe_DrawTickMarkOnChartDetailsWin(row, 1, userTick(db, row));
}

void setUserBoundaries(FrontEndDBase* db)
{
    if (storedPreset(db) == kPresetUser) {
        db->displayMaps = boundaryMode(kPresetUser, userTick(db, kBoundariesRow));
    }
}

KtxStatus movePreset(FrontEndDBase* db, int32_t direction)
{
    const int32_t preset = storedPreset(db);
    switch (direction) {
    case kLeft:
    case kRight: {
        const int32_t next = nextPreset(preset, direction);
        pc_SetInt(db->settings, PC_CHART_DETAILS_SELECTION, next);
        // "Std" forces 1 and "All" forces 2, while "User" brings back the state kept in
        // PC_LIGHT_SECTOR_DETAIL, for example 3 for automatic.
        const int32_t mode = next == kPresetStd ? kModeOff : next == kPresetAll ? kModeOn : lightState(db);
        pc_SetInt(db->settings, PC_LIGHT_SECTORS, mode);
        // preset may be -1 here; the print function ignores such a number, so only the new label
        // is drawn.
        return fe_Chain([=] { return fe_PrintStingOnChartDetailsWin(preset, 0); },
                        [=] { return fe_PrintStingOnChartDetailsWin(next, 1); });
    }
    case kDown:
        if (preset != kPresetUser) {
            return KTX_SUCCESS;
        }
        // From now on keys go to moveInTable, starting at row 0, which is not a fixed row.
        bglChartDetailsHorzMoveFlag = 0;
        iglChartDetailsUpDownNdx = 0;
        return fe_Chain([=] { return fe_PrintStingOnChartDetailsWin(preset, 0); },
                        [db] { return drawCell(db, 0, true); });
    default:
        return KTX_SUCCESS;
    }
}

// The nearest row from row in steps of step that is not fixed, -1 for none.
int32_t nearestRow(int32_t row, int32_t step)
{
    // Down from row 4 passes the fixed rows 5, 6 and 7 and stops at 8; up from 8 gives 4 again.
    for (int32_t next = row + step; next >= 0 && next < kDetailRows; next += step) {
        if (!fixedDetailRow(next)) {
            return next;
        }
    }
    return -1;
}

KtxStatus changeCell(FrontEndDBase* db, int32_t row)
{
    if (row == kLightSectorRow) {
        const int32_t state = nextLightState(lightState(db));
        // Both values are written: the first remembers the user's choice across preset changes,
        // the second is the mode in force, which movePreset overwrites.
        pc_SetInt(db->settings, PC_LIGHT_SECTOR_DETAIL, state);
        pc_SetInt(db->settings, PC_LIGHT_SECTORS, state);
    } else {
        setUserTick(db, row, userTick(db, row) ? 0 : 1);
    }
    setUserBoundaries(db);
    return drawCell(db, row, true);
}

KtxStatus moveInTable(FrontEndDBase* db, int32_t direction)
{
    const int32_t row = iglChartDetailsUpDownNdx;
    if (direction == kLeft || direction == kRight) {
        return changeCell(db, row);
    }
    if (direction != kUp && direction != kDown) {
        return KTX_SUCCESS;
    }
    // Up from the top row hands control back to the presets: the cell loses its highlight and the
    // stored preset's label regains it.
    if (direction == kUp && row == 0) {
        bglChartDetailsHorzMoveFlag = 1;
        return fe_Chain([db] { return drawCell(db, 0, false); },
                        [db] { return fe_PrintStingOnChartDetailsWin(storedPreset(db), 1); });
    }
    const int32_t next = nearestRow(row, direction == kUp ? -1 : 1);
    // No selectable row lies that way, so the highlight stays where it is.
    if (next < 0) {
        return KTX_SUCCESS;
    }
    iglChartDetailsUpDownNdx = next;
    return fe_Chain([=] { return drawCell(db, row, false); }, [=] { return drawCell(db, next, true); });
}

} // namespace

KtxStatus fe_MoveOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus result = bglChartDetailsHorzMoveFlag ? movePreset(db, option->direction)
                                                         : moveInTable(db, option->direction);
    // Set after every key, even one that changed nothing.
    db->chartSettingsChanged = 1;
    return result;
}

KtxStatus fe_LeaveOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The mode is worked out afresh because movePreset does not touch displayMaps. Without a valid
    // preset the boundaries end up hidden.
    return leaveChartDetails(db, boundaryMode(storedPreset(db), userTick(db, kBoundariesRow)), &ChartDetailsWD);
}

KtxStatus fe_SelectOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnChartDetailsWin(db, option);
}
