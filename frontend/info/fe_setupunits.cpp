// The units and language page (dialog 61): its focus, select and leave (a
// changed page asks for the settings backup and a chart redraw), its closing,
// the distance-unit text, and the row moves and changes the editions' pages
// share.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/features/fe_goto_windows.h"

// Carries out the row moves, setting changes and repaints of the units and language page. The
// distance-unit text has its own draw area outside the row list, so this flag remembers whether it
// was last painted highlighted, and moveUnitsRow uses it to restore the normal colours. The time,
// bearing and language changes pass through changed(), which sets chartSettingsChanged. Focus
// clears that flag, and leaving closes the page, brings back the setup main window and calls
// backupAfterChange last.
bool fe_setup::bglDistUnitHilightFlag = false;

namespace {

using namespace fe_setup;

constexpr int32_t kTextWidth = 122, kTextHeight = 17;
// The text of distance units 1-4.
constexpr int32_t kUnitTexts[] = {489, 490, 492, 491};

WD* page() { return &SetupUnitsLangMainWD; }

// Flips a two-way list between 0 and 1 and hands the new index back through choice, where the
// caller's next chain step picks it up.
KtxStatus toggle(int32_t list, int32_t* choice)
{
    *choice = choiceAt(page(), list) == 0 ? 1 : 0;
    return setChoice(page(), list, *choice);
}

// A change made: the page marked changed unless the result is fatal.
KtxStatus changed(FrontEndDBase* db, KtxStatus result)
{
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

} // namespace

KtxStatus fe_setup::moveUnitsRow(FrontEndDBase* db, int32_t direction)
{
    int32_t row = 0;
    const KtxStatus moved = direction == kUp ? WN_TXKbdUp(page(), kRowList, &row, &scrfull)
                                             : WN_TXKbdDown(page(), kRowList, &row, &scrfull);
    if (ktx_IsFatal(moved)) {
        return moved;
    }
    // The row is read back from the page, which replaces the value the key call gave.
    row = currentRow(page());
    if (row == kUnitsRowDistance) {
        return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kNavy, kYellow);
    }
    // Stepping off the distance row finds the flag still true, so the text is repainted normally
    // and the flag drops; the next step between other rows then paints nothing.
    return bglDistUnitHilightFlag ? fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kWhite, kNavy) : KTX_SUCCESS;
}

KtxStatus fe_setup::changeTimeRef(FrontEndDBase* db)
{
    int32_t choice = 0;
    // Both steps capture choice by reference, so the second sees the index toggle() has just
    // written, not the 0 set above.
    return changed(db, fe_Chain([&] { return toggle(kUnitsTimeChoice, &choice); },
                                [&] { return fe_SetTimeRef(db, choice); }));
}

KtxStatus fe_setup::changeBearing(FrontEndDBase* db)
{
    int32_t choice = 0;
    const KtxStatus result = changed(db, fe_Chain([&] { return toggle(kUnitsBearingChoice, &choice); },
                                                  [&] { return fe_SetMagVar(db->settings, choice); }));
    // The update bit is raised only for a change that did not fail fatally, and the OR keeps the
    // other bits already pending.
    if (!ktx_IsFatal(result)) {
        db->bearingUpdateBits = static_cast<uint8_t>(db->bearingUpdateBits | FE_BEARING_UPDATE_BIT);
    }
    return result;
}

KtxStatus fe_setup::showTimeAndBearing(FrontEndDBase* db)
{
    constexpr int32_t kLocal = 2, kTrue = 2;
    // A stored 2 gives entry 0, local time or true bearing; any other word gives entry 1. The
    // order must agree with the texts in the page's choice lists.
    const int32_t time = pc_GetInt(db->settings, PC_TIME_REFERENCE) == kLocal ? 0 : 1;
    const int32_t bearing = pc_GetInt(db->settings, PC_MAGVAR) == kTrue ? 0 : 1;
    return fe_Chain([=] { return setChoice(page(), kUnitsTimeChoice, time); },
                    [=] { return setChoice(page(), kUnitsBearingChoice, bearing); });
}

KtxStatus fe_setup::stepLanguage(FrontEndDBase* db, int32_t direction, int32_t (*numberOf)(int32_t entry))
{
    ScrollList* languages = &SetupUnitsLangMainScrollList;
    const KtxStatus moved = direction == kLeft ? WN_SLKbdLeft(page(), kUnitsLanguageArea, languages, &scrfull)
                                               : WN_SLKbdRight(page(), kUnitsLanguageArea, languages, &scrfull);
    int32_t entry = 0;
    WN_SLGetElem(languages, &entry);
    // A list position is not a language number, so the caller supplies the mapping; with the table
    // 0, 1, 3, 4, entry 2 becomes language 3.
    const int32_t number = numberOf(entry);
    return fe_Chain([&] { return moved; }, [&] { return switchLanguage(db, number); });
}

KtxStatus fe_setup::switchLanguage(FrontEndDBase* db, int32_t number)
{
    return changed(db, fe_Chain(
                           [&] {
                               // The position byte and fe_SetLanguage come first because the font
                               // and window steps read PC_LANGUAGE back from the settings instead
                               // of using number. Those reads sit inside the lambdas, so they
                               // happen when each step runs.
                               db->settings[PC_LANGUAGE_POSITION] = static_cast<uint8_t>(number);
                               return fe_SetLanguage(db->settings, number);
                           },
                           [&] { return fe_InstallAllFonts(pc_GetInt(db->settings, PC_LANGUAGE)); },
                           [&] { return fe_LanguageChangeOnWindows(db, pc_GetInt(db->settings, PC_LANGUAGE)); },
                           [&] { return GN_LoadAllServiceNames(db); }));
}

KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase* db, uint16_t background, uint16_t text)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t unit = fe_GetCurrentDistUnit(db);
    char label[32] = "";
    // Units count from 1 and the table from 0: unit 3 takes index 2, text 492. A unit outside 1 to
    // 4 leaves the label empty, and the box is still filled, which wipes the old text.
    if (unit >= 1 && unit <= static_cast<int32_t>(std::size(kUnitTexts))) {
        langText(kUnitTexts[unit - 1], label, sizeof label);
    }
    // The background alone decides the flag, so a highlighted paint must use kNavy as its
    // background.
    bglDistUnitHilightFlag = background == kNavy;
    WD* frame = &SetupUnitsLangMainWD;
    KtxStatus result = fe_Chain([&] { return WN_WinRefresh(frame, 0, &scrfull); },
                                [&] { return fillBox(frame, kUnitsDistanceArea, 0, 0, kTextWidth, kTextHeight, background); },
                                [&] { return print(frame, kUnitsDistanceArea, kFont, 0, 1, label, text); });
    // Called even when a drawing step failed, so the earlier call with 0 is matched by one with 1;
    // a fatal drawing result still takes precedence in the return.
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
    // On the distance row the select key opens the distance units and leaves this page open; on
    // the other rows it acts as leave.
    return currentRow(&SetupUnitsLangMainWD) == kUnitsRowDistance ? fe_OpenDistanceUnitsWin(db)
                                                                   : fe_LeaveOptOnSetupUnitsLangMainWin(db, option);
}
