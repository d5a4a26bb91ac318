// The program mode page (dialog 66): the four programs of the family; a row
// hands over to its program after the warning, the running program's row
// leaves. Nothing is stored.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

// Opens, moves within and closes the program mode page. Up and down are left to the text list
// itself, left acts as up, and right selects. The page borrows the main window's help bar, so
// closing the page closes that bar too.
constexpr int32_t kX = 0, kY = 177;
// The bar is 32 high, so at 145 it ends at 177, where the page begins.
constexpr int32_t kHelpX = 0, kHelpY = 145;

} // namespace

KtxStatus fe_OpenSetupModeMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The selection is cleared before the page is shown; the running program's row is highlighted
    // later, by the focus function that the main window calls after this one.
    return fe_Chain([] { return selectRows(&SetupModeWD, false); }, [] { return openAt(&SetupModeWD, kX, kY); },
                    [] { return openAt(&SetupMainHelpWD, kHelpX, kHelpY); });
}

KtxStatus fe_CloseSetupModeWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return selectRows(&SetupModeWD, false); }, [] { return closeIfShown(&SetupMainHelpWD); },
                    [] { return closeIfShown(&SetupModeWD); });
}

KtxStatus fe_MoveOptOnSetupModeWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t row = 0;
    switch (option->direction) {
    case kUp:
    case kLeft:
        return WN_TXKbdUp(&SetupModeWD, kRowList, &row, &scrfull);
    case kDown:
        return WN_TXKbdDown(&SetupModeWD, kRowList, &row, &scrfull);
    case kRight:
        return fe_SelectOptOnSetupModeWin(db, option);
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus fe_LeaveOptOnSetupModeWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Set before the closing, so the dialog is already the main window's when
    // fe_ReturnToSetupMainWin runs.
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetupModeWin(db); }, [db] { return fe_ReturnToSetupMainWin(db); });
}
