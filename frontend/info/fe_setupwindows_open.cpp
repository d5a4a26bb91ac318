// Opening the window layout page: the edition's window choices from the
// settings ("Off" only for a word of 1).
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupwindows_edition.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

using namespace fe_setup;

KtxStatus fe_OpenSetupWindowsMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = KTX_SUCCESS;
    for (int32_t row = 0; row < windowLayout().count && !ktx_IsFatal(result); ++row) {
        const int32_t word = pc_GetInt(db->settings, *windowLayout().rows[row].word);
        result = setChoice(&SetupWindowsMainWD, row, word == PCONST_OFF ? kChoiceOff : kChoiceOn);
    }
    return fe_Chain([&] { return result; }, [] { return selectRows(&SetupWindowsMainWD, false); },
                    [] { return openPage(&SetupWindowsMainWD, SetupWindowsMainInfo); });
}
