// The others page (dialog 63): battery saving on or off, and the chart
// information pages; its leave applies a GPS mode chosen meanwhile.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

// Runs a page of two rows, one flipping battery saving and one leading to the chart pages. Opening
// copies the stored setting into the choice list before the window is shown, and the help bar
// follows. Focus clears chartSettingsChanged, a battery change sets it, and leaving ends with
// backupAfterChange, so focus has to come before the moves. The select key takes the same path as
// leaving.
constexpr int32_t kX = 0, kY = 211;
constexpr int32_t kHelpY = 179;
constexpr int32_t kRowBattery = 0, kRowChartInfo = 1;
constexpr int32_t kBatteryChoice = 0;
// GPS-mode bytes fe_SetGpsMode takes.
constexpr int32_t kGpsModes = 3;

WD* page() { return &SetupOthersMainWD; }

// A GPS-mode byte chosen since the last one applied; a byte no mode has
// (a damaged page) is left, as fe_SetGpsMode would refuse it fatally.
KtxStatus applyGpsMode(FrontEndDBase* db)
{
    const int32_t mode = db->settings[PC_OTHERS_GPS_MODE];
    // With kGpsModes at 3, a stored 2 is applied when the previous tag is 1, skipped when the tag
    // is already 2, and a stored 7 is skipped whatever the tag.
    if (mode == iglPrevGPSTag || mode >= kGpsModes) {
        return KTX_SUCCESS;
    }
    return fe_SetGpsMode(db, mode);
}

} // namespace

KtxStatus fe_OpenSetupOthersMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Any stored word other than PCONST_OFF shows as on.
    const int32_t saving = pc_GetInt(db->settings, PC_BATTERY_SAVING) == PCONST_OFF ? kChoiceOff : kChoiceOn;
    return fe_Chain([=] { return setChoice(page(), kBatteryChoice, saving); },
                    [] { return selectRows(page(), false); }, [] { return openAt(page(), kX, kY); },
                    [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}

KtxStatus fe_SetFocusSetupOthersMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->chartSettingsChanged = 0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_OTHER;
    return highlightRow(page(), kRowBattery);
}

KtxStatus fe_HilightChartInfoOnSetupOthersWin() { return highlightRow(page(), kRowChartInfo); }

KtxStatus fe_CloseSetupOthersMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return selectRows(page(), false); }, [] { return closeIfShown(&SetupHelpMainWD); },
                    [] { return closeIfShown(page()); });
}

KtxStatus fe_MoveOptOnSetupOthersMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t row = 0;
    switch (option->direction) {
    case kUp: return WN_TXKbdUp(page(), kRowList, &row, &scrfull);
    case kDown: return WN_TXKbdDown(page(), kRowList, &row, &scrfull);
    case kLeft:
    case kRight:
        break;
    default:
        return KTX_SUCCESS;
    }
    if (currentRow(page()) == kRowChartInfo) {
        return fe_LodiChartSet(db);
    }
    // Left and right do the same here: each flips the choice, and a choice that is not kChoiceOn
    // becomes on.
    const int32_t choice = choiceAt(page(), kBatteryChoice) == kChoiceOn ? kChoiceOff : kChoiceOn;
    const KtxStatus shown = setChoice(page(), kBatteryChoice, choice);
    // A fatal result returns before the setting and the changed flag are touched, so the stored
    // word is not altered by a failed display.
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // The settings take the word form of the choice, while fe_SetBatterySaving below takes the
    // choice itself.
    pc_SetInt(db->settings, PC_BATTERY_SAVING, wordOf(choice));
    db->chartSettingsChanged = 1;
    return fe_SetBatterySaving(db, choice);
}

KtxStatus fe_LeaveOptOnSetupOthersMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetupOthersMainWin(db); }, [db] { return applyGpsMode(db); },
                    [db] { return fe_ReturnToSetupMainWin(db); }, [db] { return backupAfterChange(db, false); });
}

KtxStatus fe_SelectOptOnSetupOthersMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnSetupOthersMainWin(db, option);
}
