// Opening the marine units and language page: the time reference, depth
// unit, bearing and language from the settings, the distance-unit text in
// normal colours. A stored value outside its list (a damaged page) opens on
// no language, and a depth unit outside metres, feet and fathoms on metres,
// as the display setup reads it.
#include "editions/marine/fe_setupmarine.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_settings.h"

namespace {

using namespace fe_setup;

constexpr int32_t kVisible = 5, kItemWidth = 19, kItemHeight = 17;
// "En", "Fr", "Es", "De", "It", "Dk", "Sv", "Nl", "Su", "No", "Gr".
constexpr int32_t kLanguageCodes[kMarineLanguages] = {52, 53, 54, 55, 56, 200, 261, 259, 262, 260, 221};

int32_t depthEntry(const FrontEndDBase* db)
{
    const int32_t unit = pc_GetInt(db->settings, PC_DEPTH_UNIT);
    return unit >= 1 && unit <= kDepthUnits ? unit - 1 : 0;
}

// The list on the stored language, or printed from its start without a
// highlight.
KtxStatus showLanguage(WD* frame, ScrollList* languages, int32_t language)
{
    if (language >= 0 && language < kMarineLanguages) {
        return WN_SLSetElem(frame, kUnitsLanguageArea, language, languages, &scrfull);
    }
    return WN_SLSelect(frame, kUnitsLanguageArea, 0, languages, &scrfull);
}

} // namespace

ScrollList fe_setup::SetupUnitsLangMainScrollList = {
    kMarineLanguages, kVisible, 0, 0, {kFont, 1, 1, {0, 0}, 0}, kWhite, kNavy, kNavy, kYellow, 0, kItemWidth,
    kItemHeight, kLanguageCodes, 0};

KtxStatus fe_OpenSetupUnitsLangMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    WD* frame = &SetupUnitsLangMainWD;
    ScrollList* languages = &SetupUnitsLangMainScrollList;
    const int32_t depth = depthEntry(db);
    const int32_t language = db->settings[PC_LANGUAGE_POSITION];
    bglDistUnitHilightFlag = false;
    languages->first = 0;
    languages->selected = 0;
    return fe_Chain([=] { return showTimeAndBearing(db); }, [=] { return setChoice(frame, kDepthChoice, depth); },
                    [=] { return setRow(frame, kUnitsRowTime); }, [=] { return selectRows(frame, false); },
                    [=] { return openAt(frame, SetupUnitsLangMainInfo.windowInit->x,
                                        SetupUnitsLangMainInfo.windowInit->y); },
                    [=] { return WN_SLPrintStrs(frame, kUnitsLanguageArea, languages, &scrfull); },
                    [=] { return showLanguage(frame, languages, language); },
                    [=] { return fe_PrintUnitStingOnSetupUnitsLangMainWin(db, kWhite, kNavy); },
                    [] {
                        const WnInit* place = SetupUnitsLangMainInfo.windowInit;
                        return fe_OpenSetupHelpMainWin(place->x, place->y - kSetupHelpHeight);
                    });
}
