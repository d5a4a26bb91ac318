// Opening the units and language page: the time reference, bearing and
// language from the settings, the distance-unit text in normal colours.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

namespace {

using namespace fe_setup;

constexpr int32_t kX = 0, kY = 179;
constexpr int32_t kHelpY = 147;
constexpr int32_t kLanguageCodes[kLanguageEntries] = {52, 53, 55, 56};   // "En", "Fr", "De", "It"

// The entry of a language number; another number (a damaged page) shows "En".
int32_t entryOf(int32_t language)
{
    for (int32_t i = 0; i < kLanguageEntries; ++i) {
        if (SetupUnitsLangNumbers[i] == language) {
            return i;
        }
    }
    return 0;
}

} // namespace

const int32_t fe_setup::SetupUnitsLangNumbers[kLanguageEntries] = {0, 1, 3, 4};

ScrollList fe_setup::SetupUnitsLangMainScrollList = {
    kLanguageEntries, kLanguageEntries, 0, 0, {kFont, 1, 1, {0, 0}, 0}, kWhite, kNavy, kNavy, kYellow, 0, 29, 17,
    kLanguageCodes, 0};

KtxStatus fe_OpenSetupUnitsLangMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    WD* frame = &SetupUnitsLangMainWD;
    ScrollList* languages = &SetupUnitsLangMainScrollList;
    const int32_t entry = entryOf(db->settings[PC_LANGUAGE_POSITION]);
    bglDistUnitHilightFlag = false;
    languages->first = 0;
    languages->selected = 0;
    return fe_Chain([=] { return showTimeAndBearing(db); }, [=] { return setRow(frame, kUnitsRowTime); }, [=] { return selectRows(frame, false); },
                    [=] { return openAt(frame, kX, kY); },
                    [=] { return WN_SLPrintStrs(frame, kUnitsLanguageArea, languages, &scrfull); },
                    [=] { return WN_SLSetElem(frame, kUnitsLanguageArea, entry, languages, &scrfull); },
                    [=] { return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kWhite, kNavy); },
                    [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}
