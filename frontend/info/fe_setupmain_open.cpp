// Opening the setup main window with its six rows and its help bar.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

namespace {

constexpr int32_t kX = 0, kY = 98;
constexpr int32_t kRows = 6;

} // namespace

using namespace fe_setup;

KtxStatus fe_OpenSetupMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = fe_Chain([] { return openAt(&SetupMainWD, kX, kY); },
                                [] { return WN_WinRefresh(&SetupMainWD, 0, &scrfull); });
    for (int32_t row = 0; row < kRows && !ktx_IsFatal(result); ++row) {
        result = fe_PrintRowOnSetupMainWin(row, kWhite, kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(&SetupMainWD, 1, &scrfull);
    return fe_Chain([&] { return result; }, [&] { return refreshed; }, [] { return fe_OpenSetupMainHelpWin(); });
}
