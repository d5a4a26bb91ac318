// The 3D display setup (dialog 59): the edition's switches of the 3D view
// and its photo texture, each on or off and stored at once; its preview
// lists them. The page neither marks the settings changed nor asks for a
// backup: the values wait for the next backup.
#include "frontend/info/fe_displaysetup_internal.h"
#include "frontend/info/fe_setup3d_edition.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_display;

// Runs a page of on/off rows whose number and settings words come from the edition's layout, so no
// particular switch is named here. Opening turns each stored value into a choice, left and right
// toggle the current row's choice and write it back, and leaving closes the windows before going
// back to the setup main window. A row number is at once the line in the row list, the number of
// its choice list and the index into the layout, so all three must keep one order.
constexpr int32_t kTextureOn = 3, kTextureOff = 1;
constexpr int32_t kPreviewArea = 0;
constexpr int32_t kPreviewStep = 18, kPreviewTextX = 2;

WD* page() { return &Setup_3D_DisplayMainWD; }
const Setup3DLayout& layout() { return setup3DLayout(); }
// The photo row follows the switches.
int32_t rowCount() { return layout().switchCount + 1; }
// With three switches, rows 0 to 2 have settings words and row 3 is the photo. The words array has
// no entry for row 3, so this test must come before the array is indexed.
bool photoRow(int32_t row) { return row == layout().switchCount; }

// Unexpected values fall to opposite sides: a switch is on for the word 2 alone, so 0 shows as
// "Off", while the texture is off for mode 1 alone, so mode 0 shows as "On".
int32_t storedChoice(const FrontEndDBase* db, int32_t row)
{
    if (photoRow(row)) {
        return fe_PCONST_Get3DTextureMode(db->settings) == kTextureOff ? kChoiceOff : kChoiceOn;
    }
    return choiceOf(pc_GetInt(db->settings, *layout().words[row]));
}

void store(FrontEndDBase* db, int32_t row, int32_t choice)
{
    if (photoRow(row)) {
        fe_PCONST_Set3DTextureMode(db->settings, choice == kChoiceOn ? kTextureOn : kTextureOff);
    } else {
        pc_SetInt(db->settings, *layout().words[row], wordOf(choice));
    }
}

} // namespace

KtxStatus fe_OpenSetup_3D_DisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const WnInit* frame = Setup_3D_DisplayMainWinInitInfo.windowInit;
    KtxStatus result = fe_Chain([=] { return openAt(page(), frame->x, frame->y); },
                                [] { return WN_WinRefresh(page(), 0, &scrfull); },
                                [] { return selectRows(page(), false); });
    for (int32_t row = 0; row < rowCount() && !ktx_IsFatal(result); ++row) {
        result = setChoice(page(), row, storedChoice(db, row));
    }
    // The loop's status enters as the first step, so a failed row counts in the page's result. The
    // help bar is placed from the page's own y: 177 puts it at 145.
    return fe_Chain([&] { return result; }, [] { return WN_WinRefresh(page(), 1, &scrfull); },
                    [=] { return fe_OpenSetupHelpMainWin(frame->x, frame->y - kSetupHelpHeight); });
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
        // A row outside the layout would index past the words and the choice lists. A list that
        // cannot be read reports row 0, so the key then acts on the first switch.
        if (row < 0 || row >= rowCount()) {
            return KTX_SUCCESS;
        }
        int32_t choice = 0;
        const KtxStatus result = toggleChoice(page(), row, &choice);
        if (!ktx_IsFatal(result)) {
            // Stored after the toggle has worked, and with the choice it gave back, so a fatal
            // failure on the screen leaves the setting as it was.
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
    // Set before the windows close, so the setup main window is the current dialog even if a close
    // fails.
    db->optEvent.dialogId = FE_DIALOG_SETUP_MAIN;
    return fe_Chain([db] { return fe_CloseSetup_3D_DisplayMainWin(db); },
                    [db] { return fe_ReturnToSetupMainWin(db); });
}

KtxStatus fe_SelectOptOnSetup_3D_DisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    // Each toggle is already stored, so there is nothing to confirm and the select key just
    // leaves.
    return fe_LeaveOptOnSetup_3D_DisplayMainWin(db, option);
}

KtxStatus fe_OpenSetup_3D_DisplayPreviewWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const WnInit* frame = Setup_3D_DisplayPreviewWinInitInfo.windowInit;
    return fe_Chain([=] { return openAt(&Setup_3D_DisplayPreviewWD, frame->x, frame->y); },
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
    for (int32_t row = 0; row < rowCount() && !ktx_IsFatal(result); ++row) {
        char text[64];
        langText(layout().labels[row], text, sizeof text);
        // y grows upwards, so the lines count down from the top value: with 76 and a step of 18
        // the four rows stand at 58, 40, 22 and 4.
        result = print(frame, kPreviewArea, kFont, kPreviewTextX, layout().previewTop - kPreviewStep * (row + 1), text,
                       kNavy);
    }
    const KtxStatus refreshed = WN_WinRefresh(frame, 1, &scrfull);
    // The refresh runs even after a failed line, but the earlier fatal status wins over the
    // refresh's own.
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_CloseSetup_3D_DisplayPreviewWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return closeIfShown(&Setup_3D_DisplayPreviewWD);
}
