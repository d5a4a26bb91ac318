// The select key of the setup main window: the current row's page replaces
// the window and takes the focus.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

using namespace fe_setup;

KtxStatus fe_SelectOptOnSetupMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const SetupMainRow* page = setupMainRow(iglCurrSetupMenuItem);
    if (!page) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_Chain([db] { return fe_ClosePreviewOnSetupMenuWin(db); },
                                [db] { return fe_CloseSetupMainWin(db); }, [&] { return page->open(db); });
    return ktx_IsFatal(result) ? result : page->focus(db);
}
