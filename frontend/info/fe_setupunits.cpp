// The units and language page (dialog 61): its focus, select and leave (a
// changed page asks for the settings backup and a chart redraw), its closing
// and the distance-unit text.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/features/fe_goto_windows.h"

bool fe_setup::bglDistUnitHilightFlag = false;

namespace {

using namespace fe_setup;

constexpr int32_t kTextWidth = 122, kTextHeight = 17;
// The text of distance units 1-4.
constexpr int32_t kUnitTexts[] = {489, 490, 492, 491};

} // namespace

KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db, uint16_t background, uint16_t text)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t unit = fe_GetCurrentDistUnit(db);
    char label[32] = "";
    if (unit >= 1 && unit <= static_cast<int32_t>(std::size(kUnitTexts))) {
        langText(kUnitTexts[unit - 1], label, sizeof label);
    }
    bglDistUnitHilightFlag = background == kNavy;
    WD* frame = &SetupUnitsLangMainWD;
    KtxStatus result = fe_Chain([&] { return WN_WinRefresh(frame, 0, &scrfull); },
                                [&] { return fillBox(frame, kUnitsDistanceArea, 0, 0, kTextWidth, kTextHeight, background); },
                                [&] { return print(frame, kUnitsDistanceArea, kFont, 0, 1, label, text); });
    const KtxStatus refreshed = WN_WinRefresh(frame, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db)
{
    return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kWhite, kNavy);
}

KtxStatus fe_SetFocusSetupUnitsLangMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->chartSettingsChanged = 0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS_LANG;
    return highlightRow(&SetupUnitsLangMainWD, kUnitsRowTime);
}

KtxStatus fe_CloseSetupUnitsLangMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return selectRows(&SetupUnitsLangMainWD, false); },
                    [] { return closeIfShown(&SetupHelpMainWD); },
                    [] { return closeIfShown(&SetupUnitsLangMainWD); });
}

KtxStatus fe_LeaveOptOnSetupUnitsLangMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetupUnitsLangMainWin(db); }, [db] { return fe_ReturnToSetupMainWin(db); },
                    [db] { return backupAfterChange(db, true); });
}

KtxStatus fe_SelectOptOnSetupUnitsLangMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return currentRow(&SetupUnitsLangMainWD) == kUnitsRowDistance ? fe_OpenDistanceUnitsWin(db)
                                                                   : fe_LeaveOptOnSetupUnitsLangMainWin(db, option);
}
