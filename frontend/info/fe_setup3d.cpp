// The 3D display setup (dialog 59): peaks, heights, huts and the photo
// texture of the 3D view, each on or off and stored at once; its preview
// lists the four settings. The page neither marks the settings changed nor
// asks for a backup: the values wait for the next backup.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_display;

constexpr int32_t kX = 0, kY = 177;
constexpr int32_t kHelpY = 145;
constexpr int32_t kPreviewX = 110, kPreviewY = 117;
constexpr int32_t kRows = 4;
constexpr int32_t kRowPhoto = 3;
constexpr int32_t kTextureOn = 3, kTextureOff = 1;
// The words of rows 0-2 (row 3 is the texture mode).
const size_t kWords[] = {PC_3D_PEAKS, PC_3D_HEIGHTS, PC_3D_HUTS};
constexpr int32_t kLabels[kRows] = {359, 360, 361, 534};   // "Mountain Peaks", "Heights", "Hut", "Photo"
constexpr int32_t kPreviewArea = 0;
constexpr int32_t kPreviewTop = 58, kPreviewStep = 18, kPreviewTextX = 2;

WD* page() { return &Setup_3D_DisplayMainWD; }

int32_t storedChoice(const FrontEndDBase* db, int32_t row)
{
    if (row == kRowPhoto) {
        return fe_PCONST_Get3DTextureMode(db->settings) == kTextureOff ? kChoiceOff : kChoiceOn;
    }
    return choiceOf(pc_GetInt(db->settings, kWords[row]));
}

void store(FrontEndDBase* db, int32_t row, int32_t choice)
{
    if (row == kRowPhoto) {
        fe_PCONST_Set3DTextureMode(db->settings, choice == kChoiceOn ? kTextureOn : kTextureOff);
    } else {
        pc_SetInt(db->settings, kWords[row], wordOf(choice));
    }
}

} // namespace

KtxStatus fe_OpenSetup_3D_DisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = fe_Chain([] { return openAt(page(), kX, kY); }, [] { return WN_WinRefresh(page(), 0, &scrfull); },
                                [] { return selectRows(page(), false); });
    for (int32_t row = 0; row < kRows && !ktx_IsFatal(result); ++row) {
        result = setChoice(page(), row, storedChoice(db, row));
    }
    return fe_Chain([&] { return result; }, [] { return WN_WinRefresh(page(), 1, &scrfull); },
                    [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}

KtxStatus fe_SetFocusSetup_3D_DisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_3D;
    return highlightRow(page(), 0);
}

KtxStatus fe_MoveOptOnSetup_3D_DisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t row = 0;
    switch (option->direction) {
    case kUp: return WN_TXKbdUp(page(), kRowList, &row, &scrfull);
    case kDown: return WN_TXKbdDown(page(), kRowList, &row, &scrfull);
    case kLeft:
    case kRight: {
        row = currentRow(page());
        if (row < 0 || row >= kRows) {
            return KTX_SUCCESS;
        }
        int32_t choice = 0;
        const KtxStatus result = toggleChoice(page(), row, &choice);
        if (!ktx_IsFatal(result)) {
            store(db, row, choice);
        }
        return result;
    }
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_CloseSetup_3D_DisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return closeIfShown(&SetupHelpMainWD); }, [] { return closeIfShown(page()); },
                    [] { return selectRows(page(), false); });
}

KtxStatus fe_LeaveOptOnSetup_3D_DisplayMainWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetup_3D_DisplayMainWin(db); },
                    [db] { return fe_ReturnToSetupMainWin(db); });
}

KtxStatus fe_SelectOptOnSetup_3D_DisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnSetup_3D_DisplayMainWin(db, option);
}

KtxStatus fe_OpenSetup_3D_DisplayPreviewWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return openAt(&Setup_3D_DisplayPreviewWD, kPreviewX, kPreviewY); },
                    [db] { return fe_PrintOnSetup_3D_DisplayPreviewWin(db); });
}

KtxStatus fe_PrintOnSetup_3D_DisplayPreviewWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    WD* frame = &Setup_3D_DisplayPreviewWD;
    KtxStatus result = fe_Chain([=] { return WN_WinRefresh(frame, 0, &scrfull); },
                                [=] { return WN_DAClearAll(frame, kPreviewArea, &scrfull); });
    for (int32_t row = 0; row < kRows && !ktx_IsFatal(result); ++row) {
        char text[64];
        langText(kLabels[row], text, sizeof text);
        result = print(frame, kPreviewArea, kFont, kPreviewTextX, kPreviewTop - kPreviewStep * row, text, kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(frame, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_CloseSetup_3D_DisplayPreviewWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return closeIfShown(&Setup_3D_DisplayPreviewWD);
}
