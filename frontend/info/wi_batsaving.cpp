// The battery-saving window (dialog 52): screen and backlight saving, each
// on with its wait time or off; the power manager told the settings.
#include "frontend/info/wi_battery.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_shutdown.h"

#include <cmath>
#include <limits>

namespace {

using namespace fe_setup;

constexpr int32_t kX = 30, kY = 150;
constexpr int32_t kHelpX = 30, kHelpY = 115;
constexpr int32_t kItemScreen = 0, kItemBacklights = 1;

WD* window() { return &Battery_Saving_WD; }

// The switch of an item and its wait time: the screen is the power
// manager's first option with the second time, the backlights its second
// option with the first time.
size_t switchOf(int32_t item) { return item == kItemScreen ? PC_BATTERY_OPTION1 : PC_BATTERY_OPTION2; }
size_t timeOf(int32_t item) { return item == kItemScreen ? PC_BATTERY_TIME2 : PC_BATTERY_TIME1; }

bool held(const FrontEndDBase* db, int32_t key) { return db->keyInfo.keys[key].state == FE_KEY_PRESSED; }

// Whole seconds of a stored time; a value no count of seconds holds (a
// damaged page) is taken as 0 or the largest.
int32_t wholeSeconds(double seconds)
{
    if (!(seconds > 0.0)) {
        return 0;
    }
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    return seconds >= kMost ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(std::trunc(seconds));
}

KtxStatus toggle(FrontEndDBase* db, int32_t item)
{
    if (pc_GetInt(db->settings, switchOf(item)) == PCONST_ON) {
        pc_SetInt(db->settings, switchOf(item), PCONST_OFF);
        return setChoice(window(), item, kChoiceOff);
    }
    pc_SetInt(db->settings, switchOf(item), PCONST_ON);
    return fe_Chain([=] { return setChoice(window(), item, kChoiceOn); },
                    [=] { return wait_WinOpen(db, pc_GetDouble(db->settings, timeOf(item))); });
}

} // namespace

KtxStatus wi_BatSvParameters(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const uint8_t* settings = db->settings;
    const bool screen = pc_GetInt(settings, switchOf(kItemScreen)) == PCONST_ON;
    const bool backlights = pc_GetInt(settings, switchOf(kItemBacklights)) == PCONST_ON;
    if (pc_GetInt(settings, PC_BATTERY_SAVING) != PCONST_ON || (!screen && !backlights)) {
        return Send_Pwrmgt_Command_Off();
    }
    return Send_Pwrmgt_Command_On(wholeSeconds(pc_GetDouble(settings, timeOf(kItemBacklights))), backlights ? 1 : 0,
                                  wholeSeconds(pc_GetDouble(settings, timeOf(kItemScreen))), screen ? 1 : 0);
}

KtxStatus Battery_Saving_WinOpen(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t screen = choiceOf(pc_GetInt(db->settings, switchOf(kItemScreen)));
    const int32_t backlights = choiceOf(pc_GetInt(db->settings, switchOf(kItemBacklights)));
    return fe_Chain([] { return highlightRow(window(), kItemScreen); },
                    [=] { return setChoice(window(), kItemScreen, screen); },
                    [=] { return setChoice(window(), kItemBacklights, backlights); },
                    [] { return openAt(window(), kX, kY); },
                    [] { return openAt(&Battery_Saving_HelpWD, kHelpX, kHelpY); });
}

KtxStatus Battery_Saving_WinMenuMove(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t row = 0;
    switch (db->optEvent.direction) {
    case kUp: return WN_TXKbdUp(window(), kRowList, &row, &scrfull);
    case kDown: return WN_TXKbdDown(window(), kRowList, &row, &scrfull);
    case kLeft:
    case kRight:
        // A side key pressed while up or down is still held is a slip.
        if (held(db, FE_KEY_UP) || held(db, FE_KEY_DOWN)) {
            return KTX_SUCCESS;
        }
        return toggle(db, currentRow(window()) == kItemBacklights ? kItemBacklights : kItemScreen);
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus Battery_Saving_WinClose(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const KtxStatus closed = fe_Chain([] { return selectRows(window(), false); },
                                      [] { return closeIfShown(&Battery_Saving_HelpWD); },
                                      [] { return closeIfShown(window()); });
    if (ktx_IsFatal(closed)) {
        return closed;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_OTHERS;
    return wi_BatSvParameters(db);
}

// The item the wait window edits.
int32_t wi_BatterySavingItem() { return currentRow(window()) == kItemBacklights ? kItemBacklights : kItemScreen; }
size_t wi_BatterySavingTime(int32_t item) { return timeOf(item); }
