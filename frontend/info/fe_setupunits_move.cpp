// The move key of the units and language page: up and down over the rows
// (the distance-unit text highlighted while its row is current); left and
// right change the time reference, open the distance units, change the
// bearing or switch the interface language.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

WD* page() { return &SetupUnitsLangMainWD; }

KtxStatus toggle(int32_t list, int32_t* choice)
{
    *choice = choiceAt(page(), list) == 0 ? 1 : 0;
    return setChoice(page(), list, *choice);
}

KtxStatus moveRow(FrontEndDBase* db, int32_t direction)
{
    int32_t row = 0;
    const KtxStatus moved = direction == kUp ? WN_TXKbdUp(page(), kRowList, &row, &scrfull)
                                             : WN_TXKbdDown(page(), kRowList, &row, &scrfull);
    if (ktx_IsFatal(moved)) {
        return moved;
    }
    row = currentRow(page());
    if (row == kUnitsRowDistance) {
        return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kNavy, kYellow);
    }
    return bglDistUnitHilightFlag ? fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kWhite, kNavy) : KTX_SUCCESS;
}

// The settings stores the choice: "Local" 2 or "GMT" 1.
KtxStatus changeTime(FrontEndDBase* db)
{
    int32_t choice = 0;
    KtxStatus result = fe_Chain([&] { return toggle(kUnitsTimeChoice, &choice); },
                                [&] { return fe_SetTimeRef(db, choice); });
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

KtxStatus changeBearing(FrontEndDBase* db)
{
    int32_t choice = 0;
    KtxStatus result = fe_Chain([&] { return toggle(kUnitsBearingChoice, &choice); },
                                [&] { return fe_SetMagVar(db->settings, choice); });
    if (!ktx_IsFatal(result)) {
        db->bearingUpdateBits = static_cast<uint8_t>(db->bearingUpdateBits | FE_BEARING_UPDATE_BIT);
        db->chartSettingsChanged = 1;
    }
    return result;
}

// The language change, each step's failure ending it.
KtxStatus changeLanguage(FrontEndDBase* db, int32_t direction)
{
    ScrollList* languages = &SetupUnitsLangMainScrollList;
    KtxStatus result = direction == kLeft ? WN_SLKbdLeft(page(), kUnitsLanguageArea, languages, &scrfull)
                                          : WN_SLKbdRight(page(), kUnitsLanguageArea, languages, &scrfull);
    int32_t entry = 0;
    WN_SLGetElem(languages, &entry);
    const int32_t number = SetupUnitsLangNumbers[entry >= 0 && entry < kLanguageEntries ? entry : 0];
    result = fe_Chain([&] { return result; },
                      [&] {
                          db->settings[PC_LANGUAGE_POSITION] = static_cast<uint8_t>(number);
                          return fe_SetLanguage(db->settings, number);
                      },
                      [&] { return fe_InstallAllFonts(pc_GetInt(db->settings, PC_LANGUAGE)); },
                      [&] { return fe_LanguageChangeOnWindows(db, pc_GetInt(db->settings, PC_LANGUAGE)); },
                      [&] { return GN_LoadAllServiceNames(db); });
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

} // namespace

KtxStatus fe_MoveOptOnSetupUnitsLangMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t direction = option->direction;
    if (direction == kUp || direction == kDown) {
        return moveRow(db, direction);
    }
    if (direction != kLeft && direction != kRight) {
        return KTX_SUCCESS;
    }
    switch (currentRow(page())) {
    case kUnitsRowTime: return changeTime(db);
    case kUnitsRowDistance: return fe_OpenDistanceUnitsWin(db);
    case kUnitsRowBearing: return changeBearing(db);
    case kUnitsRowLanguage: return changeLanguage(db, direction);
    default: return KTX_SUCCESS;
    }
}
