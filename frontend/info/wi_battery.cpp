// The battery icon in the top-left corner: bitmap table 36, drawn every
// second by the battery management unless a box, the load-chart list, a
// full-screen navigation window, the main menu or a dialog covers the corner.
#include "frontend/info/wi_battery.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"

#include "chart/popup/obj_info.h"
#include "ui/win_system.h"

#include <initializer_list>

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kX = 2, kY = 297;
constexpr int32_t kLoadChartOpen = 1;

bool in(int32_t value, std::initializer_list<int32_t> values)
{
    for (int32_t v : values) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

bool between(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

// The corner is covered.
bool covered(const FrontEndDBase* db)
{
    if (WhichTBox != TBOX_NONE || pc_GetInt(db->settings, PC_BATTERY_ICON_WORD) == kLoadChartOpen) {
        return true;
    }
    if (in(db->currentWindowId, {13, 16, 17, 18, 19, 23, 28, 29})) {
        return true;
    }
    // The main menu's upper row lies under the corner, whatever dialog its
    // lists have opened (the confirmation, the range, the nearest places).
    if (shown(MainMenuWD)) {
        return true;
    }
    const int32_t id = db->optEvent.dialogId;
    return in(id, {3, 6, 7, 21, 50}) || between(id, 13, 17) || between(id, 40, 43) || between(id, 52, 54) ||
           between(id, 56, 86) || between(id, 107, 114);
}

} // namespace

KtxStatus Battery_Icons_Install()
{
    WinAddBitmap table{BATTERY_ICON_TABLE, Battery_Icons_Table, BATTERY_ICON_WIDTH, BATTERY_ICON_HEIGHT,
                       BATTERY_ICON_BYTES, BATTERY_ICON_FORMAT};
    return WN_AddBitMapTable(&table);
}

KtxStatus Battery_Icons_Refresh(FrontEndDBase* db, int32_t icon)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (icon < 0 || icon >= BATTERY_ICONS || covered(db)) {
        return KTX_SUCCESS;
    }
    WD* frame = &Battery_Icons_WD;
    WinTransparency transparent{1, kLight};
    DaBitmap bitmap{BATTERY_ICON_TABLE, static_cast<uint8_t>(icon), 1, 1};
    KtxStatus result = fe_Chain([&] { return WN_DASetTransparency(frame, kArea, &transparent); },
                                [&] { return WN_DAClearAll(frame, kArea, &scrfull); },
                                [&] { return WN_DADrawBitmap(frame, kArea, 0, 0, &bitmap, &scrfull); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (db->batteryIconShown && shown(*frame)) {
        return WN_DARefresh(frame, kArea, &scrfull);
    }
    db->batteryIconShown = 1;
    return openAt(frame, kX, kY);
}

KtxStatus Battery_Icons_WinClose(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->batteryIconShown = 0;
    return closeIfShown(&Battery_Icons_WD);
}
