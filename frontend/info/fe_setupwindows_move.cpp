// The move key of the window layout page: up and down move the row and show
// its picture; left and right switch its window on or off.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupwindows_edition.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

using namespace fe_setup;

KtxStatus fe_MoveOptOnSetupWindowsMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    WD* page = &SetupWindowsMainWD;
    int32_t row = 0;
    switch (option->direction) {
    case kUp:
    case kDown: {
        const KtxStatus moved = option->direction == kUp ? WN_TXKbdUp(page, kRowList, &row, &scrfull)
                                                         : WN_TXKbdDown(page, kRowList, &row, &scrfull);
        return ktx_IsFatal(moved) ? moved : fe_DrawOnSetupWindowsBmpWin(currentRow(page));
    }
    case kLeft:
    case kRight: {
        row = currentRow(page);
        const WindowLayoutRow* entry = windowLayoutRow(row);
        if (!entry) {
            return KTX_SUCCESS;
        }
        const int32_t choice = choiceAt(page, row) == kChoiceOn ? kChoiceOff : kChoiceOn;
        const KtxStatus shown = setChoice(page, row, choice);
        if (!ktx_IsFatal(shown)) {
            pc_SetInt(db->settings, *entry->word, wordOf(choice));
            db->chartSettingsChanged = 1;
        }
        return shown;
    }
    default:
        return KTX_SUCCESS;
    }
}
