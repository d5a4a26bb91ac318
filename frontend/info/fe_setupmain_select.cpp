// The select key of the setup main window: the current row's page replaces
// the window and takes the focus.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

struct Page {
    KtxStatus (*open)(FrontEndDBase*);
    KtxStatus (*focus)(FrontEndDBase*);
};

const Page kPages[] = {
    {fe_OpenSetupModeMainWin, fe_SetFocusNavigModeMainWin},
    {fe_OpenLVXSetupDisplayMainWin, fe_SetFocusLVXSetupDisplayMainWin},
    {fe_OpenSetupNavigationMainWin, fe_SetFocusSetupNavigationMainWin},
    {fe_OpenSetupUnitsLangMainWin, fe_SetFocusSetupUnitsLangMainWin},
    {fe_OpenSetupWindowsMainWin, fe_SetFocusSetupWindowsMainWin},
    {fe_OpenSetupOthersMainWin, fe_SetFocusSetupOthersMainWin},
};

} // namespace

KtxStatus fe_SelectOptOnSetupMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t row = iglCurrSetupMenuItem;
    if (row < 0 || row >= static_cast<int32_t>(std::size(kPages))) {
        return KTX_SUCCESS;
    }
    const Page& page = kPages[row];
    KtxStatus result = fe_Chain([db] { return fe_ClosePreviewOnSetupMenuWin(db); },
                                [db] { return fe_CloseSetupMainWin(db); }, [&] { return page.open(db); });
    return ktx_IsFatal(result) ? result : page.focus(db);
}
