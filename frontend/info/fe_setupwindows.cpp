// The window layout page (dialog 62): its focus with the picture of the
// current row, its leave (closing the page asks for a backup every time, a
// changed page once more), its closing and the picture.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupwindows_edition.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_hardware.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

// Keeps the window layout page and the picture window beside it in step. Focus highlights row 0,
// opens the picture window and draws row 0's image, while drawing looks the image up in the
// edition's layout table. Leaving closes the page, the help bar and the picture before the setup
// main window returns, and select does the same.
constexpr int32_t kArea = 0;
constexpr int32_t kBackupSettings = 0;

} // namespace

KtxStatus fe_DrawOnSetupWindowsBmpWin(int32_t row)
{
    const WindowLayoutRow* entry = windowLayoutRow(row);
    // A row outside the layout counts as success and returns before the clear, so the picture
    // already shown stays.
    if (!entry) {
        return KTX_SUCCESS;
    }
    DaBitmap picture{FE_LAYOUT_PICTURE_TABLE, entry->picture, 1, 1};
    return fe_Chain([] { return WN_DAClearAll(&SetupWindowsBmpWD, kArea, &scrfull); },
                    [&] { return WN_DADrawBitmap(&SetupWindowsBmpWD, kArea, 0, 0, &picture, &scrfull); });
}

KtxStatus fe_CloseSetupWindowsBmpWin() { return closeIfShown(&SetupWindowsBmpWD); }

KtxStatus fe_SetFocusSetupWindowsMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->chartSettingsChanged = 0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_WINDOWS;
    // The picture window is opened before it is drawn in, and the row drawn must be the row
    // highlighted.
    return fe_Chain([] { return highlightRow(&SetupWindowsMainWD, 0); }, [] { return fe_OpenSetupWindowsBmpWin(); },
                    [] { return fe_DrawOnSetupWindowsBmpWin(0); });
}

KtxStatus fe_CloseSetupWindowsMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The backup runs first and does not look at chartSettingsChanged, so closing an untouched
    // page still makes it.
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                    [] { return selectRows(&SetupWindowsMainWD, false); },
                    [] { return closeIfShown(&SetupWindowsMainWD); });
}

KtxStatus fe_LeaveOptOnSetupWindowsMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    // The backup inside the close step comes first; backupAfterChange waits until the setup main
    // window is back.
    return fe_Chain([db] { return fe_CloseSetupWindowsMainWin(db); }, [] { return closeIfShown(&SetupHelpMainWD); },
                    [] { return fe_CloseSetupWindowsBmpWin(); }, [db] { return fe_ReturnToSetupMainWin(db); },
                    [db] { return backupAfterChange(db, false); });
}

KtxStatus fe_SelectOptOnSetupWindowsMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnSetupWindowsMainWin(db, option);
}
