// The move key of the setup main window (dialog 56): up and down between the
// rows with their previews, out of the window to the main menu above the
// first and below the last row; right selects.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

KtxStatus leaveRow(FrontEndDBase* db)
{
    return fe_Chain([] { return fe_PrintRowOnSetupMainWin(iglCurrSetupMenuItem, kWhite, kNavy); },
                    [db] { return fe_ClosePreviewOnSetupMenuWin(db); });
}

KtxStatus enterRow(FrontEndDBase* db, int32_t row)
{
    iglCurrSetupMenuItem = row;
    return fe_Chain([db] { return fe_HilightCurrRowOnSetupMainWin(db); },
                    [db] { return fe_OpenPreviewOnSetupMenuWin(db); });
}

KtxStatus toMainMenu(FrontEndDBase* db)
{
    iglCurrSetupMenuItem = FE_SETUP_ROW_NONE;
    return fe_FocusBackToMainMenuWin(db);
}

} // namespace

KtxStatus fe_MoveOptOnSetupMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t row = iglCurrSetupMenuItem;
    switch (option->direction) {
    case kUp:
        return fe_Chain([db] { return leaveRow(db); },
                        [db, row] { return row <= 0 ? toMainMenu(db) : enterRow(db, row - 1); });
    case kDown:
        return fe_Chain([db] { return leaveRow(db); },
                        [db, row] { return row >= setupMainLayout().count - 1 ? toMainMenu(db) : enterRow(db, row + 1); });
    case kRight:
        return fe_SelectOptOnSetupMainWin(db, option);
    default:
        return KTX_SUCCESS;
    }
}
