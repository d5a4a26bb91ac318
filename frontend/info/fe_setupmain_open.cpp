// Opening the setup main window at its descriptor's place with the
// edition's rows and its help bar.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_info_status.h"

using namespace fe_setup;

KtxStatus fe_OpenSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const WnInit* frame = SetupMainInfo.windowInit;
    KtxStatus result = fe_Chain([=] { return openAt(&SetupMainWD, frame->x, frame->y); },
                                [] { return WN_WinRefresh(&SetupMainWD, 0, &scrfull); });
    for (int32_t row = 0; row < setupMainLayout().count && !ktx_IsFatal(result); ++row) {
        result = fe_PrintRowOnSetupMainWin(row, kWhite, kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(&SetupMainWD, 1, &scrfull);
    return fe_Chain([&] { return result; }, [&] { return refreshed; }, [] { return fe_OpenSetupMainHelpWin(); });
}
