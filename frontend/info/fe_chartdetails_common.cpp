// What both chart details windows share: the stored preset and its steps,
// the user ticks of the settings page, the chart-boundary mode and the
// leave back to the display setup.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_settings.h"

namespace {

// Turns the stored settings into preset numbers, tick values and the boundary mode, and carries
// out the shared leave. An unusable stored preset becomes -1, which nextPreset and boundaryMode
// both accept.
constexpr int32_t kPresets = 3;
constexpr int32_t kPresetUser = 1, kPresetAll = 2;
constexpr int32_t kBoundariesHidden = 1, kBoundariesShown = 2;

} // namespace

int32_t fe_display::storedPreset(const FrontEndDBase* db)
{
    const int32_t preset = pc_GetInt(db->settings, PC_CHART_DETAILS_SELECTION);
    return preset >= 0 && preset < kPresets ? preset : -1;
}

int32_t fe_display::nextPreset(int32_t preset, int32_t direction)
{
    // With no valid preset, right enters at 0 and left at 2.
    if (preset < 0) {
        return direction == kRight ? 0 : kPresets - 1;
    }
    // Adding kPresets - 1 steps back without going negative: left from 0 gives (0 + 2) % 3 = 2.
    return direction == kRight ? (preset + 1) % kPresets : (preset + kPresets - 1) % kPresets;
}

int32_t fe_display::userTick(const FrontEndDBase* db, int32_t index)
{
    // Ticks lie four bytes apart, so index 5 is read 20 bytes past PC_CHART_DETAILS. Any value but
    // 1 counts as unticked.
    return pc_GetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(index)) == 1 ? 1 : 0;
}

void fe_display::setUserTick(FrontEndDBase* db, int32_t index, int32_t ticked)
{
    pc_SetInt(db->settings, PC_CHART_DETAILS + 4 * static_cast<size_t>(index), ticked ? 1 : 0);
}

int32_t fe_display::boundaryMode(int32_t preset, int32_t boundariesTicked)
{
    const bool shown = preset == kPresetAll || (preset == kPresetUser && boundariesTicked);
    return shown ? kBoundariesShown : kBoundariesHidden;
}

KtxStatus fe_display::leaveChartDetails(FrontEndDBase* db, int32_t boundaries, WD* window)
{
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    db->displayMaps = boundaries;
    return fe_Chain([db] { return backupAfterChange(db, true); }, [window] { return closeIfShown(window); });
}
